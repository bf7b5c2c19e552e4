/*
 * Tests TessaroKnob's background loading and its drawing by looking at rendered pictures. Each
 * background in the test archive is one solid colour, so the top-left pixel of the loaded
 * background shows which file was picked. Snapshots of the knob are searched for that colour, or
 * for the indicator colour at chosen points. prepareImage sets the type before each drawing check,
 * and nullptr assets are passed where only the arc, ring and dot matter.
 */
#include "product/widgets/TessaroKnob.h"

#include "kit/widgets/WidgetAssets.h"

#include <gtest/gtest.h>

namespace
{
using namespace widget_test;

// Reference for the arc, ring and dot; indicatorNear matches its hue within a tolerance rather
// than this exact value, so antialiased pixels still count.
const juce::Colour indicator { 0xff345661 };

/** An archive holding each knob background as a picture of its own colour. */
QMAssetManager knobAssets()
{
    // By the cases below, type 0 picks the small green picture whatever isGreen says, type 1 picks
    // big green or big red by isGreen, and type 2 picks the PBnGlide picture.
    return assetsWith({ { "v2/bg_smallknob_green.png", juce::Colours::green },
                        { "v2/bg_bigknob_green.png", juce::Colours::lime },
                        { "v2/bg_bigknob_red.png", juce::Colours::red },
                        { "v2/bg_PBnGlide.png", juce::Colours::orange } });
}

juce::Colour backgroundColour(const TessaroKnob& knob)
{
    const auto& image = knob.getBackgroundImage();
    // One pixel is enough because every test picture is a single colour; an invalid image gives
    // the default transparent black, which matches none of the expected colours.
    return image.isValid() ? image.getPixelAt(0, 0) : juce::Colour();
}

TEST(TessaroKnob, PrepareImageLoadsTheBackgroundOfItsTypeAndColour)
{
    struct Case
    {
        int type;
        bool isGreen;
        juce::Colour expected;
    };
    const Case cases[] = {
        { 0, false, juce::Colours::green }, { 0, true, juce::Colours::green }, { 1, true, juce::Colours::lime },
        { 1, false, juce::Colours::red },   { 2, true, juce::Colours::orange },
    };
    auto assets = knobAssets();
    for (const auto& c : cases)
    {
        TessaroKnob knob;
        knob.isGreen = c.isGreen;
        // prepareImage is called after isGreen is set, because the colour choice is made while
        // loading.
        knob.prepareImage(&assets, c.type);
        EXPECT_EQ(knob.getKnobType(), c.type);
        EXPECT_EQ(backgroundColour(knob), c.expected) << c.type << (c.isGreen ? " green" : " red");
    }
}

TEST(TessaroKnob, AnUnknownTypeKeepsThePictureAndAMissingPictureClearsIt)
{
    auto assets = knobAssets();
    TessaroKnob knob;
    knob.prepareImage(&assets, 1);
    // Type 3 has no picture of its own, so the red big-knob background from type 1 must survive
    // while the stored type still becomes 3.
    knob.prepareImage(&assets, 3);
    EXPECT_EQ(knob.getKnobType(), 3);
    EXPECT_EQ(backgroundColour(knob), juce::Colours::red);

    // An archive with nothing in it: loading type 0 must leave no background rather than keep the
    // red one.
    QMAssetManager empty(juce::String {});
    knob.prepareImage(&empty, 0);
    EXPECT_FALSE(knob.getBackgroundImage().isValid());
}

TEST(TessaroKnob, DrawsItsBackgroundAtHalfItsPixelSizeCentred)
{
    auto assets = knobAssets();
    TessaroKnob knob;
    knob.setSize(92, 92);
    // Inactive, so no arc or dot is drawn, which leaves the exact-red search to the background
    // alone.
    knob.isActive = false;
    knob.prepareImage(&assets, 1);

    const auto red = boundsOfPixels(snapshot(knob), [](juce::Colour c) { return c == juce::Colours::red; });
    // A 50 × 30 picture centred in 92 × 92 gives x = (92 − 50) / 2 = 21 and y = (92 − 30) / 2 =
    // 31.
    EXPECT_EQ(red, juce::Rectangle<int>(21, 31, 50, 30));
}

/** Whether the indicator colour covers the pixel at (x, y) or one within reach of it. */
bool indicatorNear(const juce::Image& image, int x, int y, int reach = 1)
{
    // Scans a (2 × reach + 1)-pixel square; alpha above 100 ignores faint antialiased edges.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
        {
            const auto c = image.getPixelAt(x + dx, y + dy);
            if (c.getAlpha() > 100 && sameHue(c, indicator, 12))
                return true;
        }
    return false;
}

TEST(TessaroKnob, DrawsArcRingAndDotByTypeAndOnlyTheClosedRingWhenInactive)
{
    // Points at value 0.5 (pointer straight up): on the value arc 45° left of the top,
    // on the ring opposite the pointer, and inside the pointer dot but off the ring.
    struct Case
    {
        int type;
        int size;
        bool active;
        juce::Point<int> onArc;
        juce::Point<int> onRing;
        juce::Point<int> inDot;
        bool arc;
        bool dot;
    };
    // Type 2's ring and dot sit further in than type 1's at the same size (68 and 26 against 71
    // and 19); inactive rows expect the ring but neither arc nor dot.
    const Case cases[] = {
        { 0, 74, true, { 13, 12 }, { 37, 56 }, { 37, 16 }, true, true },
        { 0, 74, false, { 13, 12 }, { 37, 56 }, { 37, 16 }, false, false },
        { 1, 92, true, { 15, 15 }, { 46, 71 }, { 46, 19 }, true, true },
        { 1, 92, false, { 15, 15 }, { 46, 71 }, { 46, 19 }, false, false },
        { 2, 92, true, { 15, 15 }, { 46, 68 }, { 46, 26 }, true, true },
        { 3, 74, true, { 13, 12 }, { 37, 56 }, { 37, 16 }, false, true }, // a small knob's ring and dot, no arc
    };
    for (const auto& c : cases)
    {
        TessaroKnob knob;
        knob.setSize(c.size, c.size);
        // The same angle range as the next test, so the table's points hold for it.
        knob.setAngleRange(2.4504423f);
        knob.prepareImage(nullptr, c.type);
        knob.isActive = c.active;
        knob.setValue(0.5f);

        const auto image = snapshot(knob);
        const auto name = "type " + std::to_string(c.type) + (c.active ? " active" : " inactive");
        EXPECT_EQ(indicatorNear(image, c.onArc.x, c.onArc.y), c.arc) << name;
        EXPECT_TRUE(indicatorNear(image, c.onRing.x, c.onRing.y)) << name;
        // Reach 0 checks only the given pixel, so a nearby ring pixel cannot pass for the dot.
        EXPECT_EQ(indicatorNear(image, c.inDot.x, c.inDot.y, 0), c.dot) << name;
    }
}

TEST(TessaroKnob, TheArcRunsFromTheStartToTheValue)
{
    TessaroKnob knob;
    knob.setSize(92, 92);
    knob.setAngleRange(2.4504423f);
    knob.prepareImage(nullptr, 1);

    // 45° right of the top lies on the arc only once the value has passed it.
    knob.setValue(0.4f);
    // At 0.4 the pointer is still left of the top, so the arc has not reached this point.
    EXPECT_FALSE(indicatorNear(snapshot(knob), 77, 15));
    knob.setValue(0.9f);
    EXPECT_TRUE(indicatorNear(snapshot(knob), 77, 15));
    // The left point is lit too, so the arc spans from its start rather than only around the
    // pointer.
    EXPECT_TRUE(indicatorNear(snapshot(knob), 15, 15));
}
} // namespace
