// Preset files and their names: acceptance and unwrapping of any bytes, in
// memory and read from disk, and the naming rules applied to any file name the
// file system can hold.
#include "presets/PresetFormat.h"
#include "presets/PresetLibrary.h"
#include "presets/StrictUtf8.h"
#include "fuzz/FuzzEnvironment.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
/** The library of a processor, on the temporary HOME's (empty) folders. */
PresetLibrary& library()
{
    static PresetLibrary instance(PresetFormat("tessaropreset", 4919), PresetPaths::locate({}, "Tessaro"),
                                  "Factory Presets", "User Presets", "missing preset");
    return instance;
}

void checkUnwrapping(const std::uint8_t* data, std::size_t size)
{
    const PresetFormat& format = library().getFormat();
    const auto payload = format.unwrap(data, size);

    // The same bytes as a file on disk: what the library reads is what unwrapping gives.
    static const juce::File file = juce::File::createTempFile("tessaropreset");
    FuzzEnvironment::require(file.replaceWithData(data, size));
    const auto read = library().readPayload(file.getFullPathName());
    FuzzEnvironment::require(read.has_value() == payload.has_value() && (! read || *read == *payload));
    FuzzEnvironment::require(library().isValidPresetFile(file.getFullPathName()) == payload.has_value());
    if (! payload)
        return;

    FuzzEnvironment::require(payload->getSize() <= size);
    if (size > 16 && juce::ByteOrder::littleEndianInt(data) == PresetFormat::manufacturerCode)
    {
        // An accepted file is the header the library writes around that payload,
        // except for the format word, which readers ignore.
        const auto rewrapped = format.wrap(*payload);
        FuzzEnvironment::require(rewrapped.getSize() == size);
        const auto* bytes = static_cast<const std::uint8_t*>(rewrapped.getData());
        FuzzEnvironment::require(std::memcmp(bytes, data, 8) == 0 && std::memcmp(bytes + 12, data + 12, size - 12) == 0);
    }
    else
    {
        FuzzEnvironment::require(payload->getSize() == size && std::memcmp(payload->getData(), data, size) == 0);
    }
}

void checkNaming(const std::uint8_t* data, std::size_t size)
{
    // A file name as the scan passes one on: the bytes of a directory entry up
    // to a NUL, when they are UTF-8 (the scan leaves other names out).
    const std::string bytes(reinterpret_cast<const char*>(data), ::strnlen(reinterpret_cast<const char*>(data), size));
    if (! isStrictUtf8(bytes.data(), bytes.size()))
        return;
    const juce::String fileName(juce::CharPointer_UTF8(bytes.c_str()));

    for (const bool keepWhole : { false, true })
    {
        const juce::String shown = PresetLibrary::displayNameFor(fileName, keepWhole);
        FuzzEnvironment::require(! shown.containsChar('.'));
    }
    if (library().isValidPresetName(fileName))
        FuzzEnvironment::require(! fileName.containsAnyOf("/\\") && ! fileName.startsWithChar('.'));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkUnwrapping(data, size);
    checkNaming(data, size);
    return 0;
}
