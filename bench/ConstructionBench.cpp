#include "processor/TessaroAudioProcessor.h"
#include "support/TestEnvironment.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
/**
    A temporary HOME whose user presets are a copy of the factory presets, so
    each construction scans and validates the 70 files in their category folders
    as it would scan the installed factory folder.
*/
class ScanningHome
{
public:
    ScanningHome()
    {
        const juce::File userPresets = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                                           .getChildFile("Quellmark/Tessaro/User Presets");
        juce::File(TESSARO_FACTORY_PRESETS_DIR).copyDirectoryTo(userPresets);
    }

private:
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
};

// What a plug-in scanner pays per instance: construction with the preset scan, and destruction.
void BM_ProcessorConstruction(benchmark::State& state)
{
    static const ScanningHome home;
    {
        const TessaroAudioProcessor probe;
        size_t presets = 0;
        for (const auto& folder : probe.getPresetLibrary().getFolders())
            presets += folder.entries.size();
        if (presets == 0)
        {
            state.SkipWithError("no preset files to scan: build the factory presets first");
            return;
        }
        state.counters["presets scanned"] = static_cast<double>(presets);
    }
    for (auto _ : state)
    {
        TessaroAudioProcessor processor;
        benchmark::DoNotOptimize(processor.getPresetLibrary().getFolders().size());
    }
}
BENCHMARK(BM_ProcessorConstruction)->Unit(benchmark::kMillisecond);
} // namespace
