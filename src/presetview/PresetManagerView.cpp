/*
 * Builds the preset browser over a parent component and keeps its two columns, the bar and the
 * Save button in step with the library's folders and current preset. showFolder rebuilds the
 * preset column and then calls setCurrentPreset, which enables the arrows and Save and highlights
 * the current row. open rescans, rebuilds both columns and lays the dimming background and the
 * browser on the parent; close takes them off again. Loading, deleting and file work go to the
 * delegate, and the view keeps a new current preset only when its load succeeds.
 */
#include "presetview/PresetManagerView.h"

#include "presetview/PresetViewPictures.h"

namespace
{
const juce::Colour backgroundColour { 0x99000000 };
const juce::Colour headerColour { 0xff141414 };
const juce::Colour columnColour { 0xff2b2b2b };
// The frame's outer 10 pixels are its shadow: clicks there fall through to the background.
constexpr int shadowMargin = 10;
constexpr float framePieceSize = 16.0f;

// Null pictures and empty areas are skipped, so a missing asset, or a browser too small for the
// frame's middle strips, leaves that piece undrawn.
void drawPiece(juce::Graphics& g, const juce::Image& piece, juce::Rectangle<float> area)
{
    if (piece.isValid() && ! area.isEmpty())
        g.drawImage(piece, area);
}
} // namespace

PresetManagerView::Background::Background(BackgroundPlateDelegate& delegateToUse) : delegate(&delegateToUse)
{
}

void PresetManagerView::Background::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}

void PresetManagerView::Background::mouseDown(const juce::MouseEvent&)
{
    delegate->backgroundClicked();
}

PresetManagerView::PresetManagerView(PresetLibrary& libraryToUse, juce::Component* parentToUse,
                                     Delegate& delegateToUse, const PresetBarStyle& style)
    : dialogue(*this),
      saveAs(*this),
      delegate(&delegateToUse),
      revealButton(style, *this),
      background(*this),
      folderList(*this, folderListId),
      presetList(*this, presetListId),
      panel(*this),
      library(&libraryToUse),
      parent(parentToUse),
      categoryCaption(PresetViewPictures::get(PresetViewPictures::Names::categoryCaption)),
      presetCaption(PresetViewPictures::get(PresetViewPictures::Names::presetCaption))
{
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = PresetViewPictures::get(PresetViewPictures::Names::frame[i]);

    rebuildFolderList();
    // With no valid current preset, key -1 selects no category.
    folderList.selectKey(library->getCurrent().valid ? library->getCurrent().folderIndex : -1);
    folderScroller.setList(&folderList);
    presetScroller.setList(&presetList);
    addAndMakeVisible(folderScroller);
    addAndMakeVisible(presetScroller);

    // Only a valid current preset picks the folder shown at first; otherwise shownFolder stays -1
    // and the preset column stays empty until a folder is shown.
    if (library->getCurrent().valid)
        showFolder(library->getCurrent().folderIndex);
    setCurrentPreset(library->getCurrent());
    addAndMakeVisible(panel);
}

PresetManagerView::~PresetManagerView()
{
    // Detaching here takes the browser and the background off a parent that outlives the view.
    close();
}

void PresetManagerView::rebuildFolderList()
{
    folderList.clearItems();
    for (const auto& folder : library->getFolders())
        folderList.addItem(folder.displayName, folder.index, false, false);
    folderScroller.fitList();
    folderList.resized();
}

void PresetManagerView::rebuildPresetList(int folder)
{
    presetList.clearItems();
    const PresetFolder* shown = library->findFolder(folder);
    if (shown == nullptr)
        return;

    const PresetEntry& current = library->getCurrent();
    // Every user preset can be deleted, those in the user root included.
    for (const auto& entry : shown->entries)
        presetList.addItem(entry.name, entry.entryIndex, entry.isUser,
                           current.valid && current.folderIndex == folder && current.entryIndex == entry.entryIndex);
}

void PresetManagerView::showFolder(int folder)
{
    // Only a change of folder moves the category selection and scrolls the category column to the
    // top. The preset column's scroll is read before the rebuild and is restored only for the same
    // folder.
    const bool sameFolder = folder == shownFolder;
    if (! sameFolder)
    {
        folderList.selectKey(folder);
        shownFolder = folder;
        folderScroller.fitList();
        folderScroller.setViewPosition(0, 0);
    }

    const int presetScroll = presetScroller.getViewPositionY();
    rebuildPresetList(folder);
    setCurrentPreset(library->getCurrent());

    presetScroller.fitList();
    presetScroller.setViewPosition(0, sameFolder ? presetScroll : 0);
    presetList.resized();
}

void PresetManagerView::setCurrentPreset(const PresetEntry& entry)
{
    revealButton.setEntry(entry);
    // The arrows follow the library's hasPrevious and hasNext, not the entry passed in.
    revealButton.getPreviousButton().setButtonEnabled(hasPrevious());
    revealButton.getNextButton().setButtonEnabled(hasNext());
    revealButton.repaint();
    // Save is enabled only for a valid user preset, and a row is highlighted only when the entry
    // lies in the shown folder; otherwise key -1 clears the highlight.
    panel.getSaveButton().setButtonEnabled(entry.valid && entry.isUser);
    presetList.selectKey(entry.valid && entry.folderIndex == shownFolder ? entry.entryIndex : -1);
}

void PresetManagerView::open()
{
    if (parent == nullptr)
        return;

    // Another instance may have saved or deleted presets since the last look.
    const PresetFolder* shown = library->findFolder(shownFolder);
    // Folder indices can change with the rescan, so the shown folder is remembered by its path and
    // its index is found again afterwards.
    const bool wasShowingAFolder = shown != nullptr;
    const juce::String shownPath = wasShowingAFolder ? shown->path : juce::String();
    const int folderScroll = folderScroller.getViewPositionY();
    library->rescanAllKeepingCurrent();

    // Without a valid current preset the old index is clamped to the last folder: for example,
    // shownFolder 6 with 4 folders gives 3. A folder whose path matches the remembered one
    // overrides either choice.
    int folderToShow = library->getCurrent().valid ? library->getCurrent().folderIndex
                                                   : juce::jmin(shownFolder, static_cast<int>(library->getFolders().size()) - 1);
    for (const auto& folder : library->getFolders())
        if (wasShowingAFolder && folder.path == shownPath)
            folderToShow = folder.index;

    rebuildFolderList();
    showFolder(folderToShow);
    folderList.selectKey(folderToShow);
    // The category scroll from before the rescan is put back, after showFolder may have reset it
    // to the top.
    folderScroller.setViewPosition(0, folderScroll);

    background.setBounds(parent->getLocalBounds());
    parent->addAndMakeVisible(background);
    parent->addAndMakeVisible(this);
}

void PresetManagerView::close()
{
    saveAs.discard();
    removeChildComponent(&saveAs);
    removeChildComponent(&dialogue);
    if (parent != nullptr)
    {
        parent->removeChildComponent(this);
        parent->removeChildComponent(&background);
    }
}

void PresetManagerView::listItemClicked(int listId, int key)
{
    if (listId == folderListId)
    {
        // Choosing a category must not jump the category column.
        const int folderScroll = folderScroller.getViewPositionY();
        showFolder(key);
        folderScroller.setViewPosition(0, folderScroll);
        return;
    }

    const int folder = shownFolder;
    // The library's current preset moves only when the delegate loaded the row, so a failed read
    // keeps the previous preset marked.
    if (delegate->loadPreset(folder, key))
    {
        library->setCurrent(folder, key);
        setCurrentPreset(library->getCurrent());
    }
}

void PresetManagerView::selectNext()
{
    stepTo(library->nextPosition());
}

void PresetManagerView::selectPrevious()
{
    stepTo(library->previousPosition());
}

void PresetManagerView::stepTo(std::optional<PresetPosition> position)
{
    // With nowhere to go a late click on an arrow does nothing.
    if (! position.has_value())
        return;

    // This is a copy, because the reference below sees setCurrent's change; it restores the
    // previous position when the load fails.
    const PresetEntry before = library->getCurrent();
    library->setCurrent(position->folder, position->entry);
    const PresetEntry& current = library->getCurrent();
    if (current.folderIndex != shownFolder)
        showFolder(current.folderIndex);

    // A preset that cannot be read any more is not taken as current.
    if (! delegate->loadPreset(shownFolder, current.entryIndex))
        library->setCurrent(before.folderIndex, before.entryIndex);
    setCurrentPreset(library->getCurrent());
}

void PresetManagerView::listItemAction(int listId, int key)
{
    if (listId != presetListId)
        return;

    const PresetEntry* entry = library->findEntry(shownFolder, key);
    // Tag 0, the folder and the row travel with the question and come back in dialogueFinished, so
    // the answer acts on the row that was asked about.
    dialogue.prepare("Delete preset?", entry != nullptr ? entry->name : juce::String(), 0, shownFolder, key);
    addAndMakeVisible(dialogue);
    dialogue.toFront(false);
}

void PresetManagerView::dialogueFinished(int, bool confirmed, int folder, int index)
{
    if (confirmed)
        delegate->deletePreset(folder, index);
}

void PresetManagerView::openSaveAs()
{
    const PresetEntry& current = library->getCurrent();
    // The user root is the last folder, for example index 4 when there are five. The save-as box
    // gets a copy of the current sound taken now.
    const int userRoot = static_cast<int>(library->getFolders().size()) - 1;
    // Without a current preset there is no name to offer ("missing preset" is not one).
    saveAs.prepare(std::make_unique<juce::MemoryBlock>(delegate->getPresetData()), userRoot,
                   current.valid ? current.name : juce::String());
    addAndMakeVisible(saveAs);
    saveAs.toFront(false);
    saveAs.focusName();
}

void PresetManagerView::closeSaveAs()
{
    removeChildComponent(&saveAs);
}

bool PresetManagerView::nameExists(int, const juce::String& name)
{
    // What matters is whether a file would be replaced, not whether some shown name matches.
    return library->presetFileExists(name);
}

void PresetManagerView::saveAsConfirmed(int folder, const juce::String& name, juce::MemoryBlock* data)
{
    // Without data nothing is saved, but the box still closes and the target folder is shown.
    if (data != nullptr)
        library->savePreset(*data, name, folder);
    closeSaveAs();
    showFolder(folder);
}

void PresetManagerView::saveCurrent()
{
    // The column is refreshed only when the overwrite succeeded.
    if (library->overwriteCurrent(delegate->getPresetData()))
        showFolder(shownFolder);
}

int PresetManagerView::folderColumnX() const
{
    // Width minus 32 is split 40 to 60 between the columns. A 532-pixel browser gives 200 here, so
    // the preset column starts at 236 with a 274-pixel scroller.
    return static_cast<int>((getWidth() - 32) * 0.4f);
}

void PresetManagerView::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (parent != nullptr)
        background.setBounds(parent->getLocalBounds());
    panel.setBounds(23, 20, w - 45, 24);
    folderScroller.setBounds(19, 71, folderColumnX() + 8, h - 91);
    presetScroller.setBounds(folderColumnX() + 36, 71, static_cast<int>((w - 32) * 0.6f) - 26, h - 91);
    saveAs.setBounds(13, 13, w - 26, h - 26);
    dialogue.setBounds(13, 13, w - 26, h - 26);
}

bool PresetManagerView::hitTest(int x, int y)
{
    // A 300 x 200 browser takes clicks only for x 11 to 288 and y 11 to 188. Below 22 pixels the
    // bound stays 11, so nothing hits.
    const int right = juce::jmax(getWidth() - 11, 11);
    const int bottom = juce::jmax(getHeight() - 11, 11);
    return x > shadowMargin && y > shadowMargin && x < right && y < bottom;
}

void PresetManagerView::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float s = framePieceSize;
    const float midW = w - 2 * s;
    const float midH = h - 2 * s;
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    // Nine-slice layout with 16-pixel corners: a 300-pixel width leaves 268 for the top, centre
    // and bottom strips, in the same row-by-row order as the frame pictures.
    const std::array<juce::Rectangle<float>, 9> areas { {
        { 0, 0, s, s }, { s, 0, midW, s }, { w - s, 0, s, s },
        { 0, s, s, midH }, { s, s, midW, midH }, { w - s, s, s, midH },
        { 0, h - s, s, s }, { s, h - s, midW, s }, { w - s, h - s, s, s },
    } };
    for (size_t i = 0; i < frame.size(); ++i)
        drawPiece(g, frame[i], areas[i]);

    juce::Path header;
    header.addRoundedRectangle(12.0f, 12.0f, w - 24.0f, 40.0f, 2.0f, 2.0f, true, true, false, false);
    g.setColour(headerColour);
    g.fillPath(header);

    const float presetX = static_cast<float>(folderColumnX() + 36);
    drawPiece(g, categoryCaption, { 19.0f, 60.0f, 41.0f, 7.0f });
    drawPiece(g, presetCaption, { presetX, 60.0f, 30.0f, 7.0f });

    g.setColour(columnColour);
    g.fillRoundedRectangle({ 19.0f, 70.0f, folderColumnX() + 10.0f, h - 91.0f }, 2.0f);
    g.fillRoundedRectangle({ presetX, 70.0f, (w - 32.0f) * 0.6f - 24.0f, h - 91.0f }, 2.0f);
}
