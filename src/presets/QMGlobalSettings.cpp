#include "presets/QMGlobalSettings.h"

#include "presets/SafeFileWrite.h"
#include "presets/StrictUtf8.h"

#include <cctype>
#include <cstring>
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
    Reads the shape this class writes, and nothing else: an optional XML
    declaration, then <PROPERTIES> holding <VALUE name="..." val="..."/>
    elements (or <PROPERTIES/>), with white space between.
*/
class SettingsShape
{
public:
    SettingsShape(const char* text, size_t size) : at(text), end(text + size) {}

    bool matches()
    {
        skipSpace();
        if (take("<?xml") && ! skipPast("?>"))
            return false;
        skipSpace();
        if (! take("<PROPERTIES"))
            return false;
        if (! take("/>"))
        {
            if (! take(">"))
                return false;
            for (skipSpace(); take("<VALUE"); skipSpace())
                if (! attributesThenClose())
                    return false;
            if (! take("</PROPERTIES>"))
                return false;
        }
        skipSpace();
        return at == end;
    }

private:
    bool attributesThenClose()
    {
        for (;;)
        {
            skipSpace();
            if (take("/>"))
                return true;
            const char* name = at;
            while (at < end && (std::isalnum(static_cast<unsigned char>(*at)) != 0 || *at == '_'))
                ++at;
            if (at == name || ! take("=\""))
                return false;
            while (at < end && *at != '"' && *at != '<')
                ++at;
            if (! take("\""))
                return false;
        }
    }

    bool take(const char* token)
    {
        const size_t length = std::strlen(token);
        if (static_cast<size_t>(end - at) < length || std::memcmp(at, token, length) != 0)
            return false;
        at += length;
        return true;
    }

    bool skipPast(const char* token)
    {
        for (; at < end; ++at)
            if (take(token))
                return true;
        return false;
    }

    void skipSpace()
    {
        while (at < end && std::isspace(static_cast<unsigned char>(*at)) != 0)
            ++at;
    }

    const char* at;
    const char* const end;
};

/**
    The file when JUCE may parse it, else no file (empty settings). JUCE's XML
    reader runs past the end of text that is not valid UTF-8 and can loop for
    good on some damaged documents, so only text of the shape this class
    writes reaches it; the file itself is left as it is until the next
    setValue replaces it.
*/
juce::File readableOrNothing(const juce::File& settings)
{
    juce::MemoryBlock bytes;
    if (! settings.existsAsFile() || ! settings.loadFileAsData(bytes))
        return settings;
    const auto* text = static_cast<const char*>(bytes.getData());
    const bool usable = isStrictUtf8(text, bytes.getSize()) && SettingsShape(text, bytes.getSize()).matches();
    return usable ? settings : juce::File();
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
