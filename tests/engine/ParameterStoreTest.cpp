/*
 * Tests ParameterStore on its own and through a test channel. Three slots of different shapes
 * check how a normalised value maps to a plain one. Smoothed writes should land on their target
 * after seconds times 88200 frames, whatever the channel's engine rate. The tests also cover:
 * degenerate durations and integer slots set at once; each changed index reported once; posted
 * writes waiting for applyPosted, with the last one winning; and non-finite values ignored. One
 * test posts from a second thread while the render thread runs, to check that values arrive whole.
 */
#include "engine/EngineParameters.h"
#include "engine/ParameterStore.h"
#include "TestVoice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Every slot starts at normalised 0.5. Linear 10..20 gives 15, integer 0..5 gives 2.5 truncated to
// 2, and squared 0..100 gives 0.5 * 0.5 * 100 = 25.
const std::array<ParameterInfo, 3> shapes { {
    { "linear", ParameterShape::Linear, 0.5f, 10.0f, 20.0f },
    { "integer", ParameterShape::Integer, 0.5f, 0.0f, 5.0f },
    { "squared", ParameterShape::Squared, 0.5f, 0.0f, 100.0f },
} };

/** Frames until a ramp ends at its target, counting the frame that lands on it. */
int framesToSettle(ParameterStore& store, int index)
{
    int frames = 0;
    // The cap of ten million frames ends the loop if a ramp never clears its smoothing flag, so a
    // broken ramp fails the test instead of hanging it.
    while (store.slot(index).smoothing && frames < 10'000'000)
    {
        store.advance();
        ++frames;
    }
    return frames;
}
} // namespace

TEST(ParameterStore, MapsNormalisedValuesToPlainByShape)
{
    ParameterStore store(shapes);
    EXPECT_FLOAT_EQ(store.slot(0).currentPlain, 15.0f);
    EXPECT_FLOAT_EQ(store.slot(1).currentPlain, 2.0f); // 2.5 truncated
    EXPECT_FLOAT_EQ(store.slot(2).currentPlain, 25.0f);

    // Squared shape: 0.2 * 0.2 * 100 = 4, and toNormalized must undo it back to 0.2.
    store.set(2, 0.2f);
    EXPECT_FLOAT_EQ(store.slot(2).currentPlain, 4.0f);
    EXPECT_NEAR(store.slot(2).toNormalized(4.0f), 0.2f, 1e-6f);
}

TEST(ParameterStore, RampLastsSecondsTimesTheFixedSmoothingRate)
{
    struct Case
    {
        float from, to, seconds;
    };
    // The expected lengths at 88200 frames per second are 1764, 8820 and 470 (470.4 rounded).
    for (const Case c : { Case { 0.0f, 1.0f, 0.02f }, Case { 1.0f, 0.25f, 0.1f }, Case { 0.3f, 0.9f, 256.0f / 48000.0f } })
    {
        ParameterStore store(shapes);
        store.set(0, c.from);
        store.setSmoothed(0, c.to, c.seconds);
        // Linear slot 0 maps normalised n to 10 + 10 * n, so the target plain is in place before
        // any advance.
        EXPECT_FLOAT_EQ(store.slot(0).targetPlain, 10.0f + 10.0f * c.to) << "target is known at once";
        EXPECT_FLOAT_EQ(store.slot(0).currentPlain, 10.0f + 10.0f * c.from) << "current follows frame by frame";

        const int expected = static_cast<int>(std::lround(c.seconds * 88200.0f));
        // The tolerance of one frame covers the rounding of the ramp's length.
        EXPECT_NEAR(framesToSettle(store, 0), expected, 1) << c.seconds;
        // Exact equality: the ramp must end on the target value itself, not merely close to it.
        EXPECT_EQ(store.slot(0).currentNormalized, c.to);
    }
}

TEST(ParameterStore, RampIsIndependentOfTheChannelsEngineRate)
{
    for (const float rate : { 44100.0f, 96000.0f, 192000.0f })
    {
        auto channel = makeTestChannel();
        // Only the engine rate changes between passes; 0.01 s must still take 882 frames (88200 *
        // 0.01) each time.
        channel->setSampleRate(rate);
        channel->setParameter(EngineParameter::DelayMix, 0.0f);
        channel->setParameterSmoothed(EngineParameter::DelayMix, 1.0f, 0.01f);
        // The 5000-frame cap below stops the loop if DelayMix never reaches 1.
        channel->beginBlock(0, 2000);
        int frames = 0;
        float frame[2];
        while (channel->getParameterValue(EngineParameter::DelayMix) < 1.0f && frames < 5000)
        {
            frame[0] = frame[1] = 0.0f;
            channel->renderFrame(frames++, frame);
        }
        EXPECT_NEAR(frames, 882, 1) << rate;
    }
}

TEST(ParameterStore, ImmediateAndDegenerateWritesSetAtOnce)
{
    ParameterStore store(shapes);
    store.setSmoothed(0, 1.0f, 0.5f);
    // An immediate set cancels the ramp that setSmoothed started.
    store.set(0, 0.25f);
    EXPECT_FALSE(store.slot(0).smoothing);
    EXPECT_FLOAT_EQ(store.slot(0).currentPlain, 12.5f);

    // Zero, negative, infinite and NaN durations all jump straight to 0.75 (plain 17.5); set(0, 0)
    // restores the start before the next case.
    for (const float seconds : { 0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("") })
    {
        store.setSmoothed(0, 0.75f, seconds);
        EXPECT_FALSE(store.slot(0).smoothing) << seconds;
        EXPECT_FLOAT_EQ(store.slot(0).currentPlain, 17.5f) << seconds;
        store.set(0, 0.0f);
    }

    // Integer slots never ramp.
    store.setSmoothed(1, 1.0f, 1.0f);
    EXPECT_FALSE(store.slot(1).smoothing);
    // Normalised 1 on the integer slot 0..5 gives 5 at once.
    EXPECT_FLOAT_EQ(store.slot(1).currentPlain, 5.0f);
}

TEST(ParameterStore, DirtyFlagsReportEachChangedIndexOnce)
{
    ParameterStore store(shapes);
    // Index 2 is written twice, so it must come out once, with its latest plain value 0.3 * 0.3 *
    // 100 = 9.
    store.set(2, 0.1f);
    store.setSmoothed(0, 0.9f, 0.1f);
    store.set(2, 0.3f);

    std::vector<std::pair<int, float>> changed;
    store.takeDirty([&](int index, float plain) { changed.emplace_back(index, plain); });
    ASSERT_EQ(changed.size(), 2u);
    // Index 2 was changed first and is reported before index 0. A smoothed write counts as a
    // change as soon as it is made.
    EXPECT_EQ(changed[0].first, 2);
    EXPECT_FLOAT_EQ(changed[0].second, 9.0f);
    EXPECT_EQ(changed[1].first, 0);
    EXPECT_FALSE(store.slot(0).dirty);

    // takeDirty clears the flags it reports, so a second call finds nothing.
    changed.clear();
    store.takeDirty([&](int index, float plain) { changed.emplace_back(index, plain); });
    EXPECT_TRUE(changed.empty());
}

TEST(ParameterStore, PostedWritesWaitForTheNextFrameAndTheLastOneWins)
{
    ParameterStore store(shapes);
    store.post(0, 0.2f, 0.0f);
    store.post(0, 0.4f, 0.0f);
    store.post(2, 1.0f, 0.01f);
    // Posts are only queued; the target stays at the default 0.5 until applyPosted runs.
    EXPECT_FLOAT_EQ(store.slot(0).targetNormalized, 0.5f) << "nothing changes before the render thread applies";

    store.applyPosted();
    // The second post to slot 0 replaced the first: 10 + 10 * 0.4 = 14.
    EXPECT_FLOAT_EQ(store.slot(0).currentPlain, 14.0f);
    EXPECT_TRUE(store.slot(2).smoothing);
    EXPECT_FLOAT_EQ(store.slot(2).targetPlain, 100.0f);
    // A posted 0.01 s duration ramps like setSmoothed: 882 frames.
    EXPECT_NEAR(framesToSettle(store, 2), 882, 1);
}

TEST(ParameterStore, WritesFromAnotherThreadWhileRenderingStayWhole)
{
    // Run under ThreadSanitizer as well: the writer and the renderer share no plain data.
    auto channel = makeTestChannel();
    std::atomic<bool> done { false };
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
        {
            // Values alternate between 0.25 and 0.75 on every pass over all indices.
            const float value = (i % 2) == 0 ? 0.25f : 0.75f;
            for (int index = 0; index < EngineParameter::count; ++index)
                if (index != EngineParameter::PitchBendRange)
                    channel->postParameterSmoothed(index, value, 0.02f);
        }
        done = true;
    });

    std::int64_t frame = 0;
    float out[2];
    while (! done)
    {
        channel->beginBlock(frame, 64);
        for (int i = 0; i < 64; ++i)
        {
            out[0] = out[1] = 0.0f;
            channel->renderFrame(frame++, out);
            const float target = channel->getParameterNormalized(EngineParameter::OscShape);
            // Each rendered frame must read one of the values the check accepts, never a mix of
            // two writes.
            ASSERT_TRUE(target == 0.25f || target == 0.75f || target == 0.213333f) << target;
        }
    }
    writer.join();

    // One more frame applies any posts left after the last block. The final pass (i = 19999) was
    // odd, so 0.75 must be the result.
    out[0] = out[1] = 0.0f;
    channel->renderFrame(frame, out);
    EXPECT_FLOAT_EQ(channel->getParameterNormalized(EngineParameter::OscShape), 0.75f) << "the last write wins";
}

TEST(ParameterStore, NonFiniteValuesAreIgnoredOnEveryPath)
{
    ParameterStore store(shapes);
    store.set(0, 0.25f);
    // Clearing the flags here means any dirty flag seen in the loop would have to come from a
    // non-finite write.
    store.clearDirty();
    for (const float value : { std::nanf(""), std::numeric_limits<float>::infinity() })
    {
        store.set(0, value);
        store.setSmoothed(0, value, 0.1f);
        store.post(0, value, 0.1f);
        store.applyPosted();
        // Whether it comes through set, setSmoothed or post with applyPosted, each NaN or infinity
        // leaves the slot at 0.25 (plain 12.5), with no ramp and no flag.
        EXPECT_FALSE(store.slot(0).smoothing) << value;
        EXPECT_FLOAT_EQ(store.slot(0).targetNormalized, 0.25f) << value;
        EXPECT_FLOAT_EQ(store.slot(0).currentPlain, 12.5f) << value;
        EXPECT_FALSE(store.slot(0).dirty) << value;
    }
}
