#pragma once

#include "presets/PresetLibrary.h"
#include "presetview/PMSimpleButton.h"
#include "presetview/PresetBarStyle.h"

/**
    The preset bar: the current preset's name between a previous and a next
    arrow. A click on the name opens the browser; the text dims to 70 % while
    the mouse is down, and a release outside the bar does nothing.
*/
class PMRevealButton : public juce::Component,
                       private PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void revealClicked() = 0;
        virtual void nextClicked() = 0;
        virtual void previousClicked() = 0;
        virtual bool hasNext() = 0;
        virtual bool hasPrevious() = 0;
    };

    /** The delegate is not owned and outlives the bar. */
    PMRevealButton(const PresetBarStyle& style, Delegate& delegate);

    /** Shows this record: its name, in the accent colour when it is not a valid preset. */
    void setEntry(const PresetEntry& newEntry);
    const PresetEntry& getEntry() const { return entry; }
    const juce::String& getName() const { return name; }
    /** The colour the name is drawn in now. */
    juce::Colour getTextColour() const { return entry.valid ? textColour : accentColour; }
    bool isPressed() const { return pressed; }

    PMSimpleButton& getPreviousButton() { return previousButton; }
    PMSimpleButton& getNextButton() { return nextButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void buttonClicked(PMSimpleButton* button) override;

    juce::Font font;
    juce::Image picture;
    juce::Colour textColour, accentColour;
    juce::String name { "Unknown" };
    PresetEntry entry;
    bool pressed = false;
    Delegate* delegate; ///< the view; not owned
    PMSimpleButton previousButton, nextButton;

    JUCE_DECLARE_NON_COPYABLE(PMRevealButton)
};
