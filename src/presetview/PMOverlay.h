#pragma once

#include <juce_graphics/juce_graphics.h>

/** The look shared by the save-as box and the delete dialogue: the browser dimmed, a dark box on top. */
namespace PMOverlay
{
inline void paint(juce::Graphics& g, juce::Rectangle<float> box)
{
    g.fillAll(juce::Colour(0xaa000000));
    g.setColour(juce::Colour(0xff333333));
    g.fillRoundedRectangle(box, 4.0f);
}

/** Removes the overlay from whatever it is shown on. */
inline void dismiss(juce::Component& overlay)
{
    if (auto* host = overlay.getParentComponent())
        host->removeChildComponent(&overlay);
}
} // namespace PMOverlay
