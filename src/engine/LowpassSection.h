#pragma once

/**
    A two-pole low-pass section whose coefficients are recomputed on every
    step. A high-pass is formed by the caller as the section's output minus
    its input.

    Two limits keep it stable at every engine rate. A cutoff at or above half
    the rate would put its poles outside the unit circle, so cutoffs are held
    below a safe fraction of the rate. And near the 20 Hz floor at high rates
    the poles crowd so close to z = 1 that single-precision coefficients can
    round one of them onto or past the circle: above 192000 frames per second
    (hosts above 96 kHz) the section therefore works in double precision. Up to
    that rate single precision keeps every pole inside at every cutoff, and
    the section computes exactly what it always has.
*/
class LowpassSection
{
public:
    enum class Precision
    {
        doubleQuotient, ///< pi * cutoff / rate formed in double, as the voice filters do
        singleQuotient, ///< the same quotient in float, as the delay's low-pass does
    };

    static constexpr float maximumCutoffFraction = 0.45f;
    static constexpr float singlePrecisionRateLimit = 192000.0f;

    void setSampleRate(float rate)
    {
        sampleRate = rate;
        maximumCutoff = maximumCutoffFraction * rate;
        doublePrecision = rate > singlePrecisionRateLimit;
        tunedCutoff = -1.0f; // no cutoff is negative: the next step computes its coefficients afresh
        steady = false;
    }
    float getSampleRate() const { return sampleRate; }
    void clear()
    {
        x1 = x2 = y1 = y2 = 0.0;
        steady = false;
    }

    /**
        Filters one sample; damping is 1/Q. The cutoff must already be clamped
        above 0 Hz; above maximumCutoffFraction of the rate it is lowered to that.
    */
    float process(float x, float cutoff, float damping, Precision precision = Precision::doubleQuotient);
    /** process on each of frames inputs at one cutoff and damping. */
    void processRun(const float* x, float* y, int frames, float cutoff, float damping,
                    Precision precision = Precision::doubleQuotient);

private:
    // The voice lanes render many voices at once and keep this state in step with the voice.
    friend class VoiceLanes;
    // The delay's input filter steps its two sections side by side in one register.
    friend class DelayInputFilter;
    void tune(float cutoff, float damping, Precision precision);
    template <typename Real>
    void computeCoefficients(float tangent, float damping);
    template <typename Real>
    float step(float x);
    /** step on each of frames inputs, the memory held in registers meanwhile. */
    template <typename Real>
    void stepRun(const float* x, float* y, int frames);

    float sampleRate = 44100.0f;
    float maximumCutoff = maximumCutoffFraction * 44100.0f;
    bool doublePrecision = false;
    // Double, so the double-precision steps keep their margin; the single-precision
    // steps store float values, which double holds exactly.
    double x1 = 0.0, x2 = 0.0; ///< last two inputs
    double y1 = 0.0, y2 = 0.0; ///< last two outputs
    // The coefficients depend on nothing but these three and the rate, so they
    // are kept while the three stay the same: the delay's filters hardly move.
    float tunedCutoff = -1.0f;
    float tunedDamping = 0.0f;
    Precision tunedPrecision = Precision::doubleQuotient;
    double a0 = 0.0, a1 = 0.0, b1 = 0.0, b2 = 0.0; ///< in the step's precision
    bool steady = false; ///< the last step left the memory as it was (a constant input at rest)
};
