/*
 * Turns mouse input into parameter changes for knobs and sliders. A taken press marks pressTaken
 * and begins a gesture; each drag hands its displacement to the subclass's draggedValue, clamps
 * the result and reports it; the release ends the gesture. The wheel and a double-click store a
 * value and report it as a gesture of its own through notifyValueAsGesture.
 */
#include "kit/widgets/QMDraggableParameterComponent.h"

namespace
{
constexpr double wheelStep = 0.2;
constexpr double fineWheelStep = 0.02;

bool isFineAdjustment(const juce::ModifierKeys& mods)
{
    return mods.isAltDown() || mods.isShiftDown();
}
} // namespace

float QMDraggableParameterComponent::dragSpan(int length)
{
    // A 40-pixel side gives a span of 60; a 200-pixel side gives 200.
    return length >= 61 ? static_cast<float>(length) : 60.0f;
}

void QMDraggableParameterComponent::mouseEnter(const juce::MouseEvent&)
{
    notifyHover(true);
    repaint();
}

void QMDraggableParameterComponent::mouseExit(const juce::MouseEvent&)
{
    notifyHover(false);
    repaint();
}

void QMDraggableParameterComponent::mouseDown(const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    pressTaken = true;
    lastMousePosition = e.getPosition();
    beginGesture();
}

void QMDraggableParameterComponent::mouseDrag(const juce::MouseEvent& e)
{
    // Only a press the widget took drags it; the position is followed even while
    // disabled, so that enabling it again mid-drag does not make the value jump.
    if (! pressTaken)
        return;

    const auto position = e.getPosition();
    const auto movement = position - lastMousePosition;
    lastMousePosition = position;
    if (! isEnabled())
        return;

    // The subclass may return a value outside 0..1; it is clamped here before storing.
    storeValue(juce::jlimit(0.0f, 1.0f, draggedValue(movement, isFineAdjustment(e.mods))));
    notifyValueChanged();
    repaint();
}

void QMDraggableParameterComponent::mouseUp(const juce::MouseEvent&)
{
    // Clearing the mark makes later drags without a new taken press do nothing.
    pressTaken = false;
    endGesture();
}

void QMDraggableParameterComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    if (! isEnabled() || getDelegate() == nullptr)
        return;

    // The delegate's default is stored as given, without clamping.
    storeValue(getDelegate()->getParameterDefaultValue(getParameterIndex()));
    notifyValueAsGesture();
    repaint();
}

void QMDraggableParameterComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled())
        return;

    const double step = isFineAdjustment(e.mods) ? fineWheelStep : wheelStep;
    // From 0.5 a deltaY of 0.5 gives 0.6, or 0.51 with a fine step; the sum is clamped to 0..1.
    storeValue(static_cast<float>(juce::jlimit(0.0, 1.0, static_cast<double>(getValue()) + wheel.deltaY * step)));
    notifyValueAsGesture();
    repaint();
}
