#include "engine/ChorusLine.h"

#include "engine/PolynomialSine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
} // namespace

ChorusLine::ChorusLine(float rate, float initialPhase)
    : buffer(size), sampleRate(rate), startPhase(initialPhase), phase(initialPhase)
{
}

void ChorusLine::setSampleRate(float rate)
{
    sampleRate = rate;
    writeIndex = 0;
}

void ChorusLine::reset()
{
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
    phase = startPhase;
}

int ChorusLine::delayFrames(const Settings& settings) const
{
    // The tap swings up to twice the delay behind: at absurd rates (tens of MHz)
    // the delay is held where that still fits the buffer.
    return std::min(static_cast<int>(sampleRate * settings.depth * 0.5f), (size - 1) / 2);
}

float ChorusLine::nextPhase(float current, const Settings& settings) const
{
    const float advanced = current + settings.rate / sampleRate * twoPi;
    // Less than two turns: one subtraction is the exact remainder (fmod only for a step beyond a turn).
    return advanced < twoPi ? advanced : advanced < 2.0f * twoPi ? advanced - twoPi : std::fmod(advanced, twoPi);
}

int ChorusLine::readPosition(int write, int delay, float sweep, float& fraction)
{
    // The delay is below half the buffer, so one turn brings the index back inside it.
    const int behind = write - delay + size;
    const int readIndex = behind < size ? behind : behind - size;

    // Offset by a whole buffer so that the swing below readIndex stays positive.
    const float position = static_cast<float>(size + readIndex) + static_cast<float>(delay) * sweep;
    // The position is positive, so its integer part is its floor.
    const int whole = static_cast<int>(position);
    fraction = position - static_cast<float>(whole);
    return whole < size ? whole : whole < 2 * size ? whole - size : whole - 2 * size;
}

float ChorusLine::read(const float* data, int index, float fraction)
{
    const float current = data[index];
    const float next = data[index + 1 < size ? index + 1 : 0];
    return current + (next - current) * fraction;
}

float ChorusLine::tap(float* data, int& write, float x, int delay, float sweep, float level)
{
    write = write + 1 < size ? write + 1 : 0;
    data[write] = x;
    float fraction = 0.0f;
    const int index = readPosition(write, delay, sweep, fraction);
    return x + read(data, index, fraction) * level;
}

float ChorusLine::process(float x, const Settings& settings)
{
    const float sweep = PolynomialSine::sine(phase);
    phase = nextPhase(phase, settings);
    return tap(buffer.data(), writeIndex, x, delayFrames(settings), sweep, settings.level);
}

void ChorusLine::processRun(float* samples, int frames, const Settings& settings)
{
    // The sweep does not depend on the sound: its phases first, then their sines all at once.
    float sweeps[effectRunFrames];
    float sweepPhase = phase;
    for (int f = 0; f < frames; ++f)
    {
        sweeps[f] = sweepPhase;
        sweepPhase = nextPhase(sweepPhase, settings);
    }
    phase = sweepPhase;
    PolynomialSine::sines(sweeps, frames);

    const int delay = delayFrames(settings);
    const float level = settings.level;
    float* data = buffer.data();
    int write = writeIndex;
    if (write + frames >= size)
    {
        // The writes wrap in this run: frame by frame.
        for (int f = 0; f < frames; ++f)
            samples[f] = tap(data, write, samples[f], delay, sweeps[f], level);
        writeIndex = write;
        return;
    }

    // The writes run straight on, so where each frame reads follows from its
    // frame alone: every read position first (the compiler vectorises this),
    // then the writes and reads in order, since a short tap may read what a
    // frame just wrote.
    int reads[effectRunFrames];
    float fractions[effectRunFrames];
    for (int f = 0; f < frames; ++f)
        reads[f] = readPosition(write + 1 + f, delay, sweeps[f], fractions[f]);
    for (int f = 0; f < frames; ++f)
    {
        const float x = samples[f];
        data[write + 1 + f] = x;
        samples[f] = x + read(data, reads[f], fractions[f]) * level;
    }
    writeIndex = write + frames;
}
