#pragma once

#include "kit/widgets/QMBackgroundElement.h"
#include "kit/widgets/QMDraggableParameterComponent.h"

/**
    A linear fader. Vertical, it rises with an upward drag and shows 1 at the
    top; horizontal, it rises with a drag to the right. Its thumb picture is
    drawn at thumbWidth × thumbHeight, over an optional track picture; without
    a thumb picture it draws a thin line and a rounded thumb in sliderColour.
    A new slider stands in the middle (0.5).
*/
class QMSlider : public QMDraggableParameterComponent, public QMBackgroundElement
{
public:
    QMSlider();

    void paint(juce::Graphics& g) override;
    /** The built-in drawing. */
    virtual void drawDefaultSlider(juce::Graphics& g);

    juce::Image thumbImage;
    bool isHorizontal = false;
    float thumbHeight = 0.0f;
    float thumbWidth = 0.0f;
    bool drawsTrackImage = false;
    juce::Image trackImage;
    float trackThickness = 0.0f; ///< across the direction of travel
    juce::Colour sliderColour { 0xff333333 };

protected:
    float draggedValue(juce::Point<int> movement, bool fine) const override;

private:
    /** Pixels the thumb travels over the whole range. */
    float travel() const;
    /** The line the thumb's centre runs along, this thick. */
    juce::Rectangle<float> trackBounds(float thickness) const;
    /** Where the thumb is drawn: a value of 1 puts it at the top or right. */
    juce::Rectangle<float> thumbBounds() const;
};
