#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using editor_test::EditorTest;

// Hosts open and close the editor while the audio thread renders. Meant for the
// sanitizer builds as much as for the assertions: the navigator's hand-over,
// the scope's buffers and the peaks must never be touched by both threads at
// once or used after they are freed.
TEST_F(EditorTest, OpeningAndClosingTheEditorWhileAudioRendersIsSafe)
{
    TessaroAudioProcessor processor;
    processor.setRateAndBufferSizeDetails(48000.0, 128);
    processor.prepareToPlay(48000.0, 128);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 128);
        int n = 0;
        while (! stop)
        {
            juce::MidiBuffer midi;
            if (n % 50 == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 48 + (n / 50) % 24, 0.9f), 0);
            if (n % 50 == 40)
                midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
            // Automation from the host's side, as a sequencer plays it.
            editor_test::parameter(processor, HostParameter::X).setValue(0.45f + 0.1f * static_cast<float>(n % 7) / 7.0f);
            const juce::ScopedLock lock(processor.getCallbackLock()); // as the plug-in wrapper does
            processor.processBlock(buffer, midi);
            ++n;
            blocks = n;
        }
    });

    for (int round = 0; round < 100; ++round)
    {
        auto editor = openEditor(processor);
        for (int tick = 0; tick < 3; ++tick)
            editor->uiTick();
    }
    const int rendered = blocks.load();
    stop = true;
    audio.join();

    EXPECT_GT(rendered, 0);
    EXPECT_EQ(processor.getNavigator().getParentComponent(), nullptr);
    EXPECT_EQ(processor.getScopeCapacity(), Oscilloscope::capacity);
}
