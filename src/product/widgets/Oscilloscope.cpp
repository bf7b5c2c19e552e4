/*
 * Draws the processor's latest completed capture as a trace between a back picture and a glass
 * overlay, and repaints only when that capture changes. attachSource restarts the source's capture
 * at this scope's capacity. refresh, on each editor tick, copies the capture into seenCapture and
 * asks for a repaint on any bit change; paint then reads the capture again through paintTrace.
 * Both readers give up when there is no source, the source's capacity differs or no completed
 * buffer exists yet.
 */
#include "product/widgets/Oscilloscope.h"

#include <cmath>
#include <cstring>

namespace
{
const juce::Colour traceColour { 0xff68a5a5 };

// The screen's centre line and its height for a full-scale sample: anything
// beyond about ±0.35 leaves the component and is clipped.
constexpr float centreY = 26.0f;
constexpr float pixelsPerUnit = 75.0f;

float traceY(float sample)
{
    // A NaN draws at +1, the top of the range, and anything beyond ±1 is clamped: a sample of 0.2
    // lands at 26 − 75 × 0.2 = 11 pixels from the top.
    const float clamped = std::isnan(sample) ? 1.0f : juce::jlimit(-1.0f, 1.0f, sample);
    return centreY - pixelsPerUnit * clamped;
}
} // namespace

Oscilloscope::Oscilloscope() = default;

Oscilloscope::~Oscilloscope() = default;

void Oscilloscope::loadImages(QMAssetManager& assets)
{
    backImage = assets.getImage("v2/bg_oscilloscope_back.png");
    overlayImage = assets.getImage("v2/bg_oscilloscope_overlay-mask.png");
}

void Oscilloscope::attachSource(PlexaAudioProcessor* processor)
{
    scopeSource = processor;
    if (scopeSource != nullptr)
        scopeSource->resetScopeCapture(capacity);
}

void Oscilloscope::refresh()
{
    // Only a capture of exactly this scope's capacity is read, since the loop below reads that
    // many samples.
    if (scopeSource == nullptr || scopeSource->getScopeCapacity() != capacity)
        return;
    const std::atomic<float>* samples = scopeSource->getCompletedScopeBuffer();
    if (samples == nullptr)
        return;

    bool changed = false;
    for (size_t i = 0; i < seenCapture.size(); ++i)
    {
        const float sample = samples[i].load(std::memory_order_relaxed);
        // Compared bit for bit, so that a NaN sample does not count as a change at every tick.
        changed = changed || std::memcmp(&sample, &seenCapture[i], sizeof(float)) != 0;
        seenCapture[i] = sample;
    }
    if (changed)
        repaint();
}

void Oscilloscope::paint(juce::Graphics& g)
{
    if (backImage.isValid())
        g.drawImage(backImage, juce::Rectangle<float>(3.0f, 2.0f, 76.0f, 48.0f));

    paintTrace(g);

    if (overlayImage.isValid())
        g.drawImage(overlayImage, juce::Rectangle<float>(0.0f, 0.0f, 82.0f, 52.0f));
}

void Oscilloscope::paintTrace(juce::Graphics& g) const
{
    if (scopeSource == nullptr || scopeSource->getScopeCapacity() != capacity)
        return;
    const std::atomic<float>* samples = scopeSource->getCompletedScopeBuffer();
    if (samples == nullptr)
        return;

    g.setColour(traceColour);
    float previousY = traceY(samples[0].load(std::memory_order_relaxed));
    for (int i = 1; i < capacity; ++i)
    {
        const float y = traceY(samples[i].load(std::memory_order_relaxed));
        const auto x = static_cast<float>(i);
        // Segment i runs from x = i + 6 to i + 7.25, so the 68 segments span x 7 to 75.25, each
        // overlapping the next by a quarter pixel.
        g.drawLine(x + 6.0f, previousY, x + 7.25f, y);
        previousY = y;
    }
}
