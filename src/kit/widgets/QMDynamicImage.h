#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** Decides what plotting a colour does to a pixel. */
class QMPixelFilter
{
public:
    virtual ~QMPixelFilter() = default;
    /** pixel is a 32-bit premultiplied ARGB pixel of the image (0xAARRGGBB). */
    virtual void applyPixel(juce::uint32* pixel, juce::uint32 colour) = 0;
};

/** Writes the colour into the pixel. */
class DefaultPixelFilter : public QMPixelFilter
{
public:
    void applyPixel(juce::uint32* pixel, juce::uint32 colour) override { *pixel = colour; }
};

/**
    A cleared ARGB picture with direct access to its 32-bit pixels: the render
    target of a background layer, which juce::Graphics draws into, and which
    pixel-level effects change through a QMPixelFilter.

    The pixels are premultiplied 0xAARRGGBB words, row by row. After drawing
    into getImage() with a juce::Graphics, call refreshBitmap() before using the
    pixel operations again.
*/
class QMDynamicImage
{
public:
    /** A picture of width × height pixels (at least 1 × 1, since JUCE has no empty picture). */
    QMDynamicImage(int width, int height, std::unique_ptr<QMPixelFilter> filter = std::make_unique<DefaultPixelFilter>());
    virtual ~QMDynamicImage();

    /** Every byte 0: transparent black. */
    virtual void clearPixels();
    /** Lowers every alpha byte by alphaAmount and every colour byte by colourAmount, not below 0. */
    virtual void reducePixels(int alphaAmount, int colourAmount);
    /** Replaces the filter; a null one brings back the DefaultPixelFilter. */
    virtual void setPixelFilter(std::unique_ptr<QMPixelFilter> newFilter);
    /** Stores the colour and its premultiplied form for plotPixelInDrawColour. */
    virtual void setDrawColour(juce::uint32 argb);
    /** Applies the filter to the pixel at (x, y); coordinates outside the picture go to its nearest edge. */
    virtual void plotPixel(int x, int y, juce::uint32 colour);
    /** The pixel at (x, y); coordinates outside the picture go to its nearest edge. */
    virtual juce::uint32 getPixel(int x, int y) const;
    virtual void plotPixelInDrawColour(int x, int y);

    juce::Image& getImage() { return image; }
    const juce::Image& getImage() const { return image; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    juce::uint32 getDrawColour() const { return drawColour; }
    juce::uint32 getPremultipliedColour() const { return premultipliedColour; }

    /** Takes fresh read-write access to the pixels, after juce::Graphics has drawn into the picture. */
    void refreshBitmap();

private:
    juce::uint32* pixelAt(int x, int y) const;

    std::unique_ptr<QMPixelFilter> filter;
    juce::uint32 drawColour = 0;
    juce::uint32 premultipliedColour = 0;
    int width;
    int height;
    juce::Image image;
    std::unique_ptr<juce::Image::BitmapData> bitmap;

    JUCE_DECLARE_NON_COPYABLE(QMDynamicImage)
};
