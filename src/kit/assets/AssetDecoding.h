#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Decoding that a damaged or hostile archive entry cannot crash.

    JUCE 7.0.5's glue around the system decoders does not survive bad input:
    its libpng error handler returns where libpng requires a jump, and its
    FreeType face wrapper dereferences the face that FreeType refused to open
    (or the charmap list of a face without one). Both end in a crash inside
    the host as soon as the editor opens. So pictures are decoded here through
    libpng's simplified interface, which recovers from every error itself, and
    font bytes are opened by FreeType once before JUCE is given them.
*/
namespace AssetDecoding
{
/** The largest picture side and area decoded; a few bytes must not claim gigabytes of pixels. */
inline constexpr int maxPictureSide = 8192;
inline constexpr juce::int64 maxPicturePixels = 4096 * 4096;

/** A PNG as a premultiplied ARGB image, or a null image for anything that is not an intact PNG. */
juce::Image decodePicture(const void* data, size_t size);

/** True when FreeType opens the bytes as a face with at least one character map. */
bool isUsableFont(const void* data, size_t size);
} // namespace AssetDecoding
