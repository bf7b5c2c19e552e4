/*
 * Holds a parameter widget's value and index and relays user actions to its delegate.
 * updateFromDelegate pulls the parameter's value in through setValue. openGesture remembers the
 * delegate and index a gesture started with, so endGesture reports to them even after setDelegate
 * or setParameterIndex have changed. The destructor closes a gesture that is still open.
 */
#include "kit/widgets/QMParameterComponent.h"

#include <utility>

QMParameterComponent::~QMParameterComponent()
{
    // Ends a gesture left open, so the delegate sees a balanced start and end.
    endGesture();
}

void QMParameterComponent::setDelegate(QMParameterDelegate* newDelegate)
{
    delegate = newDelegate;
}

void QMParameterComponent::setValue(float newValue)
{
    setValue(true, newValue);
}

void QMParameterComponent::setValue(bool repaintNow, float newValue)
{
    value = newValue;
    if (repaintNow)
        repaint();
}

float QMParameterComponent::getValue() const
{
    return value;
}

void QMParameterComponent::setParameterIndex(int index)
{
    parameterIndex = index;
}

int QMParameterComponent::getParameterIndex() const
{
    return parameterIndex;
}

float QMParameterComponent::getDisplayValue() const
{
    return getValue();
}

void QMParameterComponent::assignValue(float newValue)
{
    setValue(newValue);
}

bool QMParameterComponent::updateFromDelegate(bool notify)
{
    if (delegate == nullptr)
        return false;

    const float parameterValue = delegate->getParameterValue(parameterIndex);
    // Exact float comparison; any difference at all counts as a change.
    if (parameterValue == value)
        return false;

    // Goes through the virtual setValue, so overrides such as one that ignores unchanged values
    // take part.
    setValue(parameterValue);
    if (notify)
        notifyValueChanged();
    return true;
}

void QMParameterComponent::beginGesture()
{
    if (delegate == nullptr || openGesture.has_value())
        return;

    // Recorded before the delegate call, so a beginGesture made from inside that call returns
    // early.
    openGesture = Gesture { delegate, parameterIndex };
    delegate->parameterGestureStarted(this, parameterIndex);
}

void QMParameterComponent::endGesture()
{
    // exchange clears openGesture before the callback, so an end asked for from within it does
    // nothing.
    if (const auto gesture = std::exchange(openGesture, std::nullopt))
        gesture->delegate->parameterGestureEnded(this, gesture->index);
}

void QMParameterComponent::notifyValueChanged()
{
    if (delegate != nullptr)
        delegate->parameterValueChanged(this, parameterIndex, value);
}

void QMParameterComponent::notifyValueAsGesture()
{
    if (delegate == nullptr)
        return;

    if (openGesture.has_value())
    {
        notifyValueChanged();
        return;
    }

    // With no gesture open, the single value is wrapped in its own start and end, sent to the
    // current delegate and index.
    delegate->parameterGestureStarted(this, parameterIndex);
    notifyValueChanged();
    delegate->parameterGestureEnded(this, parameterIndex);
}

void QMParameterComponent::notifyHover(bool started)
{
    if (delegate == nullptr)
        return;

    if (started)
        delegate->parameterHoverStarted(this, parameterIndex);
    else
        delegate->parameterHoverEnded(this, parameterIndex);
}
