#pragma once

#include "kit/widgets/QMBackgroundElement.h"

#include <functional>

/**
    A momentary picture button: a click is a press and a release inside it.

    Its pictures are drawn at imageSize, centred. Without a normal picture it
    draws a dark rounded plate with the word "Button". isButtonEnabled is the
    button's own switch, apart from juce::Component enablement: both must be on
    for the button to take the mouse. A disabled button without a picture of
    its own shows its normal picture at 30 % opacity.

    The owner sets the pictures, the delegate and onClick directly.
*/
class QMButton : public juce::Component, public QMBackgroundElement
{
public:
    /** Told of every click, before onClick. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void buttonClicked(QMButton* button) = 0;
    };

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    /** The plate and label drawn when there is no normal picture. */
    virtual void drawDefault(juce::Graphics& g);

    std::function<void(juce::Component*)> onClick;
    /** Width and height at which the pictures are drawn (the art's own size is QMBackgroundElement's). */
    juce::Point<float> imageSize;
    juce::Image normalImage;
    juce::Image downImage;     ///< shown while pressed when useDownImage is set
    juce::Image disabledImage; ///< shown while isButtonEnabled is false
    bool useDownImage = false;
    Delegate* delegate = nullptr; ///< not owned
    bool showsText = true;
    bool isButtonEnabled = true;
    bool isMouseDown = false;

private:
    bool takesMouse() const { return isEnabled() && isButtonEnabled; }
};
