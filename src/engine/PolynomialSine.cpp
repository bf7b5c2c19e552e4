#include "engine/PolynomialSine.h"

#include <cstdint>
#include <cstring>

namespace
{
typedef double Pair __attribute__((vector_size(16)));
typedef std::int64_t PairBits __attribute__((vector_size(16)));

std::int64_t bitsOf(double v)
{
    std::int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
double fromBits(std::int64_t bits)
{
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
PairBits bitsOf(Pair v) { return reinterpret_cast<PairBits>(v); }
Pair fromBits(PairBits bits) { return reinterpret_cast<Pair>(bits); }

/**
    x = n pi + r with |r| <= pi/2, then sin x = (-1)^n sin r, sin r by its
    Taylor series to r^19 (within 3e-16 on that range). n comes from adding
    1.5 x 2^52, which rounds to a whole number and leaves n's parity in the
    lowest bit; pi is split so that n pi's upper part is exact and r keeps
    its precision next to the sine's zeros.
*/
template <typename Real>
Real sineOf(Real x)
{
    constexpr double roundingShift = 0x1.8p52;
    constexpr double inversePi = 0x1.45f306dc9c883p-2;
    constexpr double piUpper = 0x1.921fb544p1; // 33 significant bits
    constexpr double piLower = 0x1.0b4611a626331p-33;
    const Real shifted = x * inversePi + roundingShift;
    const Real n = shifted - roundingShift;
    const Real r = (x - n * piUpper) - n * piLower;
    const Real r2 = r * r;
    Real p = r2 * (1.0 / 121645100408832000.0) - 1.0 / 355687428096000.0;
    p = p * r2 + 1.0 / 1307674368000.0;
    p = p * r2 - 1.0 / 6227020800.0;
    p = p * r2 + 1.0 / 39916800.0;
    p = p * r2 - 1.0 / 362880.0;
    p = p * r2 + 1.0 / 5040.0;
    p = p * r2 - 1.0 / 120.0;
    p = p * r2 + 1.0 / 6.0;
    const Real s = r - r * r2 * p;
    // An odd n turns the sign: its parity bit moved onto the sign bit.
    return fromBits(bitsOf(s) ^ (bitsOf(shifted) << 63));
}
} // namespace

float PolynomialSine::sine(float x)
{
    return static_cast<float>(sineOf(static_cast<double>(x)));
}

void PolynomialSine::sines(float* values, int count)
{
    int i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const Pair s = sineOf(Pair { values[i], values[i + 1] });
        values[i] = static_cast<float>(s[0]);
        values[i + 1] = static_cast<float>(s[1]);
    }
    if (i < count)
        values[i] = sine(values[i]);
}
