#include "engine/Equaliser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{
// Added to each cascade's first stage so that silence settles on a tiny
// constant instead of decaying into denormals.
constexpr float denormalGuard = 0x1p-32f;

/** One frame of a cascade of four one-pole stages. */
void advance(std::array<float, 4>& stages, float x, float coefficient)
{
    stages[0] += denormalGuard + (x - stages[0]) * coefficient;
    for (size_t i = 1; i < stages.size(); ++i)
        stages[i] += (stages[i - 1] - stages[i]) * coefficient;
}
} // namespace

void Equaliser::Cascade::setCutoff(float frequency, float wholeRate)
{
    coefficient = 2.0f * std::sin(std::numbers::pi_v<float> * frequency / wholeRate);
}

float Equaliser::Cascade::process(float x)
{
    advance(stages, x, coefficient);
    return stages.back();
}

void Equaliser::setSampleRate(float rate)
{
    const float wholeRate = std::trunc(rate);
    lowSplit.setCutoff(600.0f, wholeRate);
    highSplit.setCutoff(3100.0f, wholeRate);
    resting = false;
}

void Equaliser::reset()
{
    lowSplit.reset();
    highSplit.reset();
    history = {};
    resting = false;
}

float Equaliser::process(float x, const Gains& gains)
{
    float delayed = 0.0f;
    // Silence into resting cascades: the frame would change no stage, and the history stays silent.
    if (! (resting && x == 0.0f))
    {
        const Cascade lowBefore = lowSplit;
        const Cascade highBefore = highSplit;
        lowSplit.process(x);
        highSplit.process(x);
        delayed = history[2];
        history = { x, history[0], history[1] };
        resting = x == 0.0f && history == std::array<float, 3> {} && lowSplit == lowBefore && highSplit == highBefore;
    }
    return bands(lowSplit.output(), highSplit.output(), delayed, gains);
}

void Equaliser::processRun(const float* x, float* out, int frames, const Gains& gains)
{
    if (frames <= 0)
        return;
    if (resting && std::all_of(x, x + frames, [](float v) { return v == 0.0f; }))
    {
        std::fill_n(out, frames, process(0.0f, gains));
        return;
    }

    // Every frame but the last through the cascades as a wave, and no rest
    // check, which changes no value; the last one leaves the rest flag as
    // process keeps it.
    advanceAsWave(x, out, frames - 1, gains);
    resting = false;
    out[frames - 1] = process(x[frames - 1], gains);
}

void Equaliser::advanceAsWave(const float* x, float* out, int frames, const Gains& gains)
{
    // Two registers hold the stages, each lane one stage of one cascade:
    // early = stage 0 low, stage 0 high, stage 1 low, stage 1 high; late the
    // same of stages 2 and 3. Step n moves stage i on to frame n - i, which
    // needs only what stage i - 1 reached on the step before: all eight stages
    // move at once instead of one after another, each lane computing what its
    // stage's own step does. Stage 0 alone adds the guard; adding minus zero
    // changes no value.
    typedef float Lanes __attribute__((vector_size(16)));
    typedef std::int32_t LaneMask __attribute__((vector_size(16)));
    const float low = lowSplit.coefficient, high = highSplit.coefficient;
    const Lanes coefficients { low, high, low, high };
    const Lanes earlyGuards { denormalGuard, denormalGuard, -0.0f, -0.0f };
    const Lanes lateGuards { -0.0f, -0.0f, -0.0f, -0.0f };
    Lanes early { lowSplit.stages[0], highSplit.stages[0], lowSplit.stages[1], highSplit.stages[1] };
    Lanes late { lowSplit.stages[2], highSplit.stages[2], lowSplit.stages[3], highSplit.stages[3] };

    const auto emit = [&](int n) {
        // The frame stage 3 reached on step n; the high band takes the input three frames before it.
        const int frame = n - 3;
        const float delayed = frame >= 3 ? x[frame - 3] : history[static_cast<size_t>(2 - frame)];
        out[frame] = bands(late[2], late[3], delayed, gains);
    };
    // On the wave's first and last three steps the stages that have not reached frame 0 yet or have passed the last stay.
    const auto edgeStep = [&](int n) {
        const auto moves = [&](int stage) { return n - stage >= 0 && n - stage < frames ? -1 : 0; };
        const LaneMask earlyMoves { moves(0), moves(0), moves(1), moves(1) };
        const LaneMask lateMoves { moves(2), moves(2), moves(3), moves(3) };
        const float input = n < frames ? x[n] : 0.0f;
        const Lanes earlyIn { input, input, early[0], early[1] };
        const Lanes lateIn { early[2], early[3], late[0], late[1] };
        const Lanes earlyNext = early + (earlyGuards + (earlyIn - early) * coefficients);
        const Lanes lateNext = late + (lateGuards + (lateIn - late) * coefficients);
        early = (Lanes)(((LaneMask)earlyNext & earlyMoves) | ((LaneMask)early & ~earlyMoves));
        late = (Lanes)(((LaneMask)lateNext & lateMoves) | ((LaneMask)late & ~lateMoves));
        if (n >= 3)
            emit(n);
    };

    int n = 0;
    for (; n < std::min(3, frames); ++n)
        edgeStep(n);
    for (; n < frames; ++n)
    {
        const float input = x[n];
        const Lanes earlyIn = __builtin_shufflevector(Lanes { input, input, 0.0f, 0.0f }, early, 0, 1, 4, 5);
        const Lanes lateIn = __builtin_shufflevector(early, late, 2, 3, 4, 5);
        early += earlyGuards + (earlyIn - early) * coefficients;
        late += lateGuards + (lateIn - late) * coefficients;
        emit(n);
    }
    for (; n < frames + 3; ++n)
        edgeStep(n);

    for (size_t i = 0; i < 2; ++i)
    {
        lowSplit.stages[i] = early[2 * i];
        highSplit.stages[i] = early[2 * i + 1];
        lowSplit.stages[i + 2] = late[2 * i];
        highSplit.stages[i + 2] = late[2 * i + 1];
    }
    // The last three inputs, the older ones from before the run where it is shorter.
    std::array<float, 3> past;
    for (int k = 0; k < 3; ++k)
        past[static_cast<size_t>(k)] = frames - 1 - k >= 0 ? x[frames - 1 - k] : history[static_cast<size_t>(k - frames)];
    history = past;
}
