#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Draws a picture made at twice its size (as the kit's art is) at half its
    pixel size, centred in area, at full opacity unless the caller set another.
*/
inline void drawHalfSizeCentred(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area)
{
    const float w = static_cast<float>(picture.getWidth());
    const float h = static_cast<float>(picture.getHeight());
    g.drawImageTransformed(picture, juce::AffineTransform::scale(0.5f).translated(area.getCentreX() - w / 4.0f,
                                                                                  area.getCentreY() - h / 4.0f));
}
