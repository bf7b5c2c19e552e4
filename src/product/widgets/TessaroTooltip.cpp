#include "product/widgets/TessaroTooltip.h"

#include "kit/assets/QMAssetManager.h"

namespace
{
constexpr int extraWidth = 5;
constexpr int bubbleHeight = 36;
} // namespace

TessaroTooltip::TessaroTooltip(QMAssetManager& assets)
    : arrowImage(assets.getImage("scale9_tooltip_arrow.png"))
{
    // The inherited font and colour serve both the drawing and getTextWidth, so
    // the editor sizes the bubble in the font it is drawn in.
    font = assets.getFont("fonts/overpass-regular.ttf").withHeight(14.0f);
    textColour = juce::Colour(0xff4a4a4a);
}

void TessaroTooltip::showAt(juce::Component* target, int width, int, int placement, int textJustification, float gap,
                            juce::Point<float> offset)
{
    QMTooltip::showAt(target, width + extraWidth, bubbleHeight, placement, textJustification, gap, offset);
}

void TessaroTooltip::paintBubble(juce::Graphics& g)
{
    const float k = static_cast<float>(bubbleInset);
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.setColour(bubbleColour);
    g.fillRoundedRectangle(k / 2.0f, k / 2.0f, w - k, h - k, k / 2.0f);
    g.fillRect(k, k, w - 2.0f * k, h - 2.0f * k);

    if (arrowImage.isValid())
    {
        // Half its pixel size, centred, hanging over the bottom edge.
        const float aw = static_cast<float>(arrowImage.getWidth());
        const float ah = static_cast<float>(arrowImage.getHeight());
        g.setOpacity(1.0f);
        g.drawImageTransformed(arrowImage, juce::AffineTransform::scale(0.5f).translated(w / 2.0f - aw / 4.0f, h - 1.0f - ah / 4.0f));
    }
}
