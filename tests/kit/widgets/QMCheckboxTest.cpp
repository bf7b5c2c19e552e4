/*
 * Tests QMCheckbox, which holds a switch button bound to a parameter index and delegate.
 * attachParameter gives the switch its on and off pictures from the asset manager, makes the
 * checkbox its delegate and lays it over the whole checkbox on top. updateFromDelegate pulls the
 * host value. A click on the switch sends a begin, value, end gesture to the
 * RecordingParameterDelegate before the new value is stored.
 */
#include "kit/widgets/QMCheckbox.h"

#include "kit/widgets/RecordingParameterDelegate.h"
#include "kit/widgets/WidgetAssets.h"

#include <gtest/gtest.h>

namespace
{
using namespace widget_test;
using Kinds = std::vector<std::string>;

constexpr int index = 8;

struct CheckboxFixture
{
    CheckboxFixture()
    {
        checkbox.setSize(100, 16);
        checkbox.attachParameter(index, &delegate, &assets);
    }

    void click()
    {
        auto& button = checkbox.getSwitch();
        button.mouseDown(mouseEvent(button, { 50.0f, 8.0f }));
        button.mouseUp(mouseEvent(button, { 50.0f, 8.0f }));
    }

    // Each switch picture is a solid colour, so a test can tell which picture the switch holds.
    QMAssetManager assets = assetsWith({ { "v2/btn_switch_on.png", juce::Colours::green }, { "v2/btn_switch_off.png", juce::Colours::grey } });
    RecordingParameterDelegate delegate;
    QMCheckbox checkbox;
};

TEST(QMCheckbox, AttachParameterShowsTheSwitchInTheParametersState)
{
    RecordingParameterDelegate delegate;
    delegate.parameterValue = 0.7f;
    auto assets = assetsWith({ { "v2/btn_switch_on.png", juce::Colours::green }, { "v2/btn_switch_off.png", juce::Colours::grey } });
    QMCheckbox checkbox;
    juce::Component other;
    checkbox.addAndMakeVisible(other);
    checkbox.setBounds(5, 5, 100, 16);

    checkbox.attachParameter(index, &delegate, &assets);

    auto& button = checkbox.getSwitch();
    EXPECT_TRUE(button.isOn);
    EXPECT_EQ(button.onImage.getPixelAt(0, 0), juce::Colours::green);
    EXPECT_EQ(button.offImage.getPixelAt(0, 0), juce::Colours::grey);
    EXPECT_EQ(button.delegate, &checkbox);
    EXPECT_TRUE(button.isVisible());
    EXPECT_EQ(checkbox.getChildComponent(checkbox.getNumChildComponents() - 1), &button) << "on top of other children";
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(0, 0, 100, 16)) << "it covers the checkbox";
    EXPECT_EQ(checkbox.getParameterIndex(), index);
    EXPECT_EQ(checkbox.getDelegate(), &delegate);
    // attachParameter reads the delegate only for the switch's state; getValue stays 0 and no
    // event is sent.
    EXPECT_EQ(checkbox.getValue(), 0.0f) << "the stored value waits for the next update";
    EXPECT_TRUE(delegate.events.empty());
}

TEST(QMCheckbox, AHostChangeTurnsTheSwitchAtOneHalf)
{
    // The switch is on from 0.5 up: 0.49 is off and 0.5 is on.
    const std::pair<float, bool> cases[] = { { 0.7f, true }, { 0.3f, false }, { 0.5f, true }, { 0.49f, false }, { 1.0f, true } };
    CheckboxFixture f;
    for (const auto& [value, on] : cases)
    {
        f.delegate.parameterValue = value;
        EXPECT_TRUE(f.checkbox.updateFromDelegate(false));
        EXPECT_EQ(f.checkbox.getSwitch().isOn, on) << value;
        // The stored value is the host value itself, not rounded to 0 or 1.
        EXPECT_EQ(f.checkbox.getValue(), value);
    }
    EXPECT_TRUE(f.delegate.events.empty());
}

TEST(QMCheckbox, AFlipIsAGestureThatReachesTheDelegateBeforeTheStoredValue)
{
    CheckboxFixture f;
    std::vector<float> storedWhileNotified;
    // Logs the stored value at the moment the delegate hears of each flip.
    f.delegate.onValueChanged = [&] { storedWhileNotified.push_back(f.checkbox.getValue()); };

    f.click();
    EXPECT_EQ(f.delegate.kinds(), (Kinds { "begin", "value", "end" }));
    EXPECT_EQ(f.delegate.values(), std::vector<float> { 1.0f });
    EXPECT_EQ(f.checkbox.getValue(), 1.0f);
    EXPECT_TRUE(f.checkbox.getSwitch().isOn);

    f.click();
    EXPECT_EQ(f.delegate.values(), (std::vector<float> { 1.0f, 0.0f }));
    EXPECT_EQ(f.checkbox.getValue(), 0.0f);
    // Each notification saw the value from before its flip, 0 then 1, so the delegate hears first.
    EXPECT_EQ(storedWhileNotified, (std::vector<float> { 0.0f, 1.0f }));
    for (const auto& event : f.delegate.events)
        EXPECT_EQ(event.index, index);
}

TEST(QMCheckbox, UnboundItOnlyStoresTheFlip)
{
    QMCheckbox checkbox;
    checkbox.setSize(100, 16);
    // Index −1 with no delegate or assets: the flip still toggles the switch and the stored value.
    checkbox.attachParameter(-1, nullptr, nullptr);
    auto& button = checkbox.getSwitch();
    button.mouseDown(mouseEvent(button, { 5.0f, 5.0f }));
    button.mouseUp(mouseEvent(button, { 5.0f, 5.0f }));

    EXPECT_EQ(checkbox.getValue(), 1.0f);
    EXPECT_TRUE(button.isOn);
}

TEST(QMCheckbox, ReportsHoverWithItsIndex)
{
    CheckboxFixture f;
    f.checkbox.mouseEnter(mouseEvent(f.checkbox, {}));
    f.checkbox.mouseExit(mouseEvent(f.checkbox, {}));
    EXPECT_EQ(f.delegate.kinds(), (Kinds { "hover+", "hover-" }));
    // Hover comes from the checkbox's own mouseEnter and mouseExit, tagged with its parameter
    // index.
    EXPECT_EQ(f.delegate.events[0].index, index);
}
} // namespace
