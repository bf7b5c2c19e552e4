#include "engine/LowpassSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>
#include <vector>

namespace
{
/**
    The section's formula written out in one precision throughout. In float it
    is how the instrument has always filtered; in long double it is the filter
    the formula means.
*/
template <typename Real>
class ReferenceSection
{
public:
    explicit ReferenceSection(float rate) : rate(rate) {}

    Real process(float x, float cutoff, float damping)
    {
        const float tangent = std::tan(static_cast<float>(std::numbers::pi * cutoff / rate));
        const Real c = Real { 1 } / tangent;
        const Real cc = c * c;
        const Real a0 = Real { 1 } / (cc + Real { 1 } + damping * c);
        const Real b1 = (Real { 2 } - Real { 2 } * cc) * a0;
        const Real b2 = (cc + Real { 1 } - damping * c) * a0;
        const Real y = a0 * (x + x2) + Real { 2 } * a0 * x1 - (b2 * y2 + b1 * y1);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    float rate;
    Real x1 {}, x2 {}, y1 {}, y2 {};
};

/** A bright, busy input: a 110 Hz sawtooth with a little noise. */
std::vector<float> testSignal(float rate, int frames)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.01f, 0.01f);
    std::vector<float> x(static_cast<size_t>(frames));
    double phase = 0.0;
    for (float& sample : x)
    {
        phase += 110.0 / rate;
        phase -= std::floor(phase);
        sample = static_cast<float>(phase - 0.5) + noise(random);
    }
    return x;
}

/** The cutoff swept by +-30 % at 3 Hz, as an LFO moves it. */
float sweptCutoff(float cutoff, float rate, int frame)
{
    return cutoff * static_cast<float>(1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * 3.0 * frame / rate));
}

struct Setting
{
    float cutoff;
    float damping;
};

// The voice filters' floors and ceilings and the damping range they use (0.04 is a Q of 25).
const Setting settings[] = { { 20.0f, 0.04f }, { 20.0f, 0.7f }, { 20.0f, 2.97f },   { 60.0f, 0.04f },
                             { 60.0f, 2.0f },  { 1000.0f, 0.04f }, { 15000.0f, 0.5f }, { 20000.0f, 1.5f } };

/** Calls check(section, rate, setting) with a fresh section at each rate, for every setting. */
template <typename Check>
void forEachRateAndSetting(std::initializer_list<float> rates, Check&& check)
{
    for (const float rate : rates)
        for (const Setting s : settings)
        {
            SCOPED_TRACE(testing::Message() << rate << " Hz, cutoff " << s.cutoff << ", damping " << s.damping);
            LowpassSection section;
            section.setSampleRate(rate);
            check(section, rate, s);
        }
}
} // namespace

TEST(LowpassSection, UpToHostsOf96kHzComputesTheSingleFormulaBitForBit)
{
    // What hosts up to 96 kHz hear must not change at all, so the single-precision
    // form is pinned exactly, rounding included.
    forEachRateAndSetting({ 44100.0f, 88200.0f, 96000.0f, 192000.0f },
                          [](LowpassSection& section, float rate, Setting s) {
        ReferenceSection<float> reference(rate);
        const std::vector<float> x = testSignal(rate, 20000);
        for (int n = 0; n < static_cast<int>(x.size()); ++n)
        {
            const float cutoff = std::min(sweptCutoff(s.cutoff, rate, n), 0.45f * rate);
            ASSERT_EQ(section.process(x[n], cutoff, s.damping), reference.process(x[n], cutoff, s.damping))
                << "frame " << n;
        }
    });
}

TEST(LowpassSection, AboveThatFollowsTheExactFilterDownToTheFloor)
{
    // Single-precision coefficients put a pole outside the unit circle here (for
    // cutoffs up to about 50 Hz at 768 kHz): the output then grows without bound.
    forEachRateAndSetting({ 256000.0f, 384000.0f, 705600.0f, 768000.0f },
                          [](LowpassSection& section, float rate, Setting s) {
        ReferenceSection<long double> exact(rate);
        const std::vector<float> x = testSignal(rate, static_cast<int>(rate));
        long double signal = 0.0L;
        long double error = 0.0L;
        for (int n = 0; n < static_cast<int>(x.size()); ++n)
        {
            const float cutoff = sweptCutoff(s.cutoff, rate, n);
            const long double expected = exact.process(x[n], cutoff, s.damping);
            const long double difference = section.process(x[n], cutoff, s.damping) - expected;
            signal += expected * expected;
            error += difference * difference;
        }
        EXPECT_GT(10.0L * std::log10(signal / error), 120.0L) << "signal-to-error in dB";
    });
}

TEST(LowpassSection, CutoffsNearHalfTheRateAreHeldBelowIt)
{
    // The ceilings the callers use (15000 and 20000 Hz) reach half the rate of
    // hosts at 8 to 16 kHz; the section must not ring up there.
    for (const float rate : { 16000.0f, 22050.0f, 24000.0f, 32000.0f, 44100.0f })
        for (const float cutoff : { 15000.0f, 20000.0f })
        {
            SCOPED_TRACE(testing::Message() << rate << " Hz, cutoff " << cutoff);
            LowpassSection section;
            LowpassSection atCeiling;
            section.setSampleRate(rate);
            atCeiling.setSampleRate(rate);
            const std::vector<float> x = testSignal(rate, static_cast<int>(rate));
            for (int n = 0; n < static_cast<int>(x.size()); ++n)
            {
                const float y = section.process(x[n], cutoff, 0.04f);
                ASSERT_EQ(y, atCeiling.process(x[n], std::min(cutoff, 0.45f * rate), 0.04f)) << "frame " << n;
                ASSERT_LE(std::abs(y), 30.0f) << "frame " << n;
            }
        }
}
