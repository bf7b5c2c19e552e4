#pragma once

#include "presets/PresetLibrary.h"
#include "presetview/PresetManagerView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The logic behind the preset manager: loads, imports, exports and deletes
    presets on the processor's library, and moves preset data into and out of
    the processor through the editor (the data provider). It owns the preset
    manager view, which it builds on the provider's view parent.

    The library and the provider outlive the controller; both are held as
    non-owning pointers. Message thread only.
*/
class PresetManagerController : public PresetManagerViewDelegate
{
public:
    /** How preset data reaches the processor; implemented by the editor. */
    class PresetDataProvider
    {
    public:
        virtual ~PresetDataProvider() = default;

        /** The current sound: the processor's state saved for a preset. */
        virtual juce::MemoryBlock getPresetData() = 0;
        /** Applies a preset payload to the processor. */
        virtual void loadPresetData(const void* data, int size) = 0;
        /** The component the view and the file dialogs sit on; may be null. */
        virtual juce::Component* getViewParent() = 0;
        /** Told after every successful load, with text hashes of the folder and preset names. */
        virtual void presetLoaded(int folderHash, int presetHash) = 0;
    };

    PresetManagerController(PresetDataProvider& provider, PresetLibrary& library, const PresetBarStyle& style);
    ~PresetManagerController() override;

    /** The browser and, through getRevealButton, the preset bar, for the editor to place. */
    PresetManagerView& getView() { return view; }
    /** Shows the current preset's folder and the current preset (the editor's refresh). */
    void refreshView();
    /** Keeps another display informed instead of the owned view (not owned; null shows nothing). */
    void setDisplay(PresetDisplay* displayToUse) { display = displayToUse; }

    bool loadPreset(int folderIndex, int presetIndex) override;
    juce::MemoryBlock getPresetData() override;
    /** Opens the "Import Preset" file chooser in the home folder; the chosen file goes to importPresetFile. */
    void importPreset() override;
    /** Opens the "Export Preset" file chooser in the home folder; the chosen file goes to exportPresetFile. */
    void exportPreset() override;
    /** Deletes a user preset's file; factory presets are never deleted. */
    void deletePreset(int folderIndex, int presetIndex) override;

    /**
        "p" or "r" rescans every folder and finds the current preset again.
        Any other text is taken as a Base64 preset file, which is loaded and
        shown as "** Imported **" before the same rescan.
    */
    virtual void presetsChanged(const char* message);

    /** Loads a preset file from anywhere; it is shown by its file name but is not a listed entry. */
    bool importPresetFile(const juce::File& file);
    /**
        Writes the current sound as a preset file, adding the preset extension
        when the name lacks it (the library lists nothing else); an existing
        file is replaced only on success.
    */
    bool exportPresetFile(const juce::File& file);

private:
    bool loadPayload(const std::optional<juce::MemoryBlock>& payload);
    void showFolder(int folderIndex);
    void showCurrent();
    void launchChooser(const juce::String& title, int flags, std::function<void(const juce::File&)> onChosen);

    PresetDataProvider* provider; ///< the editor; not owned
    PresetLibrary* library;       ///< the processor's; not owned
    PresetManagerView view;
    PresetDisplay* display = &view;
    std::unique_ptr<juce::FileChooser> chooser; ///< alive while its dialog is open
};
