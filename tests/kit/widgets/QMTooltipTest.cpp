/*
 * Checks QMTooltip: placing itself around a target inside the nearest ancestor marked
 * QMTooltipParent, staying inside that host, falling back to other parents, fading in and out tick
 * by tick, waiting out a delay, letting clicks through, and painting. TooltipFixture nests a
 * target in a container in a host in a top component. It stops the tooltip's timer so that each
 * test advances the fade by calling fadeTick itself.
 */
#include "kit/widgets/QMTooltip.h"

#include "kit/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace widget_test;

// Inheriting QMTooltipParent, which adds no members here, marks this component as the one that
// hosts tooltips.
struct Host : juce::Component, QMTooltipParent
{
};

/** A 40 × 20 target at (100, 80) in a container at (50, 40) in a 400 × 300 host. */
struct TooltipFixture
{
    TooltipFixture()
    {
        top.setSize(600, 500);
        host.setBounds(10, 10, 400, 300);
        top.addAndMakeVisible(host);
        container.setBounds(50, 40, 300, 200);
        host.addAndMakeVisible(container);
        target.setBounds(100, 80, 40, 20);
        container.addAndMakeVisible(target);
        // Stops the timer so the fade only advances through explicit fadeTick calls.
        tooltip.stopTimer();
    }

    juce::Component top;
    Host host;
    juce::Component container;
    juce::Component target;
    QMTooltip tooltip;
};

TEST(QMTooltip, PlacesItselfAroundTheTargetInTheHost)
{
    // The target's centre in the host is (170, 130); with the offset (3, −2) it is (173, 128).
    struct Case
    {
        int placement;
        juce::Point<int> topLeft;
    };
    // Each placement index puts the tooltip at a different spot around the target's bounds, moved
    // by the offset and separated by the 4-pixel gap. For example, placement 1 uses x = 150 + 40 +
    // 3 + 4 = 197 and y = 128 − 7.5 = 120.5, truncated to 120. Placement −1 gives the same result
    // as 8, centred.
    const Case cases[] = {
        { 0, { 158, 99 } },  { 1, { 197, 120 } }, { 2, { 158, 142 } }, { 3, { 119, 120 } }, { 4, { 119, 99 } },
        { 5, { 197, 99 } },  { 6, { 119, 142 } }, { 7, { 197, 142 } }, { 8, { 158, 120 } }, { -1, { 158, 120 } },
    };
    TooltipFixture f;
    for (const auto& c : cases)
    {
        f.tooltip.showAt(&f.target, 30, 15, c.placement, juce::Justification::centredLeft, 4.0f, { 3.0f, -2.0f });
        EXPECT_EQ(f.tooltip.getBounds(), juce::Rectangle<int>(c.topLeft.x, c.topLeft.y, 30, 15)) << "placement " << c.placement;
        EXPECT_EQ(f.tooltip.getParentComponent(), &f.host);
        EXPECT_TRUE(f.tooltip.isVisible());
        EXPECT_TRUE(f.tooltip.wantsVisible);
        EXPECT_EQ(f.tooltip.justification, juce::Justification::centredLeft);
    }
    // Showing the tooltip again moves the existing child rather than adding another, and keeps it
    // last, so it is drawn on top.
    EXPECT_EQ(f.host.getNumChildComponents(), 2) << "moved, not added twice";
    EXPECT_EQ(f.host.getChildComponent(1), &f.tooltip) << "on top";
}

TEST(QMTooltip, StaysInsideTheHost)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> target; ///< in the host
        int placement;
        juce::Point<int> topLeft;
    };
    // Positions are clamped to the host's 400 × 300. For the right edge, 390 − 30 = 360 becomes
    // 400 − 60 = 340. For the top edge, 0 − 20 = −20 becomes 0. For the bottom edge, 290 + 10 + 2
    // = 302 becomes 300 − 20 = 280.
    const Case cases[] = {
        { "right edge", { 380, 100, 20, 20 }, 2, { 340, 122 } },
        { "left edge", { 0, 100, 20, 20 }, 2, { 0, 122 } },
        { "top edge", { 100, 0, 20, 20 }, 0, { 80, 0 } },
        { "bottom edge", { 100, 290, 20, 10 }, 2, { 80, 280 } },
    };
    for (const auto& c : cases)
    {
        TooltipFixture f;
        f.target.setBounds(c.target);
        f.host.addAndMakeVisible(f.target);
        f.tooltip.showAt(&f.target, 60, 20, c.placement, juce::Justification::centred, 2.0f, {});
        EXPECT_EQ(f.tooltip.getPosition(), c.topLeft) << c.name;
    }
}

TEST(QMTooltip, WithoutAMarkedHostTheTopComponentHostsIt)
{
    TooltipFixture f;
    // Removing the marked host leaves no QMTooltipParent above the target, so the tooltip goes to
    // the topmost ancestor, outer.
    f.top.removeChildComponent(&f.host);
    juce::Component outer;
    outer.setSize(800, 800);
    outer.addAndMakeVisible(f.top);
    f.top.setTopLeftPosition(5, 5);
    f.container.setTopLeftPosition(0, 0);
    f.host.removeChildComponent(&f.container);
    f.top.addAndMakeVisible(f.container);

    f.tooltip.showAt(&f.target, 30, 15, 8, juce::Justification::centred, 0.0f, {});
    EXPECT_EQ(f.tooltip.getParentComponent(), &outer);
    EXPECT_EQ(f.tooltip.getBounds(), juce::Rectangle<int>(5 + 100 + 20 - 15, 87, 30, 15)) << "y = 5 + 80 + 10 − 7.5, truncated";

    juce::Component alone;
    alone.setSize(100, 50);
    // A target with no parent hosts the tooltip itself: its centre (50, 25) gives (50 − 15, 25 −
    // 8) = (35, 17).
    f.tooltip.showAt(&alone, 30, 16, 8, juce::Justification::centred, 0.0f, {});
    EXPECT_EQ(f.tooltip.getParentComponent(), &alone);
    EXPECT_EQ(f.tooltip.getBounds(), juce::Rectangle<int>(35, 17, 30, 16));
}

TEST(QMTooltip, ShowingEmptiesTheTextAndANullTargetOnlyStartsTheFade)
{
    TooltipFixture f;
    f.tooltip.showAt(&f.target, 30, 15, 0, 36, 2.0f, {});
    f.tooltip.tooltipText = "50%";
    const auto bounds = f.tooltip.getBounds();
    f.tooltip.stopTimer();

    // A null target clears the text but keeps the bounds and parent, and only restarts the timer.
    f.tooltip.showAt(nullptr, 80, 80, 1, 36, 2.0f, {});
    EXPECT_TRUE(f.tooltip.tooltipText.isEmpty());
    EXPECT_EQ(f.tooltip.getBounds(), bounds);
    EXPECT_EQ(f.tooltip.getParentComponent(), &f.host);
    EXPECT_TRUE(f.tooltip.isTimerRunning());
}

/** Ticks the fade n times and returns the component alpha after each tick, in 1/255. */
std::vector<int> tick(QMTooltip& tooltip, int n)
{
    std::vector<int> alphas;
    for (int i = 0; i < n; ++i)
    {
        // fadeTick is called directly, so each call is one step of the fade.
        tooltip.fadeTick();
        alphas.push_back(juce::roundToInt(tooltip.getAlpha() * 255.0f));
    }
    return alphas;
}

TEST(QMTooltip, FadesInOverTenTicksAndHoldsFiveMoreAfterAHide)
{
    TooltipFixture f;
    EXPECT_EQ(f.tooltip.getAlpha(), 0.0f);
    f.tooltip.showAt(&f.target, 30, 15, 0, 36, 2.0f, {});

    // The fade level rises 0.1 per tick, and the alpha is the level capped at 1. After 18 ticks
    // the level stops at 1.5.
    EXPECT_EQ(tick(f.tooltip, 10), (std::vector<int> { 26, 51, 76, 102, 128, 153, 179, 204, 230, 255 }));
    EXPECT_EQ(tick(f.tooltip, 8), std::vector<int>(8, 255));
    EXPECT_FLOAT_EQ(f.tooltip.getFadeLevel(), 1.5f);

    f.tooltip.wantsVisible = false;
    // After a hide, the level falls from 1.5, so five ticks pass at full alpha before the visible
    // fade. At 0 the timer stops, and the tooltip stays a transparent child.
    EXPECT_EQ(tick(f.tooltip, 5), std::vector<int>(5, 255));
    EXPECT_EQ(tick(f.tooltip, 10), (std::vector<int> { 229, 204, 178, 153, 127, 102, 76, 51, 25, 0 }));
    EXPECT_FALSE(f.tooltip.isTimerRunning());
    EXPECT_EQ(f.tooltip.getParentComponent(), &f.host) << "a transparent child until shown again";
}

TEST(QMTooltip, AHideRightAfterShowingFallsFromWhereTheFadeWas)
{
    TooltipFixture f;
    f.tooltip.showAt(&f.target, 30, 15, 0, 36, 2.0f, {});
    tick(f.tooltip, 3);
    f.tooltip.wantsVisible = false;
    // After 3 ticks the level is 0.3, so a hide fades out from there in three steps rather than
    // from 1.5.
    EXPECT_EQ(tick(f.tooltip, 3), (std::vector<int> { 51, 26, 0 }));
    EXPECT_FALSE(f.tooltip.isTimerRunning());
}

TEST(QMTooltip, WaitsItsDelayUnlessStillVisible)
{
    TooltipFixture f;
    f.tooltip.showAfterDelay(&f.target, 30, 15, 0, 36, 0.1f, 2.0f, {});
    // A delay of 0.1 s holds the alpha at 0 for six ticks, and the fade starts on the seventh.
    EXPECT_EQ(tick(f.tooltip, 7), (std::vector<int> { 0, 0, 0, 0, 0, 0, 26 })) << "0.1 s is 6 ticks";

    tick(f.tooltip, 20);
    f.target.setTopLeftPosition(10, 10);
    f.tooltip.showAfterDelay(&f.target, 30, 15, 0, 36, 0.5f, 2.0f, {});
    // Showing again while fully visible skips the delay and moves the tooltip at once. With a zero
    // offset and gap 2, y = target centre 60 − 2 − 10 − 15 = 33.
    EXPECT_EQ(f.tooltip.getY(), 40 + 10 + 10 - 2 - 10 - 15) << "moved at once";
    EXPECT_EQ(f.tooltip.delayTicks, 0);
    EXPECT_EQ(tick(f.tooltip, 1), std::vector<int> { 255 });
}

TEST(QMTooltip, NeverTakesAClick)
{
    TooltipFixture f;
    f.tooltip.showAt(&f.target, 30, 15, 8, 36, 0.0f, {});
    tick(f.tooltip, 15);
    const auto centre = f.tooltip.getBounds().getCentre();
    // Even when fully shown over the target, the tooltip does not intercept the mouse: the hit
    // test at its centre finds the target.
    EXPECT_EQ(f.host.getComponentAt(centre), &f.target);
}

TEST(QMTooltip, DrawsAnOutlinedBubbleWithItsText)
{
    QMTooltip tooltip;
    tooltip.setSize(60, 20);
    tooltip.setAlpha(1.0f);
    tooltip.fillColour = juce::Colours::yellow;
    tooltip.outlineColour = juce::Colours::blue;
    tooltip.borderThickness = 2.0f;
    tooltip.cornerSize = 6;
    tooltip.textColour = juce::Colours::black;
    tooltip.tooltipText = "Hi";

    // A 2-pixel blue outline surrounds the yellow fill, and the rounded corners leave (0, 0)
    // transparent.
    auto image = snapshot(tooltip);
    EXPECT_EQ(image.getPixelAt(3, 10), juce::Colours::yellow);
    EXPECT_EQ(image.getPixelAt(30, 0), juce::Colours::blue);
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << "rounded corners";
    const auto ink = boundsOfPixels(image, [](juce::Colour c) { return c.getBrightness() < 0.2f; });
    EXPECT_NEAR(ink.getCentreX(), 30, 3) << "centred text";

    // With a zero corner size the bubble is a plain rectangle, so the outline reaches the very
    // corner pixel.
    tooltip.cornerSize = 0;
    image = snapshot(tooltip);
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::blue) << "a plain rectangle";
    EXPECT_EQ(image.getPixelAt(1, 1), juce::Colours::yellow);
}
} // namespace
