/*
 * Connects a QMSwitchButton's flips to a parameter. attachParameter loads the switch pictures,
 * sets the switch from the parameter and registers the checkbox as its delegate. Flips arrive in
 * switchStateChanged and go through userToggled, which sends the value inside a gesture and stores
 * it. setValue with repaintNow is the path that turns the switch from outside.
 */
#include "kit/widgets/QMCheckbox.h"

#include "kit/assets/QMAssetManager.h"

void QMCheckbox::mouseEnter(const juce::MouseEvent&)
{
    notifyHover(true);
}

void QMCheckbox::mouseExit(const juce::MouseEvent&)
{
    notifyHover(false);
}

void QMCheckbox::resized()
{
    switchButton.setBounds(getLocalBounds());
}

void QMCheckbox::setValue(bool repaintNow, float newValue)
{
    // An equal value returns early, so repeated updates neither store nor repaint.
    if (newValue == getValue())
        return;

    storeValue(newValue);
    if (repaintNow)
    {
        // 0.5 or more is on, so 0.49 shows off.
        switchButton.isOn = newValue >= 0.5f;
        switchButton.repaint();
    }
}

void QMCheckbox::userToggled(int state)
{
    const float newValue = state != 0 ? 1.0f : 0.0f;
    beginGesture();
    if (auto* parameterDelegate = getDelegate())
        parameterDelegate->parameterValueChanged(this, getParameterIndex(), newValue);
    // repaintNow is false because the switch already shows the state the user set.
    setValue(false, newValue);
    endGesture();
}

void QMCheckbox::switchStateChanged(QMSwitchButton*, bool newState)
{
    userToggled(newState ? 1 : 0);
}

void QMCheckbox::attachParameter(int index, QMParameterDelegate* parameterDelegate, QMAssetManager* assets)
{
    // Without an asset manager both pictures stay null.
    const auto picture = [assets](const char* name) { return assets != nullptr ? assets->getImage(name) : juce::Image(); };
    switchButton.onImage = picture("v2/btn_switch_on.png");
    switchButton.offImage = picture("v2/btn_switch_off.png");

    // Without a delegate the switch shows the value already stored.
    const float parameterValue = parameterDelegate != nullptr ? parameterDelegate->getParameterValue(index) : getValue();
    switchButton.isOn = parameterValue >= 0.5f;
    switchButton.delegate = this;
    switchButton.isMouseDown = false;
    switchButton.pressedImage = {};
    addAndMakeVisible(switchButton, -1);

    setParameterIndex(index);
    setDelegate(parameterDelegate);
}
