#include "engine/PolynomialSine.h"

#include <cstdint>
#include <cstring>

namespace
{
typedef double Pair __attribute__((vector_size(16)));
typedef std::int64_t PairBits __attribute__((vector_size(16)));
typedef double Quad __attribute__((vector_size(32)));
typedef std::int64_t QuadBits __attribute__((vector_size(32)));

template <typename Real>
struct BitsOf;
template <>
struct BitsOf<double>
{
    using Type = std::int64_t;
};
template <>
struct BitsOf<Pair>
{
    using Type = PairBits;
};
template <>
struct BitsOf<Quad>
{
    using Type = QuadBits;
};

/**
    x = n pi + r with |r| <= pi/2, then sin x = (-1)^n sin r, sin r by its
    Taylor series to r^19 (within 3e-16 on that range). n comes from adding
    1.5 x 2^52, which rounds to a whole number and leaves n's parity in the
    lowest bit; pi is split so that n pi's upper part is exact and r keeps
    its precision next to the sine's zeros.
*/
template <typename Real>
[[gnu::always_inline]] inline void sineOf(const Real& x, Real& sine)
{
    // By reference: the AVX2 path's wide vectors never pass by value through a baseline function.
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
    typename BitsOf<Real>::Type bits, parity;
    std::memcpy(&bits, &s, sizeof bits);
    std::memcpy(&parity, &shifted, sizeof parity);
    bits ^= parity << 63;
    std::memcpy(&sine, &bits, sizeof sine);
}
/** Pairs of values, the last one alone. */
void pairSines(float* values, int count)
{
    int i = 0;
    for (; i + 2 <= count; i += 2)
    {
        Pair s;
        sineOf(Pair { values[i], values[i + 1] }, s);
        values[i] = static_cast<float>(s[0]);
        values[i + 1] = static_cast<float>(s[1]);
    }
    if (i < count)
        values[i] = PolynomialSine::sine(values[i]);
}

/** Four values at a time, the same operations in wider registers (no fused steps), then the rest in pairs. */
__attribute__((target("avx2"))) void quadSines(float* values, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        Quad s;
        sineOf(Quad { values[i], values[i + 1], values[i + 2], values[i + 3] }, s);
        for (int k = 0; k < 4; ++k)
            values[i + k] = static_cast<float>(s[k]);
    }
    pairSines(values + i, count - i);
}

// Known before any audio runs: the check costs nothing on the audio thread.
const bool processorHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
} // namespace

float PolynomialSine::sine(float x)
{
    double s;
    sineOf(static_cast<double>(x), s);
    return static_cast<float>(s);
}

void PolynomialSine::sines(float* values, int count)
{
    if (processorHasAvx2)
        quadSines(values, count);
    else
        pairSines(values, count);
}
