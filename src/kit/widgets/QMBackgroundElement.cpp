/*
 * Draws a widget's fixed art and caption into a background layer's picture. renderInto opens a
 * Graphics on the target and calls renderImage, renderExtra and renderCaption in that order, so
 * the caption lands on top. All three take the widget's doubled size as the area and the caller's
 * doubled position as the origin. getCaptionArea and captionJustification turn the placement
 * number into a box beside that area and the alignment of the text inside it; setCaption and
 * setImage fill the fields they read.
 */
#include "kit/widgets/QMBackgroundElement.h"

#include "kit/widgets/QMDynamicImage.h"

void QMBackgroundElement::renderImage(juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> origin)
{
    if (! elementImage.isValid())
        return;

    // Centres imageSize in the area: for an area of 200 × 100, a 80 × 40 picture and no offset,
    // the top left is origin + (60, 30).
    const auto topLeft = origin + imageOffset + (juce::Point<float>(area.getWidth(), area.getHeight()) - imageSize) / 2.0f;
    g.setOpacity(1.0f);
    g.drawImage(elementImage, { topLeft.x, topLeft.y, imageSize.x, imageSize.y }, juce::RectanglePlacement::stretchToFit);
}

void QMBackgroundElement::renderCaption(juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> origin)
{
    if (caption.isEmpty())
        return;

    g.setFont(fontForCaption());
    g.setColour(captionColour);
    // drawFittedText takes an integer rectangle, so the float box is widened to whole pixels; the
    // text is kept to one line.
    g.drawFittedText(caption, getCaptionArea(area, origin).getSmallestIntegerContainer(),
                     captionJustification(captionPlacement), 1);
}

void QMBackgroundElement::renderExtra(juce::Graphics&, juce::Rectangle<float>, juce::Point<float>)
{
}

void QMBackgroundElement::renderInto(juce::Component* widget, QMDynamicImage* target, float x, float y)
{
    if (widget == nullptr || target == nullptr)
        return;

    juce::Graphics g(target->getImage());
    // Only the doubled size of the bounds is used; the position comes from x and y.
    const auto area = (widget->getBounds() * 2).toFloat();
    const juce::Point<float> origin { x, y };
    renderImage(g, area, origin);
    renderExtra(g, area, origin);
    renderCaption(g, area, origin);
}

juce::Rectangle<float> QMBackgroundElement::getCaptionArea(juce::Rectangle<float> area, juce::Point<float> origin)
{
    if (caption.isEmpty())
        return {};

    // The box is exactly as wide as the text and 5 pixels taller than the font height.
    const float t = fontForCaption().getStringWidthFloat(caption);
    const float b = captionFontHeight + 5.0f;
    const float w = area.getWidth();
    const float h = area.getHeight();

    juce::Point<float> position;
    switch (captionPlacement)
    {
        // Above the area: with w 200, t 80 and a height of 18 (b 23), the box starts at origin +
        // (60, -23).
        case 0: position = { origin.x + (w - t) / 2.0f, origin.y - b }; break;
        case 1: position = { origin.x + w, origin.y + (h - b) / 2.0f }; break;
        case 2: position = { origin.x + (w - t) / 2.0f, origin.y + h }; break;
        case 3: position = { origin.x - t, origin.y + (h - b) / 2.0f }; break;
        case 4: position = { origin.x, origin.y - b }; break;
        case 5: position = { origin.x + w - t, origin.y - b }; break;
        case 6: position = { origin.x, origin.y + h }; break;
        case 7: position = { origin.x + w - t, origin.y + h }; break;
        case 8: position = { origin.x + (w - t) / 2.0f, origin.y + (h - b) / 2.0f }; break;
        // An unknown placement leaves position at (0, 0), so the box sits at captionOffset in the
        // layer rather than near the widget.
        default: break;
    }
    return { position.x + captionOffset.x, position.y + captionOffset.y, t, b };
}

juce::Justification QMBackgroundElement::captionJustification(int placement)
{
    using J = juce::Justification;
    // Each placement pushes the text towards the widget, e.g. a caption above is aligned to the
    // bottom of its box.
    switch (placement)
    {
        case 0: return J::centredBottom;
        case 1: return J::centredLeft;
        case 2: return J::centredTop;
        case 3: return J::centredRight;
        case 4: return J::bottomLeft;
        case 5: return J::bottomRight;
        case 6: return J::topLeft;
        case 7: return J::topRight;
        default: return J::centred;
    }
}

void QMBackgroundElement::setCaption(const juce::Image& art, const juce::String& text, const TextStyle& style)
{
    setImage(art);
    caption = text;
    captionPlacement = style.justification;
    captionColour = style.textColour;
    captionOffset = style.offset;
    captionFont = style.font;
    captionFontHeight = style.fontHeight;
}

void QMBackgroundElement::setImage(const juce::Image& art)
{
    elementImage = art;
    // The draw size is reset to the art's own pixel size, or (0, 0) for a null image.
    imageSize = art.isValid() ? juce::Point<float>((float) art.getWidth(), (float) art.getHeight()) : juce::Point<float>();
}
