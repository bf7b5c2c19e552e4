#pragma once

#include "kit/widgets/QMBackgroundElement.h"

/**
    One row of a QMList: a filled (rounded) row with a line of text and an
    optional picture at its left or right.

    A press and a release inside the row click it, unless the row is already
    selected (a click there would choose what is chosen) or the list was
    scrolled by 2 pixels or more in between (that was a scroll drag). A row
    whose choice is marked but not in force can be made to take the click
    anyway (clickableWhenSelected).
*/
class QMListItem : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void rowClicked(QMListItem* row) = 0;
    };

    /** The row's picture, or null when it has none. */
    virtual const juce::Image* getItemImage() const { return image.isValid() ? &image : nullptr; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    juce::Image image;
    /**
        Justification 1 right, 3 left, anything else centred; the colours of the
        three states; offset.x is the gap before the text.
    */
    TextStyle style;
    bool imageOnRight = false;
    float imageMargin = 0.0f;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    juce::String text;
    int tag = -1; ///< free for the owner
    bool isSelected = false;
    bool isMouseDown = false;
    bool clickableWhenSelected = false;
    int id = 0;                 ///< position in the list
    int mouseDownOffset = 0;    ///< the parent's y at the press
    Delegate* delegate = nullptr; ///< not owned: the owning list

private:
    juce::Justification textJustification() const;
};
