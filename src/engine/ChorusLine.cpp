#include "engine/ChorusLine.h"

#include "engine/PolynomialSine.h"

#include <algorithm>
#include <immintrin.h>
#include <cmath>
#include <numbers>

namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// Known before any audio runs: the check costs nothing on the audio thread.
const bool processorHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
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

    if (processorHasAvx2)
        tapRunAvx2(data, write, samples, frames, delay, sweeps, level);
    else
        tapRun(data, write, samples, frames, delay, sweeps, level);
    writeIndex = write + frames;
}

namespace
{
/**
    The writes run straight on, so where each frame reads follows from its
    frame alone: every read position first, all at once. Where no frame reads
    a slot that a later frame of the run writes, the writes go in at once and
    the reads follow, again all at once; otherwise the writes and reads go in
    order, since a short tap may read what a frame just wrote.
*/
/**
    What read does, eight frames at a time by gathering the entries: adds
    each frame's tap times level to its sample, on as many whole groups of
    eight as frames holds. Returns the frames done.
*/
__attribute__((target("avx2"))) int gatherTaps(const float* data, const int* reads, const float* fractions,
                                               float* samples, int frames, float level)
{
    const __m256i lastEntry = _mm256_set1_epi32(ChorusLine::size - 1);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256 levels = _mm256_set1_ps(level);
    int f = 0;
    for (; f + 8 <= frames; f += 8)
    {
        const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(reads + f));
        // The entry after the last one is the first.
        const __m256i following = _mm256_andnot_si256(_mm256_cmpeq_epi32(index, lastEntry), _mm256_add_epi32(index, one));
        const __m256 current = _mm256_i32gather_ps(data, index, 4);
        const __m256 next = _mm256_i32gather_ps(data, following, 4);
        const __m256 tapped =
            _mm256_add_ps(current, _mm256_mul_ps(_mm256_sub_ps(next, current), _mm256_loadu_ps(fractions + f)));
        _mm256_storeu_ps(samples + f, _mm256_add_ps(_mm256_loadu_ps(samples + f), _mm256_mul_ps(tapped, levels)));
    }
    return f;
}

template <typename ReadPosition, typename Read, typename ReadAll>
[[gnu::always_inline]] inline void tapsOfStraightRun(float* data, int write, float* samples, int frames,
                                                     const float* sweeps, float level,
                                                     const ReadPosition& readPosition, const Read& read,
                                                     const ReadAll& readAll)
{
    int reads[effectRunFrames];
    float fractions[effectRunFrames];
    for (int f = 0; f < frames; ++f)
        reads[f] = readPosition(write + 1 + f, sweeps[f], fractions[f]);

    // An entry read lies at or before the frame's own write or beyond the run's
    // last one, so the one after it does too (or is the buffer's first entry).
    int readsAhead = 0;
    for (int f = 0; f < frames; ++f)
        readsAhead |= static_cast<int>(reads[f] > write + f) & static_cast<int>(reads[f] <= write + frames);
    if (readsAhead != 0)
    {
        for (int f = 0; f < frames; ++f)
        {
            const float x = samples[f];
            data[write + 1 + f] = x;
            samples[f] = x + read(data, reads[f], fractions[f]) * level;
        }
        return;
    }
    std::copy_n(samples, frames, data + write + 1);
    readAll(reads, fractions);
}
} // namespace

void ChorusLine::tapRun(float* data, int write, float* samples, int frames, int delay, const float* sweeps,
                        float level)
{
    tapsOfStraightRun(
        data, write, samples, frames, sweeps, level,
        [delay](int at, float sweep, float& fraction) { return readPosition(at, delay, sweep, fraction); }, read,
        [&](const int* reads, const float* fractions) {
            for (int f = 0; f < frames; ++f)
                samples[f] += read(data, reads[f], fractions[f]) * level;
        });
}

/** The same operations in wider registers (no fused steps). */
__attribute__((target("avx2"))) void ChorusLine::tapRunAvx2(float* data, int write, float* samples, int frames,
                                                            int delay, const float* sweeps, float level)
{
    tapsOfStraightRun(
        data, write, samples, frames, sweeps, level,
        [delay](int at, float sweep, float& fraction) { return readPosition(at, delay, sweep, fraction); }, read,
        [&](const int* reads, const float* fractions) {
            const int gathered = gatherTaps(data, reads, fractions, samples, frames, level);
            for (int f = gathered; f < frames; ++f)
                samples[f] += read(data, reads[f], fractions[f]) * level;
        });
}
