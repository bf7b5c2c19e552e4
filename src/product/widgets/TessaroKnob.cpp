/*
 * Paints the product's knob from its type: a centred background picture, then, in the indicator
 * colour, an optional value arc, a ring broken at the pointer and a dot inside that break.
 * prepareImage stores the type and loads its picture; paint looks the geometry up anew from the
 * stored type on every call. An inactive knob skips the arc and the dot and draws the ring closed.
 */
#include "product/widgets/TessaroKnob.h"

#include "kit/assets/QMAssetManager.h"
#include "kit/widgets/HalfSizeArt.h"

#include <cmath>
#include <optional>

namespace
{
const juce::Colour indicatorColour { 0xff345661 };

/** The value arc: radii ((W − insetX)/2, (H − insetY)/2), centred at the radii plus shift. */
struct ArcGeometry
{
    float insetX;
    float insetY;
    juce::Point<float> shift;
    float thickness;
};

/** The ring about (W/2, H/2) + offset with radii (W/2, H/2) − inset, and the dot that sits in its gap. */
struct RingGeometry
{
    juce::Point<float> offset;
    float inset;
    float gap; // radians on each side of the pointer
    juce::Point<float> dotInset;
    juce::Point<float> dotOffset;
    float dotSize;
};

struct KnobGeometry
{
    std::optional<ArcGeometry> arc;
    RingGeometry ring;
};

const RingGeometry smallRing { { 0.5f, -0.25f }, 17.75f, 0.2f, { 18.0f, 18.0f }, { 1.5f, 2.25f }, 4.0f };

KnobGeometry geometryOf(int knobType)
{
    switch (knobType)
    {
        // For a 40 × 40 small knob the arc's radii are (40 − 5)/2 = 17.5 and (40 − 5.5)/2 = 17.25,
        // and its centre is (17.5 + 3, 17.25 + 2.5) = (20.5, 19.75).
        case 0: return { ArcGeometry { 5.0f, 5.5f, { 3.0f, 2.5f }, 2.0f }, smallRing };
        case 1: return { ArcGeometry { 4.0f, 4.0f, { 2.0f, 2.0f }, 2.0f }, { {}, 21.0f, 0.185f, { 21.0f, 21.0f }, { 2.5f, 2.5f }, 5.0f } };
        case 2: return { ArcGeometry { 3.0f, 3.0f, { 1.5f, 1.5f }, 2.5f }, { {}, 24.0f, 0.185f, { 24.25f, 24.5f }, { 3.25f, 3.25f }, 6.5f } };
        default: return { std::nullopt, smallRing };
    }
}

const char* backgroundNameOf(int knobType, bool isGreen)
{
    switch (knobType)
    {
        case 0: return "v2/bg_smallknob_green.png";
        case 1: return isGreen ? "v2/bg_bigknob_green.png" : "v2/bg_bigknob_red.png";
        case 2: return "v2/bg_PBnGlide.png";
        // A null name makes prepareImage keep the picture the knob already had.
        default: return nullptr;
    }
}
} // namespace

void TessaroKnob::prepareImage(QMAssetManager* assets, int type)
{
    knobType = type;
    // Without an asset manager the picture becomes null, and paint then draws no background.
    if (const char* name = backgroundNameOf(type, isGreen))
        backgroundImage = assets != nullptr ? assets->getImage(name) : juce::Image();
}

void TessaroKnob::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());

    if (backgroundImage.isValid())
    {
        g.setOpacity(1.0f);
        drawHalfSizeCentred(g, backgroundImage, getLocalBounds().toFloat());
    }

    const float angle = valueToAngle(getValue());
    const auto geometry = geometryOf(knobType);
    g.setColour(indicatorColour);

    // Types beyond 2 have no arc geometry, so they draw no arc even while active.
    if (isActive && geometry.arc.has_value())
    {
        const auto& arc = *geometry.arc;
        const juce::Point<float> radii { (w - arc.insetX) / 2.0f, (h - arc.insetY) / 2.0f };
        const auto centre = radii + arc.shift;
        juce::Path path;
        // The arc runs from −getAngleRange() to the value's angle, both measured clockwise from
        // twelve o'clock as addCentredArc takes them.
        path.addCentredArc(centre.x, centre.y, radii.x, radii.y, 0.0f, -getAngleRange(), angle, true);
        g.strokePath(path, juce::PathStrokeType(arc.thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
    }

    const auto& ring = geometry.ring;
    const float gap = isActive ? ring.gap : 0.0f;
    juce::Path circle;
    circle.addCentredArc(w / 2.0f + ring.offset.x, h / 2.0f + ring.offset.y, w / 2.0f - ring.inset, h / 2.0f - ring.inset, 0.0f,
                         angle + gap, angle + juce::MathConstants<float>::twoPi - gap, true);
    g.strokePath(circle, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (isActive)
    {
        // With π − angle, sin gives the dot's x and cos its y downward, so at angle 0 the dot is
        // at the top: for the small ring its y is 18 − 2.25 = 15.75, and dotOffset shifts the
        // ellipse's corner from that point.
        const float theta = juce::MathConstants<float>::pi - angle;
        g.fillEllipse(std::sin(theta) * (w / 2.0f - ring.dotInset.x) + w / 2.0f - ring.dotOffset.x,
                      std::cos(theta) * (h / 2.0f - ring.dotInset.y) + h / 2.0f - ring.dotOffset.y, ring.dotSize, ring.dotSize);
    }
}
