#pragma once

#include "editor/TessaroLayout.h"

#include <juce_graphics/juce_graphics.h>

/**
    The editor's layout as the artwork sees it, in logical pixels of the
    880 × 335 content, with where the navigator and the scope draw their
    pictures. The background's labels keep clear of these bounds.
*/
namespace EditorLayout
{
inline const juce::Rectangle<float> content { 0.0f, 0.0f, 880.0f, 335.0f };

inline const juce::Rectangle<float> sphereNavigator = TessaroLayout::sphereNavigator.toFloat();
/** Where the navigator draws its back and overlay pictures, relative to its own bounds. */
inline const juce::Rectangle<float> sphereBack { -9.0f, 1.0f, 369.0f, 334.0f };
inline const juce::Rectangle<float> sphereOverlay { -9.0f, -2.0f, 369.0f, 351.0f };

inline const juce::Rectangle<float> delayTimeKnob = TessaroLayout::delayTimeKnob.toFloat();
inline const juce::Rectangle<float> delayFeedbackKnob = TessaroLayout::delayFeedbackKnob.toFloat();
inline const juce::Rectangle<float> delayMixKnob = TessaroLayout::delayMixKnob.toFloat();
inline const juce::Rectangle<float> delaySwapSwitch = TessaroLayout::delaySwapSwitch.toFloat();
inline const juce::Rectangle<float> legatoSwitch = TessaroLayout::legatoSwitch.toFloat();
inline const juce::Rectangle<float> pitchBendRangeKnob = TessaroLayout::pitchBendRangeKnob.toFloat();
inline const juce::Rectangle<float> glideTimeKnob = TessaroLayout::glideTimeKnob.toFloat();
inline const juce::Rectangle<float> meters = TessaroLayout::meters.toFloat();
inline const juce::Rectangle<float> volumeSlider = TessaroLayout::volumeSlider.toFloat();
inline const juce::Rectangle<float> oscilloscope = TessaroLayout::oscilloscope.toFloat();
inline const juce::Rectangle<float> zoomButton = TessaroLayout::zoomButton.toFloat();
inline const juce::Rectangle<float> presetBar = TessaroLayout::presetBar.toFloat();
inline const juce::Rectangle<float> versionLabel = TessaroLayout::versionLabel.toFloat();

inline constexpr float volumeThumbWidth = TessaroLayout::volumeThumbWidth;
inline constexpr float volumeThumbHeight = TessaroLayout::volumeThumbHeight;
inline constexpr float knobAngleRange = TessaroLayout::knobAngleRange;

/** Where the oscilloscope draws its back picture, relative to its own bounds. */
inline const juce::Rectangle<float> scopeScreen { 3.0f, 2.0f, 76.0f, 48.0f };

/** Centre and radius of the sphere as the navigator projects its points, in content coordinates. */
inline juce::Point<float> sphereCentre()
{
    return { sphereNavigator.getX() + sphereNavigator.getWidth() / 2.0f,
             sphereNavigator.getY() + sphereNavigator.getHeight() / 2.0f - 2.0f };
}
} // namespace EditorLayout
