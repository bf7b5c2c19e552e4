#include "kit/assets/AssetDecoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <memory>

namespace AssetDecoding
{
juce::Image decodePicture(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, data, size) == 0)
        return {};

    // The image must be freed on every path once the header was read.
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&png, png_image_free);
    if (png.width == 0 || png.height == 0 || png.width > (png_uint_32) maxPictureSide
        || png.height > (png_uint_32) maxPictureSide || (juce::int64) png.width * png.height > maxPicturePixels)
        return {};

    // JUCE keeps ARGB pixels as B, G, R, A bytes in memory, premultiplied.
    png.format = PNG_FORMAT_BGRA;
    juce::Image image(juce::Image::ARGB, (int) png.width, (int) png.height, false);
    {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        if (pixels.pixelStride != 4
            || png_image_finish_read(&png, nullptr, pixels.data, (png_int_32) pixels.lineStride, nullptr) == 0)
            return {};

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(x, y))->premultiply();
    }
    return image;
}

bool isUsableFont(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;

    FT_Face face = nullptr;
    const bool opened = FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data), (FT_Long) size, 0, &face) == 0;
    // JUCE divides by the ascender minus the descender, and picks charmaps[0] when there is no Unicode map.
    const bool usable = opened && face->num_charmaps > 0 && face->charmaps != nullptr
                        && face->ascender != face->descender;
    if (opened)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return usable;
}
} // namespace AssetDecoding
