/*
 * Drives the processor from two threads at once: a spawned thread renders blocks under the
 * callback lock, while the test's own thread writes host parameters, loads state, plays notes,
 * reads peaks and scope data, or drags and turns the sphere. The first test checks that every
 * sample rendered on the audio thread is finite. The second holds host Volume at 0 and counts
 * non-zero samples while sphere moves arrive mid-render. An atomic flag ends each loop, and the
 * audio thread is joined before anything it recorded is checked.
 */
#include "navigator/NavigatorTestSupport.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Meant for ThreadSanitizer as much as for the assertions: a host's message thread
// automates, loads state and plays notes while its audio thread renders.
TEST(ProcessorConcurrency, MessageThreadWritesWhileTheAudioThreadRenders)
{
    TessaroAudioProcessor processor;
    processor.setRateAndBufferSizeDetails(44100.0, 128);
    processor.prepareToPlay(44100.0, 128);
    processor.resetScopeCapture(69);
    juce::MemoryBlock state;
    // The saved state is reloaded on every round below, so state loading overlaps rendering 200
    // times.
    processor.getStateInformation(state);

    std::atomic<bool> stop { false };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 128);
        juce::MidiBuffer midi;
        while (! stop)
        {
            midi.clear();
            // A note-on at sample 3 and a note-off at sample 90 start and stop a voice inside
            // every block.
            midi.addEvent(juce::MidiMessage::noteOn(1, 48, 0.7f), 3);
            midi.addEvent(juce::MidiMessage::noteOff(1, 48), 90);
            const juce::ScopedLock lock(processor.getCallbackLock()); // as the plug-in wrapper does
            processor.processBlock(buffer, midi);
            // A failing ASSERT_TRUE returns only from the lambda, which ends the render loop
            // early; the writer loop still finishes and the join below still succeeds.
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(buffer.getSample(0, i)));
        }
    });

    for (int round = 0; round < 200; ++round)
    {
        // Each round walks every host parameter through a value in 0.0 to 0.9: in round 3,
        // parameter 8 gets (3 + 8) % 10 / 10 = 0.1.
        for (int i = 0; i < HostParameter::count; ++i)
            processor.getParameters()[i]->setValueNotifyingHost(static_cast<float>((round + i) % 10) / 10.0f);
        // The note cycles through 60 to 71, and noteOn and noteOff bracket the state load so a
        // note is live while it happens.
        processor.noteOn(60 + round % 12, 0.8f);
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        processor.noteOff(60 + round % 12, 0.0f);
        processor.takePeak(0);
        processor.takePeak(1);
        // The scope sample is checked only when a completed buffer is returned.
        if (const auto* scope = processor.getCompletedScopeBuffer())
            EXPECT_TRUE(std::isfinite(scope[0].load()));
    }
    // The flag must be set before the join, or the render loop never exits and join blocks.
    stop = true;
    audio.join();
}

// Host "Volume" owns the engine's main volume: a sphere move from the message
// thread lands in the middle of a block, and must not bring the level back there.
TEST(ProcessorConcurrency, VolumeZeroStaysSilentWhileTheSphereMoves)
{
    TessaroAudioProcessor processor;
    processor.setRateAndBufferSizeDetails(48000.0, 128);
    processor.prepareToPlay(48000.0, 128);
    // Volume 0 is all that keeps the output silent, because the note below keeps sounding, so any
    // non-zero sample means a sphere blend brought the level back.
    processor.getHostParameter(HostParameter::Volume).setValueNotifyingHost(0.0f);
    auto& navigator = processor.getNavigator();
    // With the coasting timer stopped, only the drags and turns below move the sphere.
    navigator.stopTimer();
    navigator.setBounds(0, 0, 360, 335);
    processor.setEditorOpen(true); // the message thread owns the sphere, as with the editor open

    std::atomic<bool> done { false };
    std::atomic<int> loudSamples { 0 };
    std::atomic<bool> noteHeld { false };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 128);
        juce::MidiBuffer midi;
        // The note-on is added once; the buffer is cleared after the first block, so the note
        // stays held for all 600 blocks.
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
        for (int block = 0; block < 600; ++block)
        {
            {
                const juce::ScopedLock lock(processor.getCallbackLock());
                processor.processBlock(buffer, midi);
            }
            midi.clear();
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    loudSamples += buffer.getSample(channel, i) != 0.0f ? 1 : 0;
            // Yielding between blocks gives the message-thread loop a chance to move the sphere
            // during the render.
            std::this_thread::yield();
        }
        // Read after the last block, this shows the voice stayed alive through every sphere move.
        noteHeld = processor.getEngine().getPlayingVoice(0) != nullptr;
        done = true;
    });

    const auto centre = navigator.getLocalBounds().toFloat().getCentre();
    const SphereModel& model = navigator.getModel();
    int moves = 0;
    // k steps by 7 modulo 70 (0, 7, ..., 63, then 0), so turnSphereTo faces ten different points
    // in turn; moves counts iterations until the audio thread sets done.
    for (int k = 0; ! done; k = (k + 7) % 70, ++moves)
    {
        navigator_test::drag(navigator, centre, { { 25.0f, 5.0f }, { 40.0f, -10.0f } });
        processor.turnSphereTo(model.orientationFacing(k));
        processor.syncNavigatorFromParameters(); // the editor's tick
    }
    audio.join();
    processor.setEditorOpen(false);

    EXPECT_GT(moves, 10) << "the sphere must move while the audio renders";
    EXPECT_TRUE(noteHeld) << "the note sounds, only at volume 0";
    EXPECT_EQ(loudSamples.load(), 0);
}
