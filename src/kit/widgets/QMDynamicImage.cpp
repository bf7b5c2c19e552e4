/*
 * Keeps a software ARGB image together with read-write BitmapData, so that its pixels can be read
 * and written as 32-bit words. Plotting goes through a QMPixelFilter, which is always set because
 * setPixelFilter turns a null filter into a DefaultPixelFilter. setDrawColour caches a
 * premultiplied form for plotPixelInDrawColour. After juce::Graphics draws into the image,
 * refreshBitmap must run before the pixel operations.
 */
#include "kit/widgets/QMDynamicImage.h"

#include <algorithm>
#include <cmath>

namespace
{
juce::uint32 reduceByte(juce::uint32 pixel, int shift, int amount)
{
    // Takes one byte out, lowers it without going below 0 and shifts it back: 48 minus 60 gives 0.
    // Other bits come out 0 so the caller can OR four bytes.
    const int byte = static_cast<int>((pixel >> shift) & 0xffu);
    return static_cast<juce::uint32>(juce::jlimit(0, 255, byte - amount)) << shift;
}

juce::uint32 premultiplyByte(juce::uint32 argb, int shift, double alpha)
{
    // A colour byte of 200 with alpha 128 gives 200/255 × 128/255 ≈ 0.394, which rounds to 100.
    const double product = static_cast<double>((argb >> shift) & 0xffu) / 255.0 * alpha;
    // The bounds keep the result inside one byte whatever alpha holds.
    if (product <= 0.0)
        return 0;
    if (product >= 1.0)
        return 0xffu << shift;
    return static_cast<juce::uint32>(std::lround(product * 255.0)) << shift;
}
} // namespace

QMDynamicImage::QMDynamicImage(int w, int h, std::unique_ptr<QMPixelFilter> pixelFilter)
    : width(juce::jmax(1, w)),
      height(juce::jmax(1, h)),
      image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType())
{
    setPixelFilter(std::move(pixelFilter));
    refreshBitmap();
}

QMDynamicImage::~QMDynamicImage() = default;

void QMDynamicImage::refreshBitmap()
{
    bitmap.reset(); // one access at a time
    bitmap = std::make_unique<juce::Image::BitmapData>(image, juce::Image::BitmapData::readWrite);
}

juce::uint32* QMDynamicImage::pixelAt(int x, int y) const
{
    // Out-of-range coordinates clamp to the nearest edge: x of -5 reads column 0, x of width + 3
    // reads the last column.
    x = juce::jlimit(0, width - 1, x);
    y = juce::jlimit(0, height - 1, y);
    return reinterpret_cast<juce::uint32*>(bitmap->getPixelPointer(x, y));
}

void QMDynamicImage::clearPixels()
{
    // Row by row through getLinePointer, so any padding between rows is left alone.
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<juce::uint32*>(bitmap->getLinePointer(y)), width, 0u);
}

void QMDynamicImage::reducePixels(int alphaAmount, int colourAmount)
{
    for (int y = 0; y < height; ++y)
    {
        auto* line = reinterpret_cast<juce::uint32*>(bitmap->getLinePointer(y));
        for (int x = 0; x < width; ++x)
        {
            const juce::uint32 p = line[x];
            line[x] = reduceByte(p, 24, alphaAmount) | reduceByte(p, 16, colourAmount) | reduceByte(p, 8, colourAmount)
                      | reduceByte(p, 0, colourAmount);
        }
    }
}

void QMDynamicImage::setPixelFilter(std::unique_ptr<QMPixelFilter> newFilter)
{
    filter = newFilter != nullptr ? std::move(newFilter) : std::make_unique<DefaultPixelFilter>();
}

void QMDynamicImage::setDrawColour(juce::uint32 argb)
{
    drawColour = argb;
    const double alpha = static_cast<double>(argb >> 24) / 255.0;
    // The alpha byte is kept as given; only red, green and blue are scaled by it.
    premultipliedColour = (argb & 0xff000000u) | premultiplyByte(argb, 16, alpha) | premultiplyByte(argb, 8, alpha)
                          | premultiplyByte(argb, 0, alpha);
}

void QMDynamicImage::plotPixel(int x, int y, juce::uint32 colour)
{
    filter->applyPixel(pixelAt(x, y), colour);
}

juce::uint32 QMDynamicImage::getPixel(int x, int y) const
{
    return *pixelAt(x, y);
}

void QMDynamicImage::plotPixelInDrawColour(int x, int y)
{
    // Uses the form cached by setDrawColour; before any call it is 0, transparent black.
    plotPixel(x, y, premultipliedColour);
}
