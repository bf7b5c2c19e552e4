// The voice kernel for processors with AVX2 and FMA, eight lanes a group.
// Only the functions below the includes are compiled for AVX2 and FMA, and
// they have internal linkage (but the entry point), so no inline function of a
// shared header can be emitted for AVX2 and stand in for a baseline one; the
// kernel runs only after a check of the processor. It fuses only where the
// body asks for it; contraction stays off elsewhere.
#include "engine/VoiceKernel.h"

#include <immintrin.h>

#include <algorithm>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#pragma clang fp contract(off)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#pragma GCC optimize("fp-contract=off")
#endif

// Vectors wider than the target's registers pass between these internal functions only.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/VoiceKernelEightLanes.h"

int VoiceKernel::renderGroupAvx2(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                                 std::uint32_t& broken)
{
    return renderEightLanes(lanes, first, run, from, to, alive, broken);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
