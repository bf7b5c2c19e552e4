/*
 * Checks the segmented QMMeters: which segments light for a given level, how the level follows
 * peaks over time, picture segments replacing the built-in dots, and horizontal and single-segment
 * layouts. ColumnMeter sets up a 27-segment vertical column and samples each segment's centre from
 * a render at four times the size. expectedColumn builds the matching run of green, yellow, red
 * and unlit colours that a test compares against.
 */
#include "kit/widgets/QMMeters.h"

#include "kit/widgets/WidgetTestSupport.h"
#include "support/ComponentPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The built-in segment colours in the order green, yellow, red, unlit. The tests index this array
// with QMMeters::green and QMMeters::unlit.
const juce::Colour builtIn[] = { juce::Colour(0xff55dd55), juce::Colour(0xffaaee55), juce::Colour(0xffff5555),
                                 juce::Colour(0xff202020) };

/** The product's meter: 27 segments of 3 pixels, bottom to top, in a 3 × 119 column. */
struct ColumnMeter : QMMeters
{
    ColumnMeter()
    {
        segmentCount = 27;
        segmentSize = 3.0f;
        isHorizontal = false;
        setSize(3, 119);
    }

    /** The colour at the centre of each segment, painted at four times the size. */
    std::vector<juce::Colour> segmentCentres()
    {
        const juce::Image image = ComponentPictures::render(*this, 4.0f);
        std::vector<juce::Colour> centres;
        for (int i = 0; i < segmentCount; ++i)
        {
            // Segments spread from top 116 (segment 0, at the bottom) to top 0 (segment 26), a
            // step of 116 / 26. For i = 0 the centre is 117.5, which is row 470 at 4×. x = 6 is
            // the middle of the 12-pixel-wide render.
            const float top = 116.0f - static_cast<float>(i) * 116.0f / 26.0f;
            centres.push_back(image.getPixelAt(6, juce::roundToInt((top + 1.5f) * 4.0f)));
        }
        return centres;
    }
};

/** The built-in colour each segment shows: first through last of green, yellow, red, then unlit. */
std::vector<juce::Colour> expectedColumn(int lastGreen, int lastYellow, int lastRed)
{
    std::vector<juce::Colour> colours;
    for (int i = 0; i < 27; ++i)
        colours.push_back(builtIn[i <= lastGreen ? 0 : i <= lastYellow ? 1 : i <= lastRed ? 2 : 3]);
    return colours;
}
} // namespace

TEST(QMMeters, ALevelLightsTheSegmentsMoreThan2DbBelowIt)
{
    struct Case
    {
        float levelDb;
        int lastGreen, lastYellow, lastRed; // the last lit segment of each colour
    };
    const Case cases[] = {
        { -100.0f, -1, -1, -1 },  // silence: all unlit
        { -97.9f, 0, 0, 0 },      // just above the first threshold's gate
        { -12.0f, 18, 18, 18 },   // the last green (-14.3) but not the first yellow (-11.9)
        { 0.0f, 18, 23, 23 },     // full scale: 0 to 23, the last yellow being -3.1
        { 3.1f, 18, 23, 25 },     // 24 and 25 red; 26 (3.04) is not 2 dB below
        { 6.0f, 18, 23, 26 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levelDb);
        ColumnMeter meter;
        // The level is set directly, bypassing showPeak and its fall.
        meter.levelDb = c.levelDb;
        EXPECT_EQ(meter.segmentCentres(), expectedColumn(c.lastGreen, c.lastYellow, c.lastRed));
    }
}

TEST(QMMeters, ThePeakRisesAtOnceAndSilenceFallsOneDbPerTick)
{
    ColumnMeter meter;
    // A peak of 0.5 is 20·log10(0.5) ≈ −6.02 dB, and the level takes it at once.
    meter.showPeak(0.5f);
    EXPECT_NEAR(meter.levelDb, -6.02f, 0.01f) << "no attack time";
    meter.showPeak(1.0f);
    EXPECT_EQ(meter.levelDb, 0.0f);

    // With silence the level falls 1 dB per call: 97 calls go from 0 to −97. −97 still lights
    // segment 0, since −97.9 already does.
    for (int tick = 1; tick <= 97; ++tick)
        meter.showPeak(0.0f);
    EXPECT_FLOAT_EQ(meter.levelDb, -97.0f);
    EXPECT_EQ(meter.segmentCentres()[0], builtIn[QMMeters::green]);
    meter.showPeak(0.0f);
    EXPECT_EQ(meter.segmentCentres()[0], builtIn[QMMeters::unlit]) << "dark after 98 ticks";

    // 0.00001 is −100 dB, the floor, so repeated calls leave the level at −100.
    for (int tick = 0; tick < 10; ++tick)
        meter.showPeak(0.00001f);
    EXPECT_EQ(meter.levelDb, -100.0f) << "settles at -100 dB; a peak of 0.00001 counts as silence";

    // From 0 dB, a steady peak of 0.1 (−20 dB) lets the fall run for 20 ticks and then holds it at
    // −20.
    meter.showPeak(1.0f);
    for (int tick = 0; tick < 60; ++tick)
        meter.showPeak(0.1f);
    EXPECT_FLOAT_EQ(meter.levelDb, -20.0f) << "a steady peak holds the fall at its level";
}

TEST(QMMeters, PicturesReplaceTheBuiltInDotsAndAMissingOneLeavesItsSegmentsBlank)
{
    const juce::Colour pictureColours[] = { juce::Colour(0xff00ff00), juce::Colour(0xffffff00), juce::Colour(0xffff0000),
                                            juce::Colour(0xff404040) };
    ColumnMeter meter;
    for (size_t i = 0; i < 4; ++i)
        meter.segmentImages[i] = widget_test::solidImage(6, 6, pictureColours[i]);
    // At 0 dB, segments 0–18 are green, 19–23 yellow, and the rest unlit, as the level cases show.
    meter.levelDb = 0.0f;
    auto centres = meter.segmentCentres();
    EXPECT_EQ(centres[18], pictureColours[0]);
    EXPECT_EQ(centres[19], pictureColours[1]);
    EXPECT_EQ(centres[26], pictureColours[3]);
    ComponentPictures::keep(ComponentPictures::render(meter, 4.0f), "meter-0dB-pictures.png");

    // An empty picture for one colour leaves that colour's segments undrawn, while the other
    // pictures still draw.
    meter.segmentImages[QMMeters::yellow] = {};
    centres = meter.segmentCentres();
    EXPECT_EQ(centres[19].getAlpha(), 0) << "no picture of that colour, nothing drawn";
    EXPECT_EQ(centres[18], pictureColours[0]);
}

TEST(QMMeters, HorizontalMetersRunLeftToRightAndASingleSegmentSitsAtTheStart)
{
    QMMeters row;
    row.segmentCount = 5;
    row.segmentSize = 4.0f;
    // Five 4-pixel segments in 44 pixels are spaced (44 − 4) / 4 = 10 apart, so x = 7 falls in a
    // gap. 10 dB lights them all.
    row.setSize(44, 4);
    row.levelDb = 10.0f;
    const juce::Image image = widget_test::snapshot(row);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image.getPixelAt(i * 10 + 2, 2).getAlpha(), 255) << "segment " << i << " at x = " << i * 10;
    EXPECT_EQ(image.getPixelAt(7, 2).getAlpha(), 0);

    // With one segment, the spacing cannot come from dividing by segmentCount − 1. The segment
    // sits at the bottom, 20 − 4 = 16, and is drawn even while unlit.
    QMMeters single;
    single.segmentCount = 1;
    single.segmentSize = 4.0f;
    single.isHorizontal = false;
    single.setSize(4, 20);
    const auto drawn = widget_test::boundsOfPixels(widget_test::snapshot(single),
                                                   [](juce::Colour c) { return c.getAlpha() > 0; });
    EXPECT_EQ(drawn, juce::Rectangle<int>(0, 16, 4, 4)) << "at the bottom, without a division by zero";
}
