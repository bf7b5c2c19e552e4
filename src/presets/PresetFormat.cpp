/*
 * Adds and checks the 16-byte preset header. wrap writes four little-endian words before the
 * payload: maker code, plug-in code, format word and total file length. accepts judges a file from
 * its first bytes and its length alone. unwrap runs that same check on a whole buffer and strips
 * the header when one is present.
 */
#include "presets/PresetFormat.h"

namespace
{
juce::uint32 wordAt(const juce::uint8* bytes, int offset)
{
    return juce::ByteOrder::littleEndianInt(bytes + offset);
}
} // namespace

PresetFormat::PresetFormat(juce::String extensionToUse, int rawSize)
    : extension(std::move(extensionToUse)), rawPresetSize(rawSize)
{
}

juce::MemoryBlock PresetFormat::wrap(const juce::MemoryBlock& payload) const
{
    juce::MemoryOutputStream out(payload.getSize() + headerSize);
    out.writeInt(static_cast<int>(manufacturerCode));
    out.writeInt(static_cast<int>(pluginCode));
    out.writeInt(static_cast<int>(formatWord));
    // The length field counts the header too: a 100-byte payload gives 116.
    out.writeInt(static_cast<int>(payload.getSize()) + headerSize);
    out.write(payload.getData(), payload.getSize());
    return out.getMemoryBlock();
}

bool PresetFormat::accepts(const void* data, size_t available, juce::uint64 totalLength) const
{
    // Requiring min(totalLength, 16) available bytes keeps every four-byte read below inside the
    // buffer: at least 4 bytes, and all 16 before the words at 4 and 12.
    if (data == nullptr || totalLength <= 3 || available < juce::jmin<juce::uint64>(totalLength, headerSize))
        return false;

    const auto* bytes = static_cast<const juce::uint8*>(data);
    // The first word is read only once four bytes are known to be there.
    if (wordAt(bytes, 0) == manufacturerCode)
        return totalLength > static_cast<juce::uint64>(headerSize) && wordAt(bytes, 4) == pluginCode
               && wordAt(bytes, 12) == totalLength;

    // Reached only when the first word is not the maker code, so a headered file of 16 bytes or
    // less is rejected rather than taken as raw.
    return rawPresetSize == -1 || static_cast<juce::uint64>(rawPresetSize) == totalLength;
}

std::optional<juce::MemoryBlock> PresetFormat::unwrap(const void* data, size_t length) const
{
    if (! accepts(data, length, length))
        return std::nullopt;

    const auto* bytes = static_cast<const juce::uint8*>(data);
    if (wordAt(bytes, 0) == manufacturerCode)
        return juce::MemoryBlock(bytes + headerSize, length - headerSize);
    return juce::MemoryBlock(bytes, length);
}
