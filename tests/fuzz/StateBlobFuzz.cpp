// The host's state blob: whatever the bytes, the twelve values stay in range and
// the next blocks stay finite and bounded.
#include "fuzz/FuzzEnvironment.h"
#include "processor/TessaroAudioProcessor.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int blockSize = 64;

TessaroAudioProcessor& processor()
{
    static TessaroAudioProcessor* const instance = [] {
        auto* created = new TessaroAudioProcessor();
        created->setRateAndBufferSizeDetails(48000.0, blockSize);
        created->prepareToPlay(48000.0, blockSize);
        return created;
    }();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::start();
    processor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& synth = processor();
    synth.reset(); // what the last input left sounding must not blur this one's finding
    synth.setStateInformation(data, static_cast<int>(std::min<std::size_t>(size, 1 << 20)));
    for (const auto* parameter : synth.getParameters())
    {
        const float value = parameter->getValue();
        FuzzEnvironment::require(value >= 0.0f && value <= 1.0f);
    }

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 48, 1.0f), 0);
    midi.addEvent(juce::MidiMessage::noteOn(1, 84, 1.0f), 0);
    for (int block = 0; block < 2; ++block)
    {
        synth.processBlock(buffer, midi);
        midi.clear();
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const float sample = buffer.getSample(channel, i);
                FuzzEnvironment::require(std::isfinite(sample) && std::abs(sample) <= 4.0f);
            }
    }
    return 0;
}
