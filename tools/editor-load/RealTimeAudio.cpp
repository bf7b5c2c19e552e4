/*
 * Drives the processor from its own thread as a host would. The constructor prepares the processor
 * before starting the loop, and the destructor sets stop and joins the thread.
 */
#include "editor-load/RealTimeAudio.h"

#include <chrono>

namespace
{
const int chord[] = { 48, 55, 60, 64, 67 };
} // namespace

RealTimeAudio::RealTimeAudio(TessaroAudioProcessor& p) : processor(p)
{
    processor.setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    thread = std::thread([this] { run(); });
}

RealTimeAudio::~RealTimeAudio()
{
    stop = true;
    thread.join();
}

void RealTimeAudio::run()
{
    juce::AudioBuffer<float> buffer(2, blockSize);
    // One block lasts 128 / 48000 ≈ 2.67 ms. Deadlines advance from a fixed start, so one late
    // block does not delay the later ones.
    const auto period = std::chrono::duration<double>(blockSize / sampleRate);
    auto deadline = std::chrono::steady_clock::now();
    bool chordPlaying = false;
    while (! stop)
    {
        juce::MidiBuffer midi;
        // MIDI is sent only when chordWanted changes: all five notes on, or all off, at the
        // block's first sample.
        if (chordWanted != chordPlaying)
        {
            chordPlaying = chordWanted;
            for (const int note : chord)
                midi.addEvent(chordPlaying ? juce::MidiMessage::noteOn(1, note, 0.8f) : juce::MidiMessage::noteOff(1, note), 0);
        }
        {
            const juce::ScopedLock lock(processor.getCallbackLock());
            processor.processBlock(buffer, midi);
        }
        deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(deadline);
    }
}
