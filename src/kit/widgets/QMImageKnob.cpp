/*
 * Turns a normalised value into a knob angle and draws the knob, either by rotating knobImage
 * about its own centre and scaling it to the component's width, or by drawing a disc with a dot
 * when there is no picture. Dragging turns vertical pixel movement into a value change through
 * dragSensitivity, the fine factor and the base class's drag span.
 */
#include "kit/widgets/QMImageKnob.h"

#include <cmath>

void QMImageKnob::setValue(bool repaintNow, float newValue)
{
    if (newValue != getValue())
        QMParameterComponent::setValue(repaintNow, newValue);
}

float QMImageKnob::valueToAngle(float v) const
{
    // With the default range of 3π/4, v = 0 gives −3π/4, 0.5 gives 0 and 1 gives +3π/4.
    return angleRange * (2.0f * v - 1.0f);
}

float QMImageKnob::getAngleRange() const
{
    return angleRange;
}

void QMImageKnob::setAngleRange(float radians)
{
    angleRange = radians;
}

float QMImageKnob::draggedValue(juce::Point<int> movement, bool fine) const
{
    float delta = static_cast<float>(movement.y) * dragSensitivity;
    if (fine)
        delta *= fineDragFactor;
    // Moving up gives a negative y, so the value rises; this method does not clamp the result.
    return getValue() - delta / dragSpan(getHeight());
}

void QMImageKnob::paint(juce::Graphics& g)
{
    const float angle = valueToAngle(getValue());
    if (! knobImage.isValid())
    {
        // The dot uses sin for x and cos for y, so π minus the angle puts value 0.5 (angle 0) at
        // the top, where cos π = −1 gives y = 5.
        drawDefaultKnob(g, juce::MathConstants<float>::pi - angle);
        return;
    }

    const float w = static_cast<float>(knobImage.getWidth());
    const float h = static_cast<float>(knobImage.getHeight());
    // The scale comes from the width alone, so the image keeps its aspect ratio; rotation happens
    // about the image centre before scaling.
    const float scale = static_cast<float>(getWidth()) / w;
    g.setOpacity(1.0f);
    g.drawImageTransformed(knobImage, juce::AffineTransform::rotation(angle, w / 2.0f, h / 2.0f).scaled(scale));
}

void QMImageKnob::drawDefaultKnob(juce::Graphics& g, float pointerAngle)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.setColour(juce::Colour(0xa0222222));
    g.fillEllipse(0.0f, 0.0f, w, h);
    g.setColour(juce::Colour(0xfff0f0f0));
    g.fillEllipse(std::sin(pointerAngle) * (w / 2.0f - 5.0f) + w / 2.0f - 2.5f,
                  std::cos(pointerAngle) * (h / 2.0f - 5.0f) + h / 2.0f - 2.5f, 5.0f, 5.0f);
}
