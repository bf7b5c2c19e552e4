#pragma once

#include "kit/widgets/QMBackgroundElement.h"
#include "kit/widgets/QMDynamicImage.h"

#include <memory>

/**
    Marks a component that owns a background layer of its own: an outer
    layer's walk renders it if it is an element but does not descend into it.
*/
class QMBackgroundLayer
{
public:
    virtual ~QMBackgroundLayer() = default;
};

namespace QMBackground
{
/** Draws a layer owner's own art, in the owner's logical coordinates. */
class Delegate
{
public:
    virtual ~Delegate() = default;
    virtual void paintBackground(juce::Graphics& g, float width, float height) = 0;
};
} // namespace QMBackground

/**
    A layer owner's background: what goes into the layer and its last render.
    The owner keeps it as a member, renders it in resized and paints it in paint.
*/
struct BackgroundLayerRecord
{
    QMBackground::Delegate* painter = nullptr; ///< not owned; must outlive the record's renders
    juce::Colour colour { 0xff7f7f7f };         ///< fills the layer first
    juce::Image picture;                        ///< stretched over the whole layer when set
    juce::Image fallbackImage;                  ///< painted while there is no render
    std::unique_ptr<QMDynamicImage> renderTarget;
    const juce::Image* renderedImage = nullptr; ///< the picture inside renderTarget, or null
};

namespace QMBackground
{
/**
    Renders owner's layer at twice width × height: the colour, the picture, the
    painter's art (drawn at scale 2) and then every visible element below the
    owner. Replaces the previous render.
*/
void renderBackgroundLayer(BackgroundLayerRecord& record, juce::Component& owner, float width, float height);

/**
    Renders the art and captions of the visible elements among children and
    their descendants, back to front, into target; origin is the children's
    parent's position in the layer owner, in logical pixels. Hidden components
    and the subtrees of other layer owners add nothing.
*/
void renderElements(const juce::Array<juce::Component*>& children, QMDynamicImage& target, juce::Point<float> origin);

/** Draws the last render, or the fallback picture without one, scaled to area; nothing if neither exists. */
void paintBackgroundLayer(juce::Graphics& g, const BackgroundLayerRecord& record, juce::Rectangle<float> area);
} // namespace QMBackground
