/*
 * Draws the preset bar's background picture and the current entry's name, and turns a press and
 * release inside the bar into revealClicked on the delegate. When the style asks for arrows, a
 * picture button fills the square at each end and reports previousClicked or nextClicked.
 * Otherwise the arrows are never made visible and the name uses the full width. setEntry copies
 * the record and its name, and these set the text and its colour on the next paint.
 */
#include "presetview/PMRevealButton.h"

#include "kit/widgets/ReleasePoint.h"

PMRevealButton::PMRevealButton(const PresetBarStyle& style, Delegate& delegateToUse)
    : font(style.font.withHeight(style.fontHeight)),
      picture(style.picture),
      textColour(style.textColour),
      accentColour(style.accentColour),
      delegate(&delegateToUse)
{
    // Without arrows the two buttons get no pictures and no delegate and stay hidden, though
    // resized still gives them bounds.
    if (! style.hasArrows)
        return;

    previousButton.setPictures(style.previousDefault, style.previousPressed, style.previousDisabled);
    nextButton.setPictures(style.nextDefault, style.nextPressed, style.nextDisabled);
    for (auto* arrow : { &previousButton, &nextButton })
    {
        arrow->setDrawSize(style.buttonSize);
        arrow->setDelegate(this);
        addAndMakeVisible(*arrow);
    }
}

void PMRevealButton::setEntry(const PresetEntry& newEntry)
{
    entry = newEntry;
    name = newEntry.name;
}

void PMRevealButton::resized()
{
    // The arrows are the two end squares of the bar.
    const int side = getHeight();
    previousButton.setBounds(0, 0, side, side);
    nextButton.setBounds(getWidth() - side, 0, side, side);
}

void PMRevealButton::paint(juce::Graphics& g)
{
    if (picture.isValid())
        g.drawImage(picture, getLocalBounds().toFloat());

    g.setColour(getTextColour());
    g.setFont(font);
    // The opacity is set after the picture is drawn, so only the name dims.
    if (pressed)
        g.setOpacity(0.7f);
    // A long name ends with an ellipsis before the arrows instead of running under them.
    const int arrowWidth = previousButton.isVisible() ? getHeight() : 0;
    g.drawText(name, getLocalBounds().reduced(arrowWidth, 0), juce::Justification::centred, true);
}

void PMRevealButton::mouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PMRevealButton::mouseUp(const juce::MouseEvent& event)
{
    if (! pressed)
        return;
    pressed = false;
    repaint();
    if (isReleasedInside(*this, event.position))
        delegate->revealClicked();
}

void PMRevealButton::buttonClicked(PMSimpleButton* button)
{
    // Only the two arrows have this bar as delegate, so anything other than the previous arrow is
    // the next one.
    if (button == &previousButton)
        delegate->previousClicked();
    else
        delegate->nextClicked();
}
