#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The picture button of the preset manager: a face for each of normal,
    pressed and disabled, drawn at a fixed size centred in the button (or
    stretched over it when no draw size is set). A click is a press and a
    release inside the button; a disabled button ignores the mouse.
*/
class PMSimpleButton : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void buttonClicked(PMSimpleButton* button) = 0;
    };

    PMSimpleButton() = default;

    /** The three faces; a null face draws nothing in its state. */
    void setPictures(juce::Image normal, juce::Image pressedFace, juce::Image disabled);
    /** The size the face is drawn at; zero or less in either value stretches it over the button. */
    void setDrawSize(juce::Point<float> size) { drawSize = size; }
    /** Not owned; told of every click. */
    void setDelegate(Delegate* newDelegate) { delegate = newDelegate; }

    /** Repaints only when the state changes. */
    void setButtonEnabled(bool shouldBeEnabled);
    bool isButtonEnabled() const { return enabled; }
    bool isPressed() const { return pressed; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    juce::Image normalPicture, pressedPicture, disabledPicture;
    juce::Point<float> drawSize;
    Delegate* delegate = nullptr; ///< not owned
    bool enabled = true;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE(PMSimpleButton)
};
