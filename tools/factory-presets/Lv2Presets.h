#pragma once

#include "factory-presets/FactoryPresets.h"

/**
    The factory presets as LV2 presets of the plug-in's bundle, which LV2 hosts
    list in their preset menus.

    Two files: manifest.ttl holds what a host reads when it scans the bundle
    (each preset with its name and bank, and the banks, one per category) and
    is appended to the manifest JUCE's LV2 wrapper writes; presets.ttl holds
    each preset's state, read when the preset is chosen. The state is the
    processor's state as JUCE's LV2 wrapper stores and retrieves it: the
    wrapper's base64 text under the key <plugin URI>:StateString.
*/
namespace Lv2Presets
{
/** The preset's URI below the plug-in's: "<plugin>/presets/<category>/<name>", lower case with dashes. */
juce::String presetUri(const juce::String& pluginUri, const FactoryPresets::Preset& preset);

/** The statements to append to the bundle's manifest. */
juce::String manifestEntries(const juce::String& pluginUri, const std::vector<FactoryPresets::Preset>& presets);

/** The contents of presets.ttl. */
juce::String presetStates(const juce::String& pluginUri, const std::vector<FactoryPresets::Preset>& presets);

/** Writes manifest.ttl and presets.ttl into folder; false if either could not be written. */
bool write(const juce::File& folder, const juce::String& pluginUri, const std::vector<FactoryPresets::Preset>& presets);
} // namespace Lv2Presets
