/*
 * Handles a QMButton's press, release and painting. mouseDown marks the button pressed only when
 * it takes the mouse. mouseUp clears that mark and, for a taken press released inside, tells the
 * delegate and then onClick. paint picks the picture and opacity from isMouseDown, isButtonEnabled
 * and the pictures set, and falls back to drawDefault without a normal picture.
 */
#include "kit/widgets/QMButton.h"

#include "kit/widgets/ReleasePoint.h"

#include <utility>

void QMButton::mouseDown(const juce::MouseEvent&)
{
    if (! takesMouse())
        return;

    isMouseDown = true;
    repaint();
}

void QMButton::mouseUp(const juce::MouseEvent& e)
{
    // A release always lets the button up, even if it was disabled while held;
    // it clicks only when the press was taken and the button still takes the mouse.
    const bool wasPressed = std::exchange(isMouseDown, false);
    if (! wasPressed)
        return;

    if (isReleasedInside(*this, e.position) && takesMouse())
    {
        // A listener may delete the button.
        const SafePointer<QMButton> alive(this);
        if (delegate != nullptr)
            delegate->buttonClicked(this);
        // Checked between the two calls so that onClick is never called on a button the delegate
        // deleted.
        if (alive != nullptr && onClick)
            onClick(this);
        // Returning here skips the repaint of a deleted component.
        if (alive == nullptr)
            return;
    }
    repaint();
}

void QMButton::paint(juce::Graphics& g)
{
    if (! normalImage.isValid())
    {
        drawDefault(g);
        return;
    }

    const bool showsDisabledImage = ! isButtonEnabled && disabledImage.isValid();
    float opacity = 1.0f;
    // A press without a down picture dims to 0.8; a disabled state without its own picture then
    // overrides that with 0.3.
    if (isMouseDown && ! useDownImage)
        opacity = 0.8f;
    if (! isButtonEnabled && ! showsDisabledImage)
        opacity = 0.3f;

    // A disabled picture wins over the down picture, which wins over the normal one.
    const juce::Image& picture = showsDisabledImage ? disabledImage : (isMouseDown && useDownImage) ? downImage : normalImage;
    // useDownImage with no down picture draws nothing while pressed.
    if (! picture.isValid())
        return;

    g.setOpacity(opacity);
    // A 100 × 50 button with imageSize 80 × 40 draws into (10, 5, 80, 40).
    g.drawImage(picture,
                { ((float) getWidth() - imageSize.x) / 2.0f, ((float) getHeight() - imageSize.y) / 2.0f, imageSize.x, imageSize.y },
                juce::RectanglePlacement::stretchToFit);
}

void QMButton::drawDefault(juce::Graphics& g)
{
    g.setColour(juce::Colour(isMouseDown ? 0x80222222 : 0xa0222222));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
    if (showsText)
    {
        g.setColour(juce::Colour(isMouseDown ? 0xf0f0f0f0 : 0xf0ffffff));
        g.drawFittedText("Button", getLocalBounds(), juce::Justification::centred, 1);
    }
}
