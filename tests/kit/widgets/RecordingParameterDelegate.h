/*
 * A QMParameterDelegate for widget tests that appends an Event to events for every callback, in
 * order, and answers queries from its public fields parameterValue and defaultValue. kinds and
 * values turn the log into vectors that a test compares whole, and onValueChanged lets a test act
 * at the moment a value arrives.
 */
#pragma once

#include "kit/widgets/QMParameterDelegate.h"

#include <functional>
#include <string>
#include <vector>

namespace widget_test
{
/** Records what widgets tell it, in order, and answers with set values. */
struct RecordingParameterDelegate : QMParameterDelegate
{
    struct Event
    {
        std::string kind; ///< "value", "hover+", "hover-", "begin" or "end"
        juce::Component* sender;
        int index;
        // Meaningful only for "value" events; the other kinds record 0.
        float value;
    };

    void parameterValueChanged(juce::Component* sender, int index, float value) override
    {
        // The event is logged before onValueChanged runs, so the callback already sees it in
        // events.
        events.push_back({ "value", sender, index, value });
        if (onValueChanged)
            onValueChanged();
    }
    void parameterHoverStarted(juce::Component* sender, int index) override { events.push_back({ "hover+", sender, index, 0.0f }); }
    void parameterHoverEnded(juce::Component* sender, int index) override { events.push_back({ "hover-", sender, index, 0.0f }); }
    void parameterGestureStarted(juce::Component* sender, int index) override { events.push_back({ "begin", sender, index, 0.0f }); }
    void parameterGestureEnded(juce::Component* sender, int index) override { events.push_back({ "end", sender, index, 0.0f }); }
    // Text is always empty, and identifiers are "PAR" followed by the index, such as "PAR7".
    juce::String getParameterText(int) override { return {}; }
    juce::String getParameterIdentifier(int index) override { return "PAR" + juce::String(index); }
    // Both getters ignore the index, so every parameter shares the same default and current value.
    float getParameterDefaultValue(int) override { return defaultValue; }
    float getParameterValue(int) override { return parameterValue; }

    /** The kinds of the events so far, in order. */
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> result;
        for (const auto& event : events)
            result.push_back(event.kind);
        return result;
    }

    /** The values sent so far, in order. */
    std::vector<float> values() const
    {
        std::vector<float> result;
        for (const auto& event : events)
            if (event.kind == "value")
                result.push_back(event.value);
        return result;
    }

    std::vector<Event> events;
    float parameterValue = 0.0f;
    float defaultValue = 0.0f;
    std::function<void()> onValueChanged; ///< runs inside parameterValueChanged
};
} // namespace widget_test
