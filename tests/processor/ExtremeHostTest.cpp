/*
 * Drives TessaroAudioProcessor the way unusual hosts might: any block size including zero,
 * unusable sample rates, thousands of events in one block, every key at once at the loudest
 * settings, and a long randomised run. The Host helper prepares a processor and plays silent
 * stereo blocks with MIDI through processBlock. It keeps one ChannelMeasure per channel across all
 * blocks, so expectSane and peak judge everything played since construction or since the last
 * restartMeasures. Each test checks that the output stays finite and within sampleBound, and that
 * something was heard.
 */
#include "processor/OutputMeasure.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace
{
// However a host drives the instrument, no sample may leave this range.
constexpr float sampleBound = 4.0f;

/** A processor prepared as a host would, playing blocks and measuring everything it returns. */
class Host
{
public:
    // The rate is set before prepareToPlay, in the same order a host uses.
    Host(double rate, int announcedBlockSize)
    {
        processor.setRateAndBufferSizeDetails(rate, announcedBlockSize);
        processor.prepareToPlay(rate, announcedBlockSize);
    }

    void set(HostParameter::Index index, float value) { processor.getHostParameter(index).setValueNotifyingHost(value); }

    // With avoidReallocating set to true, setSize keeps the buffer's storage when n shrinks or
    // returns. The clear means the output holds only what the instrument adds.
    void play(int n, juce::MidiBuffer midi = {})
    {
        buffer.setSize(2, n, false, false, true);
        buffer.clear();
        processor.processBlock(buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            measures[static_cast<size_t>(channel)].add(buffer.getReadPointer(channel), n);
    }

    /** Every sample so far finite and within the bound. */
    void expectSane(const std::string& what) const
    {
        for (const auto& measure : measures)
        {
            EXPECT_TRUE(measure.finite) << what;
            EXPECT_LE(measure.peak, sampleBound) << what;
        }
    }

    // The loudest sample on either channel since the measures last restarted.
    float peak() const { return std::max(measures[0].peak, measures[1].peak); }
    // Clears both channel measures, so later checks see only the blocks played after this call.
    void restartMeasures() { measures = {}; }

    TessaroAudioProcessor processor;

private:
    juce::AudioBuffer<float> buffer;
    std::array<ChannelMeasure, 2> measures;
};

// Builds a chord of root, major third, fifth and octave at velocity 110, all at one sample offset.
// For example, chord(60) gives notes 60, 64, 67 and 72.
juce::MidiBuffer chord(int root, int position = 0)
{
    juce::MidiBuffer midi;
    for (int note : { root, root + 4, root + 7, root + 12 })
        midi.addEvent(juce::MidiMessage::noteOn(1, note, juce::uint8 { 110 }), position);
    return midi;
}
} // namespace

TEST(ExtremeHost, AnyBlockSizeAHostMaySendStaysFiniteAndBounded)
{
    const struct
    {
        const char* name;
        int announced;
        std::vector<int> sizes;
        int blocks;
    } cases[] = {
        { "one sample", 1, { 1 }, 4800 },
        { "odd sizes", 1021, { 7, 1021, 13, 333, 1 }, 60 },
        { "8192", 8192, { 8192 }, 6 },
        { "empty blocks between", 256, { 256, 0, 0, 128, 0 }, 200 },
    };
    // A chord every 100 ms of host samples, released half-way, whatever the block size.
    constexpr std::int64_t chordEvery = 4800;
    for (const double rate : { 8000.0, 48000.0, 384000.0 })
        for (const auto& c : cases)
        {
            const std::string what = std::string(c.name) + " at " + std::to_string(static_cast<int>(rate)) + " Hz";
            Host host(rate, c.announced);
            std::int64_t played = 0;
            // played counts host samples from the start, so the chord timing follows absolute
            // sample positions whatever the block sizes are.
            for (int block = 0; block < c.blocks; ++block)
            {
                // The block sizes repeat in turn. A zero-size block scans no samples, so it gets
                // no events and renders nothing.
                const int n = c.sizes[static_cast<size_t>(block) % c.sizes.size()];
                juce::MidiBuffer midi;
                // Each sample position is checked. On a multiple of chordEvery, midi is replaced
                // by a chord whose root steps through 24 notes from 36: position 9600 gives root
                // 36 + 2 = 38. Half-way between chords, allNotesOff is added.
                for (std::int64_t at = played; at < played + n; ++at)
                    if (at % chordEvery == 0)
                        midi = chord(36 + static_cast<int>(at / chordEvery) % 24, static_cast<int>(at - played));
                    else if (at % chordEvery == chordEvery / 2)
                        midi.addEvent(juce::MidiMessage::allNotesOff(1), static_cast<int>(at - played));
                host.play(n, midi);
                played += n;
            }
            host.expectSane(what);
            EXPECT_GT(host.peak(), 0.01f) << what << " must sound";
        }
}

// A host that reports a rate of 0 (or none at all) gets the engine's fallback
// rate, that of a 44.1 kHz host, and the delay controls ramp as they do there,
// rather than jumping or stalling on a division by zero.
TEST(ExtremeHost, AnUnusableHostRatePlaysAsA44100HzHost)
{
    // The three host rates are zero, negative and NaN. Each runs beside a 44.1 kHz reference that
    // gets identical settings and input.
    for (const double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN() })
    {
        Host unusable(rate, 512);
        Host reference(44100.0, 512);
        for (auto* host : { &unusable, &reference })
        {
            host->set(HostParameter::DelayMix, 0.8f);
            host->set(HostParameter::DelayTime, 0.05f);
            host->play(512, chord(60));
        }
        // Exact equality of the ramped mix after one block means both engines ramp over the same
        // number of frames.
        EXPECT_EQ(unusable.processor.getEngine().getParameterNormalized(EngineParameter::DelayMix, true),
                  reference.processor.getEngine().getParameterNormalized(EngineParameter::DelayMix, true))
            << rate << ": the mix is still on its way";
        // Both hosts get the same sequence of blocks, with every third block empty, so their peaks
        // must match exactly.
        for (int block = 0; block < 40; ++block)
            for (auto* host : { &unusable, &reference })
                host->play(block % 3 == 0 ? 0 : 512);
        EXPECT_EQ(unusable.peak(), reference.peak()) << rate;
        unusable.expectSane(std::to_string(rate));
        EXPECT_GT(unusable.peak(), 0.01f) << rate;
    }
}

// The engine queues at most 4096 events a block and drops the rest; the block
// after a flood plays as usual.
TEST(ExtremeHost, AFloodOfEventsInOneBlockIsSurvived)
{
    Host host(48000.0, 512);
    // The fixed seed makes the flood the same on every run.
    std::mt19937 random(7);
    juce::MidiBuffer flood;
    // 6000 events spread over 512 positions, more than the engine queues in one block.
    for (int i = 0; i < 6000; ++i)
    {
        const int position = static_cast<int>(random() % 512);
        const int note = static_cast<int>(random() % 128);
        // A random mix of note-ons on any of the 16 channels, note-offs, pitch wheel moves, and
        // controller 1 or 64 changes.
        switch (random() % 4)
        {
            case 0: flood.addEvent(juce::MidiMessage::noteOn(1 + static_cast<int>(random() % 16), note, juce::uint8 { 127 }), position); break;
            case 1: flood.addEvent(juce::MidiMessage::noteOff(1, note), position); break;
            case 2: flood.addEvent(juce::MidiMessage::pitchWheel(1, static_cast<int>(random() % 16384)), position); break;
            default: flood.addEvent(juce::MidiMessage::controllerEvent(1, random() % 2 == 0 ? 1 : 64, static_cast<int>(random() % 128)), position); break;
        }
    }
    host.play(512, flood);
    // Releases the sustain pedal and sends all-notes-off at offset 0, so nothing from the flood
    // keeps sounding.
    host.play(512, [] {
        juce::MidiBuffer silence;
        silence.addEvent(juce::MidiMessage::controllerEvent(1, 64, 0), 0);
        silence.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        return silence;
    }());
    // Fifty quiet blocks let the tails die away before the measures restart, so the checks below
    // judge only the new note.
    for (int block = 0; block < 50; ++block)
        host.play(512);
    host.restartMeasures();

    juce::MidiBuffer after;
    after.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8 { 100 }), 0);
    host.play(512, after);
    for (int block = 0; block < 20; ++block)
        host.play(512);
    host.expectSane("after the flood");
    // A voice for note 60 shows the engine still takes notes after the flood.
    EXPECT_NE(host.processor.getEngine().getVoiceForNote(60), nullptr);
    EXPECT_GT(host.peak(), 0.01f);
}

// Every key at once at full velocity, the volume, the delay and its feedback all the way up.
TEST(ExtremeHost, AllNotesAtOnceAtTheLoudestSettingsStayBounded)
{
    Host host(48000.0, 512);
    for (const auto index : { HostParameter::Volume, HostParameter::DelayMix, HostParameter::DelayFeedback })
        host.set(index, 1.0f);
    juce::MidiBuffer everything;
    for (int note = 0; note < 128; ++note)
        everything.addEvent(juce::MidiMessage::noteOn(1, note, juce::uint8 { 127 }), 0);
    // Controller 64 at 127 holds the sustain pedal down, so none of the 128 notes is let go.
    everything.addEvent(juce::MidiMessage::controllerEvent(1, 64, 127), 0);
    host.play(512, everything);
    for (int block = 0; block < 100; ++block)
        host.play(512);
    host.expectSane("all 128 notes");
    EXPECT_GT(host.peak(), 0.01f);
}

// Minutes of dense playing, for a soak: TESSARO_SOAK_SECONDS sets the length
// (a few seconds by default, so the quick suite keeps its pace).
TEST(ExtremeHost, LongDensePlayingStaysFiniteAndBounded)
{
    const char* configured = std::getenv("TESSARO_SOAK_SECONDS");
    // When the variable is unset, the run lasts 2 seconds.
    const double seconds = configured != nullptr ? std::atof(configured) : 2.0;
    constexpr double rate = 48000.0;
    Host host(rate, 512);
    std::mt19937 random(11);
    // For example, 2 s × 48000 / 512 is 187.5, which truncates to 187 blocks.
    const int blocks = static_cast<int>(seconds * rate / 512.0);
    for (int block = 0; block < blocks; ++block)
    {
        juce::MidiBuffer midi;
        // Every eighth block starts a chord with a root from 24 to 95 at a random offset. Six
        // blocks later, all notes are released at offset 100.
        if (block % 8 == 0)
            midi = chord(24 + static_cast<int>(random() % 72), static_cast<int>(random() % 512));
        if (block % 8 == 6)
            midi.addEvent(juce::MidiMessage::allNotesOff(1), 100);
        midi.addEvent(juce::MidiMessage::pitchWheel(1, static_cast<int>(random() % 16384)), 200);
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, static_cast<int>(random() % 128)), 300);
        // Every 64 blocks the sphere turns to random first and third components in [-1, 1]: a draw
        // of 0 gives -1 and a draw of 2000 gives 1. The other two components stay fixed at 0.4 and
        // 0.6.
        if (block % 64 == 0)
            host.processor.turnSphereTo({ static_cast<float>(random() % 2001) / 1000.0f - 1.0f, 0.4f,
                                          static_cast<float>(random() % 2001) / 1000.0f - 1.0f, 0.6f });
        host.play(512, midi);
    }
    host.expectSane(std::to_string(seconds) + " s");
    EXPECT_GT(host.peak(), 0.01f);
}
