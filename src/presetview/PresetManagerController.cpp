/*
 * Carries preset payloads between the library and the provider for the view's requests, the file
 * choosers and incoming messages. Loads read the bytes through the library, hand them to the
 * provider via loadPayload and, for listed presets, report name hashes. Imports and messages
 * instead mark the library's current record invalid under a display name. After a change it tells
 * the display (the owned view unless setDisplay replaced it) which folder and preset to show.
 */
#include "presetview/PresetManagerController.h"

#include "presets/SafeFileWrite.h"

namespace
{
constexpr const char* importedPresetName = "** Imported **";
} // namespace

PresetManagerController::PresetManagerController(PresetDataProvider& providerToUse, PresetLibrary& libraryToUse,
                                                 const PresetBarStyle& style)
    : provider(&providerToUse),
      library(&libraryToUse),
      view(libraryToUse, providerToUse.getViewParent(), *this, style)
{
}

PresetManagerController::~PresetManagerController() = default;

void PresetManagerController::refreshView()
{
    // The folder of an invalid record still says which folder to show.
    showFolder(library->getCurrent().folderIndex);
}

bool PresetManagerController::loadPreset(int folderIndex, int presetIndex)
{
    const PresetEntry* entry = library->findEntry(folderIndex, presetIndex);
    if (entry == nullptr)
        return false;

    if (! loadPayload(library->readPayload(entry->path)))
        return false;

    // The folder and preset are reported as juce::String hash codes of the folder's display name
    // and the entry's name.
    provider->presetLoaded(library->findFolder(folderIndex)->displayName.hashCode(), entry->name.hashCode());
    return true;
}

bool PresetManagerController::loadPayload(const std::optional<juce::MemoryBlock>& payload)
{
    if (! payload.has_value())
        return false;

    provider->loadPresetData(payload->getData(), static_cast<int>(payload->getSize()));
    return true;
}

juce::MemoryBlock PresetManagerController::getPresetData()
{
    return provider->getPresetData();
}

void PresetManagerController::launchChooser(const juce::String& title, int flags,
                                            std::function<void(const juce::File&)> onChosen)
{
    // The chooser is kept as a member so it lives while the asynchronous dialog is open; a new
    // launch replaces the previous one.
    chooser = std::make_unique<juce::FileChooser>(title, juce::File::getSpecialLocation(juce::File::userHomeDirectory),
                                                  library->getFormat().getWildcard(), true,
                                                  false, provider->getViewParent());
    chooser->launchAsync(flags, [onChosen = std::move(onChosen)](const juce::FileChooser& finished) {
        const juce::File chosen = finished.getResult();
        // A cancelled dialog gives the default File, so the callback is skipped.
        if (chosen != juce::File())
            onChosen(chosen);
    });
}

void PresetManagerController::importPreset()
{
    launchChooser("Import Preset", juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                  [this](const juce::File& file) { importPresetFile(file); });
}

void PresetManagerController::exportPreset()
{
    launchChooser("Export Preset",
                  juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::warnAboutOverwriting,
                  [this](const juce::File& file) { exportPresetFile(file); });
}

bool PresetManagerController::importPresetFile(const juce::File& file)
{
    if (! loadPayload(library->readPayload(file.getFullPathName())))
        return false;

    // The current record becomes invalid but carries the file's display name, so the bar shows it
    // although it is not a listed entry.
    library->invalidateCurrent(PresetLibrary::displayNameFor(file.getFileName(), true));
    showCurrent();
    return true;
}

bool PresetManagerController::exportPresetFile(const juce::File& file)
{
    const juce::String extension = library->getFormat().getExtension();
    // For example, "Bass" becomes a sibling "Bass.<extension>" in the same folder; a name that
    // already ends in the extension is kept as it is.
    const juce::File target = file.hasFileExtension(extension) ? file : file.getSiblingFile(file.getFileName() + "." + extension);
    return replaceFileWithData(target, library->getFormat().wrap(provider->getPresetData()));
}

void PresetManagerController::deletePreset(int folderIndex, int presetIndex)
{
    const PresetEntry* entry = library->findEntry(folderIndex, presetIndex);
    // Factory entries, unknown positions and a failed file deletion leave both the library and the
    // view unchanged.
    if (entry == nullptr || ! entry->isUser || ! juce::File(entry->path).deleteFile())
        return;

    // The rescan follows the current preset to its new position, or lets it go when it was the one deleted.
    library->rescanFolder(folderIndex);
    showFolder(folderIndex);
}

void PresetManagerController::presetsChanged(const char* message)
{
    // A null message is treated as empty text.
    const juce::String text(juce::CharPointer_UTF8(message != nullptr ? message : ""));
    if (text != "p" && text != "r")
    {
        juce::MemoryOutputStream decoded;
        // A message that is not valid Base64 or does not unwrap to a preset returns here, before
        // the rescan.
        if (! juce::Base64::convertFromBase64(decoded, text)
            || ! loadPayload(library->unwrapPresetData(decoded.getData(), decoded.getDataSize())))
            return;
        library->invalidateCurrent(importedPresetName);
        showCurrent();
    }
    library->rescanAllKeepingCurrent();
    showFolder(library->getCurrent().folderIndex);
}

void PresetManagerController::showFolder(int folderIndex)
{
    // Both show helpers do nothing while setDisplay has set a null display.
    if (display != nullptr)
        display->showFolder(folderIndex);
}

void PresetManagerController::showCurrent()
{
    if (display != nullptr)
        display->setCurrentPreset(library->getCurrent());
}
