#include "engine/DelayInputFilter.h"

#include <algorithm>

namespace
{
constexpr float damping = 0.7f;
constexpr float cutoffScale = 20000.0f;
} // namespace

void DelayInputFilter::setSampleRate(float rate)
{
    highPassSection.setSampleRate(rate);
    highPassSection.clear();
    lowPassSection.setSampleRate(rate);
}

float DelayInputFilter::highCutoff(float highPass)
{
    return std::clamp(highPass * highPass * cutoffScale, 20.0f, 20000.0f);
}

float DelayInputFilter::lowCutoff(float lowPass)
{
    return std::clamp(lowPass * lowPass * cutoffScale, 60.0f, 15000.0f);
}

float DelayInputFilter::process(float x, float highPass, float lowPass)
{
    const float h = highPassSection.process(x, highCutoff(highPass), damping) - x;
    return lowPassSection.process(h, lowCutoff(lowPass), damping, LowpassSection::Precision::singleQuotient);
}

void DelayInputFilter::processRun(const float* x, float* out, int frames, float highPass, float lowPass)
{
    if (frames >= 4 && ! highPassSection.doublePrecision)
    {
        // The first frame tunes both sections and the last leaves their rest
        // flags as process keeps them; the frames between take plain steps.
        out[0] = process(x[0], highPass, lowPass);
        stepPairedRun(x, out, frames);
        highPassSection.steady = lowPassSection.steady = false;
        out[frames - 1] = process(x[frames - 1], highPass, lowPass);
        return;
    }
    float h[effectRunFrames];
    highPassSection.processRun(x, h, frames, highCutoff(highPass), damping);
    for (int f = 0; f < frames; ++f)
        h[f] -= x[f];
    lowPassSection.processRun(h, out, frames, lowCutoff(lowPass), damping, LowpassSection::Precision::singleQuotient);
}

void DelayInputFilter::stepPairedRun(const float* x, float* out, int frames)
{
    // The low-pass takes each frame the high-pass gave, so lane 0 steps the
    // high-pass on frame k + 2 while lane 1 steps the low-pass on frame k:
    // one register instead of two, and two steps between a high-pass output
    // and the low-pass step that takes it, so neither waits on the other.
    // Each lane computes what its section's own step does; lanes 2 and 3 idle.
    typedef float Sections __attribute__((vector_size(16)));
    const LowpassSection& hp = highPassSection;
    const LowpassSection& lp = lowPassSection;
    const auto lanes = [](double high, double low) {
        return Sections { static_cast<float>(high), static_cast<float>(low), 0.0f, 0.0f };
    };

    // The high-pass's frames 1 and 2 alone, so that the lanes start two frames apart.
    float high[2];
    highPassSection.stepRun<float>(x + 1, high, 2);
    // What the low-pass takes on the next two frames.
    float next = high[0] - x[1];
    float afterNext = high[1] - x[2];

    const Sections a0 = lanes(hp.a0, lp.a0), a1 = lanes(hp.a1, lp.a1);
    const Sections b1 = lanes(hp.b1, lp.b1), b2 = lanes(hp.b2, lp.b2);
    Sections x1 = lanes(hp.x1, lp.x1), x2 = lanes(hp.x2, lp.x2);
    Sections y1 = lanes(hp.y1, lp.y1), y2 = lanes(hp.y2, lp.y2);
    for (int k = 1; k + 3 < frames; ++k)
    {
        const Sections input { x[k + 2], next, 0.0f, 0.0f };
        const Sections y = a0 * (input + x2) + a1 * x1 - (b2 * y2 + b1 * y1);
        x2 = x1;
        x1 = input;
        y2 = y1;
        y1 = y;
        next = afterNext;
        afterNext = y[0] - x[k + 2];
        out[k] = y[1];
    }
    highPassSection.x1 = x1[0];
    highPassSection.x2 = x2[0];
    highPassSection.y1 = y1[0];
    highPassSection.y2 = y2[0];
    lowPassSection.x1 = x1[1];
    lowPassSection.x2 = x2[1];
    lowPassSection.y1 = y1[1];
    lowPassSection.y2 = y2[1];

    // The low-pass's frames frames - 3 and frames - 2 alone, which the high-pass gave last.
    const float last[2] = { next, afterNext };
    lowPassSection.stepRun<float>(last, out + frames - 3, 2);
}
