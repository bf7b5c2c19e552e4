/*
 * Drives the save-as box of the preset browser through the window's peer, on the fixture's
 * five-folder library. openSaveAs must run after build. It sets the editor's payload to a marker,
 * opens the browser and clicks the panel's save-as button, so later checks can read that marker
 * back from the file written. userRootFiles lists only the user root's own files, not those in
 * subfolders such as 01_Mine. That lets a test show that a cancelled or refused save wrote nothing
 * and that an overwrite added no second file.
 */
#include "presetview/PresetViewFixture.h"

namespace
{
class SaveAsTest : public PresetViewTest
{
protected:
    /** Opens the browser and the save-as box with the current sound set to the marker. */
    void openSaveAs(int soundMarker = 77)
    {
        // The marker is the payload a save will write. Using 77 against the fixture's 51 for Lead
        // tells a fresh write from the old file when markerOf reads it back.
        editor.state = PresetTestFolders::statePayload(soundMarker);
        view().open();
        click(view().getPanel().getSaveAsButton());
        ASSERT_TRUE(box().isShowing());
    }

    PMSaveAs& box() { return view().getSaveAs(); }
    // findChildFiles is not recursive here, so presets inside user subfolders never appear in this
    // list.
    juce::StringArray userRootFiles() const
    {
        juce::StringArray names;
        for (const auto& file : folders.userRoot().findChildFiles(juce::File::findFiles, false))
            names.add(file.getFileName());
        // sort(false) sorts case-sensitively, so "Lead v2.1.tessaropreset" comes before
        // "Lead.tessaropreset" because a space sorts below a dot.
        names.sort(false);
        return names;
    }
};
} // namespace

TEST_F(SaveAsTest, TheFieldTakesTheFocusWithItsNameSelectedAndTypingNeverReachesTheHost)
{
    build(PresetPosition { mine, 1 });
    openSaveAs();

    auto& field = box().getNameField();
    EXPECT_EQ(field.getText(), "Beta");
    EXPECT_TRUE(field.hasKeyboardFocus(false));
    EXPECT_EQ(field.getHighlightedRegion(), juce::Range<int>(0, 4));

    // Typing replaces the selected "Beta". A space is the key a host would take, so the spy on the
    // editor must still see nothing after Tab and F5 too.
    type("Pad 1 ");
    key(juce::KeyPress(juce::KeyPress::tabKey));
    key(juce::KeyPress(juce::KeyPress::F5Key));
    EXPECT_EQ(field.getText(), "Pad 1 ");
    EXPECT_TRUE(hostKeys.seen.isEmpty()) << "the host would take a space for play";

    key(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_FALSE(box().isShowing());
    EXPECT_FALSE(box().hasPendingData());
    EXPECT_TRUE(hostKeys.seen.isEmpty());
    // Escape closed the box without writing: the user root still holds only the fixture's Lead.
    EXPECT_EQ(userRootFiles(), juce::StringArray { "Lead.tessaropreset" });
    EXPECT_TRUE(view().isOpen());
}

TEST_F(SaveAsTest, SaveNeedsTwoCharactersAndAnExactExistingNameTurnsItIntoOverwrite)
{
    build();
    openSaveAs();
    EXPECT_EQ(box().getNameField().getText(), "") << "no current preset, no name to offer";
    auto& save = box().getSaveButton();
    auto& overwrite = box().getOverwriteButton();

    struct Case
    {
        const char* typed;
        bool saveShown, saveEnabled, overwriteShown;
    };
    // Each row types on top of the text before it, so the field reads L, Le, Lead, Leads. Only
    // "Lead" matches the user root's file, and there Save is hidden and Overwrite shown instead.
    const Case cases[] = {
        { "L", true, false, false },
        { "e", true, true, false },     // "Le"
        { "ad", false, false, true },   // "Lead" exists
        { "s", true, true, false },     // "Leads"
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        type(c.typed);
        EXPECT_EQ(save.isVisible(), c.saveShown);
        EXPECT_EQ(save.isButtonEnabled(), c.saveEnabled);
        EXPECT_EQ(overwrite.isVisible(), c.overwriteShown);
    }

    // Only the exact spelling is the existing file.
    box().getNameField().setText("lead", true);
    // Lets the field's change notification reach the box before its buttons are read.
    deliverPendingMessages();
    EXPECT_TRUE(save.isVisible() && save.isButtonEnabled());
    EXPECT_FALSE(overwrite.isVisible());

    // One character: the greyed "Save" ignores clicks and Return.
    box().getNameField().setText("X", true);
    deliverPendingMessages();
    click(save);
    key(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(box().isShowing());
    // Neither the click nor Return on the greyed Save wrote a file.
    EXPECT_EQ(userRootFiles(), juce::StringArray { "Lead.tessaropreset" });
}

TEST_F(SaveAsTest, NamesTheLibraryRefusesKeepSaveGreyed)
{
    build(PresetPosition { leads, 0 });
    openSaveAs();
    // Blank, path-escaping, nested, dot-leading and over-long names. 242 x's plus the 14
    // characters of ".tessaropreset" make 256 bytes, one past the 241-character name accepted
    // below.
    const juce::String refused[] = { "   ", "../Escape", "Sub/Folder", ".hidden", juce::String::repeatedString("x", 242) };
    for (const auto& name : refused)
    {
        box().getNameField().setText(name, true);
        deliverPendingMessages();
        EXPECT_FALSE(box().getSaveButton().isButtonEnabled()) << name.quoted();
        EXPECT_FALSE(box().getOverwriteButton().isVisible()) << name.quoted();
    }
    box().getNameField().setText(juce::String::repeatedString("x", 241), true); // 255 bytes with the extension
    deliverPendingMessages();
    EXPECT_TRUE(box().getSaveButton().isButtonEnabled());
}

TEST_F(SaveAsTest, ReturnNeverOverwritesButTheOverwriteButtonDoes)
{
    build(PresetPosition { leads, 0 });
    openSaveAs(77);
    box().getNameField().setText("Lead", true);
    deliverPendingMessages();

    // Return with an existing name keeps the box open and leaves Lead's marker at 51.
    key(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(box().isShowing());
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile("Lead.tessaropreset")), 51);

    // Only the Overwrite button replaces the file: it now holds 77, no second file appears, and
    // Lead becomes current.
    click(box().getOverwriteButton());
    EXPECT_FALSE(box().isShowing());
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile("Lead.tessaropreset")), 77);
    EXPECT_EQ(userRootFiles(), juce::StringArray { "Lead.tessaropreset" });
    EXPECT_EQ(library->getCurrent().name, "Lead");
}

TEST_F(SaveAsTest, ANewPresetIsShownSelectedInTheUserRoot)
{
    build(PresetPosition { leads, 0 });
    openSaveAs(77);
    box().getNameField().selectAll();
    type("Warm");
    key(juce::KeyPress(juce::KeyPress::returnKey));

    EXPECT_FALSE(box().isShowing());
    EXPECT_TRUE(view().isOpen());
    EXPECT_EQ(PresetTestFolders::markerOf(folders.userRoot().getChildFile("Warm.tessaropreset")), 77);
    // After the save the browser moves from Leads to the user root and selects the new row. The
    // panel's Save is lit because the current preset is now a user file.
    EXPECT_EQ(view().getShownFolder(), userRoot);
    EXPECT_EQ(selectedRows(view().getFolderList()), juce::StringArray { "User Presets" });
    EXPECT_EQ(rowTexts(view().getPresetList()), (juce::StringArray { "Lead", "Warm" }));
    EXPECT_EQ(selectedRows(view().getPresetList()), juce::StringArray { "Warm" });
    EXPECT_EQ(view().getRevealButton().getName(), "Warm");
    EXPECT_TRUE(view().getPanel().getSaveButton().isButtonEnabled());
    EXPECT_TRUE(hostKeys.seen.isEmpty());
}

TEST_F(SaveAsTest, ANameShownWithoutItsDotsStillBecomesCurrentAndSaveReplacesThatFile)
{
    build(PresetPosition { leads, 0 });
    openSaveAs(77);
    box().getNameField().setText("Lead v2.1", true);
    deliverPendingMessages();
    click(box().getSaveButton());

    const juce::File saved = folders.userRoot().getChildFile("Lead v2.1.tessaropreset");
    EXPECT_TRUE(library->getCurrent().valid);
    EXPECT_EQ(library->getCurrent().path, saved.getFullPathName());
    // The bar shows the name without its dot, while the current path keeps the full file name. The
    // panel's Save below therefore rewrites that same file with 78 rather than making another.
    EXPECT_EQ(view().getRevealButton().getName(), "Lead v21");

    editor.state = PresetTestFolders::statePayload(78);
    click(view().getPanel().getSaveButton());
    EXPECT_EQ(PresetTestFolders::markerOf(saved), 78);
    EXPECT_EQ(userRootFiles(), (juce::StringArray { "Lead v2.1.tessaropreset", "Lead.tessaropreset" }));
}

TEST_F(SaveAsTest, ClosingTheBrowserDropsAnOpenBox)
{
    build(PresetPosition { leads, 0 });
    openSaveAs();
    // A click on the dimmed editor outside the browser closes it. The box must lose its data and
    // focus with it.
    click({ 100, 100 });
    EXPECT_FALSE(view().isOpen());
    EXPECT_FALSE(box().hasPendingData());
    EXPECT_FALSE(box().getNameField().hasKeyboardFocus(false));

    view().open();
    EXPECT_FALSE(box().isShowing()) << "the browser opens without the old box";
}

TEST_F(SaveAsTest, APresetSavedByAnotherInstanceAppearsWhenTheBrowserOpens)
{
    build(PresetPosition { userRoot, 0 });
    const auto other = folders.makeLibrary(); // a second processor on the same folders
    ASSERT_TRUE(other->savePreset(PresetTestFolders::statePayload(5), "Another", userRoot));
    // A new user folder 00_Fresh sorts before 01_Mine, so the user root moves from index 4 to 5.
    // The rescan on opening must still find Lead as current and list "Another" beside it.
    PresetTestFolders::writePreset(folders.userRoot().getChildFile("00_Fresh"), "01_New.tessaropreset");

    view().open();

    EXPECT_EQ(rowTexts(view().getFolderList()),
              (juce::StringArray { "Leads", "Long", "Empty", "Fresh", "Mine", "User Presets" }));
    EXPECT_EQ(view().getShownFolder(), userRoot + 1);
    EXPECT_EQ(rowTexts(view().getPresetList()), (juce::StringArray { "Another", "Lead" }));
    EXPECT_EQ(selectedRows(view().getPresetList()), juce::StringArray { "Lead" });
    EXPECT_EQ(library->getCurrent().name, "Lead");
    EXPECT_TRUE(library->getCurrent().valid);
}
