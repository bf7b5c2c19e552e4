/*
 * Writes the factory presets as Turtle text for LV2 hosts. manifestEntries lists the banks and
 * presets by URI and label, presetStates gives each preset's state as base64, and write puts both
 * into a folder. URIs join the plug-in URI with slugs of the category and preset display names, so
 * both files name each preset alike.
 */
#include "factory-presets/Lv2Presets.h"

#include "presets/PresetLibrary.h"

namespace Lv2Presets
{
namespace
{
constexpr const char* prefixes = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                                 "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                                 "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                 "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n";
// Manifest entries point to this file through rdfs:seeAlso.
constexpr const char* stateFileName = "presets.ttl";

/** "LUSH STRINGS" → "lush-strings": a URI segment that stays readable. */
juce::String slug(const juce::String& name)
{
    juce::String result;
    // Each character that is not a letter or digit becomes a dash, and runs are not merged: "A &
    // B" becomes "a---b".
    for (const auto c : name.toLowerCase())
        result << (juce::CharacterFunctions::isLetterOrDigit(c) ? juce::String::charToString(c) : juce::String("-"));
    return result;
}

juce::String quoted(const juce::String& text)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added before a quote is
    // not doubled again.
    return "\"" + text.replace("\\", "\\\\").replace("\"", "\\\"") + "\"";
}

juce::String categoryName(const FactoryPresets::Preset& preset)
{
    return PresetLibrary::displayNameFor(preset.folderName, false);
}

juce::String bankUri(const juce::String& pluginUri, const FactoryPresets::Preset& preset)
{
    return pluginUri + "/presets/" + slug(categoryName(preset));
}
} // namespace

juce::String presetUri(const juce::String& pluginUri, const FactoryPresets::Preset& preset)
{
    return bankUri(pluginUri, preset) + "/" + slug(PresetLibrary::displayNameFor(preset.fileName, false));
}

juce::String manifestEntries(const juce::String& pluginUri, const std::vector<FactoryPresets::Preset>& presets)
{
    juce::String ttl;
    ttl << "\n# The factory presets, one bank per category.\n" << prefixes;
    juce::String bank;
    for (const auto& preset : presets)
    {
        // A bank statement is written whenever the category differs from the previous preset's, so
        // presets must arrive grouped by category. A category that reappears later is written a
        // second time.
        if (bankUri(pluginUri, preset) != bank)
        {
            bank = bankUri(pluginUri, preset);
            ttl << "\n<" << bank << ">\n"
                << "\ta pset:Bank ;\n"
                << "\trdfs:label " << quoted(categoryName(preset)) << " .\n";
        }
        ttl << "\n<" << presetUri(pluginUri, preset) << ">\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
            << "\trdfs:label " << quoted(PresetLibrary::displayNameFor(preset.fileName, false)) << " ;\n"
            << "\tpset:bank <" << bank << "> ;\n"
            << "\trdfs:seeAlso <" << stateFileName << "> .\n";
    }
    return ttl;
}

juce::String presetStates(const juce::String& pluginUri, const std::vector<FactoryPresets::Preset>& presets)
{
    juce::String ttl(prefixes);
    for (const auto& preset : presets)
        ttl << "\n<" << presetUri(pluginUri, preset) << ">\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
            << "\tstate:state [\n"
            << "\t\t<" << pluginUri << ":StateString> "
            << quoted(FactoryPresets::stateBlob(preset.hostValues).toBase64Encoding()) << "\n"
            << "\t] .\n";
    return ttl;
}

bool write(const juce::File& folder, const juce::String& pluginUri, const std::vector<FactoryPresets::Preset>& presets)
{
    // Stops at the first failure: a failed directory or manifest write leaves presets.ttl
    // unwritten.
    return folder.createDirectory().wasOk()
           && folder.getChildFile("manifest.ttl").replaceWithText(manifestEntries(pluginUri, presets), false, false, "\n")
           && folder.getChildFile(stateFileName).replaceWithText(presetStates(pluginUri, presets), false, false, "\n");
}
} // namespace Lv2Presets
