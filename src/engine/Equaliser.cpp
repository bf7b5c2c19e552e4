#include "engine/Equaliser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Added to each cascade's first stage so that silence settles on a tiny
// constant instead of decaying into denormals.
constexpr float denormalGuard = 0x1p-32f;

/** One frame of a cascade of four one-pole stages: of one, or of several side by side in a vector. */
template <typename Value>
void advance(std::array<Value, 4>& stages, Value x, Value coefficient)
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

    // Every frame but the last with both cascades side by side in one register
    // (each lane computes what its cascade does) and no rest check, which
    // changes no value; the last one leaves the rest flag as process keeps it.
    typedef float Splits __attribute__((vector_size(16))); // the low split, the high split and two idle lanes
    const Splits coefficients { lowSplit.coefficient, highSplit.coefficient, 0.0f, 0.0f };
    std::array<Splits, 4> stages;
    for (size_t i = 0; i < stages.size(); ++i)
        stages[i] = Splits { lowSplit.stages[i], highSplit.stages[i], 0.0f, 0.0f };
    std::array<float, 3> past = history;
    for (int f = 0; f + 1 < frames; ++f)
    {
        advance(stages, Splits {} + x[f], coefficients);
        out[f] = bands(stages[3][0], stages[3][1], past[2], gains);
        past = { x[f], past[0], past[1] };
    }
    for (size_t i = 0; i < stages.size(); ++i)
    {
        lowSplit.stages[i] = stages[i][0];
        highSplit.stages[i] = stages[i][1];
    }
    history = past;
    resting = false;
    out[frames - 1] = process(x[frames - 1], gains);
}
