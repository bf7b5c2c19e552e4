#include "engine/ChannelEffects.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr float volumeScale = 0.18f;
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
    const float eq = equaliser.process(frame[0], settings.equaliser);
    const StereoFrame delayed = delay.process(eq, settings.delay);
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
    frame[0] = left * gain;
    frame[1] = right * gain;
}
