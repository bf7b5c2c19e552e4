#include "engine/DelayLine.h"

#include "engine/EffectRun.h"

#include <algorithm>

namespace
{
// Both the refill ramp and the fade-in step by this much per frame. The fade
// adds it while the gain is below 1; in float, 500 steps stay just below 1, so
// a settled line runs at about 1.002.
constexpr float fadeStep = 0.002f;
constexpr int fadeFrames = 500;
} // namespace

void DelayLine::setLength(int frames)
{
    frames = std::clamp(frames, 1, capacity);
    if (frames == length)
        return;
    length = frames;
    refillFramesLeft = frames;
}

void DelayLine::reset()
{
    // Beyond the length nothing is read before a new length refills it.
    std::fill_n(buffer.begin(), length, 0.0f);
    refillFramesLeft = 0;
    gain = std::max(gain, 1.0f);
}

float DelayLine::process(float input, float feedback)
{
    if (refillFramesLeft < 1)
    {
        if (gain < 1.0f)
            gain += fadeStep;
        return stepAtGain(input, feedback);
    }

    advanceWriteIndex();
    if (--refillFramesLeft == 0)
        gain = 0.0f;
    const int refilled = length - refillFramesLeft;
    const float ramp = refilled < fadeFrames ? static_cast<float>(refilled) * fadeStep : 1.0f;
    buffer[static_cast<size_t>(writeIndex)] = ramp * input;
    return 0.0f;
}

void DelayLine::processRun(const float* input, float* output, int frames, float feedback)
{
    int f = 0;
    for (; f < frames && (refillFramesLeft >= 1 || gain < 1.0f); ++f)
        output[f] = process(input[f], feedback);
    // Refilled and faded in: the rest of the run needs neither check.
    while (f < frames)
    {
        // Where neither the slots written nor the ones read wrap, each frame reads the slot
        // that the next one writes, before it does: those are set aside first, then the
        // slots written all at once, then the outputs (input may be output).
        const int straight = std::min({ frames - f, length - 2 - writeIndex, effectRunFrames });
        if (straight > 0)
        {
            float* const written = buffer.data() + writeIndex + 1;
            const float atGain = gain;
            float oldest[effectRunFrames];
            std::copy_n(written + 1, straight, oldest);
            for (int k = 0; k < straight; ++k)
                written[k] = feedback * written[k] + input[f + k];
            for (int k = 0; k < straight; ++k)
                output[f + k] = atGain * oldest[k];
            writeIndex += straight;
            f += straight;
        }
        else
        {
            output[f] = stepAtGain(input[f], feedback);
            ++f;
        }
    }
}
