#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QMDynamicImage;

/**
    How a piece of text is set: a caption under a widget, or a row of a list.
    A caption reads justification as its placement around the widget; a list
    row reads it as the justification of its text.
*/
struct TextStyle
{
    int justification = 2;
    juce::Colour textColour { 0xff020202 };
    juce::Colour selectedTextColour { 0xff020202 };
    juce::Colour pressedTextColour { 0xff020202 };
    juce::Colour backgroundColour;
    juce::Colour selectedBackgroundColour;
    juce::Colour pressedBackgroundColour;
    float cornerSize = 3.0f;
    juce::Point<float> offset;
    juce::Font font { 18.0f };
    float fontHeight = 18.0f;
};

/**
    The part of a widget that does not move: art drawn under it and a caption
    beside it. A background layer (QMBackground) renders both into its picture
    once per resize, at twice the size, instead of the widget painting them on
    every frame. Mixed into widgets as a second base.

    All positions and sizes here are in layer pixels, twice the logical ones.
*/
class QMBackgroundElement
{
public:
    virtual ~QMBackgroundElement() = default;

    /** Draws elementImage at imageSize, centred in the doubled widget area at origin, moved by imageOffset. */
    virtual void renderImage(juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> origin);
    /** Draws the caption into getCaptionArea. */
    virtual void renderCaption(juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> origin);
    /** Drawn between the art and the caption; nothing by default. */
    virtual void renderExtra(juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> origin);
    /** Renders the art, the extra and the caption of widget (this element) into target, with origin (x, y). */
    virtual void renderInto(juce::Component* widget, QMDynamicImage* target, float x, float y);
    /** The caption's box for a doubled widget area at origin; empty at (0, 0) without a caption. */
    virtual juce::Rectangle<float> getCaptionArea(juce::Rectangle<float> area, juce::Point<float> origin);
    /** Sets the art, then the caption text and how it is set (placement, colour, offset, font and height). */
    virtual void setCaption(const juce::Image& art, const juce::String& text, const TextStyle& style);
    /** Sets the art; it is drawn at its own pixel size until imageSize is changed. */
    virtual void setImage(const juce::Image& art);

    /** The justification inside the caption box for a placement. */
    static juce::Justification captionJustification(int placement);

    int captionPlacement = 2; ///< 0 above, 1 right, 2 below, 3 left, 4..7 the corners, 8 centred
    juce::Colour captionColour { 0xff020202 };
    juce::Point<float> captionOffset;
    juce::Font captionFont { 18.0f };
    float captionFontHeight = 18.0f; ///< the caption box is 5 pixels taller
    juce::Image elementImage;
    juce::String caption;
    juce::Point<float> imageOffset;
    juce::Point<float> imageSize;

private:
    juce::Font fontForCaption() const { return captionFont.withHeight(captionFontHeight); }
};
