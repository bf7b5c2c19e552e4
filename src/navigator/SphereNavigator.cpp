/*
 * Shows the sphere's points and the selection in a disc and turns mouse drags into rotations of
 * the model. A drag that starts inside the hit circle rotates the model, keeps each event's step
 * as a velocity and reports the orientation to the delegate as four host values. After release,
 * the timer keeps turning the view by a shrinking velocity until it drops below a floor. Presses
 * outside the circle, with their drags and releases, go to the parent. Painting layers the back
 * picture, the point crosses, the selection's lines and labels, and the overlay.
 */
#include "navigator/SphereNavigator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float radiansPerPixel = 0.005f;
constexpr float fineRadiansPerPixel = 0.0004f; // with Alt or Shift: 12.5 times finer
// Each tick keeps 70 % of the speed, so a step of 0.01 rad falls below the floor and becomes 0 on
// the 13th tick.
constexpr double coastingDecay = 0.7;          // per timer tick
constexpr float coastingFloor = 0.0001f;

const juce::Colour labelColour { 0xDA, 0xFE, 0xD9 };

/** Where a picture authored at twice its size goes: its drawn size and offset. */
struct ImagePlacement
{
    float width;
    float height;
    float dx;
    float dy;
};

constexpr ImagePlacement backPlacement { 369.0f, 334.0f, -9.0f, 1.0f };
constexpr ImagePlacement compactBackPlacement { 350.0f, 317.0f, -9.0f, 3.0f };
constexpr ImagePlacement overlayPlacement { 369.0f, 351.0f, -9.0f, -2.0f };
constexpr ImagePlacement compactOverlayPlacement { 350.0f, 333.0f, -8.0f, 1.0f };

void drawPlaced(juce::Graphics& g, const juce::Image& image, const ImagePlacement& placement)
{
    if (! image.isValid())
        return;
    // The scale maps the picture's own size onto the placement, so a 738×668 back picture is drawn
    // at 369×334. The translation is applied after the scale, in component pixels.
    const auto transform = juce::AffineTransform::scale(placement.width / static_cast<float>(image.getWidth()),
                                                        placement.height / static_cast<float>(image.getHeight()))
                               .translated(placement.dx, placement.dy);
    g.drawImageTransformed(image, transform);
}

juce::uint8 alphaByte(float alpha)
{
    if (alpha <= 0.0f)
        return 0;
    if (alpha >= 1.0f)
        return 255;
    // For example, 0.5 gives 128.
    return static_cast<juce::uint8>(juce::roundToInt(alpha * 255.0f));
}

float decayed(float velocity)
{
    const auto slowed = static_cast<float>(static_cast<double>(velocity) * coastingDecay);
    return std::abs(slowed) < coastingFloor ? 0.0f : slowed;
}
} // namespace

SphereNavigator::SphereNavigator()
{
    // The timer runs for the component's whole life; with no velocity, each tick ends after the
    // decay step.
    startTimer(timerIntervalMs);
}

SphereNavigator::~SphereNavigator()
{
    stopTimer();
}

void SphereNavigator::moveTo(const SphereModel::Quaternion& q)
{
    // An orientation set from outside cancels coasting, so the timer does not turn the view away
    // from it.
    stopCoasting();
    model.setOrientation(q);
}

void SphereNavigator::stopCoasting()
{
    horizontalVelocity.store(0.0f, std::memory_order_relaxed);
    verticalVelocity.store(0.0f, std::memory_order_relaxed);
}

juce::Point<float> SphereNavigator::getAngularVelocity() const
{
    return { horizontalVelocity.load(std::memory_order_relaxed), verticalVelocity.load(std::memory_order_relaxed) };
}

void SphereNavigator::setCompactMode(bool compact)
{
    compactMode = compact;
    repaint();
}

void SphereNavigator::setLabelFont(const juce::Font& font)
{
    labelFont = font;
    repaint();
}

void SphereNavigator::setBackImage(const juce::Image& image)
{
    backImage = image;
    repaint();
}

void SphereNavigator::setOverlayImage(const juce::Image& image)
{
    overlayImage = image;
    repaint();
}

float SphereNavigator::toHostValue(float component)
{
    // Maps −5..5 to 0..1: 0 gives 0.5 and 1 gives 0.6. toComponent is the inverse.
    return static_cast<float>(0.1 * static_cast<double>(component) + 0.5);
}

float SphereNavigator::toComponent(float hostValue)
{
    return 10.0f * hostValue - 5.0f;
}

//==============================================================================
void SphereNavigator::mouseDown(const juce::MouseEvent& e)
{
    if (dragging)
        return;

    // A press at or beyond hitRadius goes to the parent in the parent's coordinates. dragging
    // stays false, so the matching drag and release are forwarded too.
    if (e.position.getDistanceFrom(getLocalBounds().toFloat().getCentre()) >= hitRadius)
    {
        if (auto* parent = getParentComponent())
            parent->mouseDown(e.getEventRelativeTo(parent));
        return;
    }

    // A double click sends the identity orientation (0, 0, 0, 1) as 0.5, 0.5, 0.5, 0.6, without
    // starting a drag or a gesture.
    if (e.getNumberOfClicks() == 2)
    {
        // Back to the start position; the owner's next synchronisation turns the view.
        if (delegate != nullptr)
            delegate->navigatorMoved(toHostValue(0.0f), toHostValue(0.0f), toHostValue(0.0f), toHostValue(1.0f));
        repaint();
        return;
    }

    dragging = true;
    lastMousePosition = e.position;
    stopCoasting();
    if (delegate != nullptr)
        delegate->navigatorGestureBegan();
}

void SphereNavigator::mouseDrag(const juce::MouseEvent& e)
{
    if (! dragging)
    {
        if (auto* parent = getParentComponent())
            parent->mouseDrag(e.getEventRelativeTo(parent));
        return;
    }

    // Shift as well as Alt: Linux desktops take Alt+drag to move the whole window.
    const float k = e.mods.isAltDown() || e.mods.isShiftDown() ? fineRadiansPerPixel : radiansPerPixel;
    // A 10-pixel drag to the right gives −0.05 rad horizontally, or −0.004 with Alt or Shift. A
    // drag downward gives a positive vertical step.
    const float horizontal = (lastMousePosition.x - e.position.x) * k;
    const float vertical = (e.position.y - lastMousePosition.y) * k;
    // The latest event's step becomes the coasting velocity, applied as radians per timer tick.
    horizontalVelocity.store(horizontal, std::memory_order_relaxed);
    verticalVelocity.store(vertical, std::memory_order_relaxed);
    model.rotateBy(vertical, horizontal);
    lastMousePosition = e.position;
    reportPosition();
    repaint();
}

void SphereNavigator::mouseUp(const juce::MouseEvent& e)
{
    if (dragging)
    {
        if (delegate != nullptr)
            delegate->navigatorGestureEnded();
    }
    else if (auto* parent = getParentComponent())
    {
        parent->mouseUp(e.getEventRelativeTo(parent));
    }
    // Cleared on every release, whether forwarded or not.
    dragging = false;
}

void SphereNavigator::reportPosition() const
{
    if (delegate == nullptr)
        return;
    const auto& q = model.getOrientation();
    delegate->navigatorMoved(toHostValue(q.x), toHostValue(q.y), toHostValue(q.z), toHostValue(q.w));
}

void SphereNavigator::timerCallback()
{
    // The decay runs during drags too, so a drag held still before release leaves little or no
    // speed to coast with.
    const float horizontal = decayed(horizontalVelocity.load(std::memory_order_relaxed));
    const float vertical = decayed(verticalVelocity.load(std::memory_order_relaxed));
    horizontalVelocity.store(horizontal, std::memory_order_relaxed);
    verticalVelocity.store(vertical, std::memory_order_relaxed);
    if (dragging || (horizontal == 0.0f && vertical == 0.0f))
        return;

    // Only the view coasts: the sound and the host values stay where the drag ended.
    model.rotateBy(vertical, horizontal);
    repaint();
}

//==============================================================================
juce::Point<float> SphereNavigator::viewCentre() const
{
    return { static_cast<float>(getWidth()) / 2.0f, static_cast<float>(getHeight()) / 2.0f - 2.0f };
}

SphereNavigator::PixelPosition SphereNavigator::toPixels(const SphereModel::ProjectedPoint& p) const
{
    const auto centre = viewCentre();
    // A 24-pixel margin is left at the top and bottom of the disc.
    const float radius = static_cast<float>(getHeight()) / 2.0f - 24.0f;

    float sx = p.screenX;
    float sy = p.screenY;
    const float distanceSquared = sx * sx + sy * sy;
    // Points beyond the rim are mirrored into the disc.
    const bool outside = distanceSquared > 0.999f;
    if (outside)
    {
        sx /= distanceSquared;
        sy /= distanceSquared;
    }
    return { sx * radius + centre.x, sy * radius + centre.y, outside };
}

void SphereNavigator::paint(juce::Graphics& g)
{
    drawPlaced(g, backImage, compactMode ? compactBackPlacement : backPlacement);
    paintPoints(g);
    paintSelection(g);
    // Opaque white resets the opacity the last label left, so the overlay draws at full opacity.
    g.setColour(juce::Colours::white);
    drawPlaced(g, overlayImage, compactMode ? compactOverlayPlacement : overlayPlacement);
}

void SphereNavigator::paintPoints(juce::Graphics& g) const
{
    for (const auto& p : model.getProjected())
    {
        const PixelPosition at = toPixels(p);
        // Each point is a plus sign whose arms reach 0.3 of its size, at least 0.6 pixels.
        const float half = 0.3f * std::max(p.size, 2.0f);
        g.setColour(juce::Colours::white.withAlpha(alphaByte(p.alpha)));
        g.drawLine(at.x - half, at.y, at.x + half, at.y);
        g.drawLine(at.x, at.y - half, at.x, at.y + half);
    }
}

void SphereNavigator::paintSelection(juce::Graphics& g) const
{
    const auto centre = viewCentre();
    const auto projected = model.getProjected();

    for (const auto& selected : model.getSelection())
    {
        // selected.index must be below the projected list's size.
        const auto& p = projected[static_cast<size_t>(selected.index)];
        const PixelPosition at = toPixels(p);

        float a = at.pulledInside ? 0.0f : p.alpha;
        // Inside the rim, a = 0.9 gives b = 0.8 and a line alpha of 0.64.
        float b = 2.0f * a - 1.0f;
        // Labels near the rim fade out instead of crowding it.
        const float distanceSquared = p.screenX * p.screenX + p.screenY * p.screenY;
        // At distance² 0.8 with b = 0.8, both a and b become 0.2.
        if (distanceSquared > 0.7f && b > 0.5f)
            b = a = 1.0f - std::min(distanceSquared, 1.0f);

        g.setColour(labelColour.withAlpha(alphaByte(b * b)));
        g.drawLine(centre.x, centre.y, at.x, at.y);

        // The text scales with a²: at a = 1 it is 13 pixels high and its box sits 12 pixels above
        // the point.
        const juce::Font font = labelFont.withHeight(13.0f * a * a);
        g.setFont(font);
        const juce::String name = delegate != nullptr ? delegate->getPointName(selected.index) : "";
        g.drawText(name, static_cast<int>(at.x - 80.0f), static_cast<int>(at.y - 6.0f - 6.0f * a * a), 160, 10,
                   juce::Justification::centredBottom, true);

        // The name is centred on at.x, so the percentage starts at the name's left end. A weight
        // of 0.25 reads "25.0%".
        const auto nameWidth = static_cast<float>(std::ceil(font.getStringWidthFloat(name)));
        g.drawText(juce::String(selected.weight * 100.0f, 1) + "%", static_cast<int>(at.x - nameWidth / 2.0f),
                   static_cast<int>(at.y - 2.0f + 6.0f * a * a), 160, 10, juce::Justification::bottomLeft, true);
    }
}
