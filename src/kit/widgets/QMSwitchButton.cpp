/*
 * Handles the switch's mouse input and drawing. Hover goes straight to the delegate, and a press
 * only sets isMouseDown for painting. The release decides the flip, telling the delegate first and
 * then onStateChange, for as long as the switch still exists.
 */
#include "kit/widgets/QMSwitchButton.h"

#include "kit/widgets/HalfSizeArt.h"
#include "kit/widgets/ReleasePoint.h"

void QMSwitchButton::mouseEnter(const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->switchHoverStarted(this);
}

void QMSwitchButton::mouseExit(const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->switchHoverEnded(this);
}

void QMSwitchButton::mouseDown(const juce::MouseEvent&)
{
    isMouseDown = true;
    repaint();
}

void QMSwitchButton::mouseUp(const juce::MouseEvent& e)
{
    isMouseDown = false;
    if (isReleasedInside(*this, e.position))
    {
        isOn = ! isOn;
        // A listener may delete the switch.
        const SafePointer<QMSwitchButton> alive(this);
        if (delegate != nullptr)
            delegate->switchStateChanged(this, isOn);
        // This is checked again after the delegate runs: if the delegate deleted the switch,
        // onStateChange is skipped and the return below keeps repaint off a destroyed component.
        if (alive != nullptr && onStateChange)
            onStateChange(this, isOn);
        if (alive == nullptr)
            return;
    }
    repaint();
}

void QMSwitchButton::paint(juce::Graphics& g)
{
    if (! onImage.isValid() || ! offImage.isValid())
    {
        drawDefault(g);
        return;
    }

    const bool showsPressedImage = isMouseDown && pressedImage.isValid();
    // Without a pressed picture, a press dims the state's own picture to 80 % instead.
    g.setOpacity(isMouseDown && ! showsPressedImage ? 0.8f : 1.0f);
    drawHalfSizeCentred(g, showsPressedImage ? pressedImage : isOn ? onImage : offImage, getLocalBounds().toFloat());
}

void QMSwitchButton::drawDefault(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xa0222222));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
    g.setColour(juce::Colour(isMouseDown ? 0xf0f0f0f0 : 0xf0ffffff));
    g.drawFittedText(isOn ? "On" : "Off", getLocalBounds(), juce::Justification::centred, 1);
}
