#pragma once

#include "kit/widgets/QMParameterDelegate.h"

#include <optional>

/**
    A widget that stands for one plug-in parameter: it holds the parameter's
    normalised value and index, and tells the delegate, never the parameter,
    what the user does. Unbound (index −1, no delegate) it still shows and
    edits its value but tells nobody.

    A gesture this widget starts is ended exactly once, with the delegate and
    index it started with: by the widget's own end of the gesture, or by the
    widget's destruction in the middle of one.
*/
class QMParameterComponent : public juce::Component
{
public:
    ~QMParameterComponent() override;

    /** The delegate is not owned and must outlive its use by this widget. */
    virtual void setDelegate(QMParameterDelegate* newDelegate);
    /** Same as setValue(true, value). */
    virtual void setValue(float newValue);
    /** Stores the value, and repaints if repaintNow. */
    virtual void setValue(bool repaintNow, float newValue);
    virtual float getValue() const;
    virtual void setParameterIndex(int index);
    virtual int getParameterIndex() const;
    virtual float getDisplayValue() const;
    /** Same as setValue(value). */
    virtual void assignValue(float newValue);
    /**
        Re-reads the parameter through the delegate. Returns false, and leaves
        the widget alone, when the value is unchanged or there is no delegate;
        otherwise takes it with setValue(value) and, if notify, reports it back.
    */
    virtual bool updateFromDelegate(bool notify);

    QMParameterDelegate* getDelegate() const { return delegate; }

protected:
    /** Sets the value without repainting or telling anyone. */
    void storeValue(float newValue) { value = newValue; }

    /** Starts a gesture with the delegate, unless there is none or one is already open. */
    void beginGesture();
    /** Ends the open gesture, if any, with the delegate and index it began with. */
    void endGesture();
    bool isGestureOpen() const { return openGesture.has_value(); }
    /** Sends the stored value to the delegate, if there is one. */
    void notifyValueChanged();
    /** The stored value as a gesture of its own (begin, value, end); only the value inside an open gesture. */
    void notifyValueAsGesture();
    void notifyHover(bool started);

private:
    struct Gesture
    {
        QMParameterDelegate* delegate;
        int index;
    };

    QMParameterDelegate* delegate = nullptr;
    float value = 0.0f;
    int parameterIndex = -1;
    std::optional<Gesture> openGesture;
};
