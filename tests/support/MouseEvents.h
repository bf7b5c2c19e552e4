#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
/** A mouse event on component at position (component coordinates), as if the mouse had gone down there. */
inline juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position,
                                   juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                   int numberOfClicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             numberOfClicks,
             false };
}
} // namespace test_support
