// The voice kernel for processors with AVX-512 (F and DQ), sixteen lanes a
// group: one register holds a whole group's floats, or half its doubles.
// Built as the AVX2 kernel is: only the functions below the includes are
// compiled for the wider set, they have internal linkage (but the entry
// point), the kernel runs only after a check of the processor, and it fuses
// only where the body asks for it.
#include "engine/VoiceKernel.h"

// GCC 12's AVX-512 intrinsics start their results from a deliberately undefined register, which its flow analysis reports.
#if ! defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <algorithm>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq,avx2,fma"))), apply_to = function)
#pragma clang fp contract(off)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx2,fma")
#pragma GCC optimize("fp-contract=off")
#endif

// Vectors wider than the target's registers pass between these internal functions only.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace
{
constexpr int W = 16;
typedef float F __attribute__((vector_size(64)));
typedef std::int32_t I __attribute__((vector_size(64)));
typedef float Fh __attribute__((vector_size(32)));
typedef std::int32_t Ih __attribute__((vector_size(32)));
typedef double H __attribute__((vector_size(64)));
typedef std::int64_t Lh __attribute__((vector_size(64)));

inline __m512 m(F v) { return reinterpret_cast<__m512>(v); }
inline __m256 m(Fh v) { return reinterpret_cast<__m256>(v); }
inline __m512d m(H v) { return reinterpret_cast<__m512d>(v); }
inline __m256i m(Ih v) { return reinterpret_cast<__m256i>(v); }

inline Fh low(F v) { return reinterpret_cast<Fh>(_mm512_castps512_ps256(m(v))); }
inline Fh high(F v) { return reinterpret_cast<Fh>(_mm512_extractf32x8_ps(m(v), 1)); }
inline F join(Fh a, Fh b) { return reinterpret_cast<F>(_mm512_insertf32x8(_mm512_castps256_ps512(m(a)), m(b), 1)); }
inline H widen(Fh v) { return reinterpret_cast<H>(_mm512_cvtps_pd(m(v))); }
inline Fh narrow(H v) { return reinterpret_cast<Fh>(_mm512_cvtpd_ps(m(v))); }
inline H widen(Ih v) { return reinterpret_cast<H>(_mm512_cvtepi32_pd(m(v))); }
/** Toward zero, as a cast to int. */
inline Ih truncate(H v) { return reinterpret_cast<Ih>(_mm512_cvttpd_epi32(m(v))); }

inline H floorHalf(H x)
{
    return reinterpret_cast<H>(_mm512_roundscale_pd(m(x), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}

/**
    table[index[l]] and the entry after it for 16 lanes, a pair of floats
    to each 64-bit element of two gathers: half the loads of two gathers of
    floats. Then the lefts and rights apart.
*/
inline void tableEntries(const float* table, Ih indexLo, Ih indexHi, F& left, F& difference)
{
    const __m512 pairsLo = _mm512_castpd_ps(_mm512_i32gather_pd(m(indexLo), table, 4));
    const __m512 pairsHi = _mm512_castpd_ps(_mm512_i32gather_pd(m(indexHi), table, 4));
    const __m512i lefts = _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i rights = _mm512_set_epi32(31, 29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1);
    const __m512 l = _mm512_permutex2var_ps(pairsLo, lefts, pairsHi);
    left = reinterpret_cast<F>(l);
    difference = reinterpret_cast<F>(_mm512_sub_ps(_mm512_permutex2var_ps(pairsLo, rights, pairsHi), l));
}
inline F multiplyAdd(F a, F b, F c) { return reinterpret_cast<F>(_mm512_fmadd_ps(m(a), m(b), m(c))); }

/** table[index[l]] for a table of 32 doubles, from four registers by two permutations instead of a gather. */
inline H gatherHalf(const double* table, Ih index)
{
    const __m512i at = _mm512_cvtepi32_epi64(m(index));
    const __m512d low = _mm512_permutex2var_pd(_mm512_loadu_pd(table), at, _mm512_loadu_pd(table + 8));
    const __m512d high = _mm512_permutex2var_pd(_mm512_loadu_pd(table + 16), at, _mm512_loadu_pd(table + 24));
    return reinterpret_cast<H>(_mm512_mask_blend_pd(_mm512_test_epi64_mask(at, _mm512_set1_epi64(16)), low, high));
}

inline H multiplyAdd(H a, H b, H c) { return reinterpret_cast<H>(_mm512_fmadd_pd(m(a), m(b), m(c))); }

inline F lesser(F a, F b) { return reinterpret_cast<F>(_mm512_min_ps(m(a), m(b))); }
inline F greater(F a, F b) { return reinterpret_cast<F>(_mm512_max_ps(m(a), m(b))); }
inline H lesser(H a, H b) { return reinterpret_cast<H>(_mm512_min_pd(m(a), m(b))); }
inline H greater(H a, H b) { return reinterpret_cast<H>(_mm512_max_pd(m(a), m(b))); }

inline std::uint32_t maskBits(I mask) { return _mm512_movepi32_mask(reinterpret_cast<__m512i>(mask)); }

inline void transpose(const F* rows, F* columns)
{
    // Pairs of rows interleaved, then quadruples, within each 128-bit quarter;
    // then the quarters of four rows apart gathered, twice.
    __m512 t[16], u[16];
    for (int r = 0; r < 16; r += 2)
    {
        t[r] = _mm512_unpacklo_ps(m(rows[r]), m(rows[r + 1]));
        t[r + 1] = _mm512_unpackhi_ps(m(rows[r]), m(rows[r + 1]));
    }
    for (int r = 0; r < 16; r += 4)
    {
        u[r] = _mm512_shuffle_ps(t[r], t[r + 2], _MM_SHUFFLE(1, 0, 1, 0));
        u[r + 1] = _mm512_shuffle_ps(t[r], t[r + 2], _MM_SHUFFLE(3, 2, 3, 2));
        u[r + 2] = _mm512_shuffle_ps(t[r + 1], t[r + 3], _MM_SHUFFLE(1, 0, 1, 0));
        u[r + 3] = _mm512_shuffle_ps(t[r + 1], t[r + 3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    // u[4i + k] holds, in quarter q, rows 4i .. 4i + 3 of column 4q + k.
    for (int k = 0; k < 4; ++k)
    {
        const __m512 x0 = _mm512_shuffle_f32x4(u[k], u[4 + k], _MM_SHUFFLE(1, 0, 1, 0));
        const __m512 x1 = _mm512_shuffle_f32x4(u[k], u[4 + k], _MM_SHUFFLE(3, 2, 3, 2));
        const __m512 y0 = _mm512_shuffle_f32x4(u[8 + k], u[12 + k], _MM_SHUFFLE(1, 0, 1, 0));
        const __m512 y1 = _mm512_shuffle_f32x4(u[8 + k], u[12 + k], _MM_SHUFFLE(3, 2, 3, 2));
        columns[k] = reinterpret_cast<F>(_mm512_shuffle_f32x4(x0, y0, _MM_SHUFFLE(2, 0, 2, 0)));
        columns[4 + k] = reinterpret_cast<F>(_mm512_shuffle_f32x4(x0, y0, _MM_SHUFFLE(3, 1, 3, 1)));
        columns[8 + k] = reinterpret_cast<F>(_mm512_shuffle_f32x4(x1, y1, _MM_SHUFFLE(2, 0, 2, 0)));
        columns[12 + k] = reinterpret_cast<F>(_mm512_shuffle_f32x4(x1, y1, _MM_SHUFFLE(3, 1, 3, 1)));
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
    const __m512 scale = _mm512_set1_ps(100000.0f);
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512 product = _mm512_mul_ps(m(x), scale);
    const __m512 error = _mm512_fmsub_ps(m(x), scale, product);
    __m512 index = _mm512_roundscale_ps(product, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m512 whole = _mm512_sub_ps(product, index);
    __m512 fraction = _mm512_add_ps(whole, error);
    // A product rounded up onto a whole number: the position lies just below it.
    const __mmask16 below = _mm512_cmp_ps_mask(fraction, _mm512_setzero_ps(), _CMP_LT_OQ);
    index = _mm512_mask_sub_ps(index, below, index, one);
    fraction = _mm512_mask_add_ps(fraction, below, _mm512_add_ps(whole, one), error);
    const __m512i at = _mm512_cvttps_epi32(index);
    F left, difference;
    tableEntries(table, reinterpret_cast<Ih>(_mm512_castsi512_si256(at)), reinterpret_cast<Ih>(_mm512_extracti64x4_epi64(at, 1)),
                 left, difference);
    return multiplyAdd(difference, reinterpret_cast<F>(fraction), left);
}
} // namespace

int VoiceKernel::renderGroupAvx512(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                                   std::uint32_t& broken)
{
    return run.preciseTangent ? renderGroup<true>(lanes, first, run, from, to, alive, broken)
                              : renderGroup<false>(lanes, first, run, from, to, alive, broken);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
