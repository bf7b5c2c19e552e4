/*
 * Checks that an InstrumentChannel's reset, and the all-sound-off controller that performs one
 * mid-block, return a channel to the state of a freshly made one. The helpers drive a channel the
 * way a host would: each render call opens a block with beginBlock, then renders frame by frame,
 * advancing a frame counter that the caller keeps so successive calls continue one timeline. Some
 * tests use test voices, whose counters and flags can be read directly. Others use real instrument
 * voices, whose output is compared with a fresh channel or with a silence threshold.
 */
#include "TestVoice.h"

#include "engine/InstrumentVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

using namespace EngineParameter;

namespace
{
using Frame = std::array<float, 2>;

// Returns the rendered stereo frames and advances frame by frames, so passing the same counter
// again picks up where the last block ended.
std::vector<Frame> render(SynthBase::Channel& channel, std::int64_t& frame, int frames)
{
    channel.beginBlock(frame, frames);
    std::vector<Frame> out(static_cast<size_t>(frames));
    for (Frame& f : out)
        channel.renderFrame(frame++, f.data());
    return out;
}

// Largest absolute sample over both sides; an empty range gives 0.
float peak(const std::vector<Frame>& frames)
{
    float p = 0.0f;
    for (const Frame& f : frames)
        p = std::max({ p, std::abs(f[0]), std::abs(f[1]) });
    return p;
}

// Builds a channel whose voices are real InstrumentVoice objects rather than test voices, so the
// whole audio path, delay and chorus included, produces the output.
std::unique_ptr<InstrumentChannel> makeInstrument()
{
    return std::make_unique<InstrumentChannel>(SynthBase::EventLock {},
                                               [] { return std::make_unique<InstrumentVoice>(); });
}
} // namespace

TEST(ChannelReset, FreesEveryVoiceAndForgetsNotesPedalAndTails)
{
    auto channel = makeTestChannel();
    std::int64_t frame = 0;
    channel->midiMessage(0xb0, 64, 127, 0, true); // pedal down
    for (int note = 40; note < 50; ++note)
        channel->midiMessage(0x90, static_cast<std::uint8_t>(note), 100, 0, true);
    channel->midiMessage(0x80, 45, 0, 0, true); // held by the pedal
    // Messages take effect only when frames are rendered, so this one frame applies the note-ons
    // and the note-off while the pedal is still down.
    render(*channel, frame, 1);
    // A voice whose key and pedal let go finishes and rings in its tail.
    channel->midiMessage(0xb0, 64, 0, 0, true);
    // releaseFrames + 2 frames carry note 45 past the end of its release; the other nine keys are
    // still down and stay gated.
    render(*channel, frame, TestVoice::releaseFrames + 2);
    ASSERT_EQ(channel->getNumTailVoices(), 1);
    // Starts a parameter ramp so the reset can be seen to jump it to its target instead of leaving
    // it halfway.
    channel->setParameterSmoothed(ChorusLevel, 1.0f, 1.0f);

    channel->reset();

    EXPECT_EQ(channel->getPlayingVoice(0), nullptr);
    EXPECT_EQ(channel->getNumTailVoices(), 0);
    EXPECT_EQ(channel->getSustain(), 0.0f);
    EXPECT_EQ(channel->getParameterValue(ChorusLevel), 1.0f) << "ramps end at their targets";
    for (int note = 0; note < InstrumentChannel::numNotes; ++note)
        ASSERT_EQ(channel->getVoiceForNote(note), nullptr) << note;
    for (int i = 0; i < InstrumentChannel::numVoices; ++i)
    {
        // A count of exactly 1 shows each voice, whether playing, tailing or idle, was reset once
        // and not once per list it was in.
        const auto& voice = testVoice(channel->getVoice(i));
        EXPECT_TRUE(voice.isInFreeList()) << i;
        EXPECT_EQ(voice.resets, 1) << i;
    }

    // The free list is laid out as at construction: the last voice made goes first.
    channel->midiMessage(0x90, 60, 100, 0, true);
    render(*channel, frame, 1);
    EXPECT_EQ(channel->getVoiceForNote(60), channel->getVoice(InstrumentChannel::numVoices - 1));
    EXPECT_TRUE(testVoice(channel->getVoiceForNote(60)).gate);
}

TEST(ChannelReset, EventsQueuedBeforeTheResetStillSound)
{
    auto channel = makeTestChannel();
    std::int64_t frame = 0;
    channel->midiMessage(0x90, 60, 100, 0, true);
    // The note-on is still queued when reset runs; rendering afterwards must still start it, so
    // reset clears voices but not pending events.
    channel->reset();
    render(*channel, frame, 1);
    EXPECT_NE(channel->getVoiceForNote(60), nullptr);
}

TEST(ChannelReset, SilencesTheDelayAndChorusAtOnce)
{
    // Long echoes of a loud chord: without the reset they ring on for seconds.
    auto playEchoingChord = [](InstrumentChannel& channel, std::int64_t& frame) {
        channel.setParameter(DelayMix, 1.0f);
        channel.setParameter(DelayFeedback, 1.0f);
        channel.setParameter(DelayLengthMultiplier, 0.05f);
        channel.setParameter(ChorusLevel, 1.0f);
        for (const int note : { 48, 55, 64 })
            channel.noteOn(0, note, 0, true, 1.0f);
        // 20000 frames at feedback 1 fill the delay lines and chorus with the chord before the two
        // channels part ways.
        render(channel, frame, 20000);
    };
    auto ringing = makeInstrument();
    auto silenced = makeInstrument();
    std::int64_t ringingFrame = 0;
    std::int64_t silencedFrame = 0;
    playEchoingChord(*ringing, ringingFrame);
    playEchoingChord(*silenced, silencedFrame);

    silenced->reset();
    // The untouched twin shows the echoes would still be loud, so a quiet reset channel is the
    // reset's doing and not plain decay.
    EXPECT_GT(peak(render(*ringing, ringingFrame, 20000)), 0.01f);
    // All that is left is the equaliser's anti-denormal offset, far below hearing.
    EXPECT_LT(peak(render(*silenced, silencedFrame, 20000)), 1e-6f);
}

TEST(ChannelReset, ANoteAfterTheResetSoundsAsOnAFreshChannel)
{
    // Free-running LFO and rotations, a high-pass that hands its memory on:
    // everything a voice carries from note to note is in play.
    auto configure = [](InstrumentChannel& channel) {
        channel.setParameter(RotationKeySync, 0.0f);
        channel.setParameter(LfoKeySync, 0.0f);
        channel.setParameter(LfoLp, 0.5f);
        channel.setParameter(HpFreq, 0.4f);
        channel.setParameter(ChorusLevel, 1.0f);
        channel.setParameter(DelayMix, 0.0f); // a fresh delay refills its lines first; a reset one need not
    };
    auto played = makeInstrument();
    auto fresh = makeInstrument();
    configure(*played);
    configure(*fresh);
    std::int64_t playedFrame = 0;
    std::int64_t freshFrame = 0;

    played->controller(0, 1, 0, true, 0.0f);
    for (const int note : { 40, 52, 59, 71 })
        played->noteOn(0, note, 0, true, 0.8f);
    render(*played, playedFrame, 30000);
    // After 30000 frames of a four-note chord, voices, LFO, rotations and filter memory have all
    // moved on from their starting state; reset must put every one back.
    played->reset();

    for (auto* channel : { played.get(), fresh.get() })
        channel->noteOn(0, 64, 0, true, 0.7f);
    // The played channel's frame counter is 30000 ahead of the fresh one, so exact equality also
    // requires the output not to depend on the absolute frame number.
    const auto afterReset = render(*played, playedFrame, 20000);
    const auto fromFresh = render(*fresh, freshFrame, 20000);
    // Keeps the test from passing by comparing two silent outputs.
    ASSERT_GT(peak(fromFresh), 0.01f);
    for (size_t i = 0; i < fromFresh.size(); ++i)
        ASSERT_EQ(afterReset[i], fromFresh[i]) << "frame " << i;
}

TEST(ChannelReset, AllSoundOffCutsALongReleaseAndItsEchoesAtTheMessagesFrame)
{
    // A six-second release into long echoes, well under way when the message comes.
    auto channel = makeInstrument();
    std::int64_t frame = 0;
    channel->setParameter(OscSustain, 1.0f);
    channel->setParameter(OscRelease, 1.0f);
    channel->setParameter(DelayMix, 1.0f);
    channel->setParameter(DelayFeedback, 0.8f);
    channel->setParameter(DelayLengthMultiplier, 0.05f);
    channel->noteOn(0, 60, 0, true, 1.0f);
    render(*channel, frame, 20000);
    channel->noteOff(0, 60, 0, true, 0.0f);
    render(*channel, frame, 4000);

    // Frame offset within the next block at which the all-sound-off message, controller 120, is
    // applied.
    constexpr int at = 100;
    channel->midiMessage(0xb0, 120, 0, at, true);
    const auto cut = render(*channel, frame, 20000);
    // The ten frames just before the offset must still sound, showing the cut is not applied at
    // the start of the block.
    EXPECT_GT(peak({ cut.begin() + at - 10, cut.begin() + at }), 0.01f) << "sounding up to the message's frame";
    EXPECT_LT(peak({ cut.begin() + at, cut.end() }), 1e-6f);
}
