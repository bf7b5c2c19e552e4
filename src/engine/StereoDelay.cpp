/*
 * Runs the stereo delay: each frame the input passes the input filter, then a feedback line, whose
 * output plus the filtered input feeds the half and full tap lines, and mix spreads the two taps
 * over the sides. process sets the line lengths from the settings on every frame, while
 * processAtLengths and processRun work at the lengths already set, so updateLengths must come
 * first when the length changes.
 */
#include "engine/StereoDelay.h"

#include <algorithm>

namespace
{
// Added to every length: at lengthNormalized 0 the lines are 200 frames long and the half tap 100.
constexpr float minimumLengthFrames = 200.0f;
} // namespace

StereoDelay::StereoDelay(float rate) : sampleRate(rate), inputFilter(rate) {}

void StereoDelay::setSampleRate(float rate)
{
    sampleRate = rate;
    inputFilter.setSampleRate(rate);
}

void StereoDelay::reset()
{
    inputFilter.reset();
    feedbackLine.reset();
    halfTapLine.reset();
    fullTapLine.reset();
}

void StereoDelay::updateLengths(float lengthNormalized)
{
    // Engine rates above about 600 kHz (hosts at 352.8 or 384 kHz) would ask for
    // more than the buffers hold: the longest delay is cut to fit.
    const int length = std::min(static_cast<int>(lengthNormalized * sampleRate + minimumLengthFrames),
                                DelayLine::capacity);
    feedbackLine.setLength(length);
    halfTapLine.setLength(length / 2);
    fullTapLine.setLength(length);
}

StereoFrame StereoDelay::process(float x, const Settings& settings)
{
    updateLengths(settings.lengthNormalized);
    return processAtLengths(x, settings);
}

StereoFrame StereoDelay::processAtLengths(float x, const Settings& settings)
{
    const float fb = settings.feedback;
    const float f = inputFilter.process(x, settings.highPass, settings.lowPass);
    const float fed = feedbackLine.process(f * fb, fb);
    const float early = halfTapLine.process(fed + f, 0.0f);
    // Only the full tap is scaled by feedback again; the early tap is not.
    const float late = fullTapLine.process(fed + f, 0.0f) * fb;
    return mix(x, early, late, settings);
}

void StereoDelay::processRun(const float* x, float* left, float* right, int frames, const Settings& settings)
{
    const float fb = settings.feedback;
    float f[effectRunFrames], fed[effectRunFrames], early[effectRunFrames], late[effectRunFrames];
    inputFilter.processRun(x, f, frames, settings.highPass, settings.lowPass);
    // The steps of processAtLengths are taken one stage at a time over the whole run; the feedback
    // line works in place on fed, which then gains f to feed both taps.
    for (int i = 0; i < frames; ++i)
        fed[i] = f[i] * fb;
    feedbackLine.processRun(fed, fed, frames, fb);
    for (int i = 0; i < frames; ++i)
        fed[i] += f[i];
    halfTapLine.processRun(fed, early, frames, 0.0f);
    fullTapLine.processRun(fed, late, frames, 0.0f);
    for (int i = 0; i < frames; ++i)
    {
        const StereoFrame out = mix(x[i], early[i], late[i] * fb, settings);
        left[i] = out.left;
        right[i] = out.right;
    }
}
