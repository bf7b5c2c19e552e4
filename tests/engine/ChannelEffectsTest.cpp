#include "TestVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace EngineParameter;

namespace
{
using Frame = std::array<float, 2>;

/** Drives a channel of test voices one block at a time. */
class ChannelDriver
{
public:
    ChannelDriver() : channel(makeTestChannel()) {}

    /** Starts a note at the first frame of the next block and renders the block. */
    std::vector<Frame> play(int note, float velocity, int frames)
    {
        channel->noteOn(0, note, 0, true, velocity);
        return render(frames);
    }

    std::vector<Frame> release(int note, int frames)
    {
        channel->noteOff(0, note, 0, true, 0.0f);
        return render(frames);
    }

    std::vector<Frame> render(int frames)
    {
        channel->beginBlock(frame, frames);
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i)
        {
            Frame f {};
            channel->renderFrame(frame++, f.data());
            out.push_back(f);
        }
        return out;
    }

    std::unique_ptr<InstrumentChannel> channel;

private:
    std::int64_t frame = 0;
};

/** A varied input: notes of several velocities, each stopped before the next. */
std::vector<Frame> playPhrase(ChannelDriver& driver)
{
    std::vector<Frame> out;
    for (const float velocity : { 0.9f, 0.4f, 0.7f, 0.2f })
    {
        for (const Frame& f : driver.play(60, velocity, 700))
            out.push_back(f);
        for (const Frame& f : driver.release(60, 500))
            out.push_back(f);
    }
    return out;
}
} // namespace

TEST(ChannelEffects, MixZeroGivesTheEqualisedInputPlusChorusOnBothSides)
{
    // A gated test voice is a step of its velocity; the unity equaliser delays
    // it by three frames, zero chorus depth adds level times it, and the main
    // volume scales by 0.18 at full.
    struct Case
    {
        float volume;
        float chorusLevel;
    };
    for (const Case c : { Case { 1.0f, 0.0f }, Case { 0.5f, 0.5f }, Case { 0.25f, 1.0f } })
    {
        SCOPED_TRACE(c.volume);
        ChannelDriver driver;
        driver.channel->setParameter(DelayMix, 0.0f);
        driver.channel->setParameter(ChorusDepth, 0.0f);
        driver.channel->setParameterPlain(ChorusLevel, c.chorusLevel);
        driver.channel->setParameterPlain(MainVolume, c.volume);

        const float velocity = 0.8f;
        const std::vector<Frame> out = driver.play(60, velocity, 2000);
        const float expected = velocity * (1.0f + c.chorusLevel) * c.volume * 0.18f;
        for (size_t n = 0; n < out.size(); ++n)
        {
            ASSERT_EQ(out[n][0], out[n][1]) << "frame " << n;
            ASSERT_NEAR(out[n][0], n < 3 ? 0.0f : expected, 1e-6f) << "frame " << n;
        }
    }
}

TEST(ChannelEffects, ChorusSidesSweepInOppositePhase)
{
    // With no delay both sides reach the chorus alike; only the sweep's half
    // cycle between them can tell them apart.
    ChannelDriver driver;
    driver.channel->setParameter(DelayMix, 0.0f);
    driver.channel->setParameterPlain(ChorusDepth, 0.01f);
    driver.channel->setParameterPlain(ChorusLevel, 1.0f);
    const std::vector<Frame> out = playPhrase(driver);
    int differing = 0;
    for (const Frame& f : out)
        differing += f[0] != f[1] ? 1 : 0;
    EXPECT_GT(differing, static_cast<int>(out.size()) / 4);
}

TEST(ChannelEffects, SwapExchangesTheChannelsAfterTheChorus)
{
    // The two chorus sides sweep in opposite phase, so swapping before the
    // chorus (or before the delay's width) would not give a mirror image.
    auto configure = [](InstrumentChannel& channel, float swap) {
        channel.setParameter(DelayLengthMultiplier, 0.0f);
        channel.setParameter(DelayMix, 1.0f);
        channel.setParameter(DelayWidth, 1.0f);
        channel.setParameterPlain(ChorusDepth, 0.01f);
        channel.setParameterPlain(ChorusLevel, 1.0f);
        channel.setParameter(DelaySwap, swap);
    };
    ChannelDriver straight;
    ChannelDriver swapped;
    configure(*straight.channel, 0.0f);
    configure(*swapped.channel, 1.0f);

    const std::vector<Frame> a = playPhrase(straight);
    const std::vector<Frame> b = playPhrase(swapped);
    int asymmetric = 0;
    for (size_t n = 0; n < a.size(); ++n)
    {
        ASSERT_EQ(b[n][0], a[n][1]) << "frame " << n;
        ASSERT_EQ(b[n][1], a[n][0]) << "frame " << n;
        asymmetric += a[n][0] != a[n][1] ? 1 : 0;
    }
    EXPECT_GT(asymmetric, static_cast<int>(a.size()) / 2);
}

TEST(ChannelEffects, DelayLengthJumpsToTheTargetOfASmoothedChange)
{
    // Half tap alone on the left, no chorus: the left channel is the half tap.
    ChannelDriver driver;
    driver.channel->setParameter(DelayLengthMultiplier, 0.0f);
    driver.channel->setParameter(DelayMix, 1.0f);
    driver.channel->setParameter(DelayWidth, 1.0f);
    driver.channel->setParameter(DelayFeedback, 0.0f);
    driver.channel->setParameter(ChorusLevel, 0.0f);
    playPhrase(driver);

    // 0.001 of a second plus 200 frames: 288, so 144 for the half tap. The
    // change is ramped over 4410 frames; the length follows its target at once.
    driver.channel->setParameterSmoothed(DelayLengthMultiplier, 0.001f, 0.05f);
    const std::vector<Frame> out = driver.play(64, 1.0f, 1000);
    for (int n = 0; n < 144; ++n)
        ASSERT_EQ(out[n][0], 0.0f) << "frame " << n;
    EXPECT_NE(out[144][0], 0.0f);
}

TEST(ChannelEffects, RepeatingTheCurrentRateResetsNothing)
{
    // The effects start at the construction rate, so a host at 44100 (engine
    // 88200) leaves them as they are, mid-phrase included.
    ChannelDriver untouched;
    ChannelDriver told;
    untouched.channel->setParameter(DelayLengthMultiplier, 0.0f);
    told.channel->setParameter(DelayLengthMultiplier, 0.0f);
    const std::vector<Frame> first = playPhrase(untouched);
    playPhrase(told);

    told.channel->setSampleRate(88200.0f);
    const std::vector<Frame> a = playPhrase(untouched);
    const std::vector<Frame> b = playPhrase(told);
    for (size_t n = 0; n < a.size(); ++n)
    {
        ASSERT_EQ(b[n][0], a[n][0]) << "frame " << n;
        ASSERT_EQ(b[n][1], a[n][1]) << "frame " << n;
    }
    told.channel->setSampleRate(96000.0f);
    EXPECT_NE(playPhrase(told), playPhrase(untouched));
}

namespace
{
/** What a run of the chain is fed and at which settings, one segment after another. */
struct RunSegment
{
    int frames;
    float delayLength; ///< normalised
    float input;       ///< the input's level; 0 is silence
};

struct RunCase
{
    const char* name;
    std::vector<RunSegment> segments;
    EffectSettings settings;
    int broken = -1; ///< a frame whose input is not a number
};

EffectSettings busyEffects(float chorusDepth, bool swap)
{
    EffectSettings settings;
    settings.equaliser = { 1.6f, 0.4f, 1.2f };
    settings.delay = { .lengthNormalized = 0.0f, .feedback = 0.8f, .width = 0.3f, .highPass = 0.2f,
                       .lowPass = 0.6f, .mix = 0.7f };
    settings.chorus = { .depth = chorusDepth, .rate = 5.0f, .level = 0.8f };
    settings.swapChannels = swap;
    settings.volume = 0.9f;
    return settings;
}
} // namespace

TEST(ChannelEffects, ARunAtOneSettingGivesWhatFrameByFrameGivesBitForBit)
{
    // The run path works stage after stage over pieces of 128 frames; the
    // segments' odd lengths put refills, fade-ins, rests and a broken frame
    // across the pieces' edges.
    const std::vector<RunCase> cases {
        { "soundThenSilence", { { 3000, 0.01f, 0.5f }, { 40000, 0.01f, 0.0f }, { 777, 0.01f, 0.3f } }, busyEffects(0.004f, false) },
        { "delayTimeChangesMidRun", { { 1001, 0.0f, 0.5f }, { 2999, 0.004f, 0.5f }, { 513, 0.001f, 0.2f } }, busyEffects(0.01f, true) },
        { "noChorusDepth", { { 5000, 0.002f, 0.4f } }, busyEffects(0.0f, false) },
        { "notANumberMidRun", { { 4000, 0.003f, 0.5f } }, busyEffects(0.006f, false), 1500 },
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChannelEffects frameByFrame(96000.0f);
        ChannelEffects inRuns(96000.0f);
        int n = 0;
        int runLength = 1;
        for (const RunSegment& segment : c.segments)
        {
            EffectSettings settings = c.settings;
            settings.delay.lengthNormalized = segment.delayLength;
            for (int done = 0; done < segment.frames; done += runLength, runLength = runLength % 300 + 37)
            {
                const int frames = std::min(runLength, segment.frames - done);
                std::vector<float> mono(static_cast<size_t>(frames)), left(mono.size()), right(mono.size());
                for (int f = 0; f < frames; ++f)
                    mono[static_cast<size_t>(f)] = n + f == c.broken ? std::numeric_limits<float>::quiet_NaN()
                                                                      : segment.input * std::sin(0.02f * static_cast<float>(n + f));
                inRuns.processRun(mono.data(), left.data(), right.data(), frames, settings);
                for (int f = 0; f < frames; ++f, ++n)
                {
                    float frame[2] = { mono[static_cast<size_t>(f)], 0.0f };
                    frameByFrame.process(frame, settings);
                    ASSERT_EQ(left[static_cast<size_t>(f)], frame[0]) << "frame " << n;
                    ASSERT_EQ(right[static_cast<size_t>(f)], frame[1]) << "frame " << n;
                }
            }
        }
    }
}
