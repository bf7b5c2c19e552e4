/*
 * Maps a slider's value to thumb and track positions and turns drags into values. travel is how
 * far the thumb can move, the component's size less one thumb, and trackBounds and thumbBounds are
 * both laid out along it. Horizontal sliders grow from left to right, vertical ones from bottom to
 * top.
 */
#include "kit/widgets/QMSlider.h"

QMSlider::QMSlider()
{
    // Starts in the middle without repainting or telling anyone.
    storeValue(0.5f);
}

float QMSlider::draggedValue(juce::Point<int> movement, bool fine) const
{
    const float factor = fine ? fineDragFactor : 1.0f;
    if (isHorizontal)
        return getValue() + static_cast<float>(movement.x) * factor / dragSpan(getWidth());
    return getValue() - static_cast<float>(movement.y) * factor / dragSpan(getHeight());
}

float QMSlider::travel() const
{
    return isHorizontal ? static_cast<float>(getWidth()) - thumbWidth : static_cast<float>(getHeight()) - thumbHeight;
}

juce::Rectangle<float> QMSlider::trackBounds(float thickness) const
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // The track starts half a thumb in and spans travel, so it runs between the thumb centres at
    // values 0 and 1.
    return isHorizontal ? juce::Rectangle<float>(thumbWidth / 2.0f, (h - thickness) / 2.0f, travel(), thickness)
                        : juce::Rectangle<float>((w - thickness) / 2.0f, thumbHeight / 2.0f, thickness, travel());
}

juce::Rectangle<float> QMSlider::thumbBounds() const
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // E.g. vertical, height 100, thumbHeight 20: travel is 80, and value 0.25 puts the thumb's top
    // at 0.75 × 80 = 60.
    const float pos = (isHorizontal ? getValue() : 1.0f - getValue()) * travel();
    return isHorizontal ? juce::Rectangle<float>(pos, (h - thumbHeight) / 2.0f, thumbWidth, thumbHeight)
                        : juce::Rectangle<float>((w - thumbWidth) / 2.0f, pos, thumbWidth, thumbHeight);
}

void QMSlider::paint(juce::Graphics& g)
{
    if (! thumbImage.isValid())
    {
        drawDefaultSlider(g);
        return;
    }

    g.setOpacity(1.0f);
    // The track picture is drawn only when asked for and valid; the thumb is always drawn.
    if (drawsTrackImage && trackImage.isValid())
        g.drawImage(trackImage, trackBounds(trackThickness), juce::RectanglePlacement::stretchToFit);
    g.drawImage(thumbImage, thumbBounds(), juce::RectanglePlacement::stretchToFit);
}

void QMSlider::drawDefaultSlider(juce::Graphics& g)
{
    g.setColour(sliderColour);
    // The built-in look: a 2-pixel track and a thumb with corner radius 3, both in sliderColour.
    g.fillRect(trackBounds(2.0f));
    g.fillRoundedRectangle(thumbBounds(), 3.0f);
}
