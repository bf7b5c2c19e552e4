#pragma once

#include "presets/PresetLibrary.h"
#include "presetview/PMList.h"
#include "presetview/PMModalDialogue.h"
#include "presetview/PMPanel.h"
#include "presetview/PMRevealButton.h"
#include "presetview/PMSaveAs.h"
#include "presetview/PMScrollableList.h"
#include "presetview/PresetBarStyle.h"
#include "presetview/PresetDisplay.h"
#include "presetview/PresetManagerViewDelegate.h"

#include <array>

/** Told when the dimmed area around the open browser is clicked. */
class BackgroundPlateDelegate
{
public:
    virtual ~BackgroundPlateDelegate() = default;
    virtual void backgroundClicked() = 0;
};

/**
    The preset bar and the preset browser that opens over the editor: a
    category column, a preset column, the "Save", "Save as...", "Load..." and
    "Export..." row, the save-as box and the delete question.

    It keeps no preset data: folders, presets and the current preset are the
    library's, loading and files the controller's. The view is placed by its
    owner; the bar (getRevealButton) is a separate child the owner places
    where it likes. The library, the parent and the delegate are not owned and
    outlive the view. Message thread only.
*/
class PresetManagerView : public juce::Component,
                          public PresetDisplay,
                          private PMRevealButton::Delegate,
                          private BackgroundPlateDelegate,
                          private PMList::Delegate,
                          private PMPanel::Delegate,
                          private PMSaveAs::Delegate,
                          private PMModalDialogue::Delegate
{
public:
    using Delegate = PresetManagerViewDelegate;

    static constexpr int folderListId = 0;
    static constexpr int presetListId = 1;

    /** The dimming layer laid over the whole parent behind the open browser; a click on it closes the browser. */
    class Background : public juce::Component
    {
    public:
        explicit Background(BackgroundPlateDelegate& delegate);
        void paint(juce::Graphics& g) override;
        void mouseDown(const juce::MouseEvent& event) override;

    private:
        BackgroundPlateDelegate* delegate; ///< the view; not owned
    };

    /** The parent is the component the browser opens on; null gives a browser that never opens. */
    PresetManagerView(PresetLibrary& library, juce::Component* parent, Delegate& delegate, const PresetBarStyle& style);
    ~PresetManagerView() override;

    /** Rebuilds the preset column for this folder; the column keeps its scroll position when the folder is already shown. */
    void showFolder(int folder) override;
    /** Shows the record on the bar and brings the arrows, "Save" and the highlighted row in line with it. */
    void setCurrentPreset(const PresetEntry& entry) override;

    /** Rescans the folders (keeping the current preset), rebuilds both columns and lays the browser over the parent. */
    void open();
    /** Takes the browser off the parent, dropping an open save-as box or question. */
    void close();
    bool isOpen() const { return parent != nullptr && getParentComponent() == parent; }

    void selectNext();
    void selectPrevious();
    void openSaveAs();
    /** "Save": replaces the current user preset's own file with the current sound. */
    void saveCurrent();

    int getShownFolder() const { return shownFolder; }
    PMRevealButton& getRevealButton() { return revealButton; }
    Background& getBackground() { return background; }
    PMScrollableList& getFolderScroller() { return folderScroller; }
    PMScrollableList& getPresetScroller() { return presetScroller; }
    PMList& getFolderList() { return folderList; }
    PMList& getPresetList() { return presetList; }
    PMPanel& getPanel() { return panel; }
    PMSaveAs& getSaveAs() { return saveAs; }
    PMModalDialogue& getDialogue() { return dialogue; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool hitTest(int x, int y) override;

private:
    // PMRevealButton::Delegate
    void revealClicked() override { open(); }
    void nextClicked() override { selectNext(); }
    void previousClicked() override { selectPrevious(); }
    bool hasNext() override { return library->hasNext(); }
    bool hasPrevious() override { return library->hasPrevious(); }
    // BackgroundPlateDelegate
    void backgroundClicked() override { close(); }
    // PMList::Delegate
    void listItemClicked(int listId, int key) override;
    void listItemAction(int listId, int key) override;
    // PMPanel::Delegate
    void saveAsClicked() override { openSaveAs(); }
    void saveClicked() override { saveCurrent(); }
    void loadClicked() override { delegate->importPreset(); }
    void exportClicked() override { delegate->exportPreset(); }
    // PMSaveAs::Delegate
    bool nameExists(int folder, const juce::String& name) override;
    bool nameAccepted(const juce::String& name) override { return library->isValidPresetName(name); }
    void saveAsCancelled() override { closeSaveAs(); }
    void saveAsConfirmed(int folder, const juce::String& name, juce::MemoryBlock* data) override;
    // PMModalDialogue::Delegate
    void dialogueFinished(int tag, bool confirmed, int folder, int index) override;

    void closeSaveAs();
    void stepTo(std::optional<PresetPosition> position);
    void rebuildFolderList();
    void rebuildPresetList(int folder);
    int folderColumnX() const;

    PMModalDialogue dialogue;
    PMSaveAs saveAs;
    Delegate* delegate; ///< the controller; not owned
    PMRevealButton revealButton;
    Background background;
    PMScrollableList folderScroller, presetScroller;
    PMList folderList, presetList;
    PMPanel panel;
    int shownFolder = -1;
    PresetLibrary* library;    ///< the processor's; not owned
    juce::Component* parent;   ///< the editor; not owned
    juce::Image categoryCaption, presetCaption;
    std::array<juce::Image, 9> frame;

    JUCE_DECLARE_NON_COPYABLE(PresetManagerView)
};
