#pragma once

#include "engine/EffectRun.h"
#include "engine/LowpassSection.h"

/**
    Band-limits what enters the delay: a high-pass (formed as low-pass output
    minus input, so it inverts polarity) followed by a low-pass.
*/
class DelayInputFilter
{
public:
    explicit DelayInputFilter(float rate) { setSampleRate(rate); }

    /** The high-pass starts over at a new rate; the low-pass keeps its memory. */
    void setSampleRate(float rate);
    void reset()
    {
        highPassSection.clear();
        lowPassSection.clear();
    }

    /** highPass and lowPass are the 0..1 knob values; the cutoffs grow with their squares. */
    float process(float x, float highPass, float lowPass);
    /** process on each of frames (at most effectRunFrames) inputs at one setting; out may be x. */
    void processRun(const float* x, float* out, int frames, float highPass, float lowPass);

private:
    static float highCutoff(float highPass);
    static float lowCutoff(float lowPass);
    /** Frames 1 to frames - 2 of processRun with both sections in single precision, tuned by frame 0. */
    void stepPairedRun(const float* x, float* out, int frames);

    LowpassSection highPassSection;
    LowpassSection lowPassSection;
};
