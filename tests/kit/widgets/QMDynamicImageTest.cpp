/*
 * Tests QMDynamicImage, a pixel buffer read and written as packed ARGB words. Covered: saturating
 * reduction, premultiplied drawing in a set colour, coordinates clamped to the edges, writes
 * routed through an optional QMPixelFilter, and reads after juce::Graphics drawing, which need
 * refreshBitmap first.
 */
#include "kit/widgets/QMDynamicImage.h"

#include <gtest/gtest.h>

namespace
{
struct ReduceCase
{
    juce::uint32 pixel;
    int alphaAmount;
    int colourAmount;
    juce::uint32 expected;
};

TEST(QMDynamicImage, ReducePixelsLowersEachByteAndStopsAtZero)
{
    // Alpha drops by alphaAmount and each colour byte by colourAmount, each floored at 0 on its
    // own: 0x8040c8ff with 16 and 40 gives bytes 0x70, 0x18, 0xa0, 0xd7.
    const ReduceCase cases[] = {
        { 0x0514c8ff, 10, 300, 0x00000000 }, // every byte would go below 0
        { 0x8040c8ff, 16, 40, 0x7018a0d7 },
        { 0xff102030, 0, 0x20, 0xff000010 }, // a colour byte stops at 0 alone, the others go on
    };
    for (const auto& c : cases)
    {
        QMDynamicImage image(2, 2);
        image.plotPixel(1, 1, c.pixel);
        image.plotPixel(0, 0, 0xffffffff);
        image.reducePixels(c.alphaAmount, c.colourAmount);
        EXPECT_EQ(image.getPixel(1, 1), c.expected) << std::hex << c.pixel;
        // The white pixel ends at 255 − alphaAmount in alpha and 255 − colourAmount in each colour
        // byte, floored at 0.
        EXPECT_EQ(image.getPixel(0, 0),
                  (juce::uint32) juce::jmax(0, 255 - c.alphaAmount) << 24 | (juce::uint32) juce::jmax(0, 255 - c.colourAmount) * 0x010101u)
            << "every pixel is reduced";
    }
}

TEST(QMDynamicImage, DrawColourIsPlottedPremultiplied)
{
    // Colour bytes are scaled by alpha / 255: at alpha 0x80, 0xff becomes 0x80 and 0x80 becomes
    // 0x40; alpha 0 clears the colour.
    const std::pair<juce::uint32, juce::uint32> cases[] = {
        { 0x80ff8000, 0x80804000 },
        { 0xffabcdef, 0xffabcdef },
        { 0x00ffffff, 0x00000000 },
    };
    for (const auto& [colour, premultiplied] : cases)
    {
        QMDynamicImage image(3, 3);
        image.setDrawColour(colour);
        image.plotPixelInDrawColour(1, 2);
        EXPECT_EQ(image.getDrawColour(), colour);
        EXPECT_EQ(image.getPixel(1, 2), premultiplied) << std::hex << colour;
    }
}

TEST(QMDynamicImage, CoordinatesOutsideThePictureGoToItsEdge)
{
    QMDynamicImage image(4, 3);
    image.plotPixel(100, 1, 0xff000001);
    image.plotPixel(2, 50, 0xff000002);
    image.plotPixel(-7, -1, 0xff000003);

    // Each coordinate is clamped on its own: x 100 becomes 3, y 50 becomes 2, and −7 and −1 become
    // 0.
    EXPECT_EQ(image.getPixel(3, 1), 0xff000001u);
    EXPECT_EQ(image.getPixel(2, 2), 0xff000002u);
    EXPECT_EQ(image.getPixel(0, 0), 0xff000003u);
    EXPECT_EQ(image.getImage().getPixelAt(3, 1).getARGB(), 0xff000001u) << "the pixels are the picture's own";
}

TEST(QMDynamicImage, PlottingGoesThroughTheFilter)
{
    struct Brighten : QMPixelFilter
    {
        void applyPixel(juce::uint32* pixel, juce::uint32 colour) override { *pixel |= colour; }
    };

    QMDynamicImage image(2, 1, std::make_unique<Brighten>());
    image.plotPixel(0, 0, 0xff000f00);
    // The filter gets the stored pixel and the new colour; ORing keeps the bits of both writes.
    image.plotPixel(0, 0, 0xff0000f0);
    EXPECT_EQ(image.getPixel(0, 0), 0xff000ff0u);

    image.setPixelFilter(nullptr); // back to writing the colour
    image.plotPixel(0, 0, 0xff010101);
    EXPECT_EQ(image.getPixel(0, 0), 0xff010101u);

    image.clearPixels();
    EXPECT_EQ(image.getPixel(0, 0), 0u);
}

TEST(QMDynamicImage, PixelsDrawnWithGraphicsAreReadAfterARefresh)
{
    QMDynamicImage image(0, -3); // JUCE has no empty picture: one pixel at least
    ASSERT_EQ(image.getImage().getBounds(), juce::Rectangle<int>(0, 0, 1, 1));
    {
        juce::Graphics g(image.getImage());
        g.fillAll(juce::Colour(0xff336699));
    }
    image.refreshBitmap();
    EXPECT_EQ(image.getPixel(0, 0), 0xff336699u);
}
} // namespace
