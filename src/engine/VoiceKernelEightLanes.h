// The voice kernel's eight-lane form, in AVX2 intrinsics. Included, after
// <immintrin.h> and <algorithm>, by the translation units that compile it for
// an instruction set with AVX2 and FMA, below their target pragmas, so that
// every function here takes the target. With AVX-512VL in the set as well, the
// compiler keeps comparisons in mask registers and blends in one instruction.
#pragma once

namespace
{
constexpr int W = 8;
typedef float F __attribute__((vector_size(32)));
typedef std::int32_t I __attribute__((vector_size(32)));
typedef float Fh __attribute__((vector_size(16)));
typedef std::int32_t Ih __attribute__((vector_size(16)));
typedef double H __attribute__((vector_size(32)));
typedef std::int64_t Lh __attribute__((vector_size(32)));

inline __m256 m(F v) { return reinterpret_cast<__m256>(v); }
inline __m128 m(Fh v) { return reinterpret_cast<__m128>(v); }
inline __m256d m(H v) { return reinterpret_cast<__m256d>(v); }
inline __m128i m(Ih v) { return reinterpret_cast<__m128i>(v); }

inline Fh low(F v) { return reinterpret_cast<Fh>(_mm256_castps256_ps128(m(v))); }
inline Fh high(F v) { return reinterpret_cast<Fh>(_mm256_extractf128_ps(m(v), 1)); }
inline F join(Fh a, Fh b) { return reinterpret_cast<F>(_mm256_insertf128_ps(_mm256_castps128_ps256(m(a)), m(b), 1)); }
inline H widen(Fh v) { return reinterpret_cast<H>(_mm256_cvtps_pd(m(v))); }
inline Fh narrow(H v) { return reinterpret_cast<Fh>(_mm256_cvtpd_ps(m(v))); }
inline H widen(Ih v) { return reinterpret_cast<H>(_mm256_cvtepi32_pd(m(v))); }
/** Toward zero, as a cast to int. */
inline Ih truncate(H v) { return reinterpret_cast<Ih>(_mm256_cvttpd_epi32(m(v))); }

inline H floorHalf(H x)
{
    return reinterpret_cast<H>(_mm256_floor_pd(m(x)));
}

inline __m256 gather(const float* table, __m256i index)
{
    // The masked gather: the plain one leaves its pass-through operand to the compiler uninitialised.
    const __m256 all = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    return _mm256_mask_i32gather_ps(_mm256_setzero_ps(), table, index, all, 4);
}
inline void tableEntries(const float* table, Ih indexLo, Ih indexHi, F& left, F& difference)
{
    const __m256i index = _mm256_inserti128_si256(_mm256_castsi128_si256(m(indexLo)), m(indexHi), 1);
    const __m256 l = gather(table, index);
    left = reinterpret_cast<F>(l);
    difference = reinterpret_cast<F>(_mm256_sub_ps(gather(table + 1, index), l));
}
inline F multiplyAdd(F a, F b, F c) { return reinterpret_cast<F>(_mm256_fmadd_ps(m(a), m(b), m(c))); }

inline H gatherHalf(const double* table, Ih index)
{
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    return reinterpret_cast<H>(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), table, m(index), all, 8));
}

inline H multiplyAdd(H a, H b, H c) { return reinterpret_cast<H>(_mm256_fmadd_pd(m(a), m(b), m(c))); }

inline F lesser(F a, F b) { return reinterpret_cast<F>(_mm256_min_ps(m(a), m(b))); }
inline F greater(F a, F b) { return reinterpret_cast<F>(_mm256_max_ps(m(a), m(b))); }
inline H lesser(H a, H b) { return reinterpret_cast<H>(_mm256_min_pd(m(a), m(b))); }
inline H greater(H a, H b) { return reinterpret_cast<H>(_mm256_max_pd(m(a), m(b))); }

inline std::uint32_t maskBits(I mask)
{
    return static_cast<std::uint32_t>(_mm256_movemask_ps(reinterpret_cast<__m256>(mask)));
}

inline void transpose(const F* rows, F* columns)
{
    // Pairs of rows interleaved, then quadruples, then the 128-bit halves exchanged.
    __m256 t[8], u[8];
    for (int r = 0; r < 8; r += 2)
    {
        t[r] = _mm256_unpacklo_ps(m(rows[r]), m(rows[r + 1]));
        t[r + 1] = _mm256_unpackhi_ps(m(rows[r]), m(rows[r + 1]));
    }
    for (int r = 0; r < 8; r += 4)
    {
        u[r] = _mm256_shuffle_ps(t[r], t[r + 2], _MM_SHUFFLE(1, 0, 1, 0));
        u[r + 1] = _mm256_shuffle_ps(t[r], t[r + 2], _MM_SHUFFLE(3, 2, 3, 2));
        u[r + 2] = _mm256_shuffle_ps(t[r + 1], t[r + 3], _MM_SHUFFLE(1, 0, 1, 0));
        u[r + 3] = _mm256_shuffle_ps(t[r + 1], t[r + 3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    for (int c = 0; c < 4; ++c)
    {
        columns[c] = reinterpret_cast<F>(_mm256_permute2f128_ps(u[c], u[c + 4], 0x20));
        columns[c + 4] = reinterpret_cast<F>(_mm256_permute2f128_ps(u[c], u[c + 4], 0x31));
    }
}

constexpr bool fusesMultiplyAdd = true;

#include "engine/VoiceKernelBody.h"

/**
    The table at a float x (0 <= x < 1) without doubles: x * 100000 rounded
    and its exact error (a fused multiply-add) give the index and the
    fraction, rounded once, that the product in double gives.
*/
F readTable(const float* table, F x)
{
    const __m256 scale = _mm256_set1_ps(100000.0f);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 product = _mm256_mul_ps(m(x), scale);
    const __m256 error = _mm256_fmsub_ps(m(x), scale, product);
    __m256 index = _mm256_round_ps(product, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256 whole = _mm256_sub_ps(product, index);
    // A product rounded up onto a whole number: the position lies just below it, a whole entry back.
    const __m256 below = _mm256_cmp_ps(_mm256_add_ps(whole, error), _mm256_setzero_ps(), _CMP_LT_OQ);
    const __m256 borrow = _mm256_and_ps(below, one);
    index = _mm256_sub_ps(index, borrow);
    const __m256 fraction = _mm256_add_ps(_mm256_add_ps(whole, borrow), error);
    const __m256i at = _mm256_cvttps_epi32(index);
    const __m256 left = gather(table, at);
    return multiplyAdd(reinterpret_cast<F>(_mm256_sub_ps(gather(table + 1, at), left)), reinterpret_cast<F>(fraction),
                       reinterpret_cast<F>(left));
}

int renderEightLanes(VoiceKernel::Lanes& lanes, int first, const VoiceKernel::Run& run, int from, int to,
                     std::uint32_t alive, std::uint32_t& broken)
{
    return run.preciseTangent ? renderGroup<true>(lanes, first, run, from, to, alive, broken)
                              : renderGroup<false>(lanes, first, run, from, to, alive, broken);
}
} // namespace
