/*
 * Checks QMSlider: its starting value, how a drag changes the value, where the built-in thumb and
 * line are drawn, and drawing with thumb and track pictures. Drags go through a
 * RecordingParameterDelegate so each test can assert the gesture's begin, value and end messages
 * as well as the resulting value.
 */
#include "kit/widgets/QMSlider.h"

#include "kit/widgets/RecordingParameterDelegate.h"
#include "kit/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace widget_test;

TEST(QMSlider, StartsInTheMiddle)
{
    EXPECT_EQ(QMSlider().getValue(), 0.5f);
}

TEST(QMSlider, DragAlongItsDirectionMovesTheValuePerPixelOfItsLength)
{
    struct Case
    {
        const char* name;
        bool horizontal;
        int width;
        int height;
        juce::Point<float> movement;
        juce::ModifierKeys modifiers;
        float change;
    };
    // The change is the movement along the slider divided by its length, with short sliders
    // treated as 60 long (40 → 60). Alt or shift gives a tenth of the change. Upward movement
    // raises a vertical slider, and movement across the slider counts for nothing.
    const Case cases[] = {
        { "vertical up", false, 67, 158, { 0, -10 }, leftButton, 10.0f / 158.0f },
        { "vertical down, short", false, 20, 40, { 0, 6 }, leftButton, -6.0f / 60.0f },
        { "vertical, alt", false, 67, 158, { 0, -10 }, altDrag, 1.0f / 158.0f },
        { "vertical, shift", false, 67, 158, { 0, -10 }, shiftDrag, 1.0f / 158.0f },
        { "vertical ignores sideways", false, 67, 158, { 25, 0 }, leftButton, 0.0f },
        { "horizontal right", true, 200, 20, { 8, 0 }, leftButton, 8.0f / 200.0f },
        { "horizontal left, short", true, 40, 20, { -6, 0 }, leftButton, -6.0f / 60.0f },
        { "horizontal, alt", true, 200, 20, { 8, 0 }, altDrag, 0.8f / 200.0f },
        { "horizontal ignores up and down", true, 200, 20, { 0, -30 }, leftButton, 0.0f },
    };
    for (const auto& c : cases)
    {
        RecordingParameterDelegate delegate;
        QMSlider slider;
        slider.isHorizontal = c.horizontal;
        slider.setSize(c.width, c.height);
        // The parameter index and delegate are set before the drag so that the gesture's messages
        // are reported.
        slider.setParameterIndex(11);
        slider.setDelegate(&delegate);
        const juce::Point<float> start { 10.0f, 10.0f };
        drag(slider, start, { start + c.movement }, c.modifiers);

        EXPECT_NEAR(slider.getValue(), 0.5f + c.change, 1e-6f) << c.name;
        // Every drag sends exactly one begin, one value and one end, even when the sideways cases
        // leave the value unchanged.
        EXPECT_EQ(delegate.kinds(), (std::vector<std::string> { "begin", "value", "end" })) << c.name;
    }
}

TEST(QMSlider, BuiltInThumbStandsAtTheTopOrRightForOne)
{
    struct Case
    {
        const char* name;
        bool horizontal;
        float value;
        juce::Rectangle<int> thumb;
    };
    // A 40 × 100 vertical slider and a 100 × 40 horizontal one, with a 30 × 20 thumb (20 × 30 across).
    const Case cases[] = {
        { "vertical at 1", false, 1.0f, { 5, 0, 30, 20 } },
        { "vertical at 0", false, 0.0f, { 5, 80, 30, 20 } },
        { "vertical at 0.25", false, 0.25f, { 5, 60, 30, 20 } },
        { "horizontal at 1", true, 1.0f, { 80, 5, 20, 30 } },
        { "horizontal at 0", true, 0.0f, { 0, 5, 20, 30 } },
    };
    for (const auto& c : cases)
    {
        QMSlider slider;
        slider.isHorizontal = c.horizontal;
        slider.setSize(c.horizontal ? 100 : 40, c.horizontal ? 40 : 100);
        slider.thumbWidth = c.horizontal ? 20.0f : 30.0f;
        slider.thumbHeight = c.horizontal ? 30.0f : 20.0f;
        slider.sliderColour = juce::Colours::red;
        slider.setValue(c.value);

        const auto image = snapshot(slider);
        // The thumb is wider than the 2-pixel line, so pixels beside the line belong to it.
        const auto thumb = boundsOfPixels(image, [&](juce::Colour colour) { return colour.getAlpha() > 128; });
        // The 2-pixel line is centred across the slider and inset by half the thumb's length: 10
        // to 90.
        const auto line = c.horizontal ? juce::Rectangle<int>(10, 19, 80, 2) : juce::Rectangle<int>(19, 10, 2, 80);
        EXPECT_EQ(thumb, c.thumb.getUnion(line)) << c.name;
        const auto inside = c.thumb.getCentre();
        // A point 12 pixels across from the thumb's centre is outside the line but inside the
        // thumb, so its red shows that the thumb is filled with sliderColour.
        const auto beside = c.horizontal ? juce::Point<int>(inside.x, inside.y - 12) : juce::Point<int>(inside.x - 12, inside.y);
        EXPECT_EQ(image.getPixelAt(beside.x, beside.y), juce::Colours::red) << c.name;
    }
}

TEST(QMSlider, DrawsItsThumbPictureAtThumbSizeOverItsTrackPicture)
{
    QMSlider slider;
    slider.setSize(67, 158);
    slider.thumbWidth = 67.0f;
    slider.thumbHeight = 41.0f;
    // The picture is twice the thumb size and is drawn scaled to 67 × 41 at the top, since the
    // value is 1.
    slider.thumbImage = solidImage(134, 82, juce::Colours::red);
    slider.trackImage = solidImage(4, 4, juce::Colours::green);
    slider.trackThickness = 6.0f;
    slider.setValue(1.0f);

    auto image = snapshot(slider);
    auto isRed = [](juce::Colour c) { return c.getAlpha() > 128 && sameHue(c, juce::Colours::red, 60); };
    EXPECT_EQ(boundsOfPixels(image, isRed), juce::Rectangle<int>(0, 0, 67, 41));
    EXPECT_EQ(image.getPixelAt(33, 100).getAlpha(), 0) << "no track picture unless asked";

    slider.drawsTrackImage = true;
    image = snapshot(slider);
    EXPECT_EQ(image.getPixelAt(33, 100), juce::Colours::green);
    // The track picture is 6 pixels wide, centred in 67: from 30.5 to 36.5. x = 29 therefore stays
    // empty while x = 33 is green.
    EXPECT_EQ(image.getPixelAt(29, 100).getAlpha(), 0) << "the track is 6 pixels wide, centred";
    EXPECT_EQ(image.getPixelAt(33, 20), juce::Colours::red) << "the thumb is drawn over the track";
}
} // namespace
