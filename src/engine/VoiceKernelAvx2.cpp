// The voice kernel for processors with AVX2, eight lanes a group. Only the
// functions below the includes are compiled for AVX2, and they have internal
// linkage (but the entry point), so no inline function of a shared header can
// be emitted for AVX2 and stand in for a baseline one; the kernel runs only
// after a check of the processor.
// Contraction stays off: AVX2 machines mostly have FMA too, and a fused
// multiply-add would round unlike the baseline kernel and the voice.
#include "engine/VoiceKernel.h"

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#pragma GCC optimize("fp-contract=off")
#endif

// Vectors wider than the target's registers pass between these internal functions only.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace
{
constexpr int W = 8;
typedef float F __attribute__((vector_size(32)));
typedef std::int32_t I __attribute__((vector_size(32)));
typedef float Fh __attribute__((vector_size(16)));
typedef std::int32_t Ih __attribute__((vector_size(16)));
typedef double H __attribute__((vector_size(32)));
typedef std::int64_t Lh __attribute__((vector_size(32)));

inline Fh low(F v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
inline Fh high(F v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }
inline Ih low(I v) { return __builtin_shufflevector(v, v, 0, 1, 2, 3); }
inline Ih high(I v) { return __builtin_shufflevector(v, v, 4, 5, 6, 7); }
inline F join(Fh a, Fh b) { return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7); }
inline I join(Ih a, Ih b) { return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7); }

inline F gather(const float* table, I index)
{
    return reinterpret_cast<F>(_mm256_i32gather_ps(table, reinterpret_cast<__m256i>(index), 4));
}

inline H gatherHalf(const double* table, Ih index)
{
    // The masked form: the plain one leaves its pass-through operand to the compiler uninitialised.
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    return reinterpret_cast<H>(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), table, reinterpret_cast<__m128i>(index), all, 8));
}

inline std::uint32_t maskBits(I mask)
{
    return static_cast<std::uint32_t>(_mm256_movemask_ps(reinterpret_cast<__m256>(mask)));
}

#include "engine/VoiceKernelBody.h"
} // namespace

int VoiceKernel::renderGroupAvx2(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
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
