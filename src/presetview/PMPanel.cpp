/*
 * Lays out four picture buttons in one row and forwards each click to the matching delegate
 * method. Save and Save as are pinned to the left and Load and Export to the right, each at its
 * fixed draw width and with an 8-pixel gap inside each pair. Every button takes the panel's full
 * height.
 */
#include "presetview/PMPanel.h"

#include "presetview/PresetViewPictures.h"

namespace
{
// The buttons' draw widths; the faces are twice as wide in pixels.
constexpr int saveWidth = 53;
constexpr int saveAsWidth = 72;
constexpr int loadWidth = 60;
constexpr int exportWidth = 68;
constexpr int gap = 8;
constexpr float faceHeight = 24.0f;
} // namespace

PMPanel::PMPanel(Delegate& delegateToUse) : delegate(&delegateToUse)
{
    namespace Names = PresetViewPictures::Names;
    const auto dress = [this](PMSimpleButton& button, const char* faceName, int width) {
        PresetViewPictures::dress(button, faceName, { static_cast<float>(width), faceHeight }, this);
    };
    dress(saveButton, Names::panelSave, saveWidth);
    dress(saveAsButton, Names::panelSaveAs, saveAsWidth);
    dress(loadButton, Names::panelLoad, loadWidth);
    dress(exportButton, Names::panelExport, exportWidth);
    for (auto* button : { &saveAsButton, &saveButton, &loadButton, &exportButton })
        addAndMakeVisible(*button);
}

void PMPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    saveButton.setBounds(0, 0, saveWidth, h);
    saveAsButton.setBounds(saveWidth + gap, 0, saveAsWidth, h);
    exportButton.setBounds(w - exportWidth, 0, exportWidth, h);
    // For example, in a 400-wide panel Export starts at 332 and Load at 400 − 8 − 128 = 264, so
    // Load ends at 324, 8 pixels before Export.
    loadButton.setBounds(w - gap - (loadWidth + exportWidth), 0, loadWidth, h);
}

void PMPanel::buttonClicked(PMSimpleButton* button)
{
    // Of the four buttons given this panel as delegate, Export is the only one left for the final
    // branch, so that branch needs no test.
    if (button == &saveAsButton)
        delegate->saveAsClicked();
    else if (button == &saveButton)
        delegate->saveClicked();
    else if (button == &loadButton)
        delegate->loadClicked();
    else
        delegate->exportClicked();
}
