#pragma once

#include "kit/widgets/QMTooltip.h"

class QMAssetManager;

/**
    The product's value bubble: white and rounded, with an arrow picture
    hanging from its bottom edge towards the widget, dark text in the product
    font at height 14. It is always 36 pixels high and 5 wider than asked, to
    leave room for the bubble's inset.
*/
class TessaroTooltip : public QMTooltip
{
public:
    /** Takes the arrow picture and the font from assets (a null picture and the default font if missing). */
    explicit TessaroTooltip(QMAssetManager& assets);

    void paintBubble(juce::Graphics& g) override;
    void showAt(juce::Component* target, int width, int height, int placement, int textJustification, float gap,
                juce::Point<float> offset) override;

    juce::Colour bubbleColour { 0xffffffff };
    juce::Image arrowImage;
    int bubbleInset = 10;
};
