#pragma once

#include "support/ComponentPictures.h"
#include "support/MouseEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace widget_test
{
using test_support::mouseEvent;

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys altDrag { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier };
inline const juce::ModifierKeys shiftDrag { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier };

/** Presses at start, drags through each position in turn and releases at the last one. */
inline void drag(juce::Component& component, juce::Point<float> start, std::initializer_list<juce::Point<float>> positions,
                 juce::ModifierKeys modifiers = leftButton)
{
    component.mouseDown(mouseEvent(component, start, modifiers));
    auto last = start;
    for (const auto position : positions)
    {
        component.mouseDrag(mouseEvent(component, position, modifiers));
        last = position;
    }
    component.mouseUp(mouseEvent(component, last, modifiers));
}

/** A wheel movement of deltaY (and deltaX) units. */
inline juce::MouseWheelDetails wheel(float deltaY, float deltaX = 0.0f)
{
    return { deltaX, deltaY, false, false, false };
}

/** A picture of one colour. */
inline juce::Image solidImage(int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
    image.clear(image.getBounds(), colour);
    return image;
}

/** What the component and its children paint, on a transparent picture of its size. */
inline juce::Image snapshot(juce::Component& component)
{
    return ComponentPictures::render(component);
}

/** Whether two colours' red, green and blue differ by at most a rounding error (alpha is not compared). */
inline bool sameHue(juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance
           && std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

/** The smallest rectangle holding every pixel of the picture that matches. */
template <typename Predicate>
juce::Rectangle<int> boundsOfPixels(const juce::Image& image, Predicate matches)
{
    juce::Rectangle<int> bounds;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches(image.getPixelAt(x, y)))
            {
                const juce::Rectangle<int> pixel { x, y, 1, 1 };
                bounds = any ? bounds.getUnion(pixel) : pixel;
                any = true;
            }
    return bounds;
}
} // namespace widget_test
