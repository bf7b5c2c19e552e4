/*
 * Tests TessaroTooltip's placement, the assets it reads and its drawing. Host is both a Component
 * and a QMTooltipParent, so a knob inside it gives showAt a target in known coordinates. The font
 * and arrow are checked against the built archive, while drawing uses a solid red arrow picture so
 * it can be found by colour.
 */
#include "product/widgets/TessaroTooltip.h"

#include "kit/widgets/WidgetAssets.h"

#include <gtest/gtest.h>

namespace
{
using namespace widget_test;

struct Host : juce::Component, QMTooltipParent
{
};

TEST(TessaroTooltip, IsFiveWiderThanAskedAndAlways36High)
{
    // Placement needs no pictures or font, so an archive with nothing in it is enough.
    QMAssetManager assets(juce::String {});
    TessaroTooltip tooltip(assets);
    Host host;
    host.setSize(400, 300);
    juce::Component knob;
    knob.setBounds(100, 100, 92, 92);
    host.addAndMakeVisible(knob);

    tooltip.showAt(&knob, 60, 15, 0, 36, 2.0f, {});
    // Above the knob's centre (146, 146): x = 146 − 65 / 2 truncated, y = 146 − 2 − 46 − 36.
    EXPECT_EQ(tooltip.getBounds(), juce::Rectangle<int>(113, 62, 65, 36));
}

TEST(TessaroTooltip, TakesItsFontAndArrowFromTheAssets)
{
    QMAssetManager assets(TESSARO_BUILT_ASSET_ARCHIVE);
    TessaroTooltip tooltip(assets);

    ASSERT_NE(tooltip.font.getTypefacePtr(), nullptr);
    EXPECT_EQ(tooltip.font.getTypefacePtr()->getName(), "Overpass");
    EXPECT_FLOAT_EQ(tooltip.font.getHeight(), 14.0f);
    // The width is rounded up to whole pixels, so text of fractional width is never clipped.
    EXPECT_EQ(tooltip.getTextWidth("-0.000%"), (int) std::ceil(tooltip.font.getStringWidthFloat("-0.000%")));
    EXPECT_EQ(tooltip.arrowImage.getBounds(), juce::Rectangle<int>(0, 0, 24, 24));
}

TEST(TessaroTooltip, DrawsAWhiteBubbleWithTheArrowHangingFromItsBottom)
{
    auto assets = assetsWith({ { "scale9_tooltip_arrow.png", juce::Colours::red } }, 24, 24);
    TessaroTooltip tooltip(assets);
    tooltip.setSize(64, 36);
    // Set to full alpha so the exact white and red comparisons below hold.
    tooltip.setAlpha(1.0f);
    tooltip.tooltipText = "50%";

    const auto image = snapshot(tooltip);
    EXPECT_EQ(image.getPixelAt(12, 12), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(1, 1).getAlpha(), 0) << "inset by 5 all round";
    const auto arrow = boundsOfPixels(image, [](juce::Colour c) { return c == juce::Colours::red; });
    EXPECT_EQ(arrow, juce::Rectangle<int>(26, 29, 12, 7)) << "12 × 12 from y = 29, cut at the bottom edge";
    // Opaque dark pixels are the text; they must all fall inside the bubble, clear of its 5-pixel
    // inset and the arrow below.
    const auto ink = boundsOfPixels(image, [](juce::Colour c) { return c.getAlpha() > 200 && c.getBrightness() < 0.5f; });
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(juce::Rectangle<int>(10, 5, 44, 26).contains(ink)) << ink.toString();
}
} // namespace
