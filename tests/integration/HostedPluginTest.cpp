/*
 * Loads the built VST3 and LV2 bundles through JUCE's plug-in hosting and checks them as a host
 * sees them: the description, bus layouts, the twelve parameters and their defaults, the 48-byte
 * state round trip, pitch bend, sustain, mod wheel and panic messages, and the editor's size under
 * a host content scale. render drives an instance block by block with MIDI timed in seconds, and
 * frequencyBetween and rmsBetween measure the result over spans in seconds. Tests that compare
 * scenarios load a new instance for each one, so parameter changes and sounding notes do not carry
 * over between them.
 */
#include "PluginHosting.h"

#include "navigator/SphereModel.h"
#include "navigator/SphereNavigator.h"
#include "presets/FactoryBank.h"

#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cmath>

// Xlib's own header defines macros that break GoogleTest's; only this is needed.
extern "C"
{
// These match the shapes Xlib uses, so an error handler can be installed without including Xlib's
// header.
struct _XDisplay;
using XErrorHandler = int (*)(_XDisplay*, void*);
XErrorHandler XSetErrorHandler(XErrorHandler handler);
}

using namespace PluginHosting;

namespace
{

// Listed in the order the plug-in exposes them: parameterNames[i] and defaults[i] describe
// parameter i, and the state blob holds the defaults as twelve floats in the same order.
const char* const parameterNames[] = { "X", "Y", "Z", "A", "Delay time", "Delay feedback", "Delay mix", "Delay swap",
                                       "Legato", "Glide time", "Pitch bend range", "Volume" };
const float defaults[] = { 0.5f, 0.5f, 0.5f, 0.6f, 0.2f, 0.2f, 0.4f, 0.0f, 0.0f, 0.1f, 0.3f, 0.7f };

/** Renders `seconds` of audio in host blocks, sending each MIDI message at its time in seconds. */
juce::AudioBuffer<float> render(juce::AudioProcessor& processor, double seconds,
                                const std::vector<std::pair<double, juce::MidiMessage>>& events)
{
    // The frame count is truncated, and the last block may be shorter than blockSize.
    const int total = static_cast<int>(seconds * hostRate);
    juce::AudioBuffer<float> result(2, total);
    juce::AudioBuffer<float> block(2, blockSize);
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min(blockSize, total - start);
        juce::MidiBuffer midi;
        for (const auto& [time, message] : events)
        {
            // Each message lands in the block that holds its frame, at its offset within that
            // block. Messages before frame zero or at or beyond total are never sent.
            const int position = static_cast<int>(time * hostRate) - start;
            if (position >= 0 && position < n)
                midi.addEvent(message, position);
        }
        // The block is resized without reallocating, so a short last block reuses the same
        // storage. It is cleared so nothing from the previous block reaches the processor as
        // input.
        block.setSize(2, n, false, false, true);
        block.clear();
        processor.processBlock(block, midi);
        for (int channel = 0; channel < 2; ++channel)
            result.copyFrom(channel, start, block, channel, 0, n);
    }
    return result;
}

/**
    Fundamental of the left channel between two times: the shortest lag whose
    autocorrelation comes close to the best one, refined by a parabola.
*/
double frequencyBetween(const juce::AudioBuffer<float>& audio, double from, double to)
{
    const float* x = audio.getReadPointer(0);
    const int first = static_cast<int>(from * hostRate);
    // The 1000 frames held back leave room for reading x[i + lag]. Lags reach maxLag + 1, which
    // has to stay under 1000 for the reads to remain inside the span.
    const int length = static_cast<int>((to - from) * hostRate) - 1000;
    const auto correlation = [&](int lag) {
        double sum = 0.0;
        for (int i = first; i < first + length; ++i)
            sum += static_cast<double>(x[i]) * x[i + lag];
        return sum;
    };

    // Lags cover fundamentals from 2000 Hz down to 100 Hz. One extra lag on each side gives every
    // candidate the two neighbours the parabola needs.
    const int minLag = static_cast<int>(hostRate / 2000.0), maxLag = static_cast<int>(hostRate / 100.0);
    // Indexed directly by lag. Entries below minLag - 1 are never filled and never read.
    std::vector<double> r(static_cast<size_t>(maxLag + 2));
    double best = 0.0;
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag)
        best = std::max(best, r[static_cast<size_t>(lag)] = correlation(lag));
    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        const double a = r[static_cast<size_t>(lag - 1)], b = r[static_cast<size_t>(lag)], c = r[static_cast<size_t>(lag + 1)];
        // The shortest lag within 95% of the best peak is taken, because multiples of the period
        // correlate almost as well. At a rate of 48000, a 440 Hz tone peaks near lags 109, 218 and
        // so on, and the first of these is chosen.
        if (b >= 0.95 * best && b >= a && b >= c)
            return hostRate / (lag + 0.5 * (a - c) / (a - 2.0 * b + c));
    }
    // Zero means that no lag in the range reached the threshold as a local peak.
    return 0.0;
}

float rmsBetween(const juce::AudioBuffer<float>& audio, double from, double to)
{
    const int first = static_cast<int>(from * hostRate);
    // Only the left channel is measured.
    return audio.getRMSLevel(0, first, static_cast<int>(to * hostRate) - first);
}
} // namespace

TEST(HostedVst3, DescribesItselfAsAStereoInstrument)
{
    juce::PluginDescription description;
    auto plugin = loadVst3(&description);
    ASSERT_NE(plugin, nullptr) << TESSARO_VST3_BUNDLE;
    EXPECT_EQ(description.name, "Tessaro");
    EXPECT_EQ(description.manufacturerName, "Quellmark");
    EXPECT_EQ(description.version, "2.0.0");
    EXPECT_TRUE(description.isInstrument);
    EXPECT_TRUE(description.category.contains("Instrument"));
    EXPECT_TRUE(description.category.contains("Synth"));
    EXPECT_EQ(description.numInputChannels, 0);
    EXPECT_EQ(description.numOutputChannels, 2);
    EXPECT_TRUE(plugin->acceptsMidi());
    EXPECT_FALSE(plugin->producesMidi());
    EXPECT_EQ(plugin->getTailLengthSeconds(), 0.0);
}

TEST(HostedVst3, NamesItsOneProgramDefault)
{
    auto plugin = loadVst3();
    ASSERT_NE(plugin, nullptr);
    // JUCE's host turns only a program-change parameter (two programs or more)
    // into programs of its own, so the list is read as VST3 hosts read it.
    struct ComponentOf : juce::ExtensionsVisitor
    {
        Steinberg::Vst::IComponent* component = nullptr;
        // Only a VST3 client triggers this callback, so for any other format the component stays
        // null and the next assertion fails.
        void visitVST3Client(const VST3Client& client) override { component = client.getIComponentPtr(); }
    } visitor;
    plugin->getExtensions(visitor);
    ASSERT_NE(visitor.component, nullptr);
    // FUnknownPtr queries the component for IUnitInfo and is empty if the interface is not
    // offered.
    Steinberg::FUnknownPtr<Steinberg::Vst::IUnitInfo> units(visitor.component);
    ASSERT_TRUE(units);

    ASSERT_EQ(units->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list {};
    ASSERT_EQ(units->getProgramListInfo(0, list), Steinberg::kResultOk);
    ASSERT_EQ(list.programCount, 1);
    Steinberg::Vst::String128 name {};
    ASSERT_EQ(units->getProgramName(list.id, 0, name), Steinberg::kResultOk);
    // String128 is an array of 16-bit characters, which is read as UTF-16 to compare it as text.
    EXPECT_EQ(juce::String(juce::CharPointer_UTF16(reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(name))),
              "Default");
}

TEST(HostedVst3, NamesTheMakersHomepageAndEmail)
{
    // The factory information every VST3 host reads first, straight from the module.
    juce::DynamicLibrary module;
    // The module is opened at its path inside the bundle for 64-bit x86 Linux.
    ASSERT_TRUE(module.open(juce::File(TESSARO_VST3_BUNDLE).getChildFile("Contents/x86_64-linux/Tessaro.so").getFullPathName()));
    using GetFactory = Steinberg::IPluginFactory* (*)();
    const auto getFactory = reinterpret_cast<GetFactory>(module.getFunction("GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    Steinberg::IPluginFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    Steinberg::PFactoryInfo info {};
    EXPECT_EQ(factory->getFactoryInfo(&info), Steinberg::kResultOk);
    // The factory is released before the checks. info keeps the strings because its fields are
    // character arrays filled by the call.
    factory->release();
    EXPECT_STREQ(info.vendor, "Quellmark");
    EXPECT_STREQ(info.url, "https://quellmark.example");
    EXPECT_STREQ(info.email, "mailto:support@quellmark.example");
}

TEST(HostedVst3, AcceptsOnlyAStereoOutputWithoutInput)
{
    // The layout checks run on an instance that has not been activated.
    auto plugin = loadVst3(nullptr, Activation::inactive);
    ASSERT_NE(plugin, nullptr);
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* what;
        juce::Array<Set> inputs, outputs;
        bool accepted;
    };
    const Case cases[] = {
        { "stereo out, no input", {}, { Set::stereo() }, true },
        { "mono out", {}, { Set::mono() }, false },
        { "5.1 out", {}, { Set::create5point1() }, false },
        { "stereo input", { Set::stereo() }, { Set::stereo() }, false },
    };
    for (const Case& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ(plugin->checkBusesLayoutSupported(layout), c.accepted) << c.what;
    }
    EXPECT_EQ(plugin->getTotalNumInputChannels(), 0);
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2);
}

TEST(HostedVst3, ShowsTheTwelveParametersAtTheirDefaults)
{
    auto plugin = loadVst3();
    ASSERT_NE(plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    // ASSERT_GE is used because the wrapper appends its own parameters after the twelve.
    ASSERT_GE(parameters.size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(parameters[i]->getName(100), parameterNames[i]);
        EXPECT_FLOAT_EQ(parameters[i]->getValue(), defaults[i]) << parameterNames[i];
        EXPECT_FLOAT_EQ(parameters[i]->getDefaultValue(), defaults[i]) << parameterNames[i];
        EXPECT_TRUE(parameters[i]->isAutomatable());
    }
    // After ours come the VST3 wrapper's own: the bypass control VST3 hosts require
    // and the hidden parameters through which VST3 delivers MIDI controllers.
    for (int i = 12; i < parameters.size(); ++i)
        EXPECT_TRUE(parameters[i]->getName(100) == "Bypass" || parameters[i]->getName(100).startsWith("MIDI CC "))
            << parameters[i]->getName(100);
}

TEST(HostedVst3, StoresTheFortyEightByteStateAndRestoresItInAnotherInstance)
{
    auto first = loadVst3();
    auto second = loadVst3();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    juce::MemoryBlock state;
    first->getStateInformation(state);
    // The host wraps its state in XML, with the component state held as base64 under an IComponent
    // element. The plug-in's own part is the first 48 bytes.
    const auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize()));
    ASSERT_NE(xml, nullptr) << "JUCE's VST3 host keeps the component state in its own wrapper";
    juce::MemoryBlock component;
    ASSERT_TRUE(component.fromBase64Encoding(xml->getChildElementAllSubText("IComponent", {})));
    ASSERT_GE(component.getSize(), 48u);
    // Only 48 bytes are exposed to the stream, and each readFloat takes four of them in
    // little-endian order.
    juce::MemoryInputStream blob(component.getData(), 48, false);
    for (const float expected : defaults)
        EXPECT_EQ(blob.readFloat(), expected);

    // Every value differs from its default, and both ends of the range appear, so a restore that
    // skipped or swapped parameters would fail the comparison.
    const float values[] = { 0.3f, 0.9f, 0.1f, 0.8f, 0.7f, 0.6f, 0.0f, 1.0f, 1.0f, 0.25f, 0.5f, 0.45f };
    for (int i = 0; i < 12; ++i)
        first->getParameters()[i]->setValueNotifyingHost(values[i]);
    first->getStateInformation(state);
    second->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(second->getParameters()[i]->getValue(), values[i]) << parameterNames[i];
}

TEST(HostedVst3, PitchBendAndSustainReachTheEngine)
{
    // Each scenario gets a new instance with the delay mix at zero, so echoes do not blur the
    // pitch measurement or the release levels.
    const auto fresh = [] {
        auto plugin = loadVst3();
        if (plugin != nullptr)
        {
            parameterNamed(*plugin, "Delay mix")->setValueNotifyingHost(0.0f);
            parameterNamed(*plugin, "Pitch bend range")->setValueNotifyingHost(1.0f); // 12 semitones
        }
        return plugin;
    };
    auto plugin = fresh();
    ASSERT_NE(plugin, nullptr);

    const auto bent = render(*plugin, 1.2,
                             { { 0.0, juce::MidiMessage::noteOn(1, 57, 0.8f) },
                               { 0.6, juce::MidiMessage::pitchWheel(1, 16383) } });
    // Both windows start 0.2 s after the note and after the bend, which leaves out the onset and
    // any pitch transition.
    const double before = frequencyBetween(bent, 0.2, 0.55);
    const double after = frequencyBetween(bent, 0.8, 1.15);
    EXPECT_NEAR(before, 440.0, 440.0 * 0.02) << "note 57 sounds an octave up";
    // A wheel value of 16383 is full upward bend, and at a range of 12 semitones that doubles the
    // frequency.
    EXPECT_NEAR(after / before, 2.0, 0.05) << "full bend at range 12";

    plugin = fresh();
    // The pedal goes down before the note-on and stays down, so the note-off at 0.3 s should not
    // end the note.
    const auto held = render(*plugin, 1.5,
                             { { 0.0, juce::MidiMessage::controllerEvent(1, 64, 127) },
                               { 0.01, juce::MidiMessage::noteOn(1, 60, 0.8f) },
                               { 0.3, juce::MidiMessage::noteOff(1, 60) } });
    plugin = fresh();
    const auto released = render(*plugin, 1.5,
                                 { { 0.01, juce::MidiMessage::noteOn(1, 60, 0.8f) },
                                   { 0.3, juce::MidiMessage::noteOff(1, 60) } });
    EXPECT_GT(rmsBetween(held, 1.0, 1.4), 0.01f) << "the pedal holds the note";
    // Without the pedal, the level 0.7 s after the note-off has to fall below a tenth of the held
    // level.
    EXPECT_LT(rmsBetween(released, 1.0, 1.4), 0.1f * rmsBetween(held, 1.0, 1.4));
}

TEST(HostedVst3, TheModWheelReachesTheEngine)
{
    // "ASIAN LEAD" hands its LFO's low-pass depth to the wheel: without the wheel
    // its filter stands still, with it the filter sweeps.
    const auto facing = SphereModel(FactoryBank::size).orientationFacing(0);
    const auto play = [&](int wheel) {
        auto plugin = loadVst3();
        if (plugin == nullptr)
            return juce::AudioBuffer<float> {};
        const float position[] = { facing.x, facing.y, facing.z, facing.w };
        for (int i = 0; i < 4; ++i)
            plugin->getParameters()[i]->setValueNotifyingHost(SphereNavigator::toHostValue(position[i]));
        parameterNamed(*plugin, "Delay mix")->setValueNotifyingHost(0.0f);
        // The wheel value is sent before the note, so it applies from the note's start.
        return render(*plugin, 1.0, { { 0.0, juce::MidiMessage::controllerEvent(1, 1, wheel) },
                                      { 0.05, juce::MidiMessage::noteOn(1, 60, 0.8f) } });
    };

    const auto still = play(0);
    const auto swept = play(127);
    ASSERT_EQ(still.getNumSamples(), swept.getNumSamples());
    const float level = rmsBetween(still, 0.3, 1.0);
    ASSERT_GT(level, 0.001f);
    juce::AudioBuffer<float> difference(still);
    // The difference is still minus swept. Its level shows how much the wheel changed the sound.
    difference.addFrom(0, 0, swept, 0, 0, swept.getNumSamples(), -1.0f);
    // The wheel has to change the signal by at least a tenth of the level without it.
    EXPECT_GT(rmsBetween(difference, 0.3, 1.0), 0.1f * level);
}

TEST(HostedVst3, PanicMessagesSilenceTheInstrument)
{
    // A held note under the default delay: All Sound Off cuts note and echoes at
    // once; All Notes Off lets the note go as its note-off would.
    const auto play = [](std::vector<std::pair<double, juce::MidiMessage>> events) {
        auto plugin = loadVst3();
        if (plugin == nullptr)
            return juce::AudioBuffer<float> {};
        // Every scenario starts with the same note-on at time zero, and its own messages come
        // after it.
        events.insert(events.begin(), { 0.0, juce::MidiMessage::noteOn(1, 60, 0.8f) });
        return render(*plugin, 1.5, events);
    };
    const auto held = play({});
    const auto cut = play({ { 0.5, juce::MidiMessage::allSoundOff(1) } });
    const auto notesOff = play({ { 0.5, juce::MidiMessage::allNotesOff(1) } });
    const auto noteOff = play({ { 0.5, juce::MidiMessage::noteOff(1, 60) } });
    ASSERT_EQ(held.getNumSamples(), cut.getNumSamples());

    ASSERT_GT(rmsBetween(held, 1.0, 1.5), 0.01f);
    EXPECT_GT(rmsBetween(cut, 0.3, 0.5), 0.01f);
    // The check starts one block after the message, so the block in which All Sound Off arrives is
    // left out.
    const int after = static_cast<int>(0.5 * hostRate) + blockSize;
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_LT(cut.getMagnitude(channel, after, cut.getNumSamples() - after), 1e-6f);
    // All Notes Off has to end the note as the single note-off does, so the levels after 0.5 s
    // agree within 5%.
    EXPECT_NEAR(rmsBetween(notesOff, 0.5, 1.5), rmsBetween(noteOff, 0.5, 1.5), 0.05f * rmsBetween(noteOff, 0.5, 1.5));
    // The release must also fall well below the held note, so All Notes Off cannot pass by doing
    // nothing.
    EXPECT_LT(rmsBetween(notesOff, 1.0, 1.5), 0.5f * rmsBetween(held, 1.0, 1.5));
}

TEST(HostedLv2, LoadsByUriFromTheUsersLv2Folder)
{
    // The bundle is copied into the .lv2 folder under home() for the LV2 host to find, and removed
    // at the end.
    const juce::File lv2Folder = home(".lv2");
    ASSERT_TRUE(juce::File(TESSARO_LV2_BUNDLE).copyDirectoryTo(lv2Folder.getChildFile("Tessaro.lv2")));
    const juce::String manifest = lv2Folder.getChildFile("Tessaro.lv2/manifest.ttl").loadFileAsString();
    EXPECT_TRUE(manifest.contains("<" TESSARO_LV2_URI ">")) << manifest;

    juce::PluginDescription description;
    auto plugin = loadLv2(&description);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(description.name, "Tessaro");
    // The LV2 host lists ports in its own order, with the wrapper's bypass among them.
    juce::StringArray names;
    for (auto* parameter : plugin->getParameters())
        if (parameter->getName(100) != "Bypass")
            names.add(parameter->getName(100));
    // Both lists are sorted case-sensitively, so the comparison ignores the host's port order but
    // not the names.
    names.sort(false);
    juce::StringArray expected(parameterNames, 12);
    expected.sort(false);
    EXPECT_EQ(names, expected);
    lv2Folder.deleteRecursively();
}

namespace
{
/** The editor as the host window holds it: its natural size, and the whole of it again for a content scale of 2. */
void expectEditorFollowsTheHostScale(juce::AudioPluginInstance& plugin)
{
    ASSERT_TRUE(plugin.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 880);
    EXPECT_EQ(editor->getHeight(), 335);

    // A content scale of 2 doubles both sides of the editor.
    editor->setScaleFactor(2.0f);
    EXPECT_EQ(editor->getWidth(), 1760);
    EXPECT_EQ(editor->getHeight(), 670);

    // Going back to 1 must restore the natural size, so the scaling does not build up across
    // changes.
    editor->setScaleFactor(1.0f);
    EXPECT_EQ(editor->getWidth(), 880);
    EXPECT_EQ(editor->getHeight(), 335);
}
} // namespace

TEST(HostedVst3, OpensItsEditorAtItsSizeAndAtTwiceItForAHostScaleOf2)
{
    auto plugin = loadVst3();
    ASSERT_NE(plugin, nullptr);
    expectEditorFollowsTheHostScale(*plugin);
}

TEST(HostedLv2, DeclaresItsEditorAndOpensItAtItsSizeAndAtTwiceItForAHostScaleOf2)
{
    const juce::File lv2Folder = home(".lv2");
    ASSERT_TRUE(juce::File(TESSARO_LV2_BUNDLE).copyDirectoryTo(lv2Folder.getChildFile("Tessaro.lv2")));
    const juce::String manifest = lv2Folder.getChildFile("Tessaro.lv2/manifest.ttl").loadFileAsString();
    EXPECT_TRUE(manifest.contains("a ui:X11UI")) << "the bundle declares its X11 editor";

    auto plugin = loadLv2();
    ASSERT_NE(plugin, nullptr);
    // JUCE installs its forgiving X error handler only in applications; on the
    // tests' bare virtual display, without a window manager, Xlib's default one
    // would end the program at the first window-manager atom it does not know.
    XSetErrorHandler([](_XDisplay*, void*) { return 0; });
    expectEditorFollowsTheHostScale(*plugin);
    lv2Folder.deleteRecursively();
}
