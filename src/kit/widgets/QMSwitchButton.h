#pragma once

#include "kit/widgets/QMBackgroundElement.h"

#include <functional>

/**
    A latching two-state picture switch: each press released inside it flips
    it; a press dragged out and released outside does not. It takes the mouse
    whatever its enablement.

    Its pictures, made at twice their size, are drawn at half size and centred;
    while pressed it shows pressedImage, or the state's picture at 80 %
    opacity. Without both state pictures it draws a dark plate reading "On" or
    "Off". The owner sets the pictures, the delegate and onStateChange directly.
*/
class QMSwitchButton : public juce::Component, public QMBackgroundElement
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void switchStateChanged(QMSwitchButton* button, bool newState) = 0;
        virtual void switchHoverStarted(QMSwitchButton* button) = 0;
        virtual void switchHoverEnded(QMSwitchButton* button) = 0;
    };

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    /** The plate drawn without pictures. */
    virtual void drawDefault(juce::Graphics& g);

    /** Called after every flip by the user, after the delegate. */
    std::function<void(QMSwitchButton*, bool)> onStateChange;
    bool isOn = false;
    bool isMouseDown = false;
    juce::Image onImage;
    juce::Image offImage;
    juce::Image pressedImage;
    Delegate* delegate = nullptr; ///< not owned
};
