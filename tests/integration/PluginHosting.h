#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loading the built or installed plug-ins the way a DAW does, through JUCE's plug-in hosting. */
namespace PluginHosting
{
inline constexpr double hostRate = 48000.0;
inline constexpr int blockSize = 512;

enum class Activation
{
    prepared,
    inactive, ///< as a DAW has it while it negotiates buses
};

template <typename Format>
std::unique_ptr<juce::AudioPluginInstance> load(Format& format, const juce::String& identifier,
                                                juce::PluginDescription* description = nullptr,
                                                Activation activation = Activation::prepared)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile(types, identifier);
    if (types.size() != 1)
        return nullptr;
    if (description != nullptr)
        *description = *types[0];
    juce::String error;
    auto instance = format.createInstanceFromDescription(*types[0], hostRate, blockSize, error);
    if (instance != nullptr && activation == Activation::prepared)
    {
        instance->setRateAndBufferSizeDetails(hostRate, blockSize);
        instance->prepareToPlay(hostRate, blockSize);
    }
    return instance;
}

/** The built bundle unless another (an installed one) is named. */
inline std::unique_ptr<juce::AudioPluginInstance> loadVst3(juce::PluginDescription* description = nullptr,
                                                           Activation activation = Activation::prepared,
                                                           const juce::String& bundle = TESSARO_VST3_BUNDLE)
{
    juce::VST3PluginFormat format;
    return load(format, bundle, description, activation);
}

/** JUCE's LV2 host finds plug-ins by URI among the bundles of ~/.lv2. */
inline std::unique_ptr<juce::AudioPluginInstance> loadLv2(juce::PluginDescription* description = nullptr)
{
    juce::LV2PluginFormat format;
    return load(format, TESSARO_LV2_URI, description);
}

inline juce::AudioProcessorParameter* parameterNamed(juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName(100) == name)
            return parameter;
    return nullptr;
}

/** Runs one silent block, through which a plug-in reports parameter changes to its host. */
inline void processSilentBlock(juce::AudioProcessor& processor)
{
    juce::AudioBuffer<float> block(2, blockSize);
    block.clear();
    juce::MidiBuffer midi;
    processor.processBlock(block, midi);
}

/** Output and exit code of a command; the exit code is -1 when it could not be started or did not end in time. */
struct CommandResult
{
    int exitCode = -1;
    juce::String output;
};

inline CommandResult run(const juce::StringArray& command, int timeoutMs = 60000)
{
    juce::ChildProcess process;
    CommandResult result;
    if (! process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;
    result.output = process.readAllProcessOutput();
    if (process.waitForProcessToFinish(timeoutMs))
        result.exitCode = static_cast<int>(process.getExitCode());
    return result;
}

/** The README's per-user install, into the test's home folder: everything the build made, where hosts and the desktop look. */
inline CommandResult installIntoHome()
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName();
    return run({ TESSARO_CMAKE_COMMAND, "--install", TESSARO_BUILD_DIR, "--prefix", home });
}

inline juce::File home(const juce::String& relativePath)
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(relativePath);
}
} // namespace PluginHosting
