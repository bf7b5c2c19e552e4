#include "processor/TessaroAudioProcessor.h"
#include "realtime/AudioThreadAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int preparedBlockSize = 512;

/** A busy bar's worth of playing squeezed into every block: chords, pedal, bends, the wheel. */
juce::MidiBuffer denseMidi(int block, int numSamples)
{
    juce::MidiBuffer midi;
    const auto at = [numSamples](int fraction) { return numSamples * fraction / 8; };
    const int root = 36 + (block * 5) % 48;
    for (int note : { root, root + 4, root + 7, root + 11 })
        midi.addEvent(juce::MidiMessage::noteOn(1 + block % 3, note, 0.8f), at(0));
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 64, block % 4 < 2 ? 127 : 0), at(1));
    midi.addEvent(juce::MidiMessage::pitchWheel(1, (block * 1237) % 16384), at(2));
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, (block * 17) % 128), at(3));
    midi.addEvent(juce::MidiMessage::noteOff(1 + block % 3, root + 4), at(5));
    if (block % 7 == 0)
        midi.addEvent(juce::MidiMessage::allNotesOff(1), at(6));
    midi.addEvent(juce::MidiMessage::noteOff(1 + (block + 2) % 3, root - 5), at(7));
    return midi;
}

/**
    A host's message thread while the audio thread plays: state loads, sphere
    turns, automation and notes queued from outside, until told to stop.
*/
class BusyMessageThread
{
public:
    explicit BusyMessageThread(TessaroAudioProcessor& processor)
        : thread([this, &processor] { run(processor); })
    {
    }

    ~BusyMessageThread()
    {
        stop = true;
        thread.join();
    }

private:
    void run(TessaroAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        for (int round = 0; ! stop; ++round)
        {
            processor.turnSphereTo({ 0.3f * static_cast<float>(round % 5) - 0.6f, 0.5f, -0.4f, 0.7f });
            processor.getHostParameter(HostParameter::DelayMix).setValueNotifyingHost(static_cast<float>(round % 10) / 10.0f);
            processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
            processor.noteOn(60 + round % 12, 0.7f);
            processor.noteOff(60 + round % 12, 0.0f);
            std::this_thread::yield();
        }
    }

    std::atomic<bool> stop { false };
    std::thread thread;
};

/** As the VST3 wrapper applies automation that arrives with a block: on the audio thread, without notification. */
void automate(juce::AudioProcessorParameter& parameter, float value)
{
    parameter.setValue(value);
}

struct BlockPattern
{
    const char* name;
    std::vector<int> sizes; ///< played in turn
    int blocks;
};

void PrintTo(const BlockPattern& pattern, std::ostream* out)
{
    *out << pattern.name;
}

class AudioThread : public ::testing::TestWithParam<BlockPattern>
{
};
} // namespace

// Hosts that split blocks at automation points change the size from call to
// call, and some send more than they announced; none of that, nor anything the message thread does meanwhile, may make
// the audio thread allocate or free.
TEST_P(AudioThread, NeverAllocatesAfterTheFirstBlock)
{
    const auto& sizes = GetParam().sizes;
    const int blocksToPlay = GetParam().blocks;
    TessaroAudioProcessor processor;
    processor.setRateAndBufferSizeDetails(hostRate, preparedBlockSize);
    processor.prepareToPlay(hostRate, preparedBlockSize);

    std::vector<juce::MidiBuffer> midi;
    for (int block = 0; block < blocksToPlay; ++block)
        midi.push_back(denseMidi(block, sizes[static_cast<size_t>(block) % sizes.size()]));
    juce::AudioBuffer<float> buffer(2, *std::max_element(sizes.begin(), sizes.end()));
    float loudest = 0.0f;

    const auto play = [&](int block) {
        const int n = sizes[static_cast<size_t>(block) % sizes.size()];
        automate(processor.getHostParameter(HostParameter::DelayTime), static_cast<float>(block % 11) / 10.0f);
        automate(processor.getHostParameter(HostParameter::X), static_cast<float>(block % 13) / 12.0f);
        // A view onto the host's channels, as the plug-in wrappers hand them over.
        juce::AudioBuffer<float> hostBlock(buffer.getArrayOfWritePointers(), 2, n);
        const juce::ScopedLock lock(processor.getCallbackLock());
        processor.processBlock(hostBlock, midi[static_cast<size_t>(block)]);
        if (n > 0)
            loudest = std::max(loudest, hostBlock.getMagnitude(0, n));
    };

    play(0); // warm-up
    AudioThreadAllocations::Counts counts;
    std::thread audio([&] {
        const BusyMessageThread messageThread(processor);
        AudioThreadAllocations::clear();
        {
            const AudioThreadAllocations::Scope watching;
            for (int block = 1; block < blocksToPlay; ++block)
                play(block);
        }
        counts = AudioThreadAllocations::counted();
    });
    audio.join();

    EXPECT_EQ(counts.allocations, 0u) << counts.bytes << " bytes";
    EXPECT_EQ(counts.frees, 0u);
    EXPECT_GT(loudest, 0.01f) << "the test needs a sounding instrument";
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, AudioThread,
                         ::testing::Values(BlockPattern { "Fixed", { 512 }, 600 },
                                           BlockPattern { "Varying", { 512, 480, 37, 1, 256, 0, 511, 2, 129 }, 600 },
                                           // More than the host announced, rendered in pieces.
                                           BlockPattern { "LargerThanAnnounced", { 512, 9000, 37, 20000 }, 40 }),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook itself must see what it claims to, or the test above proves nothing.
TEST(AudioThreadAllocationHook, CountsEveryAllocationOfTheWatchedThreadOnly)
{
    std::atomic<int> step { 0 };
    std::thread elsewhere([&step] {
        while (step.load() == 0)
            std::this_thread::yield();
        const std::vector<int> notOurs(1000);
        step = 2;
    });

    AudioThreadAllocations::clear();
    {
        const AudioThreadAllocations::Scope watching;
        step = 1;
        auto* numbers = new std::vector<int>(100);
        while (step.load() != 2)
            std::this_thread::yield();
        delete numbers;
    }
    elsewhere.join();
    const auto counts = AudioThreadAllocations::counted();
    EXPECT_EQ(counts.allocations, 2u) << "the vector and its storage";
    EXPECT_EQ(counts.frees, 2u);
    EXPECT_EQ(counts.bytes, sizeof(std::vector<int>) + 100 * sizeof(int));

    if (AudioThreadAllocations::seesMalloc())
    {
        AudioThreadAllocations::clear();
        {
            const AudioThreadAllocations::Scope watching;
            void* volatile block = std::malloc(32); // volatile: the pair must not be optimised away
            std::free(block);
        }
        EXPECT_EQ(AudioThreadAllocations::counted().allocations, 1u);
        EXPECT_EQ(AudioThreadAllocations::counted().frees, 1u);
    }
}
