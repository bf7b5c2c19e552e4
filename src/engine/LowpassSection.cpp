#include "engine/LowpassSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float LowpassSection::process(float x, float cutoff, float damping, Precision precision)
{
    cutoff = std::min(cutoff, maximumCutoff);
    // Not a number never equals itself, so such a cutoff is computed (and fails) as before.
    if (cutoff != tunedCutoff || damping != tunedDamping || precision != tunedPrecision)
    {
        tune(cutoff, damping, precision);
        steady = false;
    }
    // At rest on a constant input the step would change nothing: its output is the last one.
    if (steady && x == x1)
        return static_cast<float>(y1);
    const double lastX1 = x1, lastX2 = x2, lastY1 = y1, lastY2 = y2;
    const float y = doublePrecision ? step<double>(x) : step<float>(x);
    steady = x1 == lastX1 && lastX1 == lastX2 && y1 == lastY1 && lastY1 == lastY2;
    return y;
}

void LowpassSection::tune(float cutoff, float damping, Precision precision)
{
    const float quotient = precision == Precision::doubleQuotient
                               ? static_cast<float>(std::numbers::pi * cutoff / sampleRate)
                               : std::numbers::pi_v<float> * cutoff / sampleRate;
    const float tangent = std::tan(quotient);
    if (doublePrecision)
        computeCoefficients<double>(tangent, damping);
    else
        computeCoefficients<float>(tangent, damping);
    tunedCutoff = cutoff;
    tunedDamping = damping;
    tunedPrecision = precision;
}

template <typename Real>
void LowpassSection::computeCoefficients(float tangent, float damping)
{
    const Real c = Real { 1 } / static_cast<Real>(tangent);
    const Real cc = c * c;
    const Real q = damping;
    const Real a0Real = Real { 1 } / (cc + Real { 1 } + q * c);
    a0 = a0Real;
    a1 = Real { 2 } * a0Real;
    b1 = (Real { 2 } - Real { 2 } * cc) * a0Real;
    b2 = (cc + Real { 1 } - q * c) * a0Real;
}

template <typename Real>
float LowpassSection::step(float input)
{
    float y;
    stepRun<Real>(&input, &y, 1);
    return y;
}

template <typename Real>
void LowpassSection::stepRun(const float* input, float* output, int frames)
{
    const auto a0Real = static_cast<Real>(a0), a1Real = static_cast<Real>(a1);
    const auto b1Real = static_cast<Real>(b1), b2Real = static_cast<Real>(b2);
    auto x1Real = static_cast<Real>(x1), x2Real = static_cast<Real>(x2);
    auto y1Real = static_cast<Real>(y1), y2Real = static_cast<Real>(y2);
    for (int f = 0; f < frames; ++f)
    {
        const Real x = input[f];
        const Real y = a0Real * (x + x2Real) + a1Real * x1Real - (b2Real * y2Real + b1Real * y1Real);
        x2Real = x1Real;
        x1Real = x;
        y2Real = y1Real;
        y1Real = y;
        output[f] = static_cast<float>(y);
    }
    x1 = x1Real;
    x2 = x2Real;
    y1 = y1Real;
    y2 = y2Real;
}

void LowpassSection::processRun(const float* x, float* y, int frames, float cutoff, float damping, Precision precision)
{
    if (frames <= 0)
        return;
    // The first frame tunes the section and the last leaves its rest flag as
    // process keeps it; the frames between take the step without the checks,
    // which change no value.
    y[0] = process(x[0], cutoff, damping, precision);
    if (frames == 1)
        return;
    if (frames > 2)
    {
        if (doublePrecision)
            stepRun<double>(x + 1, y + 1, frames - 2);
        else
            stepRun<float>(x + 1, y + 1, frames - 2);
        steady = false;
    }
    y[frames - 1] = process(x[frames - 1], cutoff, damping, precision);
}

// The delay's input filter steps single frames of its sections around its paired run.
template void LowpassSection::stepRun<float>(const float*, float*, int);
