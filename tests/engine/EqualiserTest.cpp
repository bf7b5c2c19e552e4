/*
 * Checks Equaliser bit for bit against a written-out reference of its three-band formula, then
 * checks its coefficients, its three-frame latency and the value it rests on in silence. The
 * reference splits the input with two cascades of four one-pole stages tuned by 600 and 3100. The
 * low band is the 600 cascade's output, the mid band the difference of the two cascades, and the
 * high band the input delayed three frames minus the 3100 cascade's output.
 */
#include "engine/Equaliser.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Two sines, one slow and one fast, with the first sample set to 1.
std::vector<float> testSignal(int frames)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n)
        x[static_cast<size_t>(n)] = std::sin(0.05f * static_cast<float>(n)) + 0.3f * std::sin(0.9f * static_cast<float>(n));
    x[0] = 1.0f;
    return x;
}

/** The equaliser's formula written out: two cascades of four one-pole stages and the three bands. */
class ReferenceEqualiser
{
public:
    // k = 2 sin(pi f / trunc(rate)); at 88200, pi * 600 / 88200 ≈ 0.02137 gives k600 ≈ 0.04274.
    explicit ReferenceEqualiser(float rate)
        : k600(2.0f * std::sin(std::numbers::pi_v<float> * 600.0f / std::trunc(rate))),
          k3100(2.0f * std::sin(std::numbers::pi_v<float> * 3100.0f / std::trunc(rate)))
    {
    }

    float process(float x, const Equaliser::Gains& g)
    {
        // Added to the first stage of each cascade on every frame, so silence never decays the
        // stages into denormals.
        constexpr float guard = 0x1p-32f;
        s[0] += guard + (x - s[0]) * k600;
        t[0] += guard + (x - t[0]) * k3100;
        for (size_t i = 1; i < 4; ++i)
        {
            s[i] += (s[i - 1] - s[i]) * k600;
            t[i] += (t[i - 1] - t[i]) * k3100;
        }
        // Read before the shift, so the high band uses the input from three frames back.
        const float delayed = h[2];
        h = { x, h[0], h[1] };
        // With all gains at 1 the sum telescopes to the delayed input: s3 + (t3 - s3) + (delayed -
        // t3).
        return s[3] * g.low + (t[3] - s[3]) * g.mid + (delayed - t[3]) * g.high;
    }

private:
    float k600, k3100;
    std::array<float, 4> s {}, t {};
    std::array<float, 3> h {};
};
} // namespace

TEST(Equaliser, ALongSilenceAndTheSoundAfterItFollowTheFormulaBitForBit)
{
    // Silence brings the cascades to rest, where the equaliser stops computing
    // them; that must not show in a single bit, then or when sound returns.
    const std::vector<float> x = testSignal(3000);
    const Equaliser::Gains gains { 1.7f, 0.4f, 1.2f };
    Equaliser equaliser(96000.0f);
    ReferenceEqualiser reference(96000.0f);
    for (int n = 0; n < 40000; ++n)
    {
        // Frames 3000 to 36999 are silent; sound resumes at frame 37000 with testSignal's sample
        // 1000.
        const float in = n < 3000 || n >= 37000 ? x[static_cast<size_t>(n % 3000)] : 0.0f;
        ASSERT_EQ(equaliser.process(in, gains), reference.process(in, gains)) << "frame " << n;
    }
}

TEST(Equaliser, UnityGainsDelayTheInputByThreeFrames)
{
    const std::vector<float> x = testSignal(5000);
    for (const float rate : { 44100.0f, 88200.0f, 192000.0f })
    {
        SCOPED_TRACE(rate);
        Equaliser equaliser(rate);
        // Checked within 1e-6 because the telescoping sum rounds in float.
        for (size_t n = 0; n < x.size(); ++n)
            ASSERT_NEAR(equaliser.process(x[n], {}), n >= 3 ? x[n - 3] : 0.0f, 1e-6f) << "frame " << n;
    }
}

TEST(Equaliser, EachBandStartsFromItsCascadeAtTheDocumentedCoefficients)
{
    // After one frame of an impulse each cascade holds about k^4.
    const double k600 = 0.0427395;
    const double k3100 = 0.2203891;
    struct Case
    {
        Equaliser::Gains gains;
        double expected;
    };
    const Case cases[] = {
        { { 1.0f, 0.0f, 0.0f }, std::pow(k600, 4) },
        { { 0.0f, 1.0f, 0.0f }, std::pow(k3100, 4) - std::pow(k600, 4) },
        { { 0.0f, 0.0f, 1.0f }, -std::pow(k3100, 4) },
        { { 2.0f, 0.5f, 0.0f }, 2.0 * std::pow(k600, 4) + 0.5 * (std::pow(k3100, 4) - std::pow(k600, 4)) },
    };
    for (const Case& c : cases)
    {
        Equaliser equaliser(88200.0f);
        // After one frame the impulse reaches each last stage as about k^4; the high band gives
        // -k3100^4 because its delayed input is still 0.
        const float first = equaliser.process(1.0f, c.gains);
        EXPECT_NEAR(first, c.expected, std::abs(c.expected) * 1e-4);
    }
}

TEST(Equaliser, CoefficientsUseTheWholeNumberPartOfTheRate)
{
    Equaliser whole(88200.0f);
    // Truncation makes 88200.75 behave exactly as 88200.
    Equaliser fractional(88200.75f);
    const Equaliser::Gains gains { 0.3f, 1.7f, 0.6f };
    for (const float x : testSignal(2000))
        ASSERT_EQ(whole.process(x, gains), fractional.process(x, gains));

    Equaliser other(88201.0f);
    Equaliser reference(88200.0f);
    EXPECT_NE(other.process(1.0f, gains), reference.process(1.0f, gains));
}

TEST(Equaliser, SilenceSettlesOnATinyNormalValueInsteadOfDenormals)
{
    // The guard added to the first stage holds the low cascade at guard / k600.
    Equaliser equaliser(88200.0f);
    const Equaliser::Gains lowOnly { 1.0f, 0.0f, 0.0f };
    float out = equaliser.process(1.0f, lowOnly);
    for (int n = 0; n < 200000; ++n)
        out = equaliser.process(0.0f, lowOnly);
    EXPECT_TRUE(std::isnormal(out));
    // At rest the first stage keeps guard = s * k600, so s = 2^-32 / 0.0427395 ≈ 5.4e-9, and the
    // later stages settle on the same value.
    EXPECT_NEAR(out, 0x1p-32 / 0.0427395, 1e-12);
}
