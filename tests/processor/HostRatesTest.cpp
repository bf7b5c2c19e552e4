/*
 * Plays one fixed phrase of notes at host rates from 8 kHz to 384 kHz and checks that the output
 * stays finite, within saneBound and audible. playPhrase turns each event time in seconds into a
 * sample offset inside a 512-sample block and feeds the blocks through processBlock. Measure keeps
 * the peak and a finite flag over every channel and block. The suites cover one processor per
 * rate, every factory entry at the two highest rates, a re-prepare from 8 kHz to 48 kHz, and host
 * rates that the processor replaces with a fallback engine rate.
 */
#include "presets/FactoryBank.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr int blockSize = 512;
constexpr float saneBound = 4.0f;

// Both members accumulate over every channel and block added, never resetting.
struct Measure
{
    float peak = 0.0f;
    bool finite = true;

    void add(const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float x = buffer.getSample(channel, i);
                // Once a non-finite sample is seen, finite stays false.
                finite = finite && std::isfinite(x);
                peak = std::max(peak, std::abs(x));
            }
    }
};

// The rate is recorded before prepareToPlay, as a host does.
void prepare(TessaroAudioProcessor& processor, double rate)
{
    processor.setRateAndBufferSizeDetails(rate, blockSize);
    processor.prepareToPlay(rate, blockSize);
}

/**
    A six-note chord, a low note under it (its filters sit at their floors),
    then the highest notes (their cutoffs at the ceilings), rendered for
    seconds at the given rate.
*/
Measure playPhrase(TessaroAudioProcessor& processor, double rate, double seconds = 0.6)
{
    struct Event
    {
        double time;
        int note;
        bool on;
    };
    const Event events[] = {
        { 0.0, 48, true },   { 0.0, 52, true },   { 0.0, 55, true },  { 0.0, 60, true },   { 0.0, 64, true },
        { 0.0, 67, true },   { 0.15, 24, true },  { 0.3, 48, false }, { 0.3, 52, false },  { 0.3, 55, false },
        { 0.3, 60, false },  { 0.3, 64, false },  { 0.3, 67, false }, { 0.3, 96, true },   { 0.3, 108, true },
        { 0.3, 120, true },  { 0.3, 127, true },  { 0.45, 24, false }, { 0.45, 96, false }, { 0.45, 108, false },
        { 0.45, 120, false }, { 0.45, 127, false },
    };
    Measure measure;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    // Whole 512-sample blocks are rendered until total is reached, so the last block can run past
    // it. For example, 0.6 s at 8000 Hz is 4800 samples, which takes 10 blocks or 5120 samples.
    const auto total = static_cast<juce::int64>(seconds * rate);
    for (juce::int64 start = 0; start < total; start += blockSize)
    {
        midi.clear();
        for (const Event& e : events)
        {
            // An event goes into the one block that holds its sample. For example, 0.15 s at 44100
            // Hz is sample 6615, which lands in the block starting at 6144, at offset 471.
            const auto at = static_cast<juce::int64>(e.time * rate);
            if (at >= start && at < start + blockSize)
                midi.addEvent(e.on ? juce::MidiMessage::noteOn(1, e.note, juce::uint8 { 100 })
                                   : juce::MidiMessage::noteOff(1, e.note),
                              static_cast<int>(at - start));
        }
        processor.processBlock(buffer, midi);
        measure.add(buffer);
    }
    return measure;
}

class HostRate : public testing::TestWithParam<double>
{
};

std::string rateName(const testing::TestParamInfo<double>& info)
{
    // The rate is truncated to whole hertz for the test name, for example "11025Hz".
    return std::to_string(static_cast<int>(info.param)) + "Hz";
}
} // namespace

TEST_P(HostRate, ChordLowAndHighNotesStayFiniteAndBounded)
{
    TessaroAudioProcessor processor;
    prepare(processor, GetParam());
    const Measure m = playPhrase(processor, GetParam());
    EXPECT_TRUE(m.finite);
    EXPECT_LE(m.peak, saneBound);
    EXPECT_GT(m.peak, 0.01f) << "the phrase must sound";
}

INSTANTIATE_TEST_SUITE_P(FromLowToHigh, HostRate,
                         testing::Values(8000.0, 11025.0, 12000.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0,
                                         192000.0, 384000.0),
                         rateName);

// Near the filters' 20 Hz floor the highest rates are where a section's
// rounding can tip it over; every sound of the bank goes there in turn.
class HighHostRate : public testing::TestWithParam<double>
{
};

TEST_P(HighHostRate, EveryFactoryEntryStaysFiniteAndBounded)
{
    // A new processor for each entry keeps one entry's state from carrying into the next.
    for (int entry = 0; entry < FactoryBank::size; ++entry)
    {
        SCOPED_TRACE(FactoryBank::getName(entry));
        TessaroAudioProcessor processor;
        prepare(processor, GetParam());
        processor.turnSphereTo(processor.getNavigator().getModel().orientationFacing(entry));
        const Measure m = playPhrase(processor, GetParam());
        EXPECT_TRUE(m.finite);
        EXPECT_LE(m.peak, saneBound);
    }
}

INSTANTIATE_TEST_SUITE_P(Bank, HighHostRate, testing::Values(192000.0, 384000.0), rateName);

TEST(HostRates, ARateChangeAfterALowRateLeavesNothingBroken)
{
    TessaroAudioProcessor processor;
    prepare(processor, 8000.0);
    // One second at 8 kHz leaves state behind, which the re-prepare at 48 kHz must replace.
    playPhrase(processor, 8000.0, 1.0);
    prepare(processor, 48000.0);
    const Measure m = playPhrase(processor, 48000.0);
    EXPECT_TRUE(m.finite);
    EXPECT_GT(m.peak, 0.01f);
}

TEST(HostRates, UnusableRatesFallBackToASaneEngineRate)
{
    struct Case
    {
        double hostRate;
        float engineRate;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Zero, negative, NaN and infinite host rates all expect an engine rate of 88200. A 4000 Hz
    // host expects InstrumentChannel::lowestRate.
    for (const Case c : { Case { 0.0, 88200.0f }, Case { -44100.0, 88200.0f }, Case { nan, 88200.0f },
                          Case { infinity, 88200.0f }, Case { 4000.0, InstrumentChannel::lowestRate } })
    {
        SCOPED_TRACE(c.hostRate);
        TessaroAudioProcessor processor;
        prepare(processor, c.hostRate);
        EXPECT_EQ(processor.getEngine().getEngineRate(), c.engineRate);
        // The phrase is timed for 48 kHz whatever the prepared rate was; only finiteness, the
        // bound and audibility are checked.
        const Measure m = playPhrase(processor, 48000.0, 0.2);
        EXPECT_TRUE(m.finite);
        EXPECT_LE(m.peak, saneBound);
        EXPECT_GT(m.peak, 0.01f);
    }
}
