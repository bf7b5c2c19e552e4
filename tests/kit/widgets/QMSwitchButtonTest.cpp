/*
 * Checks QMSwitchButton: it flips on a release inside its bounds, reports hover, picks a picture
 * for its state, dims while pressed, and falls back to a text plate. SwitchFixture is the button's
 * delegate and also sets its onStateChange callback. Both record each call with a check on the
 * sender, so a test sees the order of delegate and callback and whether the right button sent
 * them.
 */
#include "kit/widgets/QMSwitchButton.h"

#include "kit/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace widget_test;

struct SwitchFixture : QMSwitchButton::Delegate
{
    SwitchFixture()
    {
        button.setSize(100, 16);
        button.delegate = this;
        // A call whose sender is not this button is logged as "elsewhere", which no expected
        // sequence contains.
        button.onStateChange = [this](QMSwitchButton* sender, bool state)
        { calls.push_back(std::string(sender == &button ? "onStateChange " : "elsewhere ") + (state ? "on" : "off")); };
    }

    void switchStateChanged(QMSwitchButton* sender, bool state) override
    {
        calls.push_back(std::string(sender == &button ? "delegate " : "elsewhere ") + (state ? "on" : "off"));
    }
    void switchHoverStarted(QMSwitchButton*) override { calls.push_back("hover+"); }
    void switchHoverEnded(QMSwitchButton*) override { calls.push_back("hover-"); }

    // Presses at the centre, then drags to and releases at the given point, so the release
    // position alone decides the flip.
    void press(juce::Point<float> releaseAt)
    {
        button.mouseDown(mouseEvent(button, { 50.0f, 8.0f }));
        button.mouseDrag(mouseEvent(button, releaseAt));
        button.mouseUp(mouseEvent(button, releaseAt));
    }

    QMSwitchButton button;
    std::vector<std::string> calls;
};

TEST(QMSwitchButton, FlipsOnlyForAReleaseInsideItsEdges)
{
    struct Case
    {
        juce::Point<float> release;
        bool flips;
    };
    const Case cases[] = {
        { { 50.0f, 8.0f }, true },  { { 100.0f, 8.0f }, true }, { { 50.0f, 16.0f }, true }, { { 0.0f, 0.0f }, true },
        { { 100.5f, 8.0f }, false }, { { 50.0f, 16.5f }, false }, { { -1.0f, 8.0f }, false }, { { 140.0f, 40.0f }, false },
    };
    for (const auto& c : cases)
    {
        SwitchFixture f;
        f.press(c.release);
        // A flip tells the delegate before onStateChange. A release outside tells neither.
        const std::vector<std::string> expected =
            c.flips ? std::vector<std::string> { "delegate on", "onStateChange on" } : std::vector<std::string>();
        EXPECT_EQ(f.calls, expected) << c.release.toString();
        EXPECT_EQ(f.button.isOn, c.flips) << c.release.toString();
        EXPECT_FALSE(f.button.isMouseDown);
    }

    // A second press turns the switch back off, and the callback reports the new state.
    SwitchFixture twice;
    twice.press({ 10.0f, 10.0f });
    twice.press({ 10.0f, 10.0f });
    EXPECT_FALSE(twice.button.isOn);
    EXPECT_EQ(twice.calls.back(), "onStateChange off");
}

TEST(QMSwitchButton, ReportsHoverToItsDelegate)
{
    SwitchFixture f;
    f.button.mouseEnter(mouseEvent(f.button, { 1.0f, 1.0f }));
    f.button.mouseExit(mouseEvent(f.button, { 1.0f, 1.0f }));
    EXPECT_EQ(f.calls, (std::vector<std::string> { "hover+", "hover-" }));
}

TEST(QMSwitchButton, ShowsThePictureOfItsStateAtHalfSizeAndDimsWhilePressed)
{
    struct Case
    {
        const char* name;
        bool on;
        bool pressed;
        bool hasPressedImage;
        juce::Colour colour;
        float opacity;
    };
    // Without its own pressed picture, a pressed switch dims the picture of its state to 0.8. With
    // one, it shows that picture at full opacity.
    const Case cases[] = {
        { "off", false, false, true, juce::Colours::grey, 1.0f },
        { "on", true, false, true, juce::Colours::green, 1.0f },
        { "on, pressed", true, true, false, juce::Colours::green, 0.8f },
        { "off, pressed, own picture", false, true, true, juce::Colours::blue, 1.0f },
    };
    for (const auto& c : cases)
    {
        SwitchFixture f;
        f.button.onImage = solidImage(60, 20, juce::Colours::green);
        f.button.offImage = solidImage(60, 20, juce::Colours::grey);
        f.button.pressedImage = c.hasPressedImage ? solidImage(60, 20, juce::Colours::blue) : juce::Image();
        f.button.isOn = c.on;
        if (c.pressed)
            f.button.mouseDown(mouseEvent(f.button, { 50.0f, 8.0f }));

        const auto image = snapshot(f.button);
        const auto drawn = boundsOfPixels(image, [](juce::Colour p) { return p.getAlpha() > 0; });
        // 60 × 20 pictures are drawn at half size, 30 × 10, centred in 100 × 16: ((100 − 30) / 2,
        // (16 − 10) / 2) = (35, 3).
        EXPECT_EQ(drawn, juce::Rectangle<int>(35, 3, 30, 10)) << c.name;
        EXPECT_TRUE(sameHue(image.getPixelAt(50, 8), c.colour)) << c.name;
        EXPECT_NEAR(image.getPixelAt(50, 8).getFloatAlpha(), c.opacity, 0.01f) << c.name;
    }
}

TEST(QMSwitchButton, WithoutBothPicturesReadsOnOrOffOnAPlate)
{
    SwitchFixture f;
    f.button.setSize(60, 24);
    // With the off picture missing, both states fall back to a text plate, even though the on
    // picture exists.
    f.button.onImage = solidImage(60, 20, juce::Colours::green); // the off picture is missing
    const auto light = [](juce::Colour c) { return c.getBrightness() > 0.8f; };

    const auto off = boundsOfPixels(snapshot(f.button), light);
    f.button.isOn = true;
    const auto on = boundsOfPixels(snapshot(f.button), light);

    // The plate's partly transparent fill shows at (30, 1) with alpha 0xa0.
    EXPECT_EQ(snapshot(f.button).getPixelAt(30, 1).getAlpha(), 0xa0);
    EXPECT_FALSE(on.isEmpty());
    EXPECT_GT(off.getWidth(), on.getWidth()) << "\"Off\" is wider than \"On\"";
}
} // namespace
