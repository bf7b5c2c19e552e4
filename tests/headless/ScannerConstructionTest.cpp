#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** A processor the way a scanner checks one: prepared, a note played, its state read. */
void exercise(TessaroAudioProcessor& processor, float& peak, size_t& stateSize)
{
    processor.setRateAndBufferSizeDetails(44100.0, 256);
    processor.prepareToPlay(44100.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8 { 100 }), 0);
    for (int block = 0; block < 4; ++block)
    {
        processor.processBlock(buffer, midi);
        midi.clear();
        peak = std::max(peak, buffer.getMagnitude(0, 256));
    }
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    stateSize = state.getSize();
}
} // namespace

// The program fails any test in which JUCE asserts (in the builds that log its assertions).
TEST(ScannerConstruction, TwoHundredProcessorsInARowWithoutADisplay)
{
    for (int i = 0; i < 200; ++i)
    {
        TessaroAudioProcessor processor;
        EXPECT_EQ(processor.getName(), "Tessaro");
        EXPECT_EQ(processor.getParameters().size(), HostParameter::count);
    }
    float peak = 0.0f;
    size_t stateSize = 0;
    TessaroAudioProcessor last;
    exercise(last, peak, stateSize);
    EXPECT_GT(peak, 0.001f);
    EXPECT_EQ(stateSize, 48u);
}

TEST(ScannerConstruction, OnAWorkerThreadThatIsNotTheMessageThread)
{
    float peak = 0.0f;
    size_t stateSize = 0;
    std::thread worker([&] {
        ASSERT_FALSE(juce::MessageManager::getInstance()->isThisTheMessageThread());
        TessaroAudioProcessor processor;
        exercise(processor, peak, stateSize);
    });
    worker.join();
    EXPECT_GT(peak, 0.001f);
    EXPECT_EQ(stateSize, 48u);
}
