#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The look of the preset bar, filled by the editor from its asset archive and
    handed to the preset manager. Missing assets leave null pictures and JUCE's
    default font; the bar then draws its text only, and arrows draw nothing.
*/
struct PresetBarStyle
{
    juce::Font font;
    float fontHeight = 14.0f;
    juce::Image picture; ///< drawn behind the text when set
    juce::Colour textColour { 0xff4a4a4a };
    juce::Colour accentColour { 0xff804a4a }; ///< the text when no preset is current
    juce::Image previousDefault, previousPressed, previousDisabled;
    juce::Image nextDefault, nextPressed, nextDisabled;
    juce::Point<float> buttonSize { 40.0f, 40.0f }; ///< the arrows' faces are drawn at this size, centred
    bool hasArrows = true;
};
