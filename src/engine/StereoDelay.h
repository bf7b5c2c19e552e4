#pragma once

#include "engine/DelayInputFilter.h"
#include "engine/EffectRun.h"
#include "engine/DelayLine.h"

struct StereoFrame
{
    float left = 0.0f;
    float right = 0.0f;
};

/**
    The filtered stereo delay: a feedback line feeds two tap lines, one of the
    full length and one of half of it, whose outputs are spread over the two
    sides by the width and mixed with the dry input.
*/
class StereoDelay
{
public:
    struct Settings
    {
        float lengthNormalized = 0.0f; ///< 0..1: 0..1 s plus 200 frames
        float feedback = 0.0f;
        float width = 0.0f;
        float highPass = 0.0f;
        float lowPass = 1.0f;
        float mix = 0.0f;
    };

    explicit StereoDelay(float rate);

    /** The lines keep their content; their lengths follow on the next frame. */
    void setSampleRate(float rate);
    /** Empties the filters and the lines, which keep their lengths. */
    void reset();
    StereoFrame process(float x, const Settings& settings);
    /** Takes the lengths of lengthNormalized (0..1) now; process does so on every frame. */
    void updateLengths(float lengthNormalized);
    /** process at the lengths the lines have. */
    StereoFrame processAtLengths(float x, const Settings& settings);
    /** processAtLengths on each of frames (at most effectRunFrames) inputs at one setting. */
    void processRun(const float* x, float* left, float* right, int frames, const Settings& settings);

private:
    /** The taps spread over the two sides and mixed with the dry input. */
    static StereoFrame mix(float x, float early, float late, const Settings& settings)
    {
        const float w = settings.width;
        const float m = settings.mix;
        const float left = (late + early) * (1.0f - w) + early * w;
        const float right = (late + left) * (1.0f - w) + late * w;
        const float dry = (1.0f - m) * x;
        return { left * m + dry, right * m + dry };
    }

    float sampleRate = 0.0f;
    DelayInputFilter inputFilter;
    // Both tap lines are fed by a feedback line with the same input and
    // settings; one line serves as both, since their outputs are identical.
    DelayLine feedbackLine;
    DelayLine halfTapLine;
    DelayLine fullTapLine;
};
