#include "engine/ChannelEffects.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr float volumeScale = 0.18f;

/**
    A value is infinite or not a number when its exponent bits are all set;
    adding one to the exponent then carries into the sign bit. Integer steps
    without an early exit, so the check runs through SIMD lanes.
*/
std::uint32_t carriesPastFinite(float value)
{
    return (std::bit_cast<std::uint32_t>(value) & 0x7f800000u) + 0x00800000u;
}

constexpr std::uint32_t nonFinite = 0x80000000u;

bool allFinite(const float* values, int count)
{
    std::uint32_t carries = 0;
    for (int i = 0; i < count; ++i)
        carries |= carriesPastFinite(values[i]);
    return (carries & nonFinite) == 0;
}

/** Whether left + right is finite on every frame. */
bool allSumsFinite(const float* left, const float* right, int count)
{
    std::uint32_t carries = 0;
    for (int i = 0; i < count; ++i)
        carries |= carriesPastFinite(left[i] + right[i]);
    return (carries & nonFinite) == 0;
}
} // namespace

ChannelEffects::ChannelEffects(float rate)
    : equaliser(rate), delay(rate), leftChorus(rate, 0.0f), rightChorus(rate, std::numbers::pi_v<float>)
{
}

void ChannelEffects::setSampleRate(float rate)
{
    delay.setSampleRate(rate);
    leftChorus.setSampleRate(rate);
    rightChorus.setSampleRate(rate);
    equaliser.setSampleRate(rate);
}

void ChannelEffects::reset()
{
    equaliser.reset();
    delay.reset();
    leftChorus.reset();
    rightChorus.reset();
}

void ChannelEffects::process(float* frame, const EffectSettings& settings)
{
    delay.updateLengths(settings.delay.lengthNormalized);
    const StereoFrame out = chain(frame[0], settings);
    frame[0] = out.left;
    frame[1] = out.right;
}

StereoFrame ChannelEffects::chain(float x, const EffectSettings& settings)
{
    const float eq = equaliser.process(x, settings.equaliser);
    const StereoFrame delayed = delay.processAtLengths(eq, settings.delay);
    float left = leftChorus.process(delayed.left, settings.chorus);
    float right = rightChorus.process(delayed.right, settings.chorus);
    if (settings.swapChannels)
        std::swap(left, right);
    // A non-finite value would circulate in the equaliser, the lines and the
    // chorus for good: this frame falls silent and the chain starts over.
    if (! std::isfinite(left + right))
    {
        reset();
        left = right = 0.0f;
    }
    const float gain = settings.volume * volumeScale;
    return { left * gain, right * gain };
}

void ChannelEffects::chainFrames(const float* mono, float* left, float* right, int frames,
                                 const EffectSettings& settings)
{
    for (int f = 0; f < frames; ++f)
    {
        const StereoFrame out = chain(mono[f], settings);
        left[f] = out.left;
        right[f] = out.right;
    }
}

void ChannelEffects::processRun(const float* mono, float* left, float* right, int frames,
                                const EffectSettings& settings)
{
    delay.updateLengths(settings.delay.lengthNormalized);
    for (int done = 0; done < frames; done += effectRunFrames)
    {
        const int piece = std::min(effectRunFrames, frames - done);
        processPiece(mono + done, left + done, right + done, piece, settings);
    }
}

void ChannelEffects::processPiece(const float* mono, float* left, float* right, int frames,
                                  const EffectSettings& settings)
{
    // A non-finite input starts the chain over on its frame: frame by frame, as chain does.
    if (! allFinite(mono, frames))
    {
        chainFrames(mono, left, right, frames, settings);
        return;
    }

    float eq[effectRunFrames];
    equaliser.processRun(mono, eq, frames, settings.equaliser);
    delay.processRun(eq, left, right, frames, settings.delay);
    leftChorus.processRun(left, frames, settings.chorus);
    rightChorus.processRun(right, frames, settings.chorus);
    if (settings.swapChannels)
        std::swap_ranges(left, left + frames, right);

    const float gain = settings.volume * volumeScale;
    if (allSumsFinite(left, right, frames))
    {
        for (int f = 0; f < frames; ++f)
        {
            left[f] *= gain;
            right[f] *= gain;
        }
        return;
    }
    for (int f = 0; f < frames; ++f)
    {
        // Finite input through finite gains stays finite unless the chain's own
        // state is near the float range (left so by an enormous earlier input):
        // then, as in chain, the frame falls silent and the chain starts over.
        if (! std::isfinite(left[f] + right[f]))
        {
            reset();
            left[f] = right[f] = 0.0f;
            chainFrames(mono + f + 1, left + f + 1, right + f + 1, frames - f - 1, settings);
            return;
        }
        left[f] *= gain;
        right[f] *= gain;
    }
}
