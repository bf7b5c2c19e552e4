/*
 * Handles a list row's press and release and paints it. mouseDown records the parent's y, which is
 * the row container's scroll position, and mouseUp compares it again to tell a scroll drag from a
 * click before telling the delegate. Painting picks background and text colours by state, selected
 * first, then pressed, then normal, and moves the text past the picture when the picture is on the
 * left.
 */
#include "kit/widgets/QMListItem.h"

namespace
{
// A scroll drag moves the rows at least this far; a click hardly moves them.
constexpr int scrollDragDistance = 2;

// A row without a parent counts as at 0, so the scroll test then never fires.
int parentY(const juce::Component& row)
{
    const auto* parent = row.getParentComponent();
    return parent != nullptr ? parent->getY() : 0;
}
} // namespace

void QMListItem::mouseDown(const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    mouseDownOffset = parentY(*this);
    isMouseDown = true;
    repaint();
}

void QMListItem::mouseUp(const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    isMouseDown = false;
    repaint();

    // A release outside the row cancels the click.
    const bool inside = getLocalBounds().toFloat().contains(e.position);
    // E.g. the container moved from y 0 to y −2 between press and release: a difference of 2
    // counts as scrolled, so no click.
    const bool scrolled = std::abs(parentY(*this) - mouseDownOffset) >= scrollDragDistance;
    if (inside && (! isSelected || clickableWhenSelected) && ! scrolled && delegate != nullptr)
        delegate->rowClicked(this);
}

juce::Justification QMListItem::textJustification() const
{
    switch (style.justification)
    {
        case 1: return juce::Justification::centredRight;
        case 3: return juce::Justification::centredLeft;
        default: return juce::Justification::centred;
    }
}

void QMListItem::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    g.setColour(isSelected ? style.selectedBackgroundColour
                           : isMouseDown ? style.pressedBackgroundColour : style.backgroundColour);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), style.cornerSize);

    const juce::Image* picture = getItemImage();
    if (text.isNotEmpty())
    {
        juce::Colour colour = isSelected ? style.selectedTextColour : isMouseDown ? style.pressedTextColour : style.textColour;
        // Disabled text keeps its state's colour but at alpha 0x66.
        if (! isEnabled())
            colour = colour.withAlpha(static_cast<juce::uint8>(0x66));
        const float textMargin = style.offset.x;
        // With the picture on the left, the text starts after the image margin, the picture width
        // and the text gap.
        const float start = picture != nullptr && ! imageOnRight ? imageMargin + imageWidth + textMargin : textMargin;

        g.setColour(colour);
        g.setFont(style.font.withHeight(style.fontHeight));
        // The text box runs from start to the right edge at full height and is fitted on a single
        // line.
        g.drawFittedText(text, juce::Rectangle<float>(start, 0.0f, width - start, height).toNearestInt(),
                         textJustification(), 1);
    }

    if (picture != nullptr)
    {
        const float x = imageOnRight ? width - imageMargin - imageWidth : imageMargin;
        g.setOpacity(1.0f);
        g.drawImage(*picture, { x, (height - imageHeight) / 2.0f, imageWidth, imageHeight },
                    juce::RectanglePlacement::stretchToFit);
    }
}
