#pragma once

#include "engine/EffectRun.h"

#include <vector>

/**
    One side of the chorus: a tap that a sine sweeps between 0 and twice the
    delay behind the newest sample, read with linear interpolation and added
    to the input.
*/
class ChorusLine
{
public:
    static constexpr int size = 200000;

    struct Settings
    {
        float depth = 0.0f; ///< seconds: how far the tap swings
        float rate = 0.0f;  ///< Hz
        float level = 0.0f;
    };

    /** startPhase in radians; the two sides start half a cycle apart. */
    ChorusLine(float rate, float startPhase);

    /** Restarts writing at the start of the buffer; the sweep keeps its phase. */
    void setSampleRate(float rate);
    /** Empties the buffer and returns the sweep to its start phase. */
    void reset();
    float process(float x, const Settings& settings);
    /** process on each of frames (at most effectRunFrames) samples in place, at one setting. */
    void processRun(float* samples, int frames, const Settings& settings);

private:
    int delayFrames(const Settings& settings) const;
    /** The sweep's phase one frame on. */
    float nextPhase(float phase, const Settings& settings) const;
    /** Writes x at the next index and reads the tap that the sweep's sine puts between 0 and twice the delay behind it. */
    static float tap(float* data, int& write, float x, int delay, float sweep, float level);
    /** The entry the tap reads from for a frame written at write, and the fraction of the way to the next one. */
    static int readPosition(int write, int delay, float sweep, float& fraction);
    /** The buffer at index + fraction, by linear interpolation. */
    static float read(const float* data, int index, float fraction);
    /** The taps of a run whose writes do not wrap: written from write + 1 on, each frame's sweep given. */
    static void tapRun(float* data, int write, float* samples, int frames, int delay, const float* sweeps, float level);
    /** tapRun in wider registers, the taps gathered; only where the processor has AVX2. */
    static void tapRunAvx2(float* data, int write, float* samples, int frames, int delay, const float* sweeps,
                           float level);

    std::vector<float> buffer;
    int writeIndex = 0;
    float sampleRate = 0.0f;
    float startPhase = 0.0f;
    float phase = 0.0f;
};
