#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Whether a mouse release at position (component coordinates) counts as
    inside the component for a click: the right and bottom edges count, so a
    release on the last pixel column or row is never lost to rounding.
*/
inline bool isReleasedInside(const juce::Component& component, juce::Point<float> position)
{
    return position.x >= 0.0f && position.x <= (float) component.getWidth() && position.y >= 0.0f
           && position.y <= (float) component.getHeight();
}
