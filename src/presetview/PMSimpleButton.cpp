/*
 * Draws one of three image faces according to the enabled and pressed flags, and reports a press
 * released inside the button to the delegate. setButtonEnabled and the mouse handlers keep the two
 * flags that paint reads.
 */
#include "presetview/PMSimpleButton.h"

#include "kit/widgets/ReleasePoint.h"

void PMSimpleButton::setPictures(juce::Image normal, juce::Image pressedFace, juce::Image disabled)
{
    normalPicture = std::move(normal);
    pressedPicture = std::move(pressedFace);
    disabledPicture = std::move(disabled);
    repaint();
}

void PMSimpleButton::setButtonEnabled(bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;
    enabled = shouldBeEnabled;
    // Clearing the press means a button that is re-enabled before the release cannot click.
    pressed = false;
    repaint();
}

void PMSimpleButton::paint(juce::Graphics& g)
{
    const juce::Image& face = ! enabled ? disabledPicture : pressed ? pressedPicture : normalPicture;
    if (! face.isValid())
        return;

    auto area = getLocalBounds().toFloat();
    if (drawSize.x > 0.0f && drawSize.y > 0.0f)
        area = juce::Rectangle<float>(drawSize.x, drawSize.y).withCentre(area.getCentre());
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImage(face, area);
}

void PMSimpleButton::mouseDown(const juce::MouseEvent&)
{
    if (! enabled)
        return;
    pressed = true;
    repaint();
}

void PMSimpleButton::mouseUp(const juce::MouseEvent& event)
{
    if (! enabled || ! pressed)
        return;
    // The state is reset and a repaint is asked for before the delegate runs.
    pressed = false;
    repaint();
    if (isReleasedInside(*this, event.position) && delegate != nullptr)
        delegate->buttonClicked(this); // may remove or hide this button: nothing follows
}
