// The voice kernel for the x86-64 baseline, four lanes a group.
#include "engine/VoiceKernel.h"

#include <emmintrin.h>

#include <algorithm>

// Vectors wider than the target's registers pass between these internal functions only.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace
{
// Lanes a group, the same width VoiceLanes gives this kernel.
constexpr int W = 4;
typedef float F __attribute__((vector_size(16)));
typedef std::int32_t I __attribute__((vector_size(16)));
typedef double H __attribute__((vector_size(16)));
typedef std::int64_t Lh __attribute__((vector_size(16)));
// A half is two lanes, kept in the low half of a register.
typedef float Fh __attribute__((vector_size(16)));
typedef std::int32_t Ih __attribute__((vector_size(16)));

inline __m128 m(F v) { return reinterpret_cast<__m128>(v); }
inline __m128d m(H v) { return reinterpret_cast<__m128d>(v); }

inline Fh low(F v) { return v; }
// Moves lanes 2 and 3 down into the low half, so the half-width helpers can treat them like lanes
// 0 and 1.
inline Fh high(F v) { return reinterpret_cast<Fh>(_mm_movehl_ps(m(v), m(v))); }
// Rebuilds four lanes from the low two of each half: a's become lanes 0 and 1, b's become lanes 2
// and 3.
inline F join(Fh a, Fh b) { return reinterpret_cast<F>(_mm_movelh_ps(m(a), m(b))); }
inline H widen(Fh v) { return reinterpret_cast<H>(_mm_cvtps_pd(m(v))); }
inline Fh narrow(H v) { return reinterpret_cast<Fh>(_mm_cvtpd_ps(m(v))); }
inline H widen(Ih v) { return reinterpret_cast<H>(_mm_cvtepi32_pd(reinterpret_cast<__m128i>(v))); }
/** Toward zero, as a cast to int. */
inline Ih truncate(H v) { return reinterpret_cast<Ih>(_mm_cvttpd_epi32(m(v))); }

// Truncates toward zero, then steps down wherever that rounded up. For -1.5, truncation gives -1,
// which is above -1.5, so the result is -2. For 2.7 it gives 2.
inline H floorHalf(H x)
{
    const H t = widen(truncate(x));
    return t > x ? t - 1.0 : t;
}

inline void tablePairs(const float* table, Ih index, Fh& left, Fh& difference)
{
    // Each lane's two neighbouring entries in one 64-bit load, then the lefts and rights apart.
    const __m128d pairs = _mm_loadh_pd(_mm_load_sd(reinterpret_cast<const double*>(table + index[0])),
                                       reinterpret_cast<const double*>(table + index[1]));
    // Seen as floats, the pairs are [t[i0], t[i0+1], t[i1], t[i1+1]]; this order gives [t[i0],
    // t[i1], t[i0+1], t[i1+1]], with the lefts low and the rights high.
    const __m128 split = _mm_shuffle_ps(_mm_castpd_ps(pairs), _mm_castpd_ps(pairs), _MM_SHUFFLE(3, 1, 2, 0));
    left = reinterpret_cast<Fh>(split);
    // Rights minus lefts land in the low two lanes. Each index must leave index + 1 inside the
    // table.
    difference = reinterpret_cast<Fh>(_mm_sub_ps(_mm_movehl_ps(split, split), split));
}
// Lanes 0 and 1 come from indexLo and lanes 2 and 3 from indexHi.
inline void tableEntries(const float* table, Ih indexLo, Ih indexHi, F& left, F& difference)
{
    Fh leftLo, differenceLo, leftHi, differenceHi;
    tablePairs(table, indexLo, leftLo, differenceLo);
    tablePairs(table, indexHi, leftHi, differenceHi);
    left = join(leftLo, leftHi);
    difference = join(differenceLo, differenceHi);
}
// The product is rounded before the add, as SSE2 has no fused multiply-add; fusesMultiplyAdd
// records this.
inline F multiplyAdd(F a, F b, F c) { return a * b + c; }

inline H gatherHalf(const double* table, Ih index)
{
    return H { table[index[0]], table[index[1]] };
}

inline H multiplyAdd(H a, H b, H c) { return a * b + c; }

// As with minps and maxps, when either operand is NaN the result is b.
inline F lesser(F a, F b) { return reinterpret_cast<F>(_mm_min_ps(m(a), m(b))); }
inline F greater(F a, F b) { return reinterpret_cast<F>(_mm_max_ps(m(a), m(b))); }
inline H lesser(H a, H b) { return reinterpret_cast<H>(_mm_min_pd(m(a), m(b))); }
inline H greater(H a, H b) { return reinterpret_cast<H>(_mm_max_pd(m(a), m(b))); }

// Lane i's sign bit becomes bit i: a mask true in lanes 0 and 2 gives 0b0101, which is 5.
inline std::uint32_t maskBits(I mask)
{
    return static_cast<std::uint32_t>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
}

inline void transpose(const F* rows, F* columns)
{
    __m128 r0 = m(rows[0]), r1 = m(rows[1]), r2 = m(rows[2]), r3 = m(rows[3]);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    columns[0] = reinterpret_cast<F>(r0);
    columns[1] = reinterpret_cast<F>(r1);
    columns[2] = reinterpret_cast<F>(r2);
    columns[3] = reinterpret_cast<F>(r3);
}

constexpr bool fusesMultiplyAdd = false;

#include "engine/VoiceKernelBody.h"

// Converts the positions to double and reads through the double-precision overload.
F readTable(const float* table, F x) { return readTable(table, toDouble(x)); }
} // namespace

// Chooses the template instance once per call; prepareRun sets preciseTangent for sample rates
// above 96 kHz.
int VoiceKernel::renderGroupSse2(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                                 std::uint32_t& broken)
{
    return run.preciseTangent ? renderGroup<true>(lanes, first, run, from, to, alive, broken)
                              : renderGroup<false>(lanes, first, run, from, to, alive, broken);
}
