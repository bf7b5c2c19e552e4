// The asset archive sits in a user-writable bundle: any bytes in it must give
// missing assets at worst, never a crash, for the index and for every entry
// read as raw bytes, as a picture and as a font that is then used.
#include "fuzz/FuzzEnvironment.h"
#include "kit/assets/QMAssetManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
/** The names the archive itself lists (up to a few), and two the editor asks for. */
std::vector<std::string> namesToRequest(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> names { "v2/bg.png", "fonts/Roboto-Bold.ttf" };
    for (std::size_t field = 32; field + 64 <= size && names.size() < 8; field += 64)
        names.emplace_back(reinterpret_cast<const char*>(data + field), ::strnlen(reinterpret_cast<const char*>(data + field), 63));
    return names;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QMAssetManager manager(std::make_unique<juce::MemoryInputStream>(data, size, false));
    for (const auto& name : namesToRequest(data, size))
    {
        int count = -1;
        const void* bytes = manager.getAssetData(name.c_str(), count);
        FuzzEnvironment::require(count >= 0 && static_cast<std::size_t>(count) <= size);
        FuzzEnvironment::require(bytes != nullptr || count == 0);

        const juce::Image image = manager.getImage(name.c_str());
        if (image.isValid())
            FuzzEnvironment::require(image.getWidth() > 0 && image.getHeight() > 0);

        juce::Font font = manager.getFont(name.c_str());
        font.setHeight(14.0f);
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(font, "Tessaro 0.75 Hz", 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath(outline);
        manager.releaseAsset(name.c_str());
    }
    return 0;
}
