#include "engine/LowpassSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float LowpassSection::process(float x, float cutoff, float damping, Precision precision)
{
    cutoff = std::min(cutoff, maximumCutoff);
    const float quotient = precision == Precision::doubleQuotient
                               ? static_cast<float>(std::numbers::pi * cutoff / sampleRate)
                               : std::numbers::pi_v<float> * cutoff / sampleRate;
    const float tangent = std::tan(quotient);
    return doublePrecision ? step<double>(x, tangent, damping) : step<float>(x, tangent, damping);
}

template <typename Real>
float LowpassSection::step(float input, float tangent, float damping)
{
    const Real c = Real { 1 } / static_cast<Real>(tangent);
    const Real cc = c * c;
    const Real q = damping;
    const Real a0 = Real { 1 } / (cc + Real { 1 } + q * c);
    const Real a1 = Real { 2 } * a0;
    const Real b1 = (Real { 2 } - Real { 2 } * cc) * a0;
    const Real b2 = (cc + Real { 1 } - q * c) * a0;

    const Real x = input;
    const Real y = a0 * (x + static_cast<Real>(x2)) + a1 * static_cast<Real>(x1)
                   - (b2 * static_cast<Real>(y2) + b1 * static_cast<Real>(y1));
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}
