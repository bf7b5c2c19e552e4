#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    How parameter widgets reach the plug-in's parameters: the widgets report
    gestures and new values (normalised, 0..1) to it and ask it for the
    parameter's current and default values. The editor implements it.

    Gestures balance: every parameterGestureStarted a widget sends is followed
    by exactly one parameterGestureEnded with the same index.
*/
class QMParameterDelegate
{
public:
    virtual ~QMParameterDelegate() = default;

    /** A drag, wheel step or reset changed the value, or updateFromDelegate was asked to notify. */
    virtual void parameterValueChanged(juce::Component* sender, int index, float value) = 0;
    virtual void parameterHoverStarted(juce::Component* sender, int index) = 0;
    virtual void parameterHoverEnded(juce::Component* sender, int index) = 0;
    virtual void parameterGestureStarted(juce::Component* sender, int index) = 0;
    virtual void parameterGestureEnded(juce::Component* sender, int index) = 0;
    /** Display text of the parameter's current value; empty for index −1. */
    virtual juce::String getParameterText(int index) = 0;
    /** "PAR" followed by the index in decimal. */
    virtual juce::String getParameterIdentifier(int index) = 0;
    virtual float getParameterDefaultValue(int index) = 0;
    virtual float getParameterValue(int index) = 0;
};
