#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A plate laid over a popup's whole parent, behind the popup: a press
    anywhere on it, outside the popup, tells the delegate (which closes the
    popup). It takes the press even when its colour is fully transparent.
*/
class QMPlateView : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void plateClicked(QMPlateView* plate) = 0;
    };

    void paint(juce::Graphics& g) override { g.fillAll(plateColour); }

    void mouseDown(const juce::MouseEvent&) override
    {
        if (delegate != nullptr)
            delegate->plateClicked(this);
    }

    Delegate* delegate = nullptr; ///< not owned
    juce::Colour plateColour { 0x7f000000 };
};
