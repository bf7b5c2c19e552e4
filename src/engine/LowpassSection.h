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
    }
    float getSampleRate() const { return sampleRate; }
    void clear() { x1 = x2 = y1 = y2 = 0.0; }

    /**
        Filters one sample; damping is 1/Q. The cutoff must already be clamped
        above 0 Hz; above maximumCutoffFraction of the rate it is lowered to that.
    */
    float process(float x, float cutoff, float damping, Precision precision = Precision::doubleQuotient);

private:
    template <typename Real>
    float step(float x, float tangent, float damping);

    float sampleRate = 44100.0f;
    float maximumCutoff = maximumCutoffFraction * 44100.0f;
    bool doublePrecision = false;
    // Double, so the double-precision steps keep their margin; the single-precision
    // steps store float values, which double holds exactly.
    double x1 = 0.0, x2 = 0.0; ///< last two inputs
    double y1 = 0.0, y2 = 0.0; ///< last two outputs
};
