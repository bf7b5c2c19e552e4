/*
 * Pins down how TessaroAudioProcessor turns a host block into engine work. The engine runs at
 * twice the host rate, MIDI positions are doubled, host values are pushed every block, and only
 * the even engine frames, scaled by 0.6, reach the output. ReferenceEngine repeats this recipe on
 * its own InstrumentChannel, so the first test can demand sample-exact equality. The ProcessBlock
 * fixture prepares a processor at 48 kHz with 512-sample blocks. The other tests cover parameter
 * mapping, delay ramps, pitch bend rounding, notes queued from other threads, empty blocks, the
 * peak and scope readers, reset and rate changes, and blocks larger than announced.
 */
#include "engine/InstrumentVoice.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double hostRate = 48000.0;

// getMagnitude over the whole buffer takes the largest absolute sample across all channels.
float peakOf(const juce::AudioBuffer<float>& buffer)
{
    return buffer.getMagnitude(0, buffer.getNumSamples());
}

juce::MidiBuffer chordAt(int position)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), position);
    midi.addEvent(juce::MidiMessage::noteOn(1, 67, 0.6f), position);
    return midi;
}

/**
    The engine driven by hand the way a host block is meant to reach it: the
    pushed host values, MIDI at twice the sample position, 2N frames, every even
    frame times 0.6.
*/
class ReferenceEngine
{
public:
    // The channel makes InstrumentVoice objects through the given factory and runs at 96000 Hz,
    // twice the host rate.
    ReferenceEngine()
        : channel({}, [] { return std::make_unique<InstrumentVoice>(); })
    {
        channel.setSampleRate(static_cast<float>(2.0 * hostRate));
    }

    juce::AudioBuffer<float> process(const TessaroAudioProcessor& host, int n, const juce::MidiBuffer& midi)
    {
        // A ramp lasts two host block lengths: for 64 samples that is 128 / 48000 s, about 2.67
        // ms.
        const float seconds = static_cast<float>(2.0 * n / hostRate);
        // Each push reads a host value and hands it to its engine parameter, ramped if the push is
        // marked smoothed and set at once otherwise.
        for (const auto& push : HostParameter::enginePushes)
        {
            const float value = host.getHostParameter(push.host).get();
            if (push.smoothed)
                channel.setParameterSmoothed(push.engine, value, seconds);
            else
                channel.setParameter(push.engine, value);
        }
        // Only 2- and 3-byte messages are passed on, so the 3-byte sysex is dropped while the
        // program change goes through. Two-byte messages get 0 as their third byte, and positions
        // double, so offset 10 becomes frame 20.
        for (const auto metadata : midi)
            if (metadata.numBytes == 3 || metadata.numBytes == 2)
                channel.midiMessage(metadata.data[0], metadata.data[1], metadata.numBytes == 3 ? metadata.data[2] : 0,
                                    2 * metadata.samplePosition, true);

        // The engine's block render, as the processor uses it (the engine's tests hold it to frame-by-frame rendering).
        channel.beginBlock(0, 2 * n);
        // 2n engine frames are rendered, and the output keeps frames 0, 2, 4 and so on, with no
        // filtering.
        std::vector<float> left(static_cast<size_t>(2 * n)), right(left.size());
        channel.renderBlock(0, 2 * n, left.data(), right.data());
        juce::AudioBuffer<float> out(2, n);
        for (int i = 0; i < n; ++i)
        {
            out.setSample(0, i, 0.6f * left[static_cast<size_t>(2 * i)]);
            out.setSample(1, i, 0.6f * right[static_cast<size_t>(2 * i)]);
        }
        return out;
    }

private:
    InstrumentChannel channel;
};

class ProcessBlock : public ::testing::Test
{
protected:
    ProcessBlock()
    {
        // As a host does: the rate is known to the processor before it is prepared.
        processor.setRateAndBufferSizeDetails(hostRate, 512);
        processor.prepareToPlay(hostRate, 512);
    }

    juce::AudioBuffer<float> run(int n, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer(2, n);
        buffer.clear();
        processor.processBlock(buffer, midi);
        return buffer;
    }

    void setHost(HostParameter::Index index, float value) { processor.getHostParameter(index).setValueNotifyingHost(value); }

    TessaroAudioProcessor processor;
};
} // namespace

TEST_F(ProcessBlock, OutputIsTheEnginesEvenFramesAtTwiceTheRateScaledBy06)
{
    ReferenceEngine reference;
    juce::MidiBuffer first = chordAt(10);
    first.addEvent(juce::MidiMessage::controllerEvent(1, 1, 90), 33);
    first.addEvent(juce::MidiMessage::pitchWheel(1, 12000), 50);
    first.addEvent(juce::MidiMessage::programChange(1, 4), 51);
    const juce::uint8 sysex[] = { 0x7d, 0x01, 0x02 };
    first.addEvent(juce::MidiMessage::createSysExMessage(sysex, 3), 52);
    juce::MidiBuffer second;
    second.addEvent(juce::MidiMessage::noteOff(1, 60), 0);
    second.addEvent(juce::MidiMessage::noteOn(1, 72, 1.0f), 63);

    float loudest = 0.0f;
    // The reference and the processor get the same four blocks, with first repeated after the
    // state has moved on. ASSERT_EQ demands bit-identical floats.
    for (const auto& midi : { first, second, juce::MidiBuffer {}, first })
    {
        const auto expected = reference.process(processor, 64, midi);
        const auto actual = run(64, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ(actual.getSample(channel, i), expected.getSample(channel, i)) << channel << ":" << i;
        loudest = std::max(loudest, peakOf(actual));
    }
    EXPECT_GT(loudest, 0.001f) << "the comparison needs a sounding engine";
}

TEST_F(ProcessBlock, HostValuesReachTheirEngineParametersEveryBlock)
{
    setHost(HostParameter::DelaySwap, 1.0f);
    setHost(HostParameter::Legato, 1.0f);
    setHost(HostParameter::GlideTime, 0.4f);
    setHost(HostParameter::Volume, 0.0f);
    run(256);
    // The expected numbers for the delay parameters below belong to host values this test leaves
    // at their defaults.
    auto& engine = processor.getEngine();
    EXPECT_EQ(engine.getParameterValue(EngineParameter::DelaySwap), 1.0f);
    EXPECT_EQ(engine.getParameterValue(EngineParameter::LegatoMode), 1.0f);
    EXPECT_FLOAT_EQ(engine.getParameterValue(EngineParameter::LegatoTime), 0.2f);
    EXPECT_EQ(engine.getParameterValue(EngineParameter::MainVolume), 0.0f);
    // The delay controls ramp: their targets are set at once.
    EXPECT_FLOAT_EQ(engine.getParameterTarget(EngineParameter::DelayFeedback), 0.95f * 0.2f);
    EXPECT_FLOAT_EQ(engine.getParameterTarget(EngineParameter::DelayMix), 0.4f);
    EXPECT_FLOAT_EQ(engine.getParameterNormalized(EngineParameter::DelayLengthMultiplier), 0.2f);
}

TEST_F(ProcessBlock, DelayControlsRampOverTwoBlockLengths)
{
    // Each block restarts the ramp from where the last one got to, so the engine
    // approaches the host value over a few blocks.
    for (int i = 0; i < 40; ++i)
        run(256);
    auto& engine = processor.getEngine();
    // Passing true reads the current ramped value; without it, the call gives the target, as the
    // last check shows.
    const float settled = engine.getParameterNormalized(EngineParameter::DelayLengthMultiplier, true);
    ASSERT_NEAR(settled, 0.2f, 1e-5f);

    setHost(HostParameter::DelayTime, 1.0f);
    run(256);
    // T = 2 * 256 / 48000 s, ramped at 88200 frames per second: 940.8 frames, of which 512 ran.
    const float expected = settled + (1.0f - settled) * 512.0f / 940.8f;
    EXPECT_NEAR(engine.getParameterNormalized(EngineParameter::DelayLengthMultiplier, true), expected, 1e-3f);
    EXPECT_EQ(engine.getParameterNormalized(EngineParameter::DelayLengthMultiplier), 1.0f);
}

TEST_F(ProcessBlock, PitchBendRangeIsRoundedToWholeSemitones)
{
    struct Case
    {
        float host, semitones;
    };
    // The cases fit 1 + 11 × value, rounded. For example, 0.3 gives 4.3, so 4, and 0.5 gives 6.5,
    // so 7.
    for (const Case c : { Case { 0.0f, 1.0f }, Case { 1.0f, 12.0f }, Case { 0.3f, 4.0f }, Case { 0.5f, 7.0f } })
    {
        setHost(HostParameter::PitchBendRange, c.host);
        run(16);
        EXPECT_EQ(processor.getEngine().getPitchBendRange(), c.semitones) << c.host;
    }
}

TEST_F(ProcessBlock, VolumeZeroSilencesTheNextBlock)
{
    // The chord starts in the first block, and the second block must sound before the volume is
    // dropped.
    run(512, chordAt(0));
    ASSERT_GT(peakOf(run(512)), 0.001f);
    setHost(HostParameter::Volume, 0.0f);
    EXPECT_EQ(peakOf(run(512)), 0.0f);
}

TEST_F(ProcessBlock, NotesFromOtherThreadsSoundFromTheNextBlock)
{
    // A note sent outside the audio callback is only queued; no voice exists until a block has
    // run.
    processor.noteOn(60, 1.0f);
    EXPECT_EQ(processor.getEngine().getVoiceForNote(60), nullptr);
    run(8);
    ASSERT_NE(processor.getEngine().getVoiceForNote(60), nullptr);
    EXPECT_TRUE(processor.getEngine().getVoiceForNote(60)->isGateOn());
    processor.noteOff(60, 0.0f);
    run(8);
    EXPECT_EQ(processor.getEngine().getVoiceForNote(60), nullptr);
}

TEST_F(ProcessBlock, AnEmptyBlockRendersNothingAndItsEventsLapse)
{
    // The chord's events fall in a zero-sample block, so they are never played, and the next block
    // does not play them either.
    juce::MidiBuffer midi = chordAt(0);
    juce::AudioBuffer<float> empty(2, 0);
    processor.processBlock(empty, midi);
    run(16);
    EXPECT_EQ(processor.getEngine().getVoiceForNote(60), nullptr) << "no frame of the empty block reached them";
    EXPECT_EQ(processor.takePeak(0), 0.0f);
}

TEST_F(ProcessBlock, PeaksRiseUntilTheReaderTakesThem)
{
    // takePeak gives the largest magnitude on one channel since that channel was last taken, and
    // resets only that channel.
    const auto loud = run(512, chordAt(0));
    const float peak = processor.takePeak(0);
    EXPECT_EQ(peak, loud.getMagnitude(0, 0, 512));
    EXPECT_GT(peak, 0.0f);
    EXPECT_EQ(processor.takePeak(0), 0.0f) << "taking resets";
    EXPECT_EQ(processor.takePeak(1), loud.getMagnitude(1, 0, 512));
}

TEST_F(ProcessBlock, TheScopeCapturesUntilABufferIsFullThenFlips)
{
    EXPECT_EQ(processor.getCompletedScopeBuffer(), nullptr) << "nothing is captured before an editor asks";
    // Asks for scope buffers 69 samples long, each sample holding the mean of left and right.
    processor.resetScopeCapture(69);

    const auto first = run(512, chordAt(0));
    ASSERT_EQ(processor.getScopeActiveBuffer(), 1);
    const std::atomic<float>* completed = processor.getCompletedScopeBuffer();
    for (int i = 0; i < 69; ++i)
        ASSERT_EQ(completed[i].load(), 0.5f * (first.getSample(0, i) + first.getSample(1, i))) << i;
    EXPECT_GT(std::abs(completed[68].load()), 0.0f) << "the capture needs a sounding engine";

    // Once a buffer fills, the rest of that block is not kept: the next buffer starts at the
    // second block's sample 0. Forty samples from there plus 29 from the third block (0 to 28)
    // fill the 69, which flips the active buffer back to 0.
    const auto second = run(40);
    EXPECT_EQ(processor.getScopeActiveBuffer(), 1) << "40 of 69 samples do not fill the next buffer";
    const auto third = run(40);
    EXPECT_EQ(processor.getScopeActiveBuffer(), 0);
    completed = processor.getCompletedScopeBuffer();
    EXPECT_EQ(completed[0].load(), 0.5f * (second.getSample(0, 0) + second.getSample(1, 0)));
    EXPECT_EQ(completed[68].load(), 0.5f * (third.getSample(0, 28) + third.getSample(1, 28)));
}

TEST_F(ProcessBlock, ResetAndRateChangesSilenceWhatSoundsAndPlayOnCleanly)
{
    struct Case
    {
        const char* name;
        double newRate; ///< 0: a host reset at the same rate
    };
    // A newRate of 0 calls reset() at the same rate; the other cases re-prepare at a new rate.
    for (const Case c : { Case { "reset", 0.0 }, Case { "slower", 44100.0 }, Case { "faster", 96000.0 } })
    {
        SCOPED_TRACE(c.name);
        TessaroAudioProcessor fresh;
        fresh.setRateAndBufferSizeDetails(hostRate, 512);
        fresh.prepareToPlay(hostRate, 512);
        // Full delay mix and feedback would keep echoes sounding, unless the reset or re-prepare
        // clears them.
        fresh.getHostParameter(HostParameter::DelayMix).setValueNotifyingHost(1.0f);
        fresh.getHostParameter(HostParameter::DelayFeedback).setValueNotifyingHost(1.0f);
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi = chordAt(0);
        // The chord goes only into the first block, because midi is cleared after each call.
        for (int block = 0; block < 20; ++block)
        {
            fresh.processBlock(buffer, midi);
            midi.clear();
        }
        ASSERT_GT(peakOf(buffer), 0.01f);

        if (c.newRate > 0.0)
        {
            fresh.setRateAndBufferSizeDetails(c.newRate, 512);
            fresh.prepareToPlay(c.newRate, 512);
        }
        else
        {
            fresh.reset();
        }
        EXPECT_EQ(fresh.getEngine().getPlayingVoice(0), nullptr) << "no voice left sounding";
        for (int block = 0; block < 20; ++block)
        {
            fresh.processBlock(buffer, midi);
            ASSERT_LT(peakOf(buffer), 1e-6f) << "block " << block << ": the notes and echoes are gone";
        }

        fresh.getHostParameter(HostParameter::DelayMix).setValueNotifyingHost(0.0f); // the dry notes at once
        midi = chordAt(0);
        fresh.processBlock(buffer, midi);
        EXPECT_GT(peakOf(buffer), 0.01f) << "new notes sound";
    }
}

// A host may send more than it announced. The processor then renders the block
// in pieces of the announced size, never allocating on the audio thread: the
// result is what the host would have got by splitting the block itself.
TEST(ProcessBlockOversized, RendersAsTheHostSplitAtTheAnnouncedSize)
{
    // 20000 samples at an announced 8192 split into pieces of 8192, 8192 and 3616.
    constexpr int announced = 8192;
    constexpr int sent = 20000;
    // Keeps the events inside [from, to) and shifts them to offsets within that piece. Events at
    // 8191, 8192 and 19999 sit on the piece edges.
    const auto makeMidi = [](int from, int to) {
        juce::MidiBuffer midi;
        for (const auto& [position, message] :
             { std::pair { 10, juce::MidiMessage::noteOn(1, 60, 0.8f) }, { 8191, juce::MidiMessage::noteOn(1, 64, 0.8f) },
               { 8192, juce::MidiMessage::pitchWheel(1, 12000) }, { 9000, juce::MidiMessage::noteOff(1, 60) },
               { 16500, juce::MidiMessage::noteOn(1, 67, 1.0f) }, { 19999, juce::MidiMessage::noteOff(1, 64) } })
            if (position >= from && position < to)
                midi.addEvent(message, position - from);
        return midi;
    };
    TessaroAudioProcessor whole;
    TessaroAudioProcessor split;
    for (auto* processor : { &whole, &split })
    {
        processor->setRateAndBufferSizeDetails(hostRate, announced);
        processor->prepareToPlay(hostRate, announced);
    }

    juce::AudioBuffer<float> big(2, sent);
    juce::MidiBuffer all = makeMidi(0, sent);
    // The whole block goes through in one call; each piece of the split run must then match it
    // sample for sample.
    whole.processBlock(big, all);

    for (int start = 0; start < sent; start += announced)
    {
        const int n = std::min(announced, sent - start);
        juce::AudioBuffer<float> piece(2, n);
        juce::MidiBuffer midi = makeMidi(start, start + n);
        split.processBlock(piece, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(big.getSample(channel, start + i), piece.getSample(channel, i)) << channel << ":" << start + i;
    }
    // The note-on at 16500 falls in the third piece, which holds samples 16384 to 19999.
    EXPECT_GT(big.getMagnitude(16000, 4000), 0.01f) << "the last piece's note sounds";
}
