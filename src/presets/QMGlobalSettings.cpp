#include "presets/QMGlobalSettings.h"

#include "presets/SafeFileWrite.h"

#include <vector>

namespace
{
// Every settings object alive in this process: the editors of several
// instances of the product share one message thread and one file.
std::vector<QMGlobalSettings*>& openSettings()
{
    static std::vector<QMGlobalSettings*> all;
    return all;
}

/**
    The file when JUCE may parse it, else no file (empty settings). JUCE's XML
    reader runs past the end of text that is not valid UTF-8, so a damaged
    file must not reach it; the file itself is left as it is until the next
    setValue replaces it.
*/
juce::File readableOrNothing(const juce::File& settings)
{
    juce::MemoryBlock bytes;
    if (! settings.existsAsFile() || ! settings.loadFileAsData(bytes))
        return settings;
    const bool isText = juce::CharPointer_UTF8::isValidString(static_cast<const char*>(bytes.getData()),
                                                              static_cast<int>(bytes.getSize()));
    return isText ? settings : juce::File();
}

juce::PropertiesFile::Options optionsFor(const juce::String& productFolderName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = productFolderName;
    options.filenameSuffix = ".settings";
    options.folderName = "Quellmark";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.ignoreCaseOfKeyNames = false;
    // Every change is written at once through the temporary-file writer, so the
    // file's own immediate and delayed saves stay off.
    options.doNotSave = true;
    options.millisecondsBeforeSaving = -1;
    return options;
}
} // namespace

QMGlobalSettings::QMGlobalSettings(const juce::String& productFolderName)
    : paths(PresetPaths::locate({}, productFolderName)),
      settingsFile(paths.userFolder.getChildFile(productFolderName + ".settings")),
      file(std::make_unique<juce::PropertiesFile>(readableOrNothing(settingsFile), optionsFor(productFolderName)))
{
    // A file that neither format can read has loaded nothing: the defaults hold.
    openSettings().push_back(this);
}

QMGlobalSettings::~QMGlobalSettings()
{
    std::erase(openSettings(), this);
}

juce::String QMGlobalSettings::getValue(const juce::String& key, const juce::String& defaultValue) const
{
    return file->getValue(key, defaultValue);
}

bool QMGlobalSettings::containsKey(const juce::String& key) const
{
    return file->containsKey(key);
}

void QMGlobalSettings::setValue(const juce::String& key, const juce::String& value)
{
    // This object first, so an editor's own choice is applied before the others follow it.
    juce::Array<juce::WeakReference<QMGlobalSettings>> sharing { this };
    for (QMGlobalSettings* other : openSettings())
        if (other != this && other->getFile() == getFile())
            sharing.add(other);

    for (auto& settings : sharing)
        settings->file->setValue(key, value);
    save();

    // A listener may close an editor, and with it a settings object of this list.
    for (auto& settings : sharing)
        if (QMGlobalSettings* alive = settings.get())
            alive->listeners.call([&](Listener& listener) { listener.settingChanged(key, value); });
}

const juce::File& QMGlobalSettings::getFile() const
{
    return settingsFile;
}

void QMGlobalSettings::save() const
{
    const std::unique_ptr<juce::XmlElement> xml = file->createXml("PROPERTIES");
    const juce::String text = xml->toString();
    getFile().getParentDirectory().createDirectory();
    replaceFileWithData(getFile(), juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()));
}
