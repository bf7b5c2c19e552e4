/*
 * Exercises how an InstrumentChannel assigns test voices to MIDI notes: duplicate note-ons,
 * stealing when every voice is busy, legato glides, the sustain pedal, the tail a finished voice
 * rings through, and the channel-mode controllers 120, 121 and 123. The fixture renders one frame
 * right after each message, so every message has taken effect by the time a test inspects the
 * voices. Voices are held by reference across messages, which lets a test follow one voice through
 * release, stealing and reuse.
 */
#include "TestVoice.h"

#include <gtest/gtest.h>

namespace
{
class ChannelVoices : public ::testing::Test
{
protected:
    // A fresh channel for each test, built with test voices so gate, starts, velocity and
    // frequency can be read back.
    std::unique_ptr<InstrumentChannel> channel = makeTestChannel();
    std::int64_t frame = 0;

    void play(int note, std::uint8_t velocity = 100) { send(0x90, note, velocity); }
    void stop(int note) { send(0x80, note, 0); }
    void pedal(bool down) { send(0xb0, 64, down ? 127 : 0); }

    // Messages carry frame offset 0 and are applied by the single frame rendered afterwards.
    void send(std::uint8_t status, int data1, std::uint8_t data2)
    {
        channel->midiMessage(status, static_cast<std::uint8_t>(data1), data2, 0, true);
        render(1);
    }

    // The output is thrown away; these tests look only at voice state.
    void render(int frames)
    {
        channel->beginBlock(frame, frames);
        for (int i = 0; i < frames; ++i)
        {
            float out[2] = { 0.0f, 0.0f };
            channel->renderFrame(frame++, out);
        }
    }

    // Records a missing voice as a test failure before converting it.
    TestVoice& voiceFor(int note) const
    {
        auto* voice = channel->getVoiceForNote(note);
        EXPECT_NE(voice, nullptr) << "note " << note;
        return testVoice(voice);
    }

    /** Pedal down; note 60 sounds only because of the pedal, note 64 because its key is down. */
    struct HeldNotes
    {
        TestVoice& heldByPedal;
        TestVoice& keyDown;
    };
    HeldNotes holdOneByPedalAndOneByKey()
    {
        pedal(true);
        play(60);
        // Taken before the key-up, while note 60 still maps to this voice.
        TestVoice& heldByPedal = voiceFor(60);
        stop(60);
        play(64);
        return { heldByPedal, voiceFor(64) };
    }

    void setLegato(bool on, float glideNormalised = 0.5f)
    {
        // Both parameters are normalised; 0 and 1 switch legato off and on.
        channel->setParameter(EngineParameter::LegatoMode, on ? 1.0f : 0.0f);
        channel->setParameter(EngineParameter::LegatoTime, glideNormalised);
    }
};
} // namespace

TEST_F(ChannelVoices, ASecondNoteOnForAGatedNoteChangesNothing)
{
    play(60, 100);
    TestVoice& voice = voiceFor(60);
    play(60, 20);
    EXPECT_EQ(&voiceFor(60), &voice);
    EXPECT_EQ(voice.starts, 1);
    // The velocity keeps the first note-on's 100 scaled by 1/127, about 0.787; the second
    // note-on's 20 is ignored.
    EXPECT_FLOAT_EQ(voice.velocity, 100 * 0.007874016f);
    // A second playing voice would mean the duplicate took another voice.
    EXPECT_EQ(channel->getPlayingVoice(1), nullptr);
}

TEST_F(ChannelVoices, The33rdNoteStealsTheOldestVoice)
{
    // Plays notes 40 to 71 in order, so note 40 is the oldest.
    for (int note = 0; note < 32; ++note)
        play(40 + note);
    TestVoice& oldest = voiceFor(40);
    play(80);
    EXPECT_EQ(&voiceFor(80), &oldest);
    EXPECT_EQ(channel->getVoiceForNote(40), nullptr);
    EXPECT_TRUE(oldest.gate);
    EXPECT_EQ(oldest.starts, 2) << "the stolen voice is released, then restarted for the new note";
}

TEST_F(ChannelVoices, ReleasedVoicesAreStolenFirstOldestReleasedFirst)
{
    for (int note = 0; note < 32; ++note)
        play(40 + note);
    // Note 50 is released first, but note 45 was started earlier.
    TestVoice& releasedFirst = voiceFor(50);
    TestVoice& releasedLater = voiceFor(45);
    stop(50);
    stop(45);
    play(90);
    EXPECT_EQ(&voiceFor(90), &releasedLater) << "45 started earlier, so it is older in the active list";
    play(91);
    EXPECT_EQ(&voiceFor(91), &releasedFirst);
    EXPECT_NE(channel->getVoiceForNote(40), nullptr) << "no gated voice was stolen";
}

TEST_F(ChannelVoices, LegatoGlidesTheNewestVoiceWithoutRestart)
{
    setLegato(true, 0.5f); // 0.25 s
    play(60);
    TestVoice& voice = voiceFor(60);
    play(64, 50);
    EXPECT_EQ(&voiceFor(64), &voice);
    EXPECT_EQ(voice.starts, 1);
    EXPECT_FLOAT_EQ(voice.targetFrequency, 329.62756f);
    EXPECT_FLOAT_EQ(voice.frequency, 261.62557f) << "glides from A";
    EXPECT_FLOAT_EQ(voice.glideSeconds, 0.25f);
    EXPECT_FLOAT_EQ(voice.velocity, 50 * 0.007874016f);
    // The voice now belongs only to note 64, so the first key no longer maps to any voice.
    EXPECT_EQ(channel->getVoiceForNote(60), nullptr);

    stop(64);
    EXPECT_FALSE(voice.gate) << "releasing B releases the voice while A is held";
    stop(60);
    // Letting go of note 60 afterwards neither restarts the voice nor starts another one.
    EXPECT_EQ(voice.starts, 1);
}

TEST_F(ChannelVoices, LegatoAfterTheNewestVoiceWasReleasedStartsANewVoice)
{
    setLegato(true);
    play(60);
    stop(60);
    // The newest voice is already released, so legato has nothing to glide and the note starts as
    // usual.
    play(62);
    EXPECT_NE(&voiceFor(62), &testVoice(channel->getVoice(31))) << "not the released voice (the first one taken)";
    EXPECT_EQ(voiceFor(62).starts, 1);
    EXPECT_TRUE(voiceFor(62).gate);
}

TEST_F(ChannelVoices, SustainHoldsReleasedKeysUntilThePedalGoesUp)
{
    pedal(true);
    play(60);
    TestVoice& first = voiceFor(60);
    stop(60);
    EXPECT_TRUE(first.gate) << "the pedal holds it";
    play(60);
    TestVoice& second = voiceFor(60);
    EXPECT_NE(&second, &first) << "the same key pressed again gets a second voice";
    stop(60);
    // Both voices now have their key up, so lifting the pedal releases both.
    pedal(false);
    EXPECT_FALSE(first.gate);
    EXPECT_FALSE(second.gate);
}

TEST_F(ChannelVoices, PedalUpKeepsTheNewestVoiceOfAKeyStillDown)
{
    pedal(true);
    play(60);
    TestVoice& first = voiceFor(60);
    stop(60);
    play(60);
    TestVoice& second = voiceFor(60);
    // The first voice is held only by the pedal; the second still has its key down.
    pedal(false);
    EXPECT_FALSE(first.gate);
    EXPECT_TRUE(second.gate);
}

TEST_F(ChannelVoices, FinishedVoicesFadeThroughTheirTail)
{
    play(60, 127);
    TestVoice& voice = voiceFor(60);
    stop(60);
    // The stop's own frame plus releaseFrames - 2 frames leaves the release one frame short of its
    // end.
    render(TestVoice::releaseFrames - 2);
    EXPECT_EQ(channel->getNumTailVoices(), 0);
    // The releaseFrames-th frame after the note-off ends the release: the voice goes back to the
    // free list yet still sounds for tailFrames frames.
    render(1);
    ASSERT_EQ(channel->getNumTailVoices(), 1);
    EXPECT_TRUE(voice.isInFreeList());
    EXPECT_EQ(voice.getTailFramesLeft(), InstrumentChannel::tailFrames);

    // The tail ends exactly tailFrames frames after it began.
    render(InstrumentChannel::tailFrames - 1);
    EXPECT_EQ(channel->getNumTailVoices(), 1);
    render(1);
    EXPECT_EQ(channel->getNumTailVoices(), 0);
}

TEST_F(ChannelVoices, ANewNoteCutsTheTailOfTheVoiceItTakes)
{
    play(60);
    stop(60);
    // The stop's frame plus releaseFrames frames end the release, so the voice is now in its tail.
    render(TestVoice::releaseFrames);
    ASSERT_EQ(channel->getNumTailVoices(), 1);
    play(61); // the finished voice is the head of the free list again
    EXPECT_EQ(channel->getNumTailVoices(), 0);
    EXPECT_FALSE(voiceFor(61).isInFreeList());
}

TEST_F(ChannelVoices, AVoiceThatFinishesWhileItsKeyIsDownCanBePlayedAgain)
{
    play(60);
    TestVoice& voice = voiceFor(60);
    voice.gate = false; // ran out on its own, as a one-shot envelope does
    voice.sounding = false;
    // One frame lets the channel notice that the voice has stopped and free it.
    render(1);
    ASSERT_TRUE(voice.isInFreeList());

    // If the finished voice still counted as gated for key 60, this note-on would be ignored as a
    // duplicate.
    play(60);
    TestVoice& again = voiceFor(60);
    EXPECT_FALSE(again.isInFreeList());
    EXPECT_TRUE(again.gate);
    // The new voice is the only one playing.
    EXPECT_EQ(channel->getPlayingVoice(0), channel->getVoiceForNote(60));
}

TEST_F(ChannelVoices, AllNotesOffReleasesEveryKeyThatIsDown)
{
    play(60);
    play(64);
    play(67);
    TestVoice* voices[] = { &voiceFor(60), &voiceFor(64), &voiceFor(67) };
    // Controller 123, all notes off.
    send(0xb0, 123, 0);
    for (const int note : { 60, 64, 67 })
        EXPECT_EQ(channel->getVoiceForNote(note), nullptr) << note;
    for (const TestVoice* voice : voices)
        EXPECT_FALSE(voice->gate);
}

TEST_F(ChannelVoices, AllNotesOffLeavesWhatThePedalHoldsToThePedal)
{
    const auto [heldByPedal, keyDown] = holdOneByPedalAndOneByKey();
    // Controller 123 again, this time with the pedal down.
    send(0xb0, 123, 0);
    EXPECT_TRUE(heldByPedal.gate);
    EXPECT_TRUE(keyDown.gate) << "its key counts as up now, but the pedal is down";
    EXPECT_EQ(channel->getVoiceForNote(64), nullptr);

    pedal(false);
    EXPECT_FALSE(heldByPedal.gate);
    EXPECT_FALSE(keyDown.gate);
}

TEST_F(ChannelVoices, ResetAllControllersCentresTheBendDropsTheWheelAndLiftsThePedal)
{
    // Pitch bend with both data bytes at 127, the top of the range, which reads back as 1.0.
    send(0xe0, 127, 127);
    send(0xb0, 1, 127);
    const auto [heldByPedal, keyDown] = holdOneByPedalAndOneByKey();
    ASSERT_EQ(channel->getPitchBend(), 1.0f);

    // Controller 121, reset all controllers.
    send(0xb0, 121, 0);
    EXPECT_EQ(channel->getPitchBend(), 0.0f);
    EXPECT_EQ(channel->getModWheel(), 0.0f);
    EXPECT_EQ(channel->getSustain(), 0.0f);
    EXPECT_FALSE(heldByPedal.gate) << "only the pedal held it";
    EXPECT_TRUE(keyDown.gate);
}

TEST_F(ChannelVoices, AllSoundOffFreesEveryVoiceAndLeavesTheControllersAsTheyAre)
{
    send(0xe0, 127, 127);
    send(0xb0, 1, 127);
    const auto [heldByPedal, keyDown] = holdOneByPedalAndOneByKey();
    // Controller 120, all sound off.
    send(0xb0, 120, 0);
    EXPECT_EQ(channel->getPlayingVoice(0), nullptr);
    EXPECT_EQ(channel->getNumTailVoices(), 0) << "no fade-out either";
    EXPECT_TRUE(heldByPedal.isInFreeList());
    EXPECT_TRUE(keyDown.isInFreeList());
    EXPECT_EQ(channel->getPitchBend(), 1.0f);
    EXPECT_EQ(channel->getModWheel(), 1.0f);

    play(67);
    TestVoice& next = voiceFor(67);
    stop(67);
    EXPECT_TRUE(next.gate) << "the pedal, still down, holds the next note";
}
