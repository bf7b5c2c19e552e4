/*
 * Checks TessaroMeters' layout and segment pictures against the built asset archive. setSize
 * splits 8 pixels into two 3-pixel meters with a 2-pixel gap, and showPeaks lights each column by
 * its own level. The render at scale 4 is sampled at each segment's centre and compared, within a
 * tolerance of 24, with a pixel of the picture expected there.
 */
#include "product/widgets/TessaroMeters.h"
#include "support/ComponentPictures.h"

#include <gtest/gtest.h>

TEST(TessaroMeters, TwoColumnsOf27SegmentsShowTheirChannelInTheArchivesPictures)
{
    QMAssetManager assets(TESSARO_BUILT_ASSET_ARCHIVE);
    TessaroMeters meters;
    meters.loadImages(assets);
    meters.setSize(8, 119);
    EXPECT_EQ(meters.leftMeter.getBounds(), juce::Rectangle<int>(0, 0, 3, 119));
    EXPECT_EQ(meters.rightMeter.getBounds(), juce::Rectangle<int>(5, 0, 3, 119));

    meters.showPeaks(1.0f, 0.1f); // 0 dB and -20 dB
    const juce::Image image = ComponentPictures::render(meters, 4.0f);
    ComponentPictures::keep(image, "meters-0dB-left-20dB-right.png");

    // The centre of segment i's picture, drawn 3 pixels wide at (x, 116 - i × 116 / 26).
    const auto centre = [&](int meterX, int segment) {
        const float top = 116.0f - static_cast<float>(segment) * 116.0f / 26.0f;
        // Segments are 3 pixels tall and wide, so the centre is 1.5 below the top and 1 right of
        // the meter's x, then ×4; segment 0 of the right meter reads (26, 470).
        return image.getPixelAt((meterX + 1) * 4 + 2, juce::roundToInt((top + 1.5f) * 4.0f));
    };
    // Pixel (3, 3) stands for the whole picture's colour.
    const auto pictureCentre = [&](const char* name) { return assets.getImage(name).getPixelAt(3, 3); };
    struct Case
    {
        int meterX, segment;
        const char* picture;
    };
    const Case cases[] = {
        { 0, 0, "v2/bg_peak_activegreen.png" }, { 0, 18, "v2/bg_peak_activegreen.png" },
        { 0, 23, "v2/bg_peak_yellow.png" },      { 0, 24, "v2/bg_peak_inactive.png" },
        { 5, 14, "v2/bg_peak_activegreen.png" }, { 5, 15, "v2/bg_peak_inactive.png" }, // -20 dB lights -24.0, not -21.7
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ComponentPictures::nearlyEqual(centre(c.meterX, c.segment), pictureCentre(c.picture), 24))
            << c.meterX << " segment " << c.segment << " shows " << c.picture << ": "
            << centre(c.meterX, c.segment).toDisplayString(true);
}
