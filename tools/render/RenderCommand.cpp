/*
 * Runs one render from the command line. runRenderCommand parses the arguments and either prints
 * the usage text or calls render; any RenderError becomes a message on the error stream and exit
 * code 1. render first checks the inputs and schedules the MIDI events. It then builds the
 * processor and its starting sound, and drives OfflineRenderer into a WavOutput. The output is
 * committed only when the renderer reports success.
 */
#include "render/RenderCommand.h"

#include "presets/PresetFormat.h"
#include "processor/TessaroAudioProcessor.h"
#include "render/MidiSchedule.h"
#include "render/OfflineRenderer.h"
#include "render/ProgressBar.h"
#include "render/WavOutput.h"

#include <cmath>
#include <optional>
#include <utility>

namespace
{
// The twelve host values as 32-bit floats.
constexpr size_t stateBlobSize = HostParameter::count * sizeof(float);
// Shorter renders finish before a bar would tell a person anything.
constexpr double progressBarMinimumSeconds = 5.0;

/** The whole of an input file; throws RenderError, naming the kind of file, when it cannot be read. */
juce::MemoryBlock readInputFile(const juce::File& file, const std::string& kind)
{
    const std::string cannotRead = "cannot read " + kind + " " + quoted(file) + ": ";
    // existsAsFile is false for a folder as well, so isDirectory only chooses which message is
    // shown.
    if (! file.existsAsFile())
        throw RenderError(cannotRead + (file.isDirectory() ? "it is a folder" : "no such file"));
    juce::MemoryBlock bytes;
    // A file that exists but cannot be loaded is refused here.
    if (! file.loadFileAsData(bytes))
        throw RenderError(cannotRead + "reading failed");
    return bytes;
}

/** The saved sound the render starts from, as a state blob; empty for the processor's defaults. */
juce::MemoryBlock startingState(const RenderOptions& options, const TessaroAudioProcessor& processor)
{
    // Setting both is refused rather than letting one win. Setting neither yields an empty block,
    // which applyStartingSound takes as the processor's defaults.
    if (options.stateFile != juce::File() && options.presetFile != juce::File())
        throw RenderError("give either a state file or a preset file, not both");
    if (options.presetFile != juce::File())
        return readPresetPayload(options.presetFile, processor);
    return options.stateFile == juce::File() ? juce::MemoryBlock() : readStateBlob(options.stateFile);
}

void render(const RenderOptions& options, const Console& console, const std::atomic<bool>& cancel)
{
    // The output is compared with each input as a file. An unset state or preset file is the
    // default File, which never equals the output that parseCommandLine sets from a non-empty
    // path.
    for (const juce::File& input : { options.midiFile, options.stateFile, options.presetFile })
        if (options.outputFile == input)
            throw RenderError("the output " + quoted(options.outputFile) + " would replace an input file");
    // The schedule is built before the processor, so a bad or empty MIDI file is refused before
    // any processor exists.
    const MidiSchedule schedule(MidiSchedule::readFile(options.midiFile), options.sampleRate);
    if (schedule.isEmpty())
        throw RenderError(quoted(options.midiFile) + " holds no MIDI events to render");
    // The length is in samples: the first sample after the last event plus the tail, rounded up.
    // For example, a last event at sample 95999 with a 3 s tail at 48000 Hz gives 96000 + 144000 =
    // 240000.
    const std::int64_t length = schedule.getEndSample()
                                + static_cast<std::int64_t>(std::ceil(options.tailSeconds * options.sampleRate));
    // MidiSchedule checks the events alone; this check adds the tail. Comparing in double applies
    // the same two-hour limit at every sample rate.
    if (static_cast<double>(length) > RenderOptions::maximumRenderSeconds * options.sampleRate)
        throw RenderError(RenderOptions::tooLong("the MIDI events and the tail",
                                                 static_cast<double>(length) / options.sampleRate));

    TessaroAudioProcessor processor;
    const juce::MemoryBlock state = startingState(options, processor);
    applyStartingSound(processor, state, options.sound, options.parameters);
    WavOutput output(options.outputFile, options.sampleRate, processor.getTotalNumOutputChannels(), options.format);

    std::optional<ProgressBar> bar;
    // A bar is shown only on a terminal, and only when the render is longer than five seconds of
    // audio.
    if (console.errIsTerminal && length > progressBarMinimumSeconds * options.sampleRate)
        bar.emplace(console.err);

    const auto writeBlock = [&output](const juce::AudioBuffer<float>& block, int numSamples) {
        output.write(block, numSamples);
    };
    const auto showProgress = [&bar](double fractionDone) {
        if (bar)
            bar->update(fractionDone);
    };
    OfflineRenderer renderer(processor, options.sampleRate, options.blockSize);
    // A false result is treated as an interruption, and the throw skips commit.
    if (! renderer.render(schedule, length, writeBlock, cancel, showProgress))
        throw RenderError("interrupted; " + quoted(options.outputFile) + " was not written");
    output.commit();
    // The bar is removed before the summary line is printed on the output stream.
    bar.reset();

    const double seconds = static_cast<double>(length) / options.sampleRate;
    console.out << "Rendered " << juce::String(seconds, 2).toStdString() << " s to " << quoted(options.outputFile)
                << '\n';
}
} // namespace

int runRenderCommand(const std::vector<std::string>& arguments, const Console& console,
                     const std::atomic<bool>& cancel)
{
    try
    {
        // parseCommandLine throws RenderError for a refused argument. A help request renders
        // nothing and still returns 0.
        const CommandLine commandLine = parseCommandLine(arguments);
        if (commandLine.helpRequested)
            console.out << usageText();
        else
            render(commandLine.options, console, cancel);
        return 0;
    }
    catch (const RenderError& error)
    {
        // Only RenderError is turned into exit code 1; any other exception passes on to the
        // caller.
        console.err << "tessaro-render: " << error.what() << std::endl;
        return 1;
    }
}

juce::MemoryBlock readStateBlob(const juce::File& file)
{
    const juce::MemoryBlock state = readInputFile(file, "state file");
    // Only a blob of exactly HostParameter::count floats reaches the processor; any other length
    // is refused with both sizes in the message.
    if (state.getSize() != stateBlobSize)
        throw RenderError(quoted(file) + " holds " + std::to_string(state.getSize()) + " bytes; a state blob holds "
                          + std::to_string(stateBlobSize));
    return state;
}

juce::MemoryBlock readPresetPayload(const juce::File& file, const TessaroAudioProcessor& processor)
{
    const juce::MemoryBlock bytes = readInputFile(file, "preset file");
    // The format is keyed to this processor's preset extension and raw preset size. A null result
    // from unwrap means the bytes are not a Tessaro preset.
    const PresetFormat format(processor.getPresetFileExtension(), processor.getRawPresetSize());
    auto payload = format.unwrap(bytes.getData(), bytes.getSize());
    if (! payload)
        throw RenderError(quoted(file) + " is not a Tessaro preset");
    return std::move(*payload);
}

void applyStartingSound(TessaroAudioProcessor& processor, const juce::MemoryBlock& state, std::optional<int> sound,
                        const std::vector<ParameterSetting>& settings)
{
    // An empty state leaves the defaults in place. The order is state, then sound, then settings,
    // so each later step overrides the earlier ones.
    if (! state.isEmpty())
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    if (sound)
    {
        // The processor's first block finds the new position and blends, as for a host's automation.
        processor.turnSphereTo(processor.getNavigator().getModel().orientationFacing(*sound));
    }
    for (const auto& setting : settings)
        processor.getHostParameter(setting.parameter).setValueNotifyingHost(setting.value);
}
