#pragma once

#include "kit/widgets/QMParameterComponent.h"

/**
    The mouse handling knobs and sliders share. A press starts a gesture that
    its release ends; a drag moves the value by the displacement of each
    event, finer by ten with Alt or Shift (Linux desktops take Alt+drag to move
    the window, so Shift does the same); the wheel adds 0.2 per unit of its
    vertical delta (0.02 finer); a double-click resets to the parameter's
    default. A wheel step and a reset are each a whole gesture, so that hosts
    record them as touch automation.

    While the widget or a parent is disabled it ignores every press, drag,
    wheel step and double-click, but still reports hover, and a release still
    ends a gesture begun before. A drag whose press was ignored does nothing.
*/
class QMDraggableParameterComponent : public QMParameterComponent
{
public:
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

protected:
    /** The value after a drag by movement (whole pixels), before it is clamped to 0..1. */
    virtual float draggedValue(juce::Point<int> movement, bool fine) const = 0;

    /** Pixels of drag over the whole range along a side of this length: the length, but at least 60 (below 61). */
    static float dragSpan(int length);
    /** The factor a fine adjustment applies to a drag. */
    static constexpr float fineDragFactor = 0.1f;

private:
    juce::Point<int> lastMousePosition;
    bool pressTaken = false; ///< between a press the widget took and its release
};
