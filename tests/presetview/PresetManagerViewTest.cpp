#include "presetview/PresetViewFixture.h"

namespace
{
/** The highest alpha of any pixel: how strongly the bar's text is drawn. */
int strongestAlpha(juce::Component& component)
{
    // The snapshot is clipped to the component at scale 1, and every pixel is scanned for the
    // highest alpha.
    const juce::Image image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    int strongest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            strongest = juce::jmax(strongest, static_cast<int>(image.getPixelAt(x, y).getAlpha()));
    return strongest;
}
} // namespace

TEST_F(PresetViewTest, WithoutACurrentPresetTheBarSaysSoAndNothingSteps)
{
    build();
    auto& bar = view().getRevealButton();

    // Without a current preset, the bar's text and colour change and both arrows and the panel's
    // Save are disabled. Clicks on the arrows then load nothing.
    EXPECT_EQ(bar.getName(), "missing preset");
    EXPECT_EQ(bar.getTextColour(), juce::Colour(0xff804a4a));
    EXPECT_FALSE(bar.getPreviousButton().isButtonEnabled());
    EXPECT_FALSE(bar.getNextButton().isButtonEnabled());
    EXPECT_FALSE(view().getPanel().getSaveButton().isButtonEnabled());

    click(bar.getNextButton());
    click(bar.getPreviousButton());
    EXPECT_TRUE(editor.loadedMarkers.empty());
    EXPECT_FALSE(library->getCurrent().valid);
}

TEST_F(PresetViewTest, PressingTheBarDimsItAndOnlyAReleaseOnItOpensTheBrowser)
{
    build(PresetPosition { leads, 0 });
    auto& bar = view().getRevealButton();
    ASSERT_EQ(bar.getName(), "Bright");
    EXPECT_EQ(bar.getTextColour(), juce::Colour(0xff4a4a4a));
    const int normalAlpha = strongestAlpha(bar);

    press(centreOf(bar));
    EXPECT_TRUE(bar.isPressed());
    // While pressed, the text is drawn at about 70% of its normal alpha, within three alpha
    // levels.
    EXPECT_NEAR(strongestAlpha(bar), normalAlpha * 0.7, 3.0);
    // A release away from the bar only undims it: the browser stays closed until both the press
    // and the release land on the bar.
    release({ 100, 100 });
    deliverPendingMessages();
    EXPECT_FALSE(bar.isPressed());
    EXPECT_EQ(strongestAlpha(bar), normalAlpha);
    EXPECT_FALSE(view().isOpen());

    click(bar);
    EXPECT_TRUE(view().isOpen());
    EXPECT_TRUE(view().getBackground().isShowing());
}

TEST_F(PresetViewTest, AClickInTheShadowBorderOrOnTheDimmedEditorClosesTheBrowser)
{
    build();
    const auto origin = view().getPosition();
    // The browser is 322 by 325 at (558, 5). Offsets of 5 across and 318 down fall inside those
    // bounds but in its shadow border, and (100, 100) lies on the editor outside it.
    const juce::Point<int> inside = origin + juce::Point<int> { 160, 160 };
    const juce::Point<int> closers[] = { origin + juce::Point<int> { 5, 160 },   // left border
                                         origin + juce::Point<int> { 160, 318 }, // bottom border
                                         { 100, 100 } };                         // the dimmed editor
    for (const auto& where : closers)
    {
        SCOPED_TRACE(where.toString());
        view().open();
        click(inside);
        // A click on the browser itself must not close it before each closer is tried.
        ASSERT_TRUE(view().isOpen()) << "a click on the browser itself keeps it open";
        click(where);
        EXPECT_FALSE(view().isOpen());
        EXPECT_FALSE(view().getBackground().isShowing());
    }
}

TEST_F(PresetViewTest, ChoosingACategoryListsItsPresetsAndAnEmptyOneSaysSo)
{
    build();
    view().open();
    auto& presets = view().getPresetList();

    clickRow(view().getFolderList(), "Mine");
    EXPECT_EQ(view().getShownFolder(), mine);
    EXPECT_EQ(rowTexts(presets), (juce::StringArray { "Alpha", "Beta", "Gamma" }));
    EXPECT_EQ(selectedRows(view().getFolderList()), juce::StringArray { "Mine" });

    clickRow(view().getFolderList(), "Empty");
    EXPECT_EQ(presets.getNumItems(), 0);
    // "[EMPTY]" is drawn where the rows would be, in a grey that stands out from the column.
    const juce::Image column = view().createComponentSnapshot(view().getPresetScroller().getBounds(), true, 1.0f);
    int readable = 0;
    for (int y = 0; y < column.getHeight(); ++y)
        for (int x = 0; x < column.getWidth(); ++x)
            if (column.getPixelAt(x, y).getBrightness() > 0.45f)
                ++readable;
    EXPECT_GT(readable, 20);
    EXPECT_TRUE(editor.loadedMarkers.empty()) << "choosing a category loads nothing";
}

TEST_F(PresetViewTest, ClickingAPresetLoadsItAndTheSelectedRowDoesNothing)
{
    build();
    view().open();
    clickRow(view().getFolderList(), "Mine");

    clickRow(view().getPresetList(), "Beta");
    // Beta's marker in the fixture is 42.
    EXPECT_EQ(editor.loadedMarkers, std::vector<int> { 42 });
    EXPECT_EQ(library->getCurrent().name, "Beta");
    EXPECT_EQ(view().getRevealButton().getName(), "Beta");
    EXPECT_EQ(selectedRows(view().getPresetList()), juce::StringArray { "Beta" });
    EXPECT_TRUE(view().getPanel().getSaveButton().isButtonEnabled());

    clickRow(view().getPresetList(), "Beta");
    // A second click on the already selected row must not load again.
    EXPECT_EQ(editor.loadedMarkers.size(), 1u);
}

TEST_F(PresetViewTest, AReleaseAfterTheListScrolledTwoPixelsDoesNothing)
{
    build();
    view().open();
    clickRow(view().getFolderList(), "Long");
    auto& scroller = view().getPresetScroller();
    // Row index 3 of Long is Row 04, whose marker is 20 + 4 = 24.
    auto& row = view().getPresetList().getItem(3);

    // Scrolling 2 pixels between press and release loads nothing, while 1 pixel still counts as a
    // click. That is why only one load, of 24, is expected.
    for (const int scrolled : { 2, 1 })
    {
        SCOPED_TRACE(scrolled);
        scroller.setViewPosition(0, 0);
        press(centreOf(row));
        scroller.setViewPosition(0, scrolled); // a wheel turn while the button is down
        release(centreOf(row));
        deliverPendingMessages();
    }
    // Only the one-pixel wobble counts as a click.
    EXPECT_EQ(editor.loadedMarkers, std::vector<int> { 24 });
}

TEST_F(PresetViewTest, ArrowsStepOverEmptyFoldersAndAreLitOnlyWhenAPresetLiesThatWay)
{
    build(PresetPosition { leads, 0 });
    auto& bar = view().getRevealButton();

    struct Case
    {
        const char* label;
        PresetPosition from;
        bool forward;
        const char* name;
        int shownFolder;
        bool previousLit, nextLit;
    };
    // Long holds 14 rows at entries 0 to 13. From entry 13, a forward step skips the empty folder
    // 2 and lands on Mine's Alpha. From Mine's last entry the step reaches the user root's Lead,
    // after which the next arrow goes dark.
    const Case cases[] = {
        { "within a folder", { leads, 0 }, true, "Soft", leads, true, true },
        { "into the next folder", { leads, 1 }, true, "Row 01", longFolder, true, true },
        { "over the empty folder", { longFolder, 13 }, true, "Alpha", mine, true, true },
        { "back over the empty folder", { mine, 0 }, false, "Row 14", longFolder, true, true },
        { "to the last preset", { mine, 2 }, true, "Lead", userRoot, true, false },
        { "back to the first preset", { leads, 1 }, false, "Bright", leads, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        library->setCurrent(c.from.folder, c.from.entry);
        // Refreshing after setCurrent lets the bar and lists show the starting preset before the
        // arrow is clicked.
        controller->refreshView();
        // Scrolling down first lets the check below see that a step into another folder resets the
        // list to the top.
        view().getPresetScroller().setViewPosition(0, 40);

        click(c.forward ? bar.getNextButton() : bar.getPreviousButton());

        EXPECT_EQ(library->getCurrent().name, juce::String(c.name));
        EXPECT_EQ(bar.getName(), juce::String(c.name));
        EXPECT_EQ(view().getShownFolder(), c.shownFolder);
        EXPECT_EQ(selectedRows(view().getPresetList()), juce::StringArray { c.name });
        if (c.shownFolder != c.from.folder)
            EXPECT_EQ(view().getPresetScroller().getViewPositionY(), 0) << "a new folder starts at the top";
        EXPECT_EQ(bar.getPreviousButton().isButtonEnabled(), c.previousLit);
        EXPECT_EQ(bar.getNextButton().isButtonEnabled(), c.nextLit);
    }

    // A step with nowhere to go, asked for anyway, changes nothing.
    const size_t loads = editor.loadedMarkers.size();
    library->setCurrent(userRoot, 0);
    // selectNext is called on the view directly, past the dark arrow, with Lead as the last
    // preset.
    view().selectNext();
    EXPECT_EQ(editor.loadedMarkers.size(), loads);
    EXPECT_EQ(library->getCurrent().name, "Lead");
}

TEST_F(PresetViewTest, EveryUserPresetHasATrashButtonThatAsksFirstAndDoesNotSelect)
{
    build();
    view().open();
    auto& presets = view().getPresetList();

    // Presets in factory categories get no trash button; those in user folders and the user root
    // all do.
    for (const auto& [folder, deletable] : { std::pair { "Leads", false }, std::pair { "Mine", true },
                                             std::pair { "User Presets", true } })
    {
        clickRow(view().getFolderList(), folder);
        for (int i = 0; i < presets.getNumItems(); ++i)
            EXPECT_EQ(presets.getItem(i).isDeletable(), deletable) << folder << " " << i;
    }

    clickRow(view().getFolderList(), "Mine");
    // The trash button asks first: it neither selects its row nor loads the preset.
    click(presets.getItem(1).getDeleteButton());
    EXPECT_TRUE(selectedRows(presets).isEmpty());
    EXPECT_TRUE(editor.loadedMarkers.empty());
    auto& dialogue = view().getDialogue();
    ASSERT_TRUE(dialogue.isShowing());
    EXPECT_EQ(dialogue.getTitleLabel().getText(), "Delete preset?");
    EXPECT_EQ(dialogue.getMessageLabel().getText(), "Beta");

    // The question covers the lists: a click on a row there does nothing.
    click(centreOf(presets.getItem(0)));
    EXPECT_TRUE(editor.loadedMarkers.empty());

    click(dialogue.getCancelButton());
    EXPECT_FALSE(dialogue.isShowing());
    EXPECT_TRUE(mineFolder().getChildFile("02_Beta.tessaropreset").existsAsFile());
    // Cancel leaves Beta's file and the list as they were.
    EXPECT_EQ(rowTexts(presets), (juce::StringArray { "Alpha", "Beta", "Gamma" }));
    EXPECT_TRUE(view().isOpen());
}

TEST_F(PresetViewTest, DeletingAPresetBeforeTheCurrentOneKeepsSteppingInStep)
{
    // Gamma is current at entry 2. Deleting Alpha shifts it to entry 1, and stepping back must
    // then reach Beta.
    build(PresetPosition { mine, 2 });
    view().open();
    auto& presets = view().getPresetList();
    ASSERT_EQ(view().getShownFolder(), mine);
    view().getPresetScroller().setViewPosition(0, 0);

    click(presets.getItem(0).getDeleteButton());
    click(view().getDialogue().getConfirmButton());

    EXPECT_FALSE(mineFolder().getChildFile("01_Alpha.tessaropreset").exists());
    EXPECT_EQ(rowTexts(presets), (juce::StringArray { "Beta", "Gamma" })) << "named as the full scan names them";
    EXPECT_EQ(library->getCurrent().name, "Gamma");
    EXPECT_EQ(library->getCurrent().entryIndex, 1);
    EXPECT_EQ(selectedRows(presets), juce::StringArray { "Gamma" });

    click({ 100, 100 }); // close the browser: it covers the bar
    click(view().getRevealButton().getPreviousButton());
    EXPECT_EQ(library->getCurrent().name, "Beta");
    // The step back from Gamma loads Beta's marker 42.
    EXPECT_EQ(editor.loadedMarkers, std::vector<int> { 42 });

    // Deleting the current preset leaves the sound but no current preset.
    view().open();
    // Row 0 is now Beta, the current preset. Deleting it leaves marker 42 as the sound, but with
    // no current preset.
    click(presets.getItem(0).getDeleteButton());
    click(view().getDialogue().getConfirmButton());
    EXPECT_FALSE(library->getCurrent().valid);
    EXPECT_EQ(view().getRevealButton().getTextColour(), juce::Colour(0xff804a4a));
    EXPECT_EQ(rowTexts(presets), juce::StringArray { "Gamma" });
    EXPECT_EQ(editor.state, PresetTestFolders::statePayload(42));
}

TEST_F(PresetViewTest, SaveOverwritesTheCurrentPresetsOwnFileAndKeepsItCurrent)
{
    build(PresetPosition { mine, 1 });
    view().open();
    editor.state = PresetTestFolders::statePayload(77);

    // Save writes into the current preset's own file in 01_Mine rather than creating a Beta in the
    // user root.
    click(view().getPanel().getSaveButton());

    const juce::File beta = mineFolder().getChildFile("02_Beta.tessaropreset");
    EXPECT_EQ(PresetTestFolders::markerOf(beta), 77);
    EXPECT_FALSE(folders.userRoot().getChildFile("Beta.tessaropreset").exists());
    EXPECT_EQ(library->getCurrent().path, beta.getFullPathName());
    EXPECT_TRUE(library->getCurrent().valid);
    EXPECT_EQ(rowTexts(view().getPresetList()), (juce::StringArray { "Alpha", "Beta", "Gamma" }));
    EXPECT_EQ(selectedRows(view().getPresetList()), juce::StringArray { "Beta" });
}

TEST_F(PresetViewTest, FactoryPresetsCannotBeSavedOver)
{
    build(PresetPosition { leads, 0 });
    view().open();
    EXPECT_FALSE(view().getPanel().getSaveButton().isButtonEnabled());

    click(view().getPanel().getSaveButton());
    // Calling saveCurrent directly still leaves the factory file's marker at 11.
    view().saveCurrent(); // even when asked directly
    EXPECT_EQ(PresetTestFolders::markerOf(folders.factoryCategory("01_Leads").getChildFile("01_Bright.tessaropreset")),
              11);
}
