#pragma once

#include "presetview/PMSimpleButton.h"
#include "presetview/PresetViewPictureNames.h"

/**
    The preset browser's own pictures, drawn by the build's artwork generator
    at twice their logical size and compiled into the program (they are not in
    the asset archive, so the browser works without an installed archive).
*/
namespace PresetViewPictures
{
/** The named picture, or a null image when the program carries no such picture. */
juce::Image get(const juce::String& name);

/** The normal, pressed and disabled faces of a button; without a disabled face the normal one stands in. */
struct Faces
{
    juce::Image normal, pressed, disabled;
};
Faces faces(const juce::String& buttonName);

/** Gives the button its faces, drawn at drawSize (logical pixels) centred, and its delegate. */
void dress(PMSimpleButton& button, const juce::String& buttonName, juce::Point<float> drawSize,
           PMSimpleButton::Delegate* delegate);
} // namespace PresetViewPictures
