/*
 * Exercises PresetLibrary against real folders made by PresetTestFolders. It covers how file and
 * folder names become display names, which typed names may be saved, the order and contents of a
 * scan, how the current preset survives rescans, stepping across folders, and saving and
 * overwriting. Each test writes its files before makeLibrary, or calls a rescan afterwards,
 * because the library lists what it found when it last scanned. Results are read back through
 * getFolders and getCurrent. The disk is checked with filesBelow to show that refused or failed
 * writes leave nothing behind.
 */
#include "presets/PresetLibrary.h"
#include "presets/PresetTestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
// Only files with this extension are listed; 03_Notes.txt in the scan test is skipped because it
// lacks it.
juce::String presetFile(const juce::String& name)
{
    return name + ".tessaropreset";
}

// The scan test shows the user root is listed after every category, so this index picks the user
// root.
int lastFolder(const PresetLibrary& library)
{
    return static_cast<int>(library.getFolders().size()) - 1;
}

/** Every file below a folder, recursively, for "nothing was written" checks. */
juce::StringArray filesBelow(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true))
        names.add(file.getRelativePathFrom(folder));
    // Sorting case-sensitively makes the result comparable with an expected StringArray whatever
    // order the file system lists in.
    names.sort(false);
    return names;
}
} // namespace

TEST(PresetNaming, DisplayNameFollowsThePrefixAndDotRules)
{
    struct Case
    {
        const char* fileName;
        bool keepWhole;
        const char* expected;
    };
    // As the table shows, with keepWhole false everything up to the first underscore is dropped,
    // so "01_My_Lead" keeps its second underscore and "05_" becomes empty; a name with no
    // underscore gives "Unknown name". With keepWhole true the prefix stays and dots are dropped.
    // In both modes the extension goes.
    const Case cases[] = {
        { "03_Warm Pad.tessaropreset", false, "Warm Pad" },
        { "Warm Pad.tessaropreset", false, "Unknown name" },
        { "03_Warm Pad.tessaropreset", true, "03_Warm Pad" },
        { "A.B.tessaropreset", true, "AB" },
        { "02_Basses", false, "Basses" },
        { "Basses", false, "Unknown name" },
        { "01_My_Lead.tessaropreset", false, "My_Lead" },
        { "_Lead.tessaropreset", false, "Lead" },
        { "05_", false, "" },
        { "Plain", true, "Plain" },
    };
    // The file name and mode are streamed so a failing case can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(PresetLibrary::displayNameFor(c.fileName, c.keepWhole), juce::String(c.expected))
            << c.fileName << (c.keepWhole ? " (whole)" : "");
}

TEST(PresetNaming, TypedNamesThatCouldLeaveTheUserFolderOrNotFitAreRefused)
{
    PresetTestFolders folders;
    const auto library = folders.makeLibrary();
    struct Case
    {
        juce::String name;
        bool valid;
    };
    // The length limit counts UTF-8 bytes of the full file name: 241 x plus the 14 bytes of
    // ".tessaropreset" make 255, the usual file-name limit, while 242 make 256. The 121 two-byte
    // characters come to 242 bytes, so they are refused although there are fewer characters.
    // Surrounding spaces are allowed, but a name of spaces only is not. Separators, "..", a
    // leading dot and control characters are all refused.
    const Case cases[] = {
        { "Warm Pad", true },
        { "Lead v2.1", true },
        { juce::String(juce::CharPointer_UTF8("Gr\xc3\xbc" "n")), true },
        { "", false },
        { "../Escape", false },
        { "Sub/Folder", false },
        { "Back\\Slash", false },
        { "..", false },
        { "A..B", false },
        { ".hidden", false },
        { "Tab\tName", false },
        { "Line\nBreak", false },
        { juce::String::charToString(0x7f) + "x", false },
        { "   ", false },
        { " Pad ", true },
        { juce::String::repeatedString("x", 241), true },  // 255 bytes with ".tessaropreset"
        { juce::String::repeatedString("x", 242), false },
        { juce::String::repeatedString(juce::CharPointer_UTF8("\xc3\xbc"), 121), false }, // 242 bytes in UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(library->isValidPresetName(c.name), c.valid) << c.name.quoted();
}

TEST(PresetLibraryScan, ListsCategoriesThenUserCategoriesThenTheUserRoot)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.factoryCategory("02_Basses"), presetFile("01_Sub"));
    // The other files here carry a valid preset, so only this one should be missing from the
    // listing.
    PresetTestFolders::writeBytes(folders.factoryCategory("02_Basses"), presetFile("01_Torn"),
                                  PresetTestFolders::statePayload(1)); // 48 bytes without header: skipped
    PresetTestFolders::writePreset(folders.factoryCategory("02_Basses"), presetFile("02_Deep"));
    // The extension is wrong, so Basses still lists only Sub and Deep.
    PresetTestFolders::writePreset(folders.factoryCategory("02_Basses"), "03_Notes.txt");
    PresetTestFolders::writePreset(folders.factoryCategory("a_Leads"), presetFile("01_Fine"));
    PresetTestFolders::writePreset(folders.factoryCategory("B_Pads"), presetFile("01_Warm"));
    // An empty folder with no prefix is still listed, with no entries and the "Unknown name"
    // display name.
    folders.factoryCategory("Keys").createDirectory();
    // A preset lying directly in the factory folder appears in no expected folder, so loose files
    // there are not listed.
    PresetTestFolders::writePreset(folders.factoryCategory(""), presetFile("01_Loose"));
    // The category is a symbolic link to a folder outside the factory tree; the scan follows it
    // and lists its preset as "Linked".
    const juce::File elsewhere = folders.sharedFolder().getChildFile("elsewhere");
    PresetTestFolders::writePreset(elsewhere, presetFile("01_Far"));
    ASSERT_TRUE(elsewhere.createSymbolicLink(folders.factoryCategory("C_Linked"), false));
    // A subfolder of the user root becomes a user category, listed before the root itself with a
    // path relative to the user folder.
    PresetTestFolders::writePreset(folders.userRoot().getChildFile("01_Mine"), presetFile("01_Own"));
    // User-root entries keep their prefix, matching displayNameFor with keepWhole true.
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("03_Warm Pad"));

    const auto library = folders.makeLibrary();

    struct ExpectedFolder
    {
        const char* displayName;
        const char* path;
        bool isUser;
        juce::StringArray entries;
    };
    // Sorted ignoring case: digits, then "a_Leads" before "B_Pads".
    const ExpectedFolder expected[] = {
        { "Basses", "02_Basses", false, { "Sub", "Deep" } },
        { "Leads", "a_Leads", false, { "Fine" } },
        { "Pads", "B_Pads", false, { "Warm" } },
        { "Linked", "C_Linked", false, { "Far" } },
        { "Unknown name", "Keys", false, {} },
        { "Mine", "User Presets/01_Mine", true, { "Own" } },
        { "User Presets", "User Presets", true, { "03_Warm Pad" } },
    };
    const auto& scanned = library->getFolders();
    // An ASSERT, so the loop below cannot index past the expected table.
    ASSERT_EQ(scanned.size(), std::size(expected));
    for (size_t f = 0; f < scanned.size(); ++f)
    {
        SCOPED_TRACE(expected[f].path);
        EXPECT_EQ(scanned[f].displayName, juce::String(expected[f].displayName));
        EXPECT_EQ(scanned[f].path, juce::String(expected[f].path));
        EXPECT_EQ(scanned[f].isUser, expected[f].isUser);
        // Each folder's index equals its position, and each entry records its own position and
        // folder; stepping and setCurrent rely on these numbers.
        EXPECT_EQ(scanned[f].index, static_cast<int>(f));
        ASSERT_EQ(scanned[f].entries.size(), static_cast<size_t>(expected[f].entries.size()));
        for (size_t e = 0; e < scanned[f].entries.size(); ++e)
        {
            const PresetEntry& entry = scanned[f].entries[e];
            EXPECT_TRUE(entry.valid);
            EXPECT_EQ(entry.name, expected[f].entries[static_cast<int>(e)]);
            EXPECT_EQ(entry.entryIndex, static_cast<int>(e));
            EXPECT_EQ(entry.folderIndex, static_cast<int>(f));
            EXPECT_EQ(entry.isUser, expected[f].isUser);
            EXPECT_TRUE(juce::File(entry.path).existsAsFile());
        }
    }
    // An entry's path names the real file, prefix and extension included, while its name is the
    // display form.
    EXPECT_TRUE(scanned[0].entries[1].path.endsWith("02_Basses/02_Deep.tessaropreset"));

    // Scanning selects nothing; an empty current reports the name "missing preset".
    EXPECT_FALSE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().name, "missing preset");
}

TEST(PresetLibraryScan, MissingFoldersLeaveOnlyAnEmptyUserRoot)
{
    PresetTestFolders folders;
    const auto library = folders.makeLibrary();

    ASSERT_EQ(library->getFolders().size(), 1u);
    EXPECT_EQ(library->getFolders()[0].displayName, "User Presets");
    EXPECT_TRUE(library->getFolders()[0].entries.empty());
    // rescanFolder fails when the folder is not on disk.
    EXPECT_FALSE(library->rescanFolder(0, false));
    EXPECT_FALSE(folders.userRoot().exists()) << "scanning never creates the user root";
}

// Linux names are bytes: a folder or file named in another encoding is not
// UTF-8, and JUCE's own listing would make a String of it that its text code
// reads past the end of. Such entries are left out; their neighbours are not.
TEST(PresetLibraryScan, NamesThatAreNotUtf8AreLeftOut)
{
    PresetTestFolders folders;
    // Raw bytes: a juce::String would turn them into valid UTF-8 first.
    const std::filesystem::path userRoot = folders.userRoot().getFullPathName().toStdString();
    // Each file gets a real preset header, so only its name can keep it out of the listing.
    const juce::MemoryBlock preset = PresetFormat("tessaropreset", PresetTestFolders::rawPresetSize)
                                         .wrap(PresetTestFolders::statePayload(1));
    const auto write = [&preset](const std::filesystem::path& file) {
        std::ofstream(file, std::ios::binary).write(static_cast<const char*>(preset.getData()),
                                                    static_cast<std::streamsize>(preset.getSize()));
    };
    // Only "02_Pads" is valid UTF-8. The other three categories are dropped whole, together with
    // any presets inside them.
    for (const char* category : { "01_Caf\xe9", "02_Pads", "03_\xf0", "04_\xc0\xbf" })
        std::filesystem::create_directories(userRoot / category);
    write(userRoot / "01_Caf\xe9" / "01_Hidden.tessaropreset");
    write(userRoot / "02_Pads" / "01_Warm.tessaropreset");
    // This file is dropped, but "Ende", its neighbour, still shows because its name is valid;
    // having no prefix, it shows as "Unknown name".
    write(userRoot / "02_Pads" / "02_K\xe4lte.tessaropreset");
    write(userRoot / "02_Pads" / "Ende.tessaropreset");

    const auto library = folders.makeLibrary();
    std::vector<std::string> shown;
    for (const auto& folder : library->getFolders())
    {
        shown.push_back(folder.displayName.toStdString());
        for (const auto& entry : folder.entries)
            shown.push_back("  " + entry.name.toStdString());
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "Pads", "  Warm", "  Unknown name", "User Presets" }));
}

TEST(PresetLibraryScan, RescanOfTheCurrentFolderFollowsTheCurrentPreset)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("Beta"));
    const auto library = folders.makeLibrary();
    const int root = lastFolder(*library);
    // "Beta" is the only entry, so it sits at index 0.
    library->setCurrent(root, 0);

    // "alpha" sorts before "Beta" when case is ignored, so after the rescan Beta moves to index 1
    // and the current entry must move with it.
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("alpha"));
    ASSERT_TRUE(library->rescanFolder(root, false));

    EXPECT_TRUE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().name, "Beta");
    EXPECT_EQ(library->getCurrent().entryIndex, 1);

    // With the folder gone the rescan fails and keeps the two entries it had rather than emptying
    // the list.
    folders.userRoot().deleteRecursively();
    EXPECT_FALSE(library->rescanFolder(root, false));
    EXPECT_EQ(library->getFolders()[static_cast<size_t>(root)].entries.size(), 2u) << "entries kept";
}

TEST(PresetLibraryScan, TheCurrentPresetFollowsItsFileNotItsName)
{
    // "A.B" and "AB" show the same name; only the file tells them apart.
    PresetTestFolders folders;
    // The last argument is a marker stored in the file, which lets tests tell the files apart
    // later through markerOf.
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("AB"), 1);
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("Z.Z"), 2);
    const auto library = folders.makeLibrary();
    const int root = lastFolder(*library);
    library->setCurrent(root, 0);
    // "A.B" also shows as "AB" and sorts before it, at index 0. If the current preset were matched
    // by name it would move to that file.
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("A.B"), 3);

    // The current preset still points at the file "AB.tessaropreset", now at index 1 behind "A.B".
    ASSERT_TRUE(library->rescanFolder(root));
    EXPECT_EQ(library->getCurrent().path, folders.userRoot().getChildFile(presetFile("AB")).getFullPathName());
    EXPECT_EQ(library->getCurrent().entryIndex, 1);

    // A full rescan that keeps the current preset finds it by its file as well; once the file is gone it lets go.
    library->rescanAllKeepingCurrent();
    EXPECT_TRUE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().entryIndex, 1);
    folders.userRoot().getChildFile(presetFile("AB")).deleteFile();
    // After its file is deleted, the full rescan drops the current preset's validity but keeps its
    // name.
    library->rescanAllKeepingCurrent();
    EXPECT_FALSE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().name, "AB");
}

TEST(PresetLibraryScan, AUserCategoryRescanNamesEntriesAsTheFullScanDoes)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.userRoot().getChildFile("01_Mine"), presetFile("01_Own"));
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("03_Warm Pad"));
    const auto library = folders.makeLibrary();

    // Folder 0 is the user category and folder 1 is the user root. One strips the prefix and one
    // keeps it, and a single-folder rescan must apply the same rule as the full scan.
    for (int folder = 0; folder < 2; ++folder)
    {
        const juce::String before = library->getFolders()[static_cast<size_t>(folder)].entries[0].name;
        ASSERT_TRUE(library->rescanFolder(folder));
        EXPECT_EQ(library->getFolders()[static_cast<size_t>(folder)].entries[0].name, before);
    }
}

/** Keeps the process's address space within the given headroom over what it uses now. */
class ScopedAddressSpaceHeadroom
{
public:
    // Only the soft limit is lowered, to current use plus the headroom and never above the old
    // soft limit. The hard limit is left alone, so the destructor can raise the soft limit back.
    explicit ScopedAddressSpaceHeadroom(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &saved);
        const rlimit limited { juce::jmin<rlim_t>(saved.rlim_cur, inUse() + headroom), saved.rlim_max };
        ::setrlimit(RLIMIT_AS, &limited);
    }
    // Restores the limits read in the constructor.
    ~ScopedAddressSpaceHeadroom() { ::setrlimit(RLIMIT_AS, &saved); }

private:
    // The first field of /proc/self/statm is the total program size in pages; multiplying by the
    // page size gives bytes.
    static rlim_t inUse()
    {
        const auto fields = juce::StringArray::fromTokens(juce::File("/proc/self/statm").loadFileAsString(), false);
        return static_cast<rlim_t>(fields[0].getLargeIntValue()) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    }

    // Filled by getrlimit in the constructor and written back by the destructor.
    rlimit saved {};
};

TEST(PresetLibraryScan, AHugeFileIsJudgedByItsLengthWithoutBeingRead)
{
    PresetTestFolders folders;
    const juce::File category = folders.factoryCategory("01_Leads");
    PresetTestFolders::writePreset(category, presetFile("01_Fine"));
    // Sparse files: they take no disk, but reading one whole would take gigabytes of memory.
    for (const auto& [name, header] : { std::pair { "02_Stray", false }, std::pair { "03_Headed", true } })
    {
        const juce::File huge = category.getChildFile(presetFile(name));
        juce::FileOutputStream out(huge);
        ASSERT_TRUE(out.openedOk());
        if (header)
            out.write(PresetFormat("tessaropreset", 4919).wrap(PresetTestFolders::statePayload(1)).getData(), 16);
        out.flush();
        // truncate extends the file without writing data, so the file is sparse.
        ASSERT_EQ(::truncate(huge.getFullPathName().toRawUTF8(), 3LL << 30), 0);
    }

    std::unique_ptr<PresetLibrary> library;
    {
        // 512 MiB (512 << 20) of headroom is far below 3 GiB, so reading either huge file whole
        // would fail to allocate. Both the scan and readPayload must judge these files by their
        // length alone.
        const ScopedAddressSpaceHeadroom headroom(512u << 20);
        library = folders.makeLibrary();
        EXPECT_FALSE(library->readPayload(category.getChildFile(presetFile("03_Headed")).getFullPathName()).has_value());
    }

    // Two folders remain: the Leads category, which holds only "Fine", and the empty user root.
    // Neither huge file is listed.
    ASSERT_EQ(library->getFolders().size(), 2u);
    ASSERT_EQ(library->getFolders()[0].entries.size(), 1u);
    EXPECT_EQ(library->getFolders()[0].entries[0].name, "Fine");
    // With the limit lifted again, the ordinary preset still reads, so the refusal above came from
    // its size.
    EXPECT_TRUE(library->readPayload(library->getFolders()[0].entries[0].path).has_value());
}

TEST(PresetLibraryCurrent, SetCurrentCopiesInRangeEmptiesOnNegativeAndIgnoresTheRest)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), presetFile("01_One"));
    PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), presetFile("02_Two"));
    const auto library = folders.makeLibrary();

    struct Case
    {
        int folder;
        int entry;
        bool valid;
        const char* name;
    };
    const Case cases[] = {
        { 0, 1, true, "Two" },  // copied
        { 0, 2, true, "Two" },  // entry out of range: unchanged
        { 2, 0, true, "Two" },  // folder out of range: unchanged
        { -1, 0, true, "Two" }, // negative folder: unchanged
        { 0, -1, false, "" },   // negative entry: emptied
    };
    for (const auto& c : cases)
    {
        // Cases run in order on one library, so each "unchanged" row expects the "Two" that the
        // first row selected.
        library->setCurrent(c.folder, c.entry);
        EXPECT_EQ(library->getCurrent().valid, c.valid) << c.folder << "," << c.entry;
        EXPECT_EQ(library->getCurrent().name, juce::String(c.name)) << c.folder << "," << c.entry;
    }
    // After the negative entry empties the current preset, its path is empty and it is no longer
    // marked as a user preset.
    EXPECT_EQ(library->getCurrent().path, juce::String());
    EXPECT_FALSE(library->getCurrent().isUser);
}

namespace
{
// next and previous are checked only when the matching has flag is true; otherwise they stay
// default.
struct StepCase
{
    PresetPosition at;
    bool hasNext;
    bool hasPrevious;
    PresetPosition next;
    PresetPosition previous;
};

// Selects each position in turn, then compares hasNext, hasPrevious and, where a step exists, the
// position it would move to.
void expectSteps(PresetLibrary& library, std::initializer_list<StepCase> cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << c.at.folder << "," << c.at.entry);
        library.setCurrent(c.at.folder, c.at.entry);
        // setCurrent ignores an out-of-range position and keeps the old current preset, so this
        // guards against silently testing the wrong place.
        ASSERT_TRUE(library.getCurrent().valid);
        EXPECT_EQ(library.hasNext(), c.hasNext);
        EXPECT_EQ(library.hasPrevious(), c.hasPrevious);
        if (c.hasNext)
        {
            EXPECT_EQ(library.nextPosition()->folder, c.next.folder);
            EXPECT_EQ(library.nextPosition()->entry, c.next.entry);
        }
        if (c.hasPrevious)
        {
            EXPECT_EQ(library.previousPosition()->folder, c.previous.folder);
            EXPECT_EQ(library.previousPosition()->entry, c.previous.entry);
        }
    }
}
} // namespace

TEST(PresetLibraryStepping, CrossesFoldersAndStepsOverEmptyOnes)
{
    // Folders: 0 "A" (2 presets), 1 "B" (empty), 2 "C" (1 preset), 3 the empty user root.
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.factoryCategory("01_A"), presetFile("01_One"));
    PresetTestFolders::writePreset(folders.factoryCategory("01_A"), presetFile("02_Two"));
    folders.factoryCategory("02_B").createDirectory();
    PresetTestFolders::writePreset(folders.factoryCategory("03_C"), presetFile("01_Three"));
    const auto library = folders.makeLibrary();
    ASSERT_EQ(library->getFolders().size(), 4u);

    // From (0,1) the next step skips empty folder 1 and lands on (2,0). From (2,0) there is no
    // next, because the remaining user root is empty as well.
    expectSteps(*library, {
                              { { 0, 0 }, true, false, { 0, 1 }, {} },
                              { { 0, 1 }, true, true, { 2, 0 }, { 0, 0 } },
                              { { 2, 0 }, false, true, {}, { 0, 1 } },
                          });

    // With nothing current, neither direction offers a step.
    library->invalidateCurrent();
    EXPECT_FALSE(library->hasNext());
    EXPECT_FALSE(library->hasPrevious());
}

TEST(PresetLibraryStepping, UserRootOnlyEndsAtItsLastPreset)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("First"));
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("Second"));
    const auto library = folders.makeLibrary();
    ASSERT_EQ(library->getFolders().size(), 1u);

    // With only the user root, stepping stays inside it and stops at both ends.
    expectSteps(*library, {
                              { { 0, 0 }, true, false, { 0, 1 }, {} },
                              { { 0, 1 }, false, true, {}, { 0, 0 } },
                          });
}

TEST(PresetLibrarySave, SavingTheSameNameTwiceOverwritesOneEntry)
{
    PresetTestFolders folders;
    const auto library = folders.makeLibrary();
    const int root = lastFolder(*library);

    ASSERT_TRUE(library->savePreset(PresetTestFolders::statePayload(1), "Lead", root));
    ASSERT_TRUE(library->savePreset(PresetTestFolders::statePayload(2), "Lead", root));

    const auto& entries = library->getFolders()[static_cast<size_t>(root)].entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Lead");
    // Marker 2 shows the second payload replaced the first, and filesBelow shows no second or
    // temporary file was left.
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile(presetFile("Lead"))), 2);
    EXPECT_EQ(filesBelow(folders.userRoot()), juce::StringArray { presetFile("Lead") });
    EXPECT_TRUE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().name, "Lead");
    EXPECT_EQ(library->getCurrent().folderIndex, root);
}

TEST(PresetLibrarySave, ACaseVariantNameBecomesCurrentByItsOwnSpelling)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.userRoot(), presetFile("Lead"), 1);
    const auto library = folders.makeLibrary();
    const int root = lastFolder(*library);

    // Saving under a name that differs only in case must not touch the existing "Lead" file.
    ASSERT_TRUE(library->savePreset(PresetTestFolders::statePayload(2), "lead", root));

    // This file system tells the two spellings apart: both files stay.
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile(presetFile("Lead"))), 1);
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile(presetFile("lead"))), 2);
    // The new spelling becomes current, not the existing entry whose name differs only in case.
    EXPECT_EQ(library->getCurrent().name, "lead");
    EXPECT_TRUE(library->getCurrent().path.endsWith("/lead.tessaropreset"));
}

TEST(PresetLibrarySave, TheSavedFileBecomesCurrentWhateverNameItShowsAndCanBeOverwrittenInPlace)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.userRoot().getChildFile("01_Mine"), presetFile("01_Own"), 1);
    const auto library = folders.makeLibrary();
    const int category = 0;
    const int root = lastFolder(*library);

    ASSERT_TRUE(library->savePreset(PresetTestFolders::statePayload(2), "Lead v2.1", root));
    const juce::File saved = folders.userRoot().getChildFile(presetFile("Lead v2.1"));
    // Root entries keep their whole name but drop dots, so the entry shows "Lead v21" while its
    // file keeps the dot.
    EXPECT_EQ(library->getCurrent().name, "Lead v21");
    EXPECT_EQ(library->getCurrent().path, saved.getFullPathName());

    // overwriteCurrent writes to the current preset's own path, so no new file appears.
    ASSERT_TRUE(library->overwriteCurrent(PresetTestFolders::statePayload(3)));
    EXPECT_EQ(PresetTestFolders::markerOf(saved), 3);
    EXPECT_EQ(filesBelow(folders.userRoot()),
              (juce::StringArray { "01_Mine/" + presetFile("01_Own"), presetFile("Lead v2.1") }));

    // A preset in a user category is replaced in its own folder, and stays current there.
    library->setCurrent(category, 0);
    ASSERT_TRUE(library->overwriteCurrent(PresetTestFolders::statePayload(4)));
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile("01_Mine").getChildFile(presetFile("01_Own"))), 4);
    EXPECT_EQ(library->getCurrent().name, "Own");
    EXPECT_EQ(library->getCurrent().folderIndex, category);
    EXPECT_EQ(filesBelow(folders.userRoot()).size(), 2);
}

TEST(PresetLibrarySave, OnlyAUserPresetCanBeOverwritten)
{
    PresetTestFolders folders;
    const juce::File factory = PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), presetFile("01_One"), 1);
    const auto library = folders.makeLibrary();

    EXPECT_FALSE(library->overwriteCurrent(PresetTestFolders::statePayload(2))) << "nothing is current";
    library->setCurrent(0, 0);
    // A factory preset is refused even when it is current, and its file keeps marker 1.
    EXPECT_FALSE(library->overwriteCurrent(PresetTestFolders::statePayload(2)));
    EXPECT_EQ(PresetTestFolders::markerOf(factory), 1);
}

TEST(PresetLibrarySave, RefusedTargetsWriteNothing)
{
    PresetTestFolders folders;
    PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), presetFile("01_One"));
    const auto library = folders.makeLibrary();
    const int root = lastFolder(*library);
    // The snapshot covers everything under the shared folder's parent, so a write anywhere there
    // would show.
    const juce::StringArray before = filesBelow(folders.sharedFolder().getParentDirectory());

    struct Case
    {
        juce::String name;
        int folder;
    };
    // Each row is refused either because of the target folder or because of the name; none may
    // create a file or select a current preset.
    const Case cases[] = {
        { "Lead", 0 },          // factory folder
        { "Lead", -1 },         // out of range
        { "Lead", root + 1 },   // out of range
        { "../Escape", root },  // unsafe names
        { "Sub/Lead", root },
        { "..\\Escape", root },
        { ".hidden", root },
        { "Bell\a", root },
        { "", root },
    };
    for (const auto& c : cases)
        EXPECT_FALSE(library->savePreset(PresetTestFolders::statePayload(1), c.name, c.folder))
            << c.name.quoted() << " into " << c.folder;

    EXPECT_EQ(filesBelow(folders.sharedFolder().getParentDirectory()), before);
    EXPECT_FALSE(library->getCurrent().valid);
}

TEST(PresetLibrarySave, AUserRootBlockedByAFilePrintsTheDiagnosticAndWritesNothing)
{
    PresetTestFolders folders;
    const auto library = folders.makeLibrary();
    // The user root is replaced by a plain file after the scan, so the save finds a file where it
    // needs a folder.
    folders.userRoot().replaceWithText("not a folder");

    testing::internal::CaptureStdout();
    const bool saved = library->savePreset(PresetTestFolders::statePayload(1), "Lead", lastFolder(*library));
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_FALSE(saved);
    // The exact diagnostic text, newline included, must go to standard output.
    EXPECT_EQ(printed, "Invalid path (pathname is file)\n");
    EXPECT_EQ(folders.userRoot().loadFileAsString(), "not a folder");
    // The user folder holds only the blocking file, and no preset or directory was created beside
    // it.
    EXPECT_EQ(filesBelow(folders.userFolder()), juce::StringArray { "User Presets" });
}

TEST(PresetLibrarySave, AFailedWriteKeepsTheOldFile)
{
    PresetTestFolders folders;
    const auto library = folders.makeLibrary();
    const int root = lastFolder(*library);
    ASSERT_TRUE(library->savePreset(PresetTestFolders::statePayload(1), "Lead", root));

    bool saved = true;
    {
        // The second save runs while this limit object is alive, and the test expects that save to
        // fail.
        const ScopedFileSizeLimit diskFull(20);
        saved = library->savePreset(PresetTestFolders::statePayload(2), "Lead", root);
    }

    EXPECT_FALSE(saved);
    // The old file keeps marker 1 and nothing else remains, so a failed write must not truncate or
    // replace the old file before the new content is complete.
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile(presetFile("Lead"))), 1);
    EXPECT_EQ(filesBelow(folders.userRoot()), juce::StringArray { presetFile("Lead") }) << "no partial file left";
}

TEST(PresetLibraryPaths, LocateCreatesTheUserFolderBelowTheConfigHome)
{
    // locate must create the user folder two levels below XDG_CONFIG_HOME. The shared folder has
    // the same last name but must lie outside the config home.
    const PresetPaths paths = PresetPaths::locate("group.quellmark.tessaro", "Tessaro");

    const juce::File configHome(juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {}));
    EXPECT_EQ(paths.userFolder, configHome.getChildFile("Quellmark").getChildFile("Tessaro"));
    EXPECT_TRUE(paths.userFolder.isDirectory());
    EXPECT_EQ(paths.sharedFolder.getFileName(), "Tessaro");
    EXPECT_FALSE(paths.sharedFolder.isAChildOf(configHome));
}
