#pragma once

#include <cstdint>

/**
    The plain data that the voice kernels work on: the state of up to 32 voices,
    one SIMD lane each (structure of arrays), the values every voice shares in a
    frame, and the constants of a run.

    A kernel renders a group of neighbouring lanes (4 with SSE2, 8 with AVX2,
    8 or 16 with AVX-512) over a stretch of frames, computing exactly what the
    voice computes frame by frame, except for the filters' tangent, a close
    approximation. This header holds data only: it is included by the
    kernels' translation units, which are compiled for different instruction
    sets, so it defines no function that any of them could emit.
*/
namespace VoiceKernel
{
constexpr int maxLanes = 32;

/** 2^(i/32), for the exponential: each the double nearest to it. */
inline constexpr double exp2Table[32] = {
    0x1p+0,               0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0, 0x1.172b83c7d517bp+0,
    0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0, 0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0,
    0x1.3dea64c123422p+0, 0x1.44e086061892dp+0, 0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0,
    0x1.6247eb03a5585p+0, 0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f09p+0,  0x1.a5503b23e255dp+0, 0x1.ae89f995ad3adp+0,
    0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0, 0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0,
    0x1.ea4afa2a490dap+0, 0x1.f50765b6e454p+0,
};

/** The voices' state; lanes of one group are neighbours. */
struct alignas(64) Lanes
{
    double lfoPhase[maxLanes];
    double oscPhase[maxLanes];
    float glideCurrent[maxLanes];
    float glideTarget[maxLanes];
    float glideStep[maxLanes];
    float lfoRamp[maxLanes];
    float lfoRampStep[maxLanes];
    // Each depth is keep x knob + wheel share: keep = 1 - weight, share = weight x wheel.
    float keepGain[maxLanes], keepHp[maxLanes], keepLp[maxLanes], keepPitch[maxLanes];
    float shareGain[maxLanes], shareHp[maxLanes], shareLp[maxLanes], sharePitch[maxLanes];
    float rotationX[maxLanes];
    float rotationY[maxLanes];
    float gainFactor[maxLanes];
    float lpFactor[maxLanes];
    float offsetEnvelope[maxLanes];
    float offsetRate[maxLanes];
    float hpX1[maxLanes], hpX2[maxLanes], hpY1[maxLanes], hpY2[maxLanes];
    float lpX1[maxLanes], lpX2[maxLanes], lpY1[maxLanes], lpY2[maxLanes];
    float output[maxLanes]; ///< the last rendered sample
    float oscShape[maxLanes];
    float oscWidth[maxLanes];
};

/** What every voice reads in one frame: the smoothed controls and what follows from them alone. */
struct Frame
{
    double lfoIncrement; ///< cycles per frame
    double lfoOffset;
    double lfoWidthReciprocal;
    float lfoShape;
    float gainKnob, hpKnob, lpKnob, pitchKnobSquared;
    float oscShape;
    float oscPulse; ///< 1 - "Osc 1 PWM"
    float rotationMagX, rotationMagY;
    float hpFreqSquared, hpDamping;
    float lpFreqSquared, lpDampingBase;
};

/** One run of frames: the shared frames, the envelope levels and where the output goes. */
struct Run
{
    const Frame* frames;
    int frameStep;          ///< frame f's values at frames[f * frameStep]: 0 when they are the same throughout
    const float* envelope;  ///< frame f, lane l at [f * maxLanes + l]
    float* mono;            ///< frame f's sum of the voices, to which each group adds its lanes in order
    const float* sineTable; ///< the shared table with its closing entry
    double oscRateReciprocal;
    double piOverRate;
    float piOverRateHigh, piOverRateLow; ///< piOverRate as the sum of two floats, for products formed in float
    float bendFactor;
    float rotationStepX;
    float rotationStepY;
    float maximumCutoff;
    /** The tangent in double: above 96 kHz single precision puts poles visibly off. */
    bool preciseTangent;
};

/**
    Renders lanes first .. first + width - 1 over run frames from .. to - 1; the
    lanes whose bit is clear in alive add nothing and keep no state worth
    reading. Stops early after a frame in which an alive lane's output is not
    finite: that lane's output counts as 0 there, its bit is set in broken,
    and the return value is the frame after it; otherwise it returns to.
*/
using RenderGroup = int (*)(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                            std::uint32_t& broken);

int renderGroupSse2(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                    std::uint32_t& broken);
int renderGroupAvx2(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                    std::uint32_t& broken);
int renderGroupAvx512(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                      std::uint32_t& broken);
int renderGroupAvx512Eight(Lanes& lanes, int first, const Run& run, int from, int to, std::uint32_t alive,
                           std::uint32_t& broken);

enum class InstructionSet
{
    sse2, ///< the x86-64 baseline: 4 lanes a group
    avx2, ///< 8 lanes a group, where the processor has it
    avx512, ///< 16 lanes a group, and 8 for a last group of up to 8
};
} // namespace VoiceKernel
