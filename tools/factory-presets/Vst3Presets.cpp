/*
 * Builds .vstpreset files for the factory presets. Each preset's host values become a processor
 * state blob, and componentState appends the wrapper's trailing data to it. presetFile then frames
 * the result with the header, the state as the "Comp" chunk, and the chunk list. write names each
 * file by relativePath under root and creates its category folder before writing.
 */
#include "factory-presets/Vst3Presets.h"

#include "presets/PresetFormat.h"
#include "presets/PresetLibrary.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstring>

namespace Vst3Presets
{
namespace
{
constexpr juce::uint32 classWord1 = 0xABCDEF01;
constexpr juce::uint32 classWord2 = 0x9182FAEB;
constexpr const char* wrapperMarker = "JUCEPrivateData";
// This is also the offset of the "Comp" chunk, because the state follows the header directly: 4 +
// 4 + 32 + 8 = 48.
constexpr int headerSize = 4 + 4 + 32 + 8; // "VST3", version, class ID, offset of the chunk list

juce::String hex(juce::uint32 word)
{
    // Each word becomes exactly eight uppercase hex digits, zero-padded on the left, so four words
    // fill the header's 32-character class ID. Widening to int64 keeps each word's full unsigned
    // value.
    return juce::String::toHexString(static_cast<juce::int64>(word)).paddedLeft('0', 8).toUpperCase();
}

void writeChunkEntry(juce::MemoryOutputStream& out, const char* id, juce::int64 offset, juce::int64 size)
{
    // Each list entry takes 20 bytes: the four-character ID, then two little-endian 64-bit
    // numbers.
    out.write(id, 4);
    out.writeInt64(offset);
    out.writeInt64(size);
}
} // namespace

juce::String componentClassId()
{
    return hex(classWord1) + hex(classWord2) + hex(PresetFormat::manufacturerCode) + hex(PresetFormat::pluginCode);
}

juce::MemoryBlock componentState(const juce::MemoryBlock& processorState)
{
    juce::MemoryOutputStream out;
    // The processor's bytes come first, unchanged, and the wrapper data is appended after them.
    out << processorState;

    juce::MemoryOutputStream wrapperData;
    // This leading zero word is subtracted out of the size computed below, so the size counts only
    // the serialised tree.
    wrapperData.writeInt64(0);
    juce::ValueTree wrapperState(wrapperMarker);
    wrapperState.setProperty("Bypass", false, nullptr);
    wrapperState.writeToStream(wrapperData);
    const auto wrapperDataSize = static_cast<juce::int64>(wrapperData.getDataSize() - sizeof(juce::int64));
    wrapperData.writeInt64(wrapperDataSize);
    // The marker closes the component state without a terminating zero, since strlen leaves it
    // out.
    wrapperData.write(wrapperMarker, std::strlen(wrapperMarker));

    out << wrapperData.getMemoryBlock();
    return out.getMemoryBlock();
}

juce::MemoryBlock presetFile(const juce::MemoryBlock& state)
{
    const auto stateSize = static_cast<juce::int64>(state.getSize());
    // The list starts right after the header and the state. For example, a 100-byte state puts it
    // at 48 + 100 = 148.
    const juce::int64 listOffset = headerSize + stateSize;

    juce::MemoryOutputStream out;
    out.write("VST3", 4);
    out.writeInt(1);
    const juce::String classId = componentClassId();
    // This writes only the 32 characters, with no terminating zero, to match the fixed field.
    out.write(classId.toRawUTF8(), classId.getNumBytesAsUTF8());
    out.writeInt64(listOffset);
    out << state;
    out.write("List", 4);
    out.writeInt(2);
    writeChunkEntry(out, "Comp", headerSize, stateSize);
    // "Cont" holds no bytes, so its entry has size 0 at the list's own offset.
    writeChunkEntry(out, "Cont", listOffset, 0);
    return out.getMemoryBlock();
}

juce::String relativePath(const FactoryPresets::Preset& preset)
{
    return PresetLibrary::displayNameFor(preset.folderName, false) + "/"
           + PresetLibrary::displayNameFor(preset.fileName, false) + ".vstpreset";
}

bool write(const juce::File& root, const std::vector<FactoryPresets::Preset>& presets)
{
    bool allWritten = true;
    for (const auto& preset : presets)
    {
        const juce::File file = root.getChildFile(relativePath(preset));
        const auto bytes = presetFile(componentState(FactoryPresets::stateBlob(preset.hostValues)));
        // The terms run in order: folder, then file, then the earlier result. Every later preset
        // is still attempted after a failure, and any failure keeps the result false.
        allWritten = file.getParentDirectory().createDirectory().wasOk()
                     && file.replaceWithData(bytes.getData(), bytes.getSize()) && allWritten;
    }
    return allWritten;
}
} // namespace Vst3Presets
