/*
 * Checks the factory-preset tool from end to end. The category lists must cover the bank, and the
 * state blob must have a fixed byte layout. Each planned preset must get a numbered file name, its
 * bank name and its entry's performance values. The last test writes the plan to disk, lists it
 * through PresetLibrary and loads each file into a real processor, checking that the preset's
 * entry alone is selected. The fixture tests share one plan, built once for the whole suite and
 * freed after it.
 */
#include "factory-presets/FactoryPresets.h"
#include "presets/FactoryBank.h"
#include "presets/PresetLibrary.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{
class FactoryPresetsTest : public testing::Test
{
protected:
    // The search takes seconds; every test reads the same plan.
    static void SetUpTestSuite() { plan = new FactoryPresets::Plan(FactoryPresets::plan()); }
    // Frees the shared plan after the suite's last test and resets the pointer, so a later run of
    // the suite starts again from null.
    static void TearDownTestSuite()
    {
        delete plan;
        plan = nullptr;
    }

    static FactoryPresets::Plan* plan;
};

FactoryPresets::Plan* FactoryPresetsTest::plan = nullptr;
} // namespace

TEST(FactoryPresetCategories, HoldEveryBankEntryOnce)
{
    // Gathers the entries of every category, sorts them and compares them with 0 to size-1. A
    // missing index, a duplicate or an index out of range each makes the two vectors differ.
    std::vector<int> entries;
    for (const auto& category : FactoryPresets::categories())
        entries.insert(entries.end(), category.entries.begin(), category.entries.end());
    std::sort(entries.begin(), entries.end());

    std::vector<int> bank(FactoryBank::size);
    std::iota(bank.begin(), bank.end(), 0);
    EXPECT_EQ(entries, bank);
}

TEST(FactoryPresetState, BlobIsTheTwelveValuesAsLittleEndianFloats)
{
    // Only the first and last values are set, so the checks below pin where each end of the array
    // lands in the blob.
    std::array<float, HostParameter::count> values {};
    values[0] = 1.0f;
    values[11] = -2.0f;
    const juce::MemoryBlock blob = FactoryPresets::stateBlob(values);

    // Four bytes for each of the twelve values.
    ASSERT_EQ(blob.getSize(), 48u);
    const auto* bytes = static_cast<const juce::uint8*>(blob.getData());
    // Bytes 0 to 3 carry values[0] and bytes 44 to 47 carry values[11], lowest byte first.
    EXPECT_EQ(std::vector<juce::uint8>(bytes, bytes + 4), (std::vector<juce::uint8> { 0x00, 0x00, 0x80, 0x3f }));
    EXPECT_EQ(std::vector<juce::uint8>(bytes + 44, bytes + 48), (std::vector<juce::uint8> { 0x00, 0x00, 0x00, 0xc0 }));
}

TEST_F(FactoryPresetsTest, EveryEntryIsPlacedUnderItsNameWithItsOwnPerformanceValues)
{
    // Every bank entry must be placed: nothing may be left unplaced, and there must be exactly one
    // preset per entry.
    EXPECT_TRUE(plan->unplaced.empty());
    ASSERT_EQ(plan->presets.size(), static_cast<size_t>(FactoryBank::size));

    juce::String folder;
    int number = 0;
    for (const auto& preset : plan->presets)
    {
        SCOPED_TRACE(preset.fileName);
        // Numbering restarts at 1 whenever the folder changes, so the presets of one folder must
        // be consecutive. Three presets in one folder must be 01_, 02_, 03_, and the next folder's
        // first preset is 01_ again.
        number = preset.folderName == folder ? number + 1 : 1;
        folder = preset.folderName;
        EXPECT_TRUE(preset.fileName.startsWith(juce::String(number).paddedLeft('0', 2) + "_"));
        EXPECT_TRUE(preset.fileName.endsWith(".tessaropreset"));

        const juce::String bankName = FactoryBank::getName(preset.entry);
        const juce::String listed = PresetLibrary::displayNameFor(preset.fileName, false);
        // The name PresetLibrary shows for the file must be the bank name, or that name followed
        // by " 2".
        EXPECT_TRUE(listed == bankName || listed == bankName + " 2") << listed;

        // For each engine push, the host value at push.host must equal the bank row's value at
        // push.engine.
        const auto& row = FactoryBank::entries[static_cast<size_t>(preset.entry)].values;
        for (const auto& push : HostParameter::enginePushes)
            EXPECT_EQ(preset.hostValues[static_cast<size_t>(push.host)], row[static_cast<size_t>(push.engine)])
                << HostParameter::definitions[static_cast<size_t>(push.host)].name;
    }
}

TEST_F(FactoryPresetsTest, WrittenFilesAreListedAndEachPlaysItsEntryAloneInTheProcessor)
{
    // A folder under the home directory that does not exist yet serves as the shared location, and
    // its Factory Presets child receives the written files.
    const juce::File shared =
        juce::File::getSpecialLocation(juce::File::userHomeDirectory).getNonexistentChildFile("shared", "", false);
    ASSERT_TRUE(FactoryPresets::write(shared.getChildFile("Factory Presets"), plan->presets));

    TessaroAudioProcessor processor;
    processor.prepareToPlay(48000.0, 32);
    juce::AudioBuffer<float> block(2, 32);
    juce::MidiBuffer noMidi;
    ASSERT_EQ(processor.getPresetFileExtension(), juce::String(FactoryPresets::extension));
    // The library reads presets in the processor's own extension and raw size, with the shared
    // folder as the root it searches.
    const PresetLibrary library(PresetFormat(processor.getPresetFileExtension(), processor.getRawPresetSize()),
                                PresetPaths { "group.test", shared.getChildFile("user"), shared, "Tessaro" },
                                "Factory Presets", "User Presets", "missing preset");

    juce::StringArray folderNames;
    for (const auto& folder : library.getFolders())
        folderNames.add(folder.displayName);
    // The seven factory categories must appear in this order, followed by the user folder.
    EXPECT_EQ(folderNames, (juce::StringArray { "Leads", "Basses", "Pads", "Strings", "Stabs", "Keys", "Motion",
                                                "User Presets" }));

    // listed walks plan->presets in step with the library's listing, so the library must list
    // folders and files in the plan's order.
    size_t listed = 0;
    for (const auto& folder : library.getFolders())
        for (const auto& entry : folder.entries)
        {
            const auto& preset = plan->presets[listed++];
            SCOPED_TRACE(entry.path);
            ASSERT_TRUE(entry.path.endsWith(preset.folderName + "/" + preset.fileName));

            const auto payload = library.readPayload(entry.path);
            ASSERT_TRUE(payload.has_value());
            // Each payload replaces the processor's whole state before the block is processed.
            processor.loadState(payload->getData(), static_cast<int>(payload->getSize()), true);
            processor.processBlock(block, noMidi); // without an editor the block start moves the sphere

            const auto selection = processor.getNavigator().getModel().getSelection();
            for (const auto& point : selection)
                EXPECT_EQ(point.weight, point.index == preset.entry ? 1.0f : 0.0f) << "point " << point.index;
            // Also requires the entry to be in the selection, since the loop above passes on an
            // empty selection.
            EXPECT_TRUE(std::any_of(selection.begin(), selection.end(),
                                    [&](const auto& point) { return point.index == preset.entry; }));
        }
    // The library must list exactly as many files as the plan holds.
    EXPECT_EQ(listed, plan->presets.size());

    shared.deleteRecursively();
}
