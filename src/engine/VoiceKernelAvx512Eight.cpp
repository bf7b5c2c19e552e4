// The eight-lane voice kernel for processors with AVX-512 (F, DQ and VL): the
// AVX2 kernel's code, which the compiler turns into fewer instructions when its
// comparisons may live in mask registers. It renders a last group of up to
// eight voices where the sixteen-lane kernel would leave half its lanes idle.
// Built as the AVX2 kernel is: only the functions below the includes take the
// wider target, with internal linkage but for the entry point, which runs only
// after a check of the processor.
#include "engine/VoiceKernel.h"

#include <immintrin.h>

#include <algorithm>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma,avx512f,avx512vl,avx512dq"))), apply_to = function)
#pragma clang fp contract(off)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma,avx512f,avx512vl,avx512dq")
#pragma GCC optimize("fp-contract=off")
#endif

// Vectors wider than the target's registers pass between these internal functions only.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/VoiceKernelEightLanes.h"

int VoiceKernel::renderGroupAvx512Eight(Lanes& lanes, int first, const Run& run, int from, int to,
                                        std::uint32_t alive, std::uint32_t& broken)
{
    return renderEightLanes(lanes, first, run, from, to, alive, broken);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
