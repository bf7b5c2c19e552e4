/*
 * Installs the build into the test's home folder before each test, reads the factory presets back
 * through the product's own preset library, and checks that each host-facing form of the install
 * agrees with them. SetUp must run the install first, because the library reads the installed
 * folders. Its map, keyed "folder/name" with twelve float values, is the reference every test
 * compares against: VST3 preset files loaded and saved again through the plug-in, LV2 programs
 * chosen by index, the names lv2info lists, and the desktop entry with its icons and Standalone
 * program.
 */
#include "PluginHosting.h"

#include "presets/PresetLibrary.h"
#include "processor/HostParameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace PluginHosting;

namespace
{
using Values = std::array<float, 12>;

/**
    Each installed factory preset of the product's own form, under the names its
    browser shows ("Leads/ASIAN LEAD"), with its twelve values: what every host
    preset must reproduce.
*/
std::map<juce::String, Values> installedFactoryPresets()
{
    const PresetLibrary library(PresetFormat("tessaropreset", 4919),
                                PresetPaths { "group.test", home("user"), home(".local/share/Quellmark/Tessaro"), "Tessaro" },
                                "Factory Presets", "User Presets", "missing preset");
    std::map<juce::String, Values> presets;
    for (const auto& folder : library.getFolders())
        for (const auto& entry : folder.entries)
        {
            const auto payload = library.readPayload(entry.path);
            // Only payloads of exactly 48 bytes (twelve floats of four bytes each) are taken.
            // Unreadable payloads and payloads of another size are skipped, which the fixture's
            // count of 70 would then catch.
            if (! payload || payload->getSize() != 48)
                continue;
            Values values {};
            juce::MemoryInputStream in(*payload, false);
            for (float& value : values)
                value = in.readFloat();
            // Keys join folder and entry names with a slash, so "Leads" and "ASIAN LEAD" give
            // "Leads/ASIAN LEAD", matching the relative paths of the VST3 preset files.
            presets[folder.displayName + "/" + entry.name] = values;
        }
    return presets;
}

juce::String nameOf(const juce::String& key)
{
    // Drops the folder part: "Leads/ASIAN LEAD" gives "ASIAN LEAD", the flat name that LV2 hosts
    // and lv2info show.
    return key.fromFirstOccurrenceOf("/", false, false);
}

/** What lv2info prints for a heading: the rest of its line or, when that is empty, the lines below it up to a blank one. */
juce::StringArray listedUnder(const juce::String& output, const juce::String& heading)
{
    juce::StringArray lines, result;
    lines.addLines(output);
    // Only the first line starting with the heading counts. A value on that same line wins;
    // otherwise the following non-blank lines are collected. A heading that never appears gives an
    // empty array.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trim().startsWith(heading))
        {
            if (const auto rest = lines[i].trim().fromFirstOccurrenceOf(heading, false, false).trim(); rest.isNotEmpty())
                return { rest };
            for (int j = i + 1; j < lines.size() && lines[j].trim().isNotEmpty(); ++j)
                result.add(lines[j].trim());
            return result;
        }
    return result;
}

class Installed : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto install = installIntoHome();
        ASSERT_EQ(install.exitCode, 0) << install.output;
        factoryPresets = installedFactoryPresets();
        // A read that skipped any preset fails here, before any host test runs against an
        // incomplete reference.
        ASSERT_EQ(factoryPresets.size(), 70u);
    }

    std::map<juce::String, Values> factoryPresets;
};
} // namespace

TEST_F(Installed, Vst3HostsFindEveryFactoryPresetAndEachSetsItsValuesAsTheHostWouldSaveThem)
{
    auto plugin = loadVst3(nullptr, Activation::prepared, home(".vst3/Tessaro.vst3").getFullPathName());
    ASSERT_NE(plugin, nullptr);
    // Loads a preset file as a VST3 host does, then saves one as a host does.
    struct PresetRoundTrip : juce::ExtensionsVisitor
    {
        const juce::MemoryBlock& file;
        bool loaded = false;
        juce::MemoryBlock saved;

        explicit PresetRoundTrip(const juce::MemoryBlock& presetFile) : file(presetFile) {}
        void visitVST3Client(const VST3Client& client) override
        {
            loaded = client.setPreset(file);
            saved = client.getPreset();
        }
    };

    const juce::File root = home(".vst3/presets/Quellmark/Tessaro");
    std::map<juce::String, juce::File> files;
    // Keys are the paths below the vendor folder without the .vstpreset suffix, so they line up
    // with the library's folder/name keys.
    for (const auto& file : root.findChildFiles(juce::File::findFiles, true, "*"))
        files[file.getRelativePathFrom(root).upToLastOccurrenceOf(".vstpreset", false, false)] = file;
    // Equal counts, together with each key being found once below, mean the files and the presets
    // are the same set.
    ASSERT_EQ(files.size(), factoryPresets.size());

    for (const auto& [key, values] : factoryPresets)
    {
        SCOPED_TRACE(key);
        ASSERT_EQ(files.count(key), 1u);
        juce::MemoryBlock data;
        ASSERT_TRUE(files[key].loadFileAsData(data));
        // host keeps a reference to data, which lives until the end of this iteration.
        PresetRoundTrip host(data);
        // For a VST3 plug-in this reaches visitVST3Client, which loads the file and at once saves
        // the resulting state back.
        plugin->getExtensions(host);
        ASSERT_TRUE(host.loaded);
        // Values are compared exactly: the preset must set the stored floats themselves, not close
        // ones.
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(plugin->getParameters()[static_cast<int>(i)]->getValue(), values[i]) << i;
        // The same bytes a host writes when it saves this sound: class ID, chunks and state alike.
        EXPECT_EQ(host.saved, data);
    }
}

TEST_F(Installed, Lv2HostsListEveryFactoryPresetByNameAndEachSetsItsValues)
{
    auto plugin = loadLv2();
    ASSERT_NE(plugin, nullptr);
    ASSERT_EQ(plugin->getNumPrograms(), static_cast<int>(factoryPresets.size()));

    std::map<juce::String, Values> byName;
    for (const auto& [key, values] : factoryPresets)
        byName[nameOf(key)] = values;
    ASSERT_EQ(byName.size(), factoryPresets.size()) << "names must tell the presets apart in a flat menu";

    for (int program = 0; program < plugin->getNumPrograms(); ++program)
    {
        const juce::String name = plugin->getProgramName(program);
        SCOPED_TRACE(name);
        ASSERT_EQ(byName.count(name), 1u);
        plugin->setCurrentProgram(program);
        processSilentBlock(*plugin); // the plug-in reports its new values to the host
        for (size_t i = 0; i < 12; ++i)
        {
            // Parameters are found by name rather than by index. Definition i is compared with
            // stored value i, for the first twelve definitions.
            const char* parameterName = HostParameter::definitions[i].name;
            const auto* parameter = parameterNamed(*plugin, parameterName);
            ASSERT_NE(parameter, nullptr) << parameterName;
            EXPECT_EQ(parameter->getValue(), byName[name][i]) << parameterName;
        }
        // Erasing each matched name means a second program with the same name fails the count
        // check above.
        byName.erase(name);
    }
}

TEST_F(Installed, Lv2InfoListsThePresetsAndTheMaker)
{
    // env sets LV2_PATH so that lv2info looks in the .lv2 folder of the home install.
    const auto info = run({ "env", "LV2_PATH=" + home(".lv2").getFullPathName(), "lv2info", TESSARO_LV2_URI });
    ASSERT_EQ(info.exitCode, 0) << info.output;

    juce::StringArray expected;
    for (const auto& [key, values] : factoryPresets)
        expected.add(nameOf(key));
    auto listed = listedUnder(info.output, "Presets:");
    // Both lists are sorted, so only the set of names is compared, not the order lv2info prints
    // them in.
    expected.sort(false);
    listed.sort(false);
    EXPECT_EQ(listed, expected) << info.output;
    EXPECT_EQ(listedUnder(info.output, "Author Email:"), juce::StringArray { "mailto:support@quellmark.example" });
    EXPECT_EQ(listedUnder(info.output, "Author Homepage:"), juce::StringArray { "https://quellmark.example" });
}

TEST_F(Installed, TheDesktopEntryValidatesAndStartsTheStandalone)
{
    const juce::File entry = home(".local/share/applications/tessaro.desktop");
    ASSERT_TRUE(entry.existsAsFile());
    const auto validation = run({ "desktop-file-validate", entry.getFullPathName() });
    EXPECT_EQ(validation.exitCode, 0);
    // Requiring empty output as well as exit code 0 also rules out messages that do not fail
    // validation.
    EXPECT_EQ(validation.output, "");

    juce::StringPairArray keys;
    juce::StringArray lines;
    lines.addLines(entry.loadFileAsString());
    // Lines without '=' are skipped. A key that appears twice keeps its last value.
    for (const auto& line : lines)
        if (line.containsChar('='))
            keys.set(line.upToFirstOccurrenceOf("=", false, false), line.fromFirstOccurrenceOf("=", false, false));
    EXPECT_EQ(keys["Name"], "Tessaro");

    const juce::File program(keys["Exec"].unquoted());
    EXPECT_EQ(program, home(".local/bin/Tessaro"));
    ASSERT_TRUE(program.existsAsFile());
    using std::filesystem::perms;
    // Only the owner-execute bit of the installed program is checked.
    EXPECT_NE(std::filesystem::status(program.getFullPathName().toStdString()).permissions() & perms::owner_exec, perms::none);

    for (const int size : { 16, 32, 48, 64, 128, 256 })
    {
        const juce::String folder = juce::String(size) + "x" + juce::String(size);
        // A missing file gives an invalid image of width 0, so each hicolor size folder must hold
        // the icon named by the Icon key, at exactly that size.
        const auto icon = juce::ImageFileFormat::loadFrom(home(".local/share/icons/hicolor/" + folder + "/apps/" + keys["Icon"] + ".png"));
        EXPECT_EQ(icon.getWidth(), size) << folder;
        EXPECT_EQ(icon.getHeight(), size) << folder;
    }

    // Started as the menu starts it, the Standalone keeps running until it is closed.
    juce::ChildProcess standalone;
    ASSERT_TRUE(standalone.start(program.getFullPathName(), 0));
    // A Standalone that fails at start-up has three seconds to exit. Its output is printed only
    // when it is no longer running.
    juce::Thread::sleep(3000);
    EXPECT_TRUE(standalone.isRunning()) << standalone.readAllProcessOutput();
    standalone.kill();
}
