/*
 * Tests QMButton's mouse handling and painting through ButtonFixture, which is the button's
 * delegate and logs, in order, the delegate call and then onClick. A click is a press at the
 * centre and a release at a chosen point. It counts only if both are taken while the button and
 * its parent are enabled and the release lands inside. Painting tests snapshot the button and
 * check which picture is drawn and at what opacity.
 */
#include "kit/widgets/QMButton.h"

#include "kit/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using widget_test::mouseEvent;
using widget_test::sameHue;
using widget_test::snapshot;
using widget_test::solidImage;

const juce::Colour normalColour { 0xff2080c0 };
const juce::Colour downColour { 0xffc08020 };
const juce::Colour disabledColour { 0xff808080 };

struct ButtonFixture : QMButton::Delegate
{
    ButtonFixture()
    {
        parent.setSize(100, 100);
        button.setBounds(10, 10, 18, 18);
        // Pictures are drawn at this size, centred in the 18 × 18 button, leaving a 2 pixel margin
        // each side.
        button.imageSize = { 14.0f, 14.0f };
        button.delegate = this;
        // Tags each call with whether the sender was this button, so a wrong sender shows up in
        // the list.
        button.onClick = [this](juce::Component* sender) { calls.push_back(sender == &button ? "onClick" : "onClick from elsewhere"); };
        parent.addAndMakeVisible(button);
    }

    void buttonClicked(QMButton* sender) override { calls.push_back(sender == &button ? "delegate" : "delegate from elsewhere"); }

    void click(juce::Point<float> releaseAt = { 9.0f, 9.0f })
    {
        button.mouseDown(mouseEvent(button, { 9.0f, 9.0f }));
        button.mouseUp(mouseEvent(button, releaseAt));
    }

    juce::Component parent;
    QMButton button;
    std::vector<std::string> calls;
};

TEST(QMButton, AReleaseInsideClicksTheDelegateThenOnClick)
{
    struct Case
    {
        juce::Point<float> release;
        bool clicks;
    };
    // On the 18 × 18 button the inside test includes 18 itself; anything past 18 or below 0 is
    // outside.
    const Case cases[] = {
        { { 9.0f, 9.0f }, true },
        { { 18.0f, 18.0f }, true }, // the right and bottom edges count
        { { 18.5f, 9.0f }, false },
        { { 9.0f, -0.5f }, false },
    };
    for (const auto& c : cases)
    {
        ButtonFixture f;
        f.click(c.release);
        const std::vector<std::string> expected = c.clicks ? std::vector<std::string> { "delegate", "onClick" } : std::vector<std::string>();
        EXPECT_EQ(f.calls, expected) << c.release.toString();
        // Whatever the outcome, the release clears isMouseDown.
        EXPECT_FALSE(f.button.isMouseDown);
    }
}

TEST(QMButton, IgnoresTheMouseWhileItOrAParentIsDisabled)
{
    // Three ways to disable: the button's own flag, JUCE component enablement, or a disabled
    // parent.
    const std::function<void(ButtonFixture&)> disablers[] = {
        [](ButtonFixture& f) { f.button.isButtonEnabled = false; },
        [](ButtonFixture& f) { f.button.setEnabled(false); },
        [](ButtonFixture& f) { f.parent.setEnabled(false); },
    };
    for (const auto& disable : disablers)
    {
        ButtonFixture f;
        disable(f);
        f.button.mouseDown(mouseEvent(f.button, { 9.0f, 9.0f }));
        EXPECT_FALSE(f.button.isMouseDown);
        f.button.mouseUp(mouseEvent(f.button, { 9.0f, 9.0f }));
        EXPECT_TRUE(f.calls.empty());
    }
}

TEST(QMButton, DisabledWhileHeldComesUpWithoutClicking)
{
    ButtonFixture f;
    f.button.mouseDown(mouseEvent(f.button, { 9.0f, 9.0f }));
    ASSERT_TRUE(f.button.isMouseDown);

    // Disabling between press and release cancels the click and still clears isMouseDown.
    f.button.isButtonEnabled = false;
    f.button.mouseUp(mouseEvent(f.button, { 9.0f, 9.0f }));
    EXPECT_FALSE(f.button.isMouseDown);
    EXPECT_TRUE(f.calls.empty());

    // A release whose press the button did not take is no click either.
    f.button.mouseDown(mouseEvent(f.button, { 9.0f, 9.0f }));
    f.button.isButtonEnabled = true;
    // The press above was ignored, so this release is no click even though the button is enabled
    // again.
    f.button.mouseUp(mouseEvent(f.button, { 9.0f, 9.0f }));
    EXPECT_TRUE(f.calls.empty());
}

TEST(QMButton, PaintsThePictureOfItsStateAtItsOpacity)
{
    struct Case
    {
        const char* name;
        bool enabled;
        bool pressed;
        bool useDownImage;
        bool hasDownImage;
        bool hasDisabledImage;
        juce::Colour colour; ///< at the centre; transparent black for nothing
        float opacity;
    };
    // Pressed with no down picture in use shows the normal picture at 0.8. Set to use an absent
    // down picture, it draws nothing. Disabled without its own picture, it shows the normal
    // picture at 0.3.
    const Case cases[] = {
        { "at rest", true, false, true, true, true, normalColour, 1.0f },
        { "pressed, down picture", true, true, true, true, false, downColour, 1.0f },
        { "pressed, no down picture in use", true, true, false, true, false, normalColour, 0.8f },
        { "pressed, down picture missing", true, true, true, false, false, {}, 0.0f },
        { "disabled", false, false, false, false, false, normalColour, 0.3f },
        { "disabled, own picture", false, false, false, false, true, disabledColour, 1.0f },
    };
    for (const auto& c : cases)
    {
        ButtonFixture f;
        f.button.normalImage = solidImage(28, 28, normalColour);
        f.button.downImage = c.hasDownImage ? solidImage(28, 28, downColour) : juce::Image();
        f.button.disabledImage = c.hasDisabledImage ? solidImage(28, 28, disabledColour) : juce::Image();
        f.button.useDownImage = c.useDownImage;
        if (c.pressed)
            f.button.mouseDown(mouseEvent(f.button, { 9.0f, 9.0f }));
        f.button.isButtonEnabled = c.enabled;

        const auto image = snapshot(f.button);
        const auto centre = image.getPixelAt(9, 9);
        EXPECT_TRUE(sameHue(centre, c.colour)) << c.name << ": " << centre.toString();
        EXPECT_NEAR(centre.getFloatAlpha(), c.opacity, 0.01f) << c.name;
        // With the 28 × 28 pictures drawn at 14 × 14 from (2, 2), column 1 stays empty and column
        // 2 is drawn whenever anything is.
        EXPECT_EQ(image.getPixelAt(1, 9).getAlpha(), 0) << c.name << ": drawn at 14 x 14, centred";
        EXPECT_EQ(image.getPixelAt(2, 9).getAlpha() > 0, c.opacity > 0.0f) << c.name;
    }
}

TEST(QMButton, WithoutAPictureDrawsAPlateThatDarkensLessWhenPressed)
{
    ButtonFixture f;
    f.button.setSize(80, 24);
    const auto atRest = snapshot(f.button).getPixelAt(4, 12);
    f.button.mouseDown(mouseEvent(f.button, { 9.0f, 9.0f }));
    const auto pressed = snapshot(f.button).getPixelAt(4, 12);

    // The plate shares the hue of 0xff222222, at alpha 0xa0 at rest and 0x80 pressed, so pressing
    // lets more of what lies beneath show.
    EXPECT_EQ(atRest.getAlpha(), 0xa0);
    EXPECT_EQ(pressed.getAlpha(), 0x80);
    EXPECT_TRUE(sameHue(atRest, juce::Colour(0xff222222)));

    auto light = [](juce::Colour c) { return c.getBrightness() > 0.8f; };
    // Near-white pixels are the default text; showsText false removes them.
    EXPECT_FALSE(widget_test::boundsOfPixels(snapshot(f.button), light).isEmpty()) << "the word Button";
    f.button.showsText = false;
    EXPECT_TRUE(widget_test::boundsOfPixels(snapshot(f.button), light).isEmpty());
}
} // namespace
