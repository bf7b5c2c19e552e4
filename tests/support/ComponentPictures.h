#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

/**
    Paint checks without a window: a component painted into an image, and a
    copy of that image kept as a PNG in the build folder for a person to look
    at (build/widget-pictures).
*/
namespace ComponentPictures
{
/** The component and its children painted at the given scale onto a transparent image. */
inline juce::Image render(juce::Component& component, float scale = 1.0f)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt(component.getWidth() * scale),
                      juce::roundToInt(component.getHeight() * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    component.paintEntireComponent(g, false);
    return image;
}

/** Writes the image to build/widget-pictures/<name>; silent when it cannot. */
inline void keep(const juce::Image& image, const char* name)
{
#ifdef TESSARO_TEST_PICTURE_DIR
    const juce::File file = juce::File(TESSARO_TEST_PICTURE_DIR).getChildFile(name);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream(image, out);
#else
    juce::ignoreUnused(image, name);
#endif
}

/** Equal within the rounding of a premultiplied, anti-aliased pixel. */
inline bool nearlyEqual(juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance
        && std::abs(a.getBlue() - b.getBlue()) <= tolerance && std::abs(a.getAlpha() - b.getAlpha()) <= tolerance;
}

inline bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace ComponentPictures
