#pragma once

#include "presets/PresetPaths.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/**
    The user's own choices that belong to no project (today the editor's zoom),
    kept in the properties file userFolder / (product + ".settings") that every
    instance of the product shares.

    Each open editor owns one of these on the same file. setValue stores the
    value, writes the file at once and tells the listeners of every settings
    object of this process that is open on the same file, so a choice made in
    one editor reaches the others without waiting for a reload.

    A missing, damaged or unreadable file counts as empty; the next setValue
    replaces it whole through a temporary file, so a crash in the middle of a
    write never leaves a half-written file behind. A failed write is silent.

    Message thread only.
*/
class QMGlobalSettings
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A value was set, through this object or another one on the same file. */
        virtual void settingChanged(const juce::String& key, const juce::String& value) = 0;
    };

    explicit QMGlobalSettings(const juce::String& productFolderName);
    ~QMGlobalSettings();

    /** The stored text, or defaultValue when the key is absent. */
    juce::String getValue(const juce::String& key, const juce::String& defaultValue) const;

    bool containsKey(const juce::String& key) const;

    /** Stores, saves at once, then notifies (see the class comment). */
    void setValue(const juce::String& key, const juce::String& value);

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    const juce::File& getFile() const;

private:
    void save() const;

    PresetPaths paths;
    juce::File settingsFile;
    /** The values in memory; its own file is settingsFile, or none when that could not be parsed safely. */
    std::unique_ptr<juce::PropertiesFile> file;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE(QMGlobalSettings)
    JUCE_DECLARE_WEAK_REFERENCEABLE(QMGlobalSettings)
};
