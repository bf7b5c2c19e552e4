/*
 * Checks the preset view's compiled-in pictures by name and pixel size, then renders the editor
 * through each state of the preset bar and browser to PNG files for a person to look at. The first
 * test builds its list of expected names and sizes from the Names constants and looks each one up
 * through PresetViewPictures::get. The second test uses the PresetViewTest fixture's editor, bar
 * style and input helpers. Its steps must stay in order, because each shot shows the view state
 * that the clicks and keys before it left behind.
 */
#include "presetview/PresetViewFixture.h"
#include "presetview/PresetViewPictures.h"

#include "kit/assets/QMAssetManager.h"

TEST(PresetViewPictures, EveryPictureIsCompiledInAtTwiceItsDrawnSize)
{
    namespace Names = PresetViewPictures::Names;
    struct Expected
    {
        juce::String name;
        int width, height;
    };
    std::vector<Expected> expected {
        { Names::categoryCaption, 82, 14 }, { Names::presetCaption, 60, 14 }, { Names::presetNameCaption, 106, 14 },
    };
    // Each name in the frame table is expected to be a 32 by 32 picture.
    for (const char* piece : Names::frame)
        expected.push_back({ piece, 32, 32 });
    // Each tuple gives a name stem, its width and height, and whether a greyed face is compiled in
    // as well.
    const std::tuple<const char*, int, int, bool> buttons[] = {
        { Names::trash, 36, 36, false },        { Names::panelSave, 106, 48, true },
        { Names::panelSaveAs, 144, 48, false }, { Names::panelLoad, 120, 48, false },
        { Names::panelExport, 136, 48, false }, { Names::boxSave, 112, 48, true },
        { Names::boxOverwrite, 112, 48, false }, { Names::cancel, 96, 48, false },
        { Names::confirmDelete, 96, 48, false },
    };
    // Every stem yields a normal and a "_pressed" name, and only the stems flagged greyed add a
    // "_disabled" one. So trash yields two names and panelSave yields three.
    for (const auto& [name, width, height, greyed] : buttons)
    {
        expected.push_back({ juce::String(name) + ".png", width, height });
        expected.push_back({ juce::String(name) + "_pressed.png", width, height });
        if (greyed)
            expected.push_back({ juce::String(name) + "_disabled.png", width, height });
    }

    for (const auto& e : expected)
    {
        // ASSERT stops at the first missing picture, so the size checks never read an invalid
        // image.
        const juce::Image picture = PresetViewPictures::get(e.name);
        ASSERT_TRUE(picture.isValid()) << e.name;
        EXPECT_EQ(picture.getWidth(), e.width) << e.name;
        EXPECT_EQ(picture.getHeight(), e.height) << e.name;
    }
    // An unknown name comes back as an invalid image, not as an error.
    EXPECT_FALSE(PresetViewPictures::get("no such picture.png").isValid());
    // The faces of a state differ: a pressed or greyed button looks pressed or greyed.
    const auto save = PresetViewPictures::faces(Names::panelSave);
    // The point (53, 10) lies inside the 106 by 48 panelSave button, so a colour that differs
    // there shows the faces are separate pictures.
    EXPECT_NE(save.normal.getPixelAt(53, 10), save.pressed.getPixelAt(53, 10));
    EXPECT_NE(save.normal.getPixelAt(53, 10), save.disabled.getPixelAt(53, 10));
}

/**
    The bar and the browser over the editor's own art, written as PNGs to look at:
    the closed bar, the open browser, the save-as box and the delete question, and
    the bar once its preset is gone.
*/
TEST_F(PresetViewTest, ShotsOfEveryStateAreWrittenForALook)
{
    // The editor's own art comes from the built asset archive; without a valid backdrop the shots
    // would show little of the editor.
    QMAssetManager assets(TESSARO_BUILT_ASSET_ARCHIVE);
    editor.backdrop = assets.getImage("v2/bg.png");
    ASSERT_TRUE(editor.backdrop.isValid());
    barStyle.font = assets.getFont("fonts/overpass-mono-semibold.ttf");
    barStyle.previousDefault = assets.getImage("btn_presets_left_default.png");
    barStyle.previousPressed = assets.getImage("btn_presets_left_mousedown.png");
    barStyle.previousDisabled = assets.getImage("btn_presets_left_disabled.png");
    barStyle.nextDefault = assets.getImage("btn_presets_right_default.png");
    barStyle.nextPressed = assets.getImage("btn_presets_right_mousedown.png");
    barStyle.nextDisabled = assets.getImage("btn_presets_right_disabled.png");
    // The backdrop and bar style are assigned before build is called.
    build(PresetPosition { mine, 1 });

    const juce::File folder(TESSARO_PRESETVIEW_SHOTS_DIR);
    ASSERT_TRUE(folder.createDirectory());
    // The old file is deleted first, so the size check judges this write alone. The snapshot is
    // taken at scale 2.0, and the 1000-byte floor rejects a file left nearly empty.
    const auto shoot = [&](const char* name) {
        const juce::File file = folder.getChildFile(name);
        file.deleteFile();
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(editor.createComponentSnapshot(editor.getLocalBounds(), true, 2.0f), out));
        out.flush();
        EXPECT_GT(file.getSize(), 1000) << name;
    };

    shoot("closed.png");
    click(view().getRevealButton());
    ASSERT_TRUE(view().isOpen());
    shoot("open.png");
    clickRow(view().getFolderList(), "Empty");
    shoot("open-empty.png");
    clickRow(view().getFolderList(), "Mine");
    click(view().getPanel().getSaveAsButton());
    type("Warm Pa");
    shoot("save-as.png");
    // Selecting the whole name first makes the single "W" replace "Warm Pa"; the shot is named for
    // the greyed state this leaves.
    view().getSaveAs().getNameField().selectAll();
    type("W");
    shoot("save-as-greyed.png");
    // Escape closes the save-as box before the delete button of preset row 1 is clicked.
    key(juce::KeyPress(juce::KeyPress::escapeKey));
    click(view().getPresetList().getItem(1).getDeleteButton());
    shoot("delete.png");
    // This deletes the preset the bar was built on, so the last shot shows the bar without its
    // preset.
    click(view().getDialogue().getConfirmButton());
    click({ 100, 100 });
    shoot("closed-missing-preset.png");
}
