#pragma once

#include "kit/widgets/QMParameterComponent.h"
#include "kit/widgets/QMSwitchButton.h"

class QMAssetManager;

/**
    A two-state parameter widget: a QMSwitchButton covering it, whose flips
    become gestures on the parameter (value 1 on, 0 off). The switch shows the
    parameter: a value of 0.5 or more is on.
*/
class QMCheckbox : public QMParameterComponent, public QMBackgroundElement, public QMSwitchButton::Delegate
{
public:
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void resized() override;

    using QMParameterComponent::setValue;
    /** Nothing happens for an unchanged value; repaintNow also turns the switch to the value. */
    void setValue(bool repaintNow, float newValue) override;

    /**
        The user flipped the switch to state (non-zero on): begin a gesture,
        send the value, store it without touching the switch, end the gesture.
        Without a delegate only the stored value changes.
    */
    virtual void userToggled(int state);

    void switchStateChanged(QMSwitchButton* button, bool newState) override;
    void switchHoverStarted(QMSwitchButton*) override {}
    void switchHoverEnded(QMSwitchButton*) override {}

    /**
        Binds the checkbox to a parameter: loads the switch's on and off
        pictures, sets the switch to the parameter's value and shows it, then
        takes the index and the delegate (not owned). The stored value follows
        the parameter at the next updateFromDelegate.
    */
    void attachParameter(int index, QMParameterDelegate* parameterDelegate, QMAssetManager* assets);

    QMSwitchButton& getSwitch() { return switchButton; }

private:
    QMSwitchButton switchButton;
};
