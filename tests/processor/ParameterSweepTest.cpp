#include "processor/OutputMeasure.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;
constexpr int heldBlocks = 16; // about 0.17 s
constexpr float sampleBound = 4.0f;
// What may sit in the output as DC; a runaway offset passes it within blocks.
constexpr double dcBound = 0.05;

struct Outcome
{
    std::array<ChannelMeasure, 2> whole;
    std::array<ChannelMeasure, 2> lastBlocks; ///< the second half, where a runaway would show
};

/** A chord held at one sphere position with the other eight host values as given. */
Outcome holdChord(const std::array<float, HostParameter::count>& values)
{
    TessaroAudioProcessor processor;
    processor.setRateAndBufferSizeDetails(hostRate, blockSize);
    processor.prepareToPlay(hostRate, blockSize);
    for (int i = 0; i < HostParameter::count; ++i)
        processor.getHostParameter(static_cast<HostParameter::Index>(i)).setValueNotifyingHost(values[static_cast<size_t>(i)]);

    Outcome outcome;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int note : { 36, 55, 60, 64, 71, 79, 96 })
        midi.addEvent(juce::MidiMessage::noteOn(1, note, juce::uint8 { 112 }), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, 100), 0);
    for (int block = 0; block < heldBlocks; ++block)
    {
        processor.processBlock(buffer, midi);
        midi.clear();
        for (int channel = 0; channel < 2; ++channel)
        {
            outcome.whole[static_cast<size_t>(channel)].add(buffer.getReadPointer(channel), blockSize);
            if (block >= heldBlocks / 2)
                outcome.lastBlocks[static_cast<size_t>(channel)].add(buffer.getReadPointer(channel), blockSize);
        }
    }
    return outcome;
}
} // namespace

// X, Y, Z and A on a grid that reaches the corners of their ranges, where the
// quaternion is far from a unit one (X = 1 is a component of 5), each with the
// eight other host values drawn at random from a fixed seed.
TEST(ParameterSweep, HeldChordsStayFiniteBoundedAndFreeOfRunawayDc)
{
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> anyValue(0.0f, 1.0f);
    int sounding = 0;
    for (const float x : { 0.0f, 0.5f, 1.0f })
        for (const float y : { 0.0f, 0.5f, 1.0f })
            for (const float z : { 0.0f, 0.5f, 1.0f })
                for (const float a : { 0.0f, 0.5f, 1.0f })
                {
                    std::array<float, HostParameter::count> values { x, y, z, a };
                    for (int i = HostParameter::DelayTime; i < HostParameter::count; ++i)
                        values[static_cast<size_t>(i)] = anyValue(random);
                    std::string where = "X Y Z A " + std::to_string(x) + " " + std::to_string(y) + " "
                                        + std::to_string(z) + " " + std::to_string(a) + ", then";
                    for (int i = HostParameter::DelayTime; i < HostParameter::count; ++i)
                        where += " " + std::to_string(values[static_cast<size_t>(i)]);
                    SCOPED_TRACE(where);

                    const Outcome outcome = holdChord(values);
                    for (size_t channel = 0; channel < 2; ++channel)
                    {
                        ASSERT_TRUE(outcome.whole[channel].finite);
                        EXPECT_LE(outcome.whole[channel].peak, sampleBound);
                        EXPECT_LE(std::abs(outcome.lastBlocks[channel].mean()), dcBound);
                    }
                    if (outcome.whole[0].peak > 0.001f)
                        ++sounding;
                }
    // Most positions blend some sound; an empty front cap may leave a few silent.
    EXPECT_GT(sounding, 81 / 2);
}
