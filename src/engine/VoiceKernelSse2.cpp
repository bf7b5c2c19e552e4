// The voice kernel for the x86-64 baseline, four lanes a group.
#include "engine/VoiceKernel.h"

#include <emmintrin.h>

// Vectors wider than the target's registers pass between these internal functions only.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace
{
constexpr int W = 4;
typedef float F __attribute__((vector_size(16)));
typedef std::int32_t I __attribute__((vector_size(16)));
typedef float Fh __attribute__((vector_size(8)));
typedef std::int32_t Ih __attribute__((vector_size(8)));
typedef double H __attribute__((vector_size(16)));
typedef std::int64_t Lh __attribute__((vector_size(16)));

inline Fh low(F v) { return __builtin_shufflevector(v, v, 0, 1); }
inline Fh high(F v) { return __builtin_shufflevector(v, v, 2, 3); }
inline Ih low(I v) { return __builtin_shufflevector(v, v, 0, 1); }
inline Ih high(I v) { return __builtin_shufflevector(v, v, 2, 3); }
inline F join(Fh a, Fh b) { return __builtin_shufflevector(a, b, 0, 1, 2, 3); }
inline I join(Ih a, Ih b) { return __builtin_shufflevector(a, b, 0, 1, 2, 3); }

inline F gather(const float* table, I index)
{
    return F { table[index[0]], table[index[1]], table[index[2]], table[index[3]] };
}

inline H gatherHalf(const double* table, Ih index)
{
    return H { table[index[0]], table[index[1]] };
}

inline std::uint32_t maskBits(I mask)
{
    return static_cast<std::uint32_t>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
}

#include "engine/VoiceKernelBody.h"
} // namespace

int VoiceKernel::renderGroupSse2(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                                 std::uint32_t& broken)
{
    return run.preciseTangent ? renderGroup<true>(lanes, first, run, from, to, alive, broken)
                              : renderGroup<false>(lanes, first, run, from, to, alive, broken);
}
