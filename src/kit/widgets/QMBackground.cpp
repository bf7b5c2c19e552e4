/*
 * Builds a layer owner's background picture and paints it back. renderBackgroundLayer fills a
 * fresh QMDynamicImage at double resolution with the colour, the stretched picture and the
 * delegate's art, then has renderElements walk the owner's visible descendants and give each
 * QMBackgroundElement its doubled position. The walk does not enter other layer owners.
 * paintBackgroundLayer later scales whichever image the record points at into the area.
 */
#include "kit/widgets/QMBackground.h"

namespace QMBackground
{
void renderBackgroundLayer(BackgroundLayerRecord& record, juce::Component& owner, float width, float height)
{
    // Cleared before the old target is replaced, so that renderedImage never points into the image
    // the next line destroys.
    record.renderedImage = nullptr;
    record.renderTarget = std::make_unique<QMDynamicImage>(static_cast<int>(width * 2.0f), static_cast<int>(height * 2.0f));
    auto& target = *record.renderTarget;

    {
        // The block ends this context before renderElements draws into the same image and before
        // refreshBitmap takes pixel access.
        juce::Graphics g(target.getImage());
        g.fillAll(record.colour);

        if (record.picture.isValid())
            g.drawImage(record.picture, target.getImage().getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

        if (record.painter != nullptr)
        {
            const juce::Graphics::ScopedSaveState state(g);
            // The painter works in logical coordinates; scale 2 maps them onto the doubled target,
            // so a width of 100 covers 200 pixels. The saved state drops the transform again
            // afterwards.
            g.addTransform(juce::AffineTransform::scale(2.0f));
            record.painter->paintBackground(g, width, height);
        }
    }

    // The origin is empty because the children's positions are already relative to the owner.
    renderElements(owner.getChildren(), target, {});
    target.refreshBitmap();
    record.renderedImage = &target.getImage();
}

void renderElements(const juce::Array<juce::Component*>& children, QMDynamicImage& target, juce::Point<float> origin)
{
    for (auto* child : children)
    {
        if (! child->isVisible())
            continue;

        // Stays in logical pixels for the recursion and is doubled only when handed to the
        // element: a child at (10, 5) inside a parent at (20, 0) gives (30, 5), rendered at (60,
        // 10).
        const auto position = origin + child->getPosition().toFloat();
        if (auto* element = dynamic_cast<QMBackgroundElement*>(child))
            element->renderInto(child, &target, position.x * 2.0f, position.y * 2.0f);

        if (dynamic_cast<QMBackgroundLayer*>(child) == nullptr)
            renderElements(child->getChildren(), target, position);
    }
}

void paintBackgroundLayer(juce::Graphics& g, const BackgroundLayerRecord& record, juce::Rectangle<float> area)
{
    const juce::Image& picture = record.renderedImage != nullptr ? *record.renderedImage : record.fallbackImage;
    if (! picture.isValid())
        return;

    // A 400 × 200 render painted into a 200 × 100 area scales by 0.5 on both axes and is then
    // moved to the area's top left.
    const auto transform = juce::AffineTransform::scale(area.getWidth() / (float) picture.getWidth(),
                                                        area.getHeight() / (float) picture.getHeight())
                               .translated(area.getPosition());
    g.setOpacity(1.0f);
    g.drawImageTransformed(picture, transform);
}
} // namespace QMBackground
