/*
 * Draws a text bubble and fades it in and out. showAt or showAfterDelay moves the bubble into the
 * target's host, places and clamps it, then starts the timer. Each tick runs fadeTick, which first
 * counts down delayTicks, then steps fadeLevel toward its held level or toward 0 and turns it into
 * the component's alpha. The timer stops only when the level reaches 0, so a shown tooltip keeps
 * ticking.
 */
#include "kit/widgets/QMTooltip.h"

#include <cmath>

namespace
{
// Above 1 the bubble draws the same as at 1, so after wantsVisible turns false it stays opaque
// while the level steps down: with fadeStep 0.1 that is five ticks.
constexpr float heldFadeLevel = 1.5f;

/** The component a tooltip for target attaches to, and target's position in it. */
std::pair<juce::Component*, juce::Point<int>> findHost(juce::Component& target)
{
    // Each pass adds the component's offset within its parent. For a target at (10, 5) in a panel
    // at (100, 40) whose parent is the host, the result is (110, 45).
    juce::Component* component = &target;
    juce::Point<int> position;
    while (auto* parent = component->getParentComponent())
    {
        position += component->getPosition();
        if (dynamic_cast<QMTooltipParent*>(parent) != nullptr)
            return { parent, position };
        component = parent;
    }
    // No host marked: the top of the hierarchy hosts it.
    return { component, position };
}
} // namespace

QMTooltip::QMTooltip()
{
    setAlpha(0.0f);
    setInterceptsMouseClicks(false, false);
}

void QMTooltip::paint(juce::Graphics& g)
{
    paintBubble(g);
    paintText(g);
}

void QMTooltip::timerCallback()
{
    fadeTick();
}

void QMTooltip::paintBubble(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (cornerSize <= 0)
    {
        g.fillAll(fillColour);
        g.setColour(outlineColour);
        g.drawRect(bounds, 1.0f);
        return;
    }

    g.setColour(outlineColour);
    g.fillRoundedRectangle(bounds, borderThickness / 2.0f + static_cast<float>(cornerSize));
    g.setColour(fillColour);
    g.fillRoundedRectangle(bounds.reduced(borderThickness), static_cast<float>(cornerSize));
}

int QMTooltip::getTextWidth(const juce::String& text) const
{
    return static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
}

void QMTooltip::paintText(juce::Graphics& g)
{
    g.setColour(textColour);
    g.setFont(font);
    g.drawFittedText(tooltipText, getLocalBounds(), juce::Justification(justification), 1);
}

void QMTooltip::showAfterDelay(juce::Component* target, int width, int height, int placement, int textJustification,
                               float delaySeconds, float gap, juce::Point<float> offset)
{
    // A bubble whose level is above 0 skips the delay. Otherwise the delay becomes ticks at 60 per
    // second, so 0.5 s gives 30 ticks.
    delayTicks = fadeLevel > 0.0f ? 0 : static_cast<int>(delaySeconds * 60.0f);
    showAt(target, width, height, placement, textJustification, gap, offset);
}

void QMTooltip::showAt(juce::Component* target, int width, int height, int placement, int textJustification, float gap,
                       juce::Point<float> offset)
{
    justification = textJustification;
    wantsVisible = true;
    // Callers set tooltipText after this call, since it is cleared here.
    tooltipText.clear();

    if (target != nullptr)
    {
        if (auto* parent = getParentComponent())
            parent->removeChildComponent(this);
        const auto [host, targetPosition] = findHost(*target);
        host->addAndMakeVisible(this);

        // With the centre at (100, 50), a 40×20 target, gap 4 and a 60×18 bubble, placement 0 puts
        // the top-left at (70, 50 − 4 − 10 − 18) = (70, 18).
        const auto centre = targetPosition.toFloat() + target->getLocalBounds().toFloat().getCentre() + offset;
        const float cx = centre.x;
        const float cy = centre.y;
        const float hw = static_cast<float>(target->getWidth()) / 2.0f;
        const float hh = static_cast<float>(target->getHeight()) / 2.0f;
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float leftOf = cx - gap - hw - w;
        const float rightOf = cx + hw + gap;
        const float above = cy - gap - hh - h;
        const float below = cy + hh + gap;

        juce::Point<float> topLeft { cx - w / 2.0f, cy - h / 2.0f };
        switch (placement)
        {
            case 0: topLeft = { cx - w / 2.0f, above }; break;
            case 1: topLeft = { rightOf, cy - h / 2.0f }; break;
            case 2: topLeft = { cx - w / 2.0f, below }; break;
            case 3: topLeft = { leftOf, cy - h / 2.0f }; break;
            case 4: topLeft = { leftOf, above }; break;
            case 5: topLeft = { rightOf, above }; break;
            case 6: topLeft = { leftOf, below }; break;
            case 7: topLeft = { rightOf, below }; break;
            default: break;
        }

        // The right and bottom checks run last, so they win when the bubble is wider or taller
        // than the host.
        int x = juce::jmax(0, static_cast<int>(topLeft.x));
        int y = juce::jmax(0, static_cast<int>(topLeft.y));
        if (x + width > host->getWidth())
            x = host->getWidth() - width;
        if (y + height > host->getHeight())
            y = host->getHeight() - height;
        setBounds(x, y, width, height);
    }

    startTimer(tickIntervalMs);
}

void QMTooltip::fadeTick()
{
    if (delayTicks > 0)
    {
        --delayTicks;
        return;
    }

    if (wantsVisible)
        fadeLevel = juce::jmin(fadeLevel + fadeStep, heldFadeLevel);
    else // what float steps leave above 0 after the last one counts as 0, so the timer stops
        fadeLevel = fadeLevel - fadeStep > fadeStep * 1.0e-3f ? fadeLevel - fadeStep : 0.0f;

    // The level is capped at 1 and quantised to a byte; setAlpha runs only when that byte changes,
    // so held ticks above 1 make no call.
    const int alpha = juce::jlimit(0, 255, juce::roundToInt(juce::jmin(fadeLevel, 1.0f) * 255.0f));
    if (alpha != juce::roundToInt(getAlpha() * 255.0f))
        setAlpha(static_cast<float>(alpha) / 255.0f);

    // The exact test works because the fade-out branch sets exactly 0.0f on its last step.
    if (fadeLevel == 0.0f)
        stopTimer();
}
