#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Marks the component that hosts tooltips shown for widgets inside it. */
class QMTooltipParent
{
public:
    virtual ~QMTooltipParent() = default;
};

/**
    A bubble of text shown next to a widget, fading in and out on its own
    16 ms timer. Shown, it attaches itself to the target's nearest
    QMTooltipParent ancestor and places itself around the target, kept inside
    that host. It never takes mouse clicks, so a faded bubble left above a
    widget does not make that widget dead.

    The owner keeps the tooltip; to hide it, it sets wantsVisible to false and
    delayTicks to 0, and the tooltip fades out and stops its timer. A hidden
    tooltip stays a transparent child of its last host.
*/
class QMTooltip : public juce::Component, public juce::Timer
{
public:
    QMTooltip();

    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    /** The bubble behind the text. */
    virtual void paintBubble(juce::Graphics& g);
    /** Width of text in the tooltip's font, rounded up. */
    virtual int getTextWidth(const juce::String& text) const;
    virtual void paintText(juce::Graphics& g);
    /** showAt after delaySeconds; a tooltip still visible moves at once. */
    virtual void showAfterDelay(juce::Component* target, int width, int height, int placement, int textJustification,
                                float delaySeconds, float gap, juce::Point<float> offset);
    /**
        Shows the tooltip, width × height, gap pixels from target (moved by
        offset) in one of eight directions: 0 above, 1 right, 2 below, 3 left,
        4 above left, 5 above right, 6 below left, 7 below right; any other
        placement centres it on the target. Empties tooltipText.
    */
    virtual void showAt(juce::Component* target, int width, int height, int placement, int textJustification, float gap,
                        juce::Point<float> offset);
    /** One step of the fade; the timer's callback. */
    virtual void fadeTick();

    float getFadeLevel() const { return fadeLevel; }

    int delayTicks = 0; ///< ticks to wait before the fade moves
    float borderThickness = 0.5f;
    bool wantsVisible = false; ///< fading in, or out
    juce::String tooltipText;
    juce::Colour textColour { 0xa0000000 };
    juce::Colour fillColour { 0xd0ffffe0 };
    juce::Colour outlineColour { 0xa0000000 };
    juce::Font font;
    float fadeStep = 0.1f; ///< change of the fade level per tick
    int cornerSize = 2;    ///< 0 or less draws a plain rectangle
    int justification = juce::Justification::centred;

    static constexpr int tickIntervalMs = 16;

private:
    /** 0 invisible, 1 and above fully visible; rising to 1.5 holds the bubble a moment after a hide. */
    float fadeLevel = 0.0f;
};
