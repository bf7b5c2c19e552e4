#include "assets/AppIcon.h"

#include "assets/ArtworkStyle.h"

#include <cmath>

namespace AppIcon
{
namespace
{
using namespace ArtworkStyle;

// Drawn on a 100-unit square scaled to the size.
constexpr float units = 100.0f;
constexpr juce::Point<float> centre { 50.0f, 50.0f };
constexpr float bezelRadius = 41.0f;
constexpr float glassRadius = 35.0f;
// The sphere of sounds, a little inside the glass, tilted towards the viewer.
constexpr float sphereRadius = 29.0f;
constexpr float tilt = 0.45f; // radians about the horizontal axis
constexpr float spin = -0.35f; // radians in the picture plane
constexpr int soundCount = 26;

struct Projected
{
    juce::Point<float> position;
    float depth; ///< -1 at the back of the sphere, 1 at its front
};

/** A point of the sphere given by latitude and longitude, turned and projected onto the picture. */
Projected project(float latitude, float longitude)
{
    const float x = std::cos(latitude) * std::sin(longitude);
    const float y = std::sin(latitude);
    const float z = std::cos(latitude) * std::cos(longitude);
    const float tiltedY = y * std::cos(tilt) - z * std::sin(tilt);
    const float tiltedZ = y * std::sin(tilt) + z * std::cos(tilt);
    const float spunX = x * std::cos(spin) - tiltedY * std::sin(spin);
    const float spunY = x * std::sin(spin) + tiltedY * std::cos(spin);
    return { centre + juce::Point<float>(spunX, -spunY) * sphereRadius, tiltedZ };
}

void tile(juce::Graphics& g)
{
    const auto area = juce::Rectangle<float>(units, units).reduced(3.0f);
    juce::Path shape;
    shape.addRoundedRectangle(area, 21.0f);
    g.setGradientFill(verticalGradient(Palette::panelLight, Palette::recess, area));
    g.fillPath(shape);
    g.setColour(Palette::shadow.withAlpha(0.45f));
    g.strokePath(shape, juce::PathStrokeType(1.5f));
}

void bezelAndGlass(juce::Graphics& g)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff7fbfd), centre.x, centre.y - bezelRadius, juce::Colour(0xff8fa9b9),
                                           centre.x, centre.y + bezelRadius, false));
    g.fillPath(circle(centre, bezelRadius));

    // Lit from the upper left, so the glass reads as a ball rather than a disc.
    const auto light = centre + juce::Point<float>(-10.0f, -12.0f);
    g.setGradientFill(juce::ColourGradient(Palette::glassMid.brighter(0.35f), light.x, light.y, Palette::glassDeep,
                                           centre.x + glassRadius, centre.y + glassRadius, true));
    g.fillPath(circle(centre, glassRadius));
}

/** Parallels and meridians of the sphere's front half, faint: the globe the sounds sit on. */
void grid(juce::Graphics& g)
{
    constexpr int steps = 48;
    const auto trace = [&](auto pointAt) {
        juce::Path line;
        bool drawing = false;
        for (int i = 0; i <= steps; ++i)
        {
            const auto p = pointAt(static_cast<float>(i) / steps);
            if (p.depth < 0.0f)
            {
                drawing = false;
                continue;
            }
            if (drawing)
                line.lineTo(p.position);
            else
                line.startNewSubPath(p.position);
            drawing = true;
        }
        g.strokePath(line, juce::PathStrokeType(0.7f));
    };

    g.setColour(Palette::trace.withAlpha(0.35f));
    const float pi = juce::MathConstants<float>::pi;
    for (const float latitude : { -0.9f, -0.45f, 0.0f, 0.45f, 0.9f })
        trace([&](float t) { return project(latitude, 2.0f * pi * t); });
    for (int meridian = 0; meridian < 6; ++meridian)
        trace([&](float t) { return project(pi * (t - 0.5f), pi * meridian / 6.0f); });
}

/** The factory sounds spread evenly over the sphere, the ones in front larger and brighter. */
void sounds(juce::Graphics& g, bool detailed)
{
    const float goldenAngle = juce::MathConstants<float>::pi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < soundCount; ++i)
    {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / soundCount;
        const auto p = project(std::asin(y), goldenAngle * static_cast<float>(i));
        if (p.depth < (detailed ? -0.2f : 0.35f))
            continue;
        const float nearness = 0.5f * (p.depth + 1.0f);
        const float radius = detailed ? 0.8f + 2.2f * nearness : 3.5f;
        g.setColour(Palette::trace.interpolatedWith(juce::Colours::white, nearness).withAlpha(0.25f + 0.75f * nearness));
        g.fillPath(circle(p.position, radius));
    }
}

/** The glow of the front of the sphere, where the sounds that play are gathered. */
void frontGlow(juce::Graphics& g)
{
    const auto front = project(0.0f, 0.0f).position;
    g.setGradientFill(juce::ColourGradient(Palette::trace.withAlpha(0.55f), front.x, front.y, Palette::trace.withAlpha(0.0f),
                                           front.x + 16.0f, front.y, true));
    g.fillPath(circle(front, 16.0f));
}
} // namespace

juce::Image render(int size)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(size) / units));

    // Below 32 pixels the grid and the faint sounds would only blur the sphere.
    const bool detailed = size >= 32;
    tile(g);
    bezelAndGlass(g);
    frontGlow(g);
    if (detailed)
        grid(g);
    sounds(g, detailed);
    return image;
}

juce::String themePath(int size)
{
    return juce::String(size) + "x" + juce::String(size) + "/apps/" + name + ".png";
}
} // namespace AppIcon
