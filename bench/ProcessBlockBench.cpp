#include "engine/EveryModulationSound.h" // from tests/engine: the equivalence tests play it too
#include "engine/InstrumentChannel.h"
#include "engine/InstrumentVoice.h"
#include "processor/TessaroAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 256;
constexpr int lowestNote = 36;

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

int blocksFor(double seconds)
{
    return static_cast<int>(seconds * hostRate / blockSize);
}

// Held notes a whole tone apart, so 32 of them stay inside the keyboard.
int heldNote(int index)
{
    return lowestNote + 2 * index;
}

enum class Sound
{
    Default,
    /** Every modulation at work: the LFO on gain, both filters and pitch, both rotations, high resonance, bend and wheel, delay and chorus. */
    EveryModulation,
};

/**
    The processor's own choice of voice kernels, or the instruction set that
    TESSARO_BENCH_KERNELS names (sse2, avx2 or avx512), to compare them on one
    machine.
*/
void chooseKernels(InstrumentChannel& engine)
{
    const char* chosen = std::getenv("TESSARO_BENCH_KERNELS");
    if (chosen == nullptr)
        return;
    using enum VoiceKernel::InstructionSet;
    const std::string_view name = chosen;
    const bool known = name == "sse2" || name == "avx2" || name == "avx512";
    if (! known || ! engine.useInstructionSet(name == "avx512" ? avx512 : name == "avx2" ? avx2 : sse2))
    {
        std::fprintf(stderr, "TESSARO_BENCH_KERNELS=%s: not an instruction set of this processor\n", chosen);
        std::exit(2);
    }
}

/** A prepared processor that holds notes, as a host has it in the middle of a song. */
class HeldNotesProcessor
{
public:
    HeldNotesProcessor(int numNotes, Sound sound)
    {
        processor.setRateAndBufferSizeDetails(hostRate, blockSize);
        processor.prepareToPlay(hostRate, blockSize);
        chooseKernels(processor.getEngine());
        // The first blocks blend the sphere into the engine; a sound of our own goes on top of that.
        for (int i = 0; i < blocksFor(0.1); ++i)
            processBlock();
        juce::MidiBuffer midi;
        if (sound == Sound::EveryModulation)
            setEveryModulation(midi);
        for (int i = 0; i < numNotes; ++i)
            midi.addEvent(juce::MidiMessage::noteOn(1, heldNote(i), juce::uint8 { 100 }), 0);
        processBlock(midi);
    }

    void processBlock(juce::MidiBuffer& midi) { processor.processBlock(buffer, midi); }
    void processBlock()
    {
        juce::MidiBuffer none;
        processBlock(none);
    }
    /** The blocks a case measures, kept out of line so that a profiler can count them (valgrind --toggle-collect=*measuredBlock*). */
    [[gnu::noinline]] void measuredBlock() { processBlock(); }

private:
    void setEveryModulation(juce::MidiBuffer& midi)
    {
        for (const auto& [index, plain] : everyModulationSound)
            processor.getEngine().setParameterPlain(index, plain);
        // A glide time too, though gliding needs legato, which would leave one voice of the many.
        processor.getEngine().setParameterPlain(EngineParameter::LegatoTime, 0.3f);
        processor.getHostParameter(HostParameter::DelayMix).setValueNotifyingHost(0.5f);
        processor.getHostParameter(HostParameter::DelayFeedback).setValueNotifyingHost(0.6f);
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, 80), 0);
        midi.addEvent(juce::MidiMessage::pitchWheel(1, 10000), 0);
    }

    // The processor owns components with timers, which need JUCE's GUI subsystem.
    const juce::ScopedJuceInitialiser_GUI juceSubsystem;
    TessaroAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
};

void reportCorePercent(benchmark::State& state, double cpuSeconds, std::int64_t blocks)
{
    const double hostSeconds = static_cast<double>(blocks) * blockSize / hostRate;
    state.counters["core_percent"] = 100.0 * cpuSeconds / hostSeconds;
}

/** The whole host path: parameter pushes, the engine at twice the rate, decimation, meters. */
void processBlockWithHeldVoices(benchmark::State& state, Sound sound)
{
    HeldNotesProcessor rig(static_cast<int>(state.range(0)), sound);
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state)
        rig.measuredBlock();
    reportCorePercent(state, threadCpuSeconds() - cpuStart, state.iterations());
}
BENCHMARK_CAPTURE(processBlockWithHeldVoices, defaultSound, Sound::Default)
    ->ArgName("voices")->Arg(1)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(processBlockWithHeldVoices, everyModulation, Sound::EveryModulation)
    ->ArgName("voices")->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

/** No voice sounding and every voice's fade-out over: what an instance costs while its track is silent. */
void processBlockIdle(benchmark::State& state)
{
    HeldNotesProcessor rig(0, Sound::Default);
    for (int i = 0; i < blocksFor(2.0); ++i)
        rig.processBlock();
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state)
        rig.measuredBlock();
    reportCorePercent(state, threadCpuSeconds() - cpuStart, state.iterations());
}
BENCHMARK(processBlockIdle)->Unit(benchmark::kMicrosecond);

/**
    A minute of 32 voices with every modulation, a quarter of them struck anew
    every half second, timed block by block: the median and the slowest block
    show whether the cost comes in spikes. The same minute is rendered three
    times and each block keeps its fastest time: a spike of the engine's own
    recurs at its block, one from the machine's other work does not.
*/
void processBlockMinuteSpread(benchmark::State& state)
{
    constexpr int voices = 32;
    constexpr int renders = 3;
    const int blocks = blocksFor(60.0);
    const int strikeEvery = blocksFor(0.5);
    std::vector<double> blockSeconds(static_cast<size_t>(blocks), 1e9);
    for (auto _ : state)
        for (int r = 0; r < renders; ++r)
        {
            HeldNotesProcessor rig(voices, Sound::EveryModulation);
            for (int b = 0; b < blocks; ++b)
            {
                juce::MidiBuffer midi;
                if (b % strikeEvery == 0)
                    for (int i = (b / strikeEvery) % 4; i < voices; i += 4)
                    {
                        midi.addEvent(juce::MidiMessage::noteOff(1, heldNote(i)), 17);
                        midi.addEvent(juce::MidiMessage::noteOn(1, heldNote(i), juce::uint8 { 90 }), 40);
                    }
                const double start = threadCpuSeconds();
                rig.processBlock(midi);
                double& fastest = blockSeconds[static_cast<size_t>(b)];
                fastest = std::min(fastest, threadCpuSeconds() - start);
            }
        }
    double total = 0.0;
    for (const double s : blockSeconds)
        total += s;
    std::vector<double> sorted = blockSeconds;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    state.counters["median_us"] = 1e6 * median;
    state.counters["slowest_us"] = 1e6 * sorted.back();
    state.counters["slowest_over_median"] = sorted.back() / median;
    state.counters["core_percent"] = 100.0 * total / (static_cast<double>(blocks) * blockSize / hostRate);
}
BENCHMARK(processBlockMinuteSpread)->Iterations(1)->Unit(benchmark::kMillisecond);

/** Voice rendering alone, frame by frame through the voice's own per-frame path. */
void voiceFrame(benchmark::State& state)
{
    const int numVoices = static_cast<int>(state.range(0));
    InstrumentChannel engine({}, [] { return std::make_unique<InstrumentVoice>(); });
    engine.setSampleRate(static_cast<float>(2.0 * hostRate));
    for (int i = 0; i < numVoices; ++i)
        engine.noteOn(1, heldNote(i), 0, true, 0.8f);
    engine.beginBlock(0, 1);
    float firstFrame[2] = {};
    engine.renderFrame(0, firstFrame);

    std::vector<SynthBase::Voice*> voices;
    for (int i = 0; i < numVoices; ++i)
        voices.push_back(engine.getVoiceForNote(heldNote(i)));

    // One host block's worth of engine frames per iteration, voice after voice per frame as the engine does.
    constexpr int framesPerIteration = 2 * blockSize;
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state)
        for (int frame = 0; frame < framesPerIteration; ++frame)
            for (SynthBase::Voice* voice : voices)
            {
                float out[2] = {};
                voice->renderFrame(2, out);
                benchmark::DoNotOptimize(out);
            }

    const double cpuSeconds = threadCpuSeconds() - cpuStart;

    const double voiceFrames = static_cast<double>(state.iterations()) * framesPerIteration * numVoices;
    state.counters["ns_per_voice_frame"] = 1e9 * cpuSeconds / voiceFrames;
}
BENCHMARK(voiceFrame)->ArgName("voices")->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);
} // namespace
