#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where Tessaro's editor places its widgets, in pixels of the 880 × 335
    content. The artwork tool draws the background's labels around the same
    bounds.
*/
namespace TessaroLayout
{
inline const juce::Rectangle<int> sphereNavigator { 184, -3, 353, 341 };
inline const juce::Rectangle<int> delayTimeKnob { 535, 59, 74, 74 };
inline const juce::Rectangle<int> delayFeedbackKnob { 616, 59, 74, 74 };
inline const juce::Rectangle<int> delayMixKnob { 567, 159, 92, 92 };
inline const juce::Rectangle<int> delaySwapSwitch { 599, 278, 100, 16 };
inline const juce::Rectangle<int> legatoSwitch { 94, 278, 100, 16 };
inline const juce::Rectangle<int> pitchBendRangeKnob { 68, 53, 92, 92 };
inline const juce::Rectangle<int> glideTimeKnob { 68, 159, 92, 92 };
inline const juce::Rectangle<int> meters { 838, 169, 8, 119 };
inline const juce::Rectangle<int> volumeSlider { 767, 150, 67, 158 };
inline const juce::Rectangle<int> oscilloscope { 772, 107, 82, 52 };
inline const juce::Rectangle<int> zoomButton { 17, 4, 18, 18 };
/** Six rows of 26 pixels; the list has no inset. */
inline const juce::Rectangle<int> zoomList { 10, 30, 80, 156 };
inline const juce::Rectangle<int> presetBar { 595, 303, 282, 32 };
inline const juce::Rectangle<int> versionLabel { 35, 319, 872, 14 };

inline constexpr float volumeThumbWidth = 67.0f;
inline constexpr float volumeThumbHeight = 41.0f;
/** The knobs' pointer travel on each side of straight up: 0.78π. */
inline constexpr float knobAngleRange = 2.4504423f;
} // namespace TessaroLayout
