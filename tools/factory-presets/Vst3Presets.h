#pragma once

#include "factory-presets/FactoryPresets.h"

/**
    The factory presets as VST3 preset files (.vstpreset), which VST3 hosts list
    in their preset browsers from ~/.vst3/presets/<maker>/<product>/.

    A file is the header "VST3", format version 1, the component's class ID as
    32 hex digits and the offset of the chunk list; then the chunks; then the
    list "List" with the number of chunks and, for each, its four-letter ID,
    offset and size (integers little-endian, offsets and sizes 64-bit). The
    "Comp" chunk is the component state the host hands to the plug-in; the empty
    "Cont" chunk stands for the edit controller, which keeps no state of its
    own. A host that saves a preset of this plug-in writes the same bytes.
*/
namespace Vst3Presets
{
/**
    The class ID of the plug-in's component as a preset file names it. JUCE's
    VST3 wrapper, when it does not stand in for a VST2 plug-in, builds it from
    two fixed words and the manufacturer and plug-in codes.
*/
juce::String componentClassId();

/**
    The component state as JUCE's VST3 wrapper writes and reads it: the
    processor's state, then the wrapper's own data (the bypass switch, off),
    its size and the wrapper's marker.
*/
juce::MemoryBlock componentState(const juce::MemoryBlock& processorState);

/** The whole preset file for a component state. */
juce::MemoryBlock presetFile(const juce::MemoryBlock& componentState);

/** The preset's path below the preset folder: "<category>/<name>.vstpreset", as the product's browser names them. */
juce::String relativePath(const FactoryPresets::Preset& preset);

/** Writes every preset below root; false if any file could not be written. */
bool write(const juce::File& root, const std::vector<FactoryPresets::Preset>& presets);
} // namespace Vst3Presets
