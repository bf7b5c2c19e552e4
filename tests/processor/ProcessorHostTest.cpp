/*
 * Checks what a host sees of the processor: its fixed answers about name, MIDI and buses, the
 * single program, the bus layouts it accepts, the twelve float parameters with their IDs, ranges
 * and defaults, and the saved state. The state is twelve raw floats in parameter order, 48 bytes
 * with no header. The tests cover saving, appending to a non-empty block, and loading long, short,
 * partial, out-of-range and non-finite data. They also cover a round trip between two instances
 * while a listener records the host notifications. Helpers build bus layouts, serialise float
 * lists with a MemoryOutputStream and read every host parameter back for comparison.
 */
#include "presets/PresetLibrary.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using Set = juce::AudioChannelSet;

// Adds the given buses in order; an empty list leaves that side with no buses, which is how the
// "no output bus" case is built.
juce::AudioProcessor::BusesLayout layout(std::initializer_list<Set> inputs, std::initializer_list<Set> outputs)
{
    juce::AudioProcessor::BusesLayout result;
    for (const auto& set : inputs)
        result.inputBuses.add(set);
    for (const auto& set : outputs)
        result.outputBuses.add(set);
    return result;
}

// writeFloat stores each value as four little-endian bytes in order, so twelve values give the
// same 48-byte layout the processor saves.
juce::MemoryBlock blobOf(std::initializer_list<float> values)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out(block, false);
    for (const float value : values)
        out.writeFloat(value);
    return block;
}

// Reads each host parameter's current value with get(), in HostParameter index order, so the
// result compares directly with a twelve-entry list.
std::vector<float> hostValues(const TessaroAudioProcessor& processor)
{
    std::vector<float> values;
    for (int i = 0; i < HostParameter::count; ++i)
        values.push_back(processor.getHostParameter(static_cast<HostParameter::Index>(i)).get());
    return values;
}

// Default of each host parameter in index order: X, Y, Z, A, delay time, feedback, mix, swap,
// legato, glide time, bend range, volume. Both the published defaults and a fresh state are
// checked against it.
const std::vector<float> defaults { 0.5f, 0.5f, 0.5f, 0.6f, 0.2f, 0.2f, 0.4f, 0.0f, 0.0f, 0.1f, 0.3f, 0.7f };
} // namespace

TEST(ProcessorHost, AnswersTheHostsQuestions)
{
    TessaroAudioProcessor processor;
    EXPECT_EQ(processor.getName(), "Tessaro");
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.supportsMPE());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_EQ(processor.getBypassParameter(), nullptr);
    EXPECT_EQ(processor.getBusCount(true), 0);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getBus(false, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ(processor.getPresetFileExtension(), "tessaropreset");
    EXPECT_EQ(processor.getAppGroupIdentifier(), "group.quellmark.tessaro");
    EXPECT_EQ(processor.getRawPresetSize(), 4919);
}

TEST(ProcessorHost, OffersOneProgramNamedDefaultThatChangesNothing)
{
    TessaroAudioProcessor processor;
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "Default");
    // An index beyond the single program yields an empty name, not "Default".
    EXPECT_EQ(processor.getProgramName(5), "");
    processor.getHostParameter(HostParameter::Volume).setValueNotifyingHost(0.25f);
    // Switching program and renaming must change nothing: the Volume set just before still reads
    // 0.25 afterwards, and program 0 keeps its name.
    processor.setCurrentProgram(3);
    processor.changeProgramName(0, "renamed");
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "Default");
    EXPECT_FLOAT_EQ(processor.getHostParameter(HostParameter::Volume).get(), 0.25f);
}

TEST(ProcessorHost, AcceptsOnlyAStereoOutputWithoutInput)
{
    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    };
    // A disabled input bus counts as no input, so it is accepted with a stereo output; any active
    // input, any output other than stereo, or a missing output bus is refused.
    const Case cases[] = {
        { "stereo out", layout({}, { Set::stereo() }), true },
        { "disabled input, stereo out", layout({ Set::disabled() }, { Set::stereo() }), true },
        { "mono out", layout({}, { Set::mono() }), false },
        { "5.1 out", layout({}, { Set::create5point1() }), false },
        { "stereo input", layout({ Set::stereo() }, { Set::stereo() }), false },
        { "mono input", layout({ Set::mono() }, { Set::stereo() }), false },
        { "no output bus", layout({}, {}), false },
    };
    TessaroAudioProcessor processor;
    for (const Case& c : cases)
        EXPECT_EQ(processor.isBusesLayoutSupported(c.layout), c.accepted) << c.what;
}

TEST(ProcessorHost, PublishesTwelveParametersInOrder)
{
    TessaroAudioProcessor processor;
    const char* names[] = { "X", "Y", "Z", "A", "Delay time", "Delay feedback", "Delay mix", "Delay swap",
                            "Legato", "Glide time", "Pitch bend range", "Volume" };
    const auto& parameters = processor.getParameters();
    ASSERT_EQ(parameters.size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(names[i]);
        // The cast proves each parameter is an AudioParameterFloat, and the next check proves it
        // is the same object getHostParameter returns.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*>(parameters[i]);
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter, &processor.getHostParameter(static_cast<HostParameter::Index>(i)));
        EXPECT_EQ(parameter->getParameterIndex(), i);
        EXPECT_EQ(parameter->getParameterID(), names[i]);
        // Allowing up to 100 characters means the full name comes back unshortened.
        EXPECT_EQ(parameter->getName(100), names[i]);
        EXPECT_EQ(parameter->getLabel(), "");
        EXPECT_TRUE(parameter->isAutomatable());
        EXPECT_FALSE(parameter->isMetaParameter());
        // A 0 to 1 range with interval 0 makes each parameter continuous, with its normalised
        // value equal to its plain value.
        EXPECT_EQ(parameter->range.start, 0.0f);
        EXPECT_EQ(parameter->range.end, 1.0f);
        EXPECT_EQ(parameter->range.interval, 0.0f);
        EXPECT_EQ(parameter->get(), defaults[static_cast<size_t>(i)]);
        const juce::AudioProcessorParameter& base = *parameter;
        // The default is read through the base class, which is the interface a host uses.
        EXPECT_EQ(base.getDefaultValue(), defaults[static_cast<size_t>(i)]);
    }
    // With a 0 to 1 range the text is the plain value to seven decimals, and text parses back to
    // the same number.
    EXPECT_EQ(parameters[0]->getText(0.5f, 100), "0.5000000");
    EXPECT_FLOAT_EQ(parameters[0]->getValueForText("0.25"), 0.25f);
}

TEST(ProcessorState, AFreshProcessorSavesItsDefaults)
{
    TessaroAudioProcessor processor;
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    const auto expected = blobOf({ 0.5f, 0.5f, 0.5f, 0.6f, 0.2f, 0.2f, 0.4f, 0.0f, 0.0f, 0.1f, 0.3f, 0.7f });
    // Twelve floats at four bytes each make 48 bytes.
    ASSERT_EQ(state.getSize(), 48u);
    EXPECT_EQ(state, expected);
    // Little-endian bit patterns: 0.5f is 0x3f000000.
    EXPECT_EQ(static_cast<std::uint8_t>(state[3]), 0x3f);
    EXPECT_EQ(static_cast<std::uint8_t>(state[0]), 0x00);
}

TEST(ProcessorState, SavingAppendsToWhatTheBlockHolds)
{
    TessaroAudioProcessor processor;
    juce::MemoryBlock state("0123456789", 10);
    // With true the state is appended after the ten bytes already held: 10 + 48 = 58.
    processor.saveState(state, true);
    ASSERT_EQ(state.getSize(), 58u);
    EXPECT_EQ(std::memcmp(state.getData(), "0123456789", 10), 0);
    juce::MemoryBlock fresh;
    processor.saveState(fresh, false);
    // The appended tail matches a plain save byte for byte, so appending changes only where the
    // data is written.
    EXPECT_EQ(std::memcmp(static_cast<const char*>(state.getData()) + 10, fresh.getData(), 48), 0);
}

TEST(ProcessorState, LoadsWhateverLengthItIsGiven)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
        std::vector<float> expected;
    };
    // Entries 7 and 8 (swap and legato) are 1.0 so they differ from their 0 defaults.
    const std::vector<float> custom { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f, 0.9f, 0.55f };
    auto longer = blobOf({ 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f, 0.9f, 0.55f, 0.33f });
    auto forty = blobOf({ 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f });
    auto fortySix = blobOf({ 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f, 0.9f, 0.55f });
    // Cutting the block to 46 bytes leaves only two bytes of the twelfth float.
    fortySix.setSize(46);
    // Missing or incomplete values read as 0 rather than keeping the default, and out-of-range
    // values clamp to 0 or 1. Only NaN and infinities fall back to the parameter's default: a NaN
    // at index 4 gives 0.2, and infinity at index 10 gives 0.3.
    const Case cases[] = {
        { "longer data: the rest is ignored", longer, custom },
        { "40 bytes: bend range and volume become 0", forty, { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f, 0.0f, 0.0f } },
        { "a partial last value reads as 0", fortySix, { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f, 0.9f, 0.0f } },
        { "empty: everything 0", {}, std::vector<float>(12, 0.0f) },
        { "out of range values are clamped", blobOf({ -3.0f, 7.0f, 0.5f, 0.6f, 0.2f, 0.2f, 0.4f, 0.0f, 0.0f, 0.1f, 0.3f, 0.7f }),
          { 0.0f, 1.0f, 0.5f, 0.6f, 0.2f, 0.2f, 0.4f, 0.0f, 0.0f, 0.1f, 0.3f, 0.7f } },
        { "non-finite values take the default", blobOf({ nan, inf, -inf, 0.4f, nan, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f, inf, nan }),
          { 0.5f, 0.5f, 0.5f, 0.4f, 0.2f, 0.6f, 0.7f, 1.0f, 1.0f, 0.8f, 0.3f, 0.7f } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh processor for each case keeps one load from affecting the next.
        TessaroAudioProcessor processor;
        processor.setStateInformation(c.blob.getData(), static_cast<int>(c.blob.getSize()));
        EXPECT_EQ(hostValues(processor), c.expected);
    }
}

TEST(ProcessorState, RoundTripsBetweenInstancesAndNotifiesTheHost)
{
    TessaroAudioProcessor source;
    // Every value differs from its default, so matching results after the load can only come from
    // the state.
    const std::vector<float> values { 0.31f, 0.72f, 0.05f, 0.93f, 0.11f, 0.47f, 0.66f, 1.0f, 1.0f, 0.42f, 0.5f, 0.8f };
    for (int i = 0; i < HostParameter::count; ++i)
        source.getHostParameter(static_cast<HostParameter::Index>(i)).setValueNotifyingHost(values[static_cast<size_t>(i)]);
    juce::MemoryBlock state;
    source.getStateInformation(state);

    // Only parameter changes are recorded; audioProcessorChanged must be overridden to satisfy the
    // interface and is ignored.
    struct Recorder final : juce::AudioProcessorListener
    {
        std::vector<int> indices;
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { indices.push_back(index); }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    } recorder;

    TessaroAudioProcessor target;
    target.addListener(&recorder);
    target.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    target.removeListener(&recorder);
    EXPECT_EQ(hostValues(target), values);
    // Each parameter is reported exactly once and in index order, so the load notifies the host
    // for every parameter.
    EXPECT_EQ(recorder.indices, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
}

TEST(ProcessorHost, ScansThePresetFoldersWhenItIsBuilt)
{
    TessaroAudioProcessor processor;
    const PresetLibrary& library = processor.getPresetLibrary();
    // Building the processor scans the preset folders, so the library is filled before any call.
    ASSERT_FALSE(library.getFolders().empty());
    EXPECT_EQ(library.getFolders().back().displayName, "User Presets") << "the user root is always the last folder";
    // With no preset loaded, the current entry is flagged invalid and named "missing preset".
    EXPECT_FALSE(library.getCurrent().valid);
    EXPECT_EQ(library.getCurrent().name, "missing preset");
}
