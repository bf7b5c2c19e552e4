#pragma once

#include "kit/widgets/QMBackgroundElement.h"
#include "kit/widgets/QMDraggableParameterComponent.h"

/**
    A rotary knob: dragging up raises the value, and the knob shows it as an
    angle from −angleRange (value 0) through straight up (0.5) to +angleRange
    (1), clockwise. It turns knobImage to that angle, or without a picture
    draws a dark disc with a light dot near its rim.
*/
class QMImageKnob : public QMDraggableParameterComponent, public QMBackgroundElement
{
public:
    using QMParameterComponent::setValue;
    /** Does nothing when the value is unchanged. */
    void setValue(bool repaintNow, float newValue) override;

    void paint(juce::Graphics& g) override;

    /** Radians clockwise from straight up. */
    virtual float valueToAngle(float v) const;
    /** The built-in drawing; pointerAngle is π − the value's angle. */
    virtual void drawDefaultKnob(juce::Graphics& g, float pointerAngle);
    virtual float getAngleRange() const;
    virtual void setAngleRange(float radians);

    juce::Image knobImage;        ///< turned to show the value; null selects the built-in drawing
    float dragSensitivity = 0.45f; ///< value per pixel of drag, times the drag span

protected:
    float draggedValue(juce::Point<int> movement, bool fine) const override;

private:
    float angleRange = 2.3561945f; // 3π/4 on each side of straight up
};
