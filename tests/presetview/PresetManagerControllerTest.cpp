/*
 * Tests PresetManagerController on its own, with fakes standing in for the editor and the display.
 * Each test writes preset folders before calling build. FakeProvider keeps the processor state as
 * one payload and records every load and every presetLoaded pair, while FakeDisplay records each
 * folder shown and each current entry set. build scans the disk as it is at that moment, so files
 * deleted or damaged afterwards model changes made since the scan. The tests cover loading, export
 * and import, deletion, rescans, and payloads delivered as Base64 through presetsChanged.
 */
#include "presets/PresetTestFolders.h"
#include "presetview/PresetManagerController.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
/** Stands in for the editor: its "processor state" is one payload. */
class FakeProvider : public PresetManagerController::PresetDataProvider
{
public:
    // Marker 7 is what every export writes unless a test changes the state first.
    juce::MemoryBlock state = PresetTestFolders::statePayload(7);
    std::vector<juce::MemoryBlock> loads;
    std::vector<std::pair<int, int>> loadedHashes;

    juce::MemoryBlock getPresetData() override { return state; }
    void loadPresetData(const void* data, int size) override
    {
        loads.emplace_back(data, static_cast<size_t>(size));
        // The loaded payload becomes the state, so an import can be seen by comparing state
        // afterwards.
        state = loads.back();
    }
    juce::Component* getViewParent() override { return nullptr; }
    void presetLoaded(int folderHash, int presetHash) override { loadedHashes.emplace_back(folderHash, presetHash); }

    /** The marker of the last payload loaded, or nothing. */
    std::optional<int> lastLoadedMarker() const
    {
        if (loads.empty())
            return std::nullopt;
        // The first byte of a payload is its marker. The cast through uint8 keeps markers above
        // 127 positive.
        return static_cast<juce::uint8>(loads.back()[0]);
    }
};

class FakeDisplay : public PresetDisplay
{
public:
    std::vector<int> shownFolders;
    std::vector<PresetEntry> shownCurrent;

    void showFolder(int folderIndex) override { shownFolders.push_back(folderIndex); }
    void setCurrentPreset(const PresetEntry& entry) override { shownCurrent.push_back(entry); }
};

class PresetManagerControllerTest : public testing::Test
{
protected:
    /** Scans the folders as they are on disk now and makes the controller on them. */
    void build()
    {
        library = folders.makeLibrary();
        controller = std::make_unique<PresetManagerController>(provider, *library, PresetBarStyle {});
        controller->setDisplay(&display);
    }

    void forgetCalls()
    {
        provider.loads.clear();
        provider.loadedHashes.clear();
        display.shownFolders.clear();
        display.shownCurrent.clear();
    }

    // The user root is the last folder of the scan, so its index depends on how many folders the
    // current scan found.
    int userRootIndex() const { return static_cast<int>(library->getFolders().size()) - 1; }

    PresetTestFolders folders;
    FakeProvider provider;
    FakeDisplay display;
    std::unique_ptr<PresetLibrary> library;
    std::unique_ptr<PresetManagerController> controller;
};
} // namespace

TEST_F(PresetManagerControllerTest, LoadPresetHandsThePayloadToTheProcessorWithoutMovingCurrent)
{
    PresetTestFolders::writePreset(folders.factoryCategory("02_Basses"), "01_Sub.tessaropreset", 3);
    build();

    ASSERT_TRUE(controller->loadPreset(0, 0));

    EXPECT_EQ(provider.loads, std::vector<juce::MemoryBlock> { PresetTestFolders::statePayload(3) });
    ASSERT_EQ(provider.loadedHashes.size(), 1u);
    // The hashes come from the display names, with the 02_ and 01_ prefixes and the extension
    // dropped.
    EXPECT_EQ(provider.loadedHashes[0], std::make_pair(juce::String("Basses").hashCode(), juce::String("Sub").hashCode()));
    // Loading hands over the sound but leaves no current preset.
    EXPECT_FALSE(library->getCurrent().valid);
}

TEST_F(PresetManagerControllerTest, LoadPresetFailsWithoutTouchingTheProcessor)
{
    const juce::File sub = PresetTestFolders::writePreset(folders.factoryCategory("02_Basses"), "01_Sub.tessaropreset");
    const juce::File deep = PresetTestFolders::writePreset(folders.factoryCategory("02_Basses"), "02_Deep.tessaropreset");
    build();
    sub.deleteFile();                        // gone since the scan
    deep.replaceWithText("no longer a preset"); // damaged since the scan

    // (0,0) was deleted and (0,1) damaged after the scan. (0,2) is past Basses' two entries. With
    // Basses at 0 and the user root at 1, folder 2 is out of range, as are both negative indices.
    const std::pair<int, int> positions[] = { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, -1 }, { -1, 0 }, { 2, 0 } };
    for (const auto& [folder, entry] : positions)
        EXPECT_FALSE(controller->loadPreset(folder, entry)) << folder << "," << entry;

    EXPECT_TRUE(provider.loads.empty());
    EXPECT_TRUE(provider.loadedHashes.empty());
}

TEST_F(PresetManagerControllerTest, ExportThenImportRestoresTheSoundAndShowsTheFileName)
{
    build();
    const juce::File exported = folders.userFolder().getChildFile("My Sound.tessaropreset");
    // An older file at the target must be replaced by the export.
    exported.replaceWithText("an older file in the way");

    ASSERT_TRUE(controller->exportPresetFile(exported));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(exported.loadFileAsData(bytes));
    EXPECT_EQ(bytes.getSize(), 64u);
    EXPECT_EQ(library->unwrapPresetData(bytes.getData(), bytes.getSize()), PresetTestFolders::statePayload(7));

    // Changing the state to 9 first makes the import's restoring of 7 visible.
    provider.state = PresetTestFolders::statePayload(9);
    ASSERT_TRUE(controller->importPresetFile(exported));

    EXPECT_EQ(provider.state, PresetTestFolders::statePayload(7));
    // An import takes its name from the file's stem but leaves the current preset invalid. The
    // display is told once.
    EXPECT_FALSE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().name, "My Sound");
    ASSERT_EQ(display.shownCurrent.size(), 1u);
    EXPECT_EQ(display.shownCurrent[0].name, "My Sound");
}

TEST_F(PresetManagerControllerTest, ImportOfAHeaderlessStateFileFailsSilently)
{
    PresetTestFolders::writePreset(folders.userRoot(), "Keep.tessaropreset");
    build();
    library->setCurrent(userRootIndex(), 0);
    // These are the raw payload bytes without the format's wrapping, which the import must refuse.
    const juce::File stateFile =
        PresetTestFolders::writeBytes(folders.userFolder(), "state.tessaropreset", PresetTestFolders::statePayload(1));

    EXPECT_FALSE(controller->importPresetFile(stateFile));
    EXPECT_FALSE(controller->importPresetFile(folders.userFolder().getChildFile("missing.tessaropreset")));

    EXPECT_TRUE(provider.loads.empty());
    EXPECT_TRUE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().name, "Keep");
    // Neither failed import touches the current preset or the display.
    EXPECT_TRUE(display.shownCurrent.empty());
}

TEST_F(PresetManagerControllerTest, ExportAddsTheExtensionTheLibraryLooksFor)
{
    build();
    const juce::File folder = folders.userFolder();
    // The extension is appended only when it is missing. "Dotted v1.2" still gets one, because its
    // dot does not end in the library's extension.
    const std::pair<const char*, const char*> cases[] = {
        { "Plain", "Plain.tessaropreset" },
        { "Dotted v1.2", "Dotted v1.2.tessaropreset" },
        { "Already.tessaropreset", "Already.tessaropreset" },
    };
    for (const auto& [typed, written] : cases)
    {
        ASSERT_TRUE(controller->exportPresetFile(folder.getChildFile(typed))) << typed;
        EXPECT_EQ(PresetTestFolders::markerOf(folder.getChildFile(written)), 7) << typed;
    }
    // No file without the extension is left behind.
    EXPECT_FALSE(folder.getChildFile("Plain").exists());
    EXPECT_TRUE(controller->importPresetFile(folder.getChildFile("Dotted v1.2.tessaropreset")));
}

TEST_F(PresetManagerControllerTest, AFailedExportKeepsTheOldFile)
{
    build();
    const juce::File exported = folders.userFolder().getChildFile("Out.tessaropreset");
    ASSERT_TRUE(controller->exportPresetFile(exported));

    provider.state = PresetTestFolders::statePayload(9);
    bool written = true;
    {
        const ScopedFileSizeLimit diskFull(20);
        // The limit holds only inside this scope. The write of marker 9 fails, and the check after
        // the scope reads the marker-7 file that must survive.
        written = controller->exportPresetFile(exported);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(PresetTestFolders::markerOf(exported), 7);
}

TEST_F(PresetManagerControllerTest, DeletingTheCurrentUserPresetInvalidatesItAndKeepsTheSound)
{
    const juce::File mine = folders.userRoot().getChildFile("01_Mine");
    const juce::File first = PresetTestFolders::writePreset(mine, "01_First.tessaropreset");
    PresetTestFolders::writePreset(mine, "02_Second.tessaropreset");
    build();
    // With no factory folders written, Mine is the first folder of the scan.
    const int category = 0;
    ASSERT_EQ(library->getFolders()[category].displayName, "Mine");
    library->setCurrent(category, 0);

    controller->deletePreset(category, 0);

    EXPECT_FALSE(first.exists());
    EXPECT_FALSE(library->getCurrent().valid);
    // Deleting the current file keeps its name but invalidates it. Nothing is reloaded, and the
    // display reshows that folder once.
    EXPECT_EQ(library->getCurrent().name, "First");
    EXPECT_TRUE(provider.loads.empty());
    EXPECT_EQ(display.shownFolders, std::vector<int> { category });
    // The rest of the category is named as the full scan names it.
    ASSERT_EQ(library->getFolders()[category].entries.size(), 1u);
    EXPECT_EQ(library->getFolders()[category].entries[0].name, "Second");
}

TEST_F(PresetManagerControllerTest, DeleteInAFactoryFolderDoesNothing)
{
    const juce::File factory = PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), "01_Fine.tessaropreset");
    build();
    library->setCurrent(0, 0);

    controller->deletePreset(0, 0);
    // The user root holds no presets here, so this call has nothing to delete.
    controller->deletePreset(userRootIndex(), 0); // an empty user root: nothing to delete

    EXPECT_TRUE(factory.existsAsFile());
    EXPECT_EQ(library->getFolders()[0].entries.size(), 1u);
    EXPECT_TRUE(library->getCurrent().valid);
    // The factory file, its entry, the current preset and the display all stay untouched.
    EXPECT_TRUE(display.shownFolders.empty());
}

TEST_F(PresetManagerControllerTest, RescanRequestFindsTheCurrentPresetAgain)
{
    PresetTestFolders::writePreset(folders.userRoot(), "Keep.tessaropreset");
    build();
    library->setCurrent(userRootIndex(), 0);
    PresetTestFolders::writePreset(folders.userRoot(), "Added.tessaropreset");
    PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), "01_Fine.tessaropreset");

    // The message "r" asks for a rescan. The new factory folder takes index 0 and pushes the user
    // root to 1, and Keep, sorted after Added, is found again at entry 1.
    controller->presetsChanged("r");

    ASSERT_EQ(library->getFolders().size(), 2u);
    EXPECT_EQ(library->getFolders()[1].entries.size(), 2u);
    EXPECT_TRUE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().name, "Keep");
    EXPECT_EQ(library->getCurrent().folderIndex, 1);
    EXPECT_EQ(library->getCurrent().entryIndex, 1);
    EXPECT_EQ(display.shownFolders, std::vector<int> { 1 });
}

TEST_F(PresetManagerControllerTest, Base64PresetMessageLoadsAndShowsAnImport)
{
    build();
    // The wrapped file, with the format's header, is what the Base64 message carries.
    const juce::MemoryBlock file = library->getFormat().wrap(PresetTestFolders::statePayload(5));
    const juce::String message = juce::Base64::toBase64(file.getData(), file.getSize());

    // Text that does not decode to a wrapped preset loads nothing.
    controller->presetsChanged("not base64 at all");
    EXPECT_TRUE(provider.loads.empty());

    controller->presetsChanged(message.toRawUTF8());
    EXPECT_EQ(provider.lastLoadedMarker(), 5);
    EXPECT_FALSE(library->getCurrent().valid);
    // A payload that arrives this way becomes an invalid current preset shown as "** Imported **".
    EXPECT_EQ(library->getCurrent().name, "** Imported **");
    ASSERT_FALSE(display.shownCurrent.empty());
    EXPECT_EQ(display.shownCurrent.back().name, "** Imported **");
}
