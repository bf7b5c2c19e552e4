/*
 * Keeps a meter's level in decibels and paints its segments from it. showPeak moves the level on
 * by one tick with levelAfterTick and repaints only on a change; paint asks segmentColour for each
 * segment's state and segmentArea for its square, then draws either the matching picture or a
 * built-in dot.
 */
#include "kit/widgets/QMMeters.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr float silenceDb = -100.0f;
// A peak at or below this (-100 dB) is silence.
constexpr float silencePeak = 0.00001f;
// A segment lights once the level is this far above its threshold.
constexpr float gateDb = 2.0f;
}

QMMeters::QMMeters() = default;

QMMeters::~QMMeters() = default;

float QMMeters::levelAfterTick(float levelDb, float peak)
{
    const float peakDb = peak > silencePeak ? 20.0f * std::log10(peak) : silenceDb;
    // E.g. level −10 dB with peak 0.1 (−20 dB) gives −11, a 1 dB fall; a peak of 1 (0 dB) jumps
    // straight to 0.
    return std::max(peakDb, levelDb - 1.0f);
}

void QMMeters::showPeak(float peak)
{
    const float next = levelAfterTick(levelDb, peak);
    if (next == levelDb)
        return;
    levelDb = next;
    repaint();
}

QMMeters::SegmentColour QMMeters::segmentColour(int segment) const
{
    float quotient = static_cast<float>(segment) / static_cast<float>(segmentCount);
    // Anything below the smallest normal float, negatives included, becomes 0, so sqrt never gets
    // a negative input.
    if (quotient < FLT_MIN)
        quotient = 0.0f;
    // E.g. with 20 segments, segment 5 has √0.25 = 0.5, a threshold of −47.5 dB, and lights green
    // once the level is above −45.5 dB.
    const float threshold = silenceDb + 105.0f * std::sqrt(quotient);

    if (threshold >= levelDb - gateDb)
        return unlit;
    if (threshold > -3.0f)
        return red;
    return threshold > -13.0f ? yellow : green;
}

juce::Rectangle<float> QMMeters::segmentArea(int segment) const
{
    const auto s = segmentSize;
    // A single segment has no spacing to divide; it sits at the start.
    const float steps = segmentCount > 1 ? static_cast<float>(segmentCount - 1) : 1.0f;
    const auto i = static_cast<float>(segment);
    if (isHorizontal)
        return { i * (static_cast<float>(getWidth()) - s) / steps, 0.0f, s, s };
    const float bottom = static_cast<float>(getHeight()) - s;
    // Vertical meters count up from the bottom: segment 0 at y = height − size, the last at y 0.
    return { 0.0f, bottom - i * bottom / steps, s, s };
}

void QMMeters::paint(juce::Graphics& g)
{
    // Only the green picture decides; when it is present, a colour whose picture is missing is
    // simply left undrawn.
    const bool hasPictures = segmentImages[green].isValid();
    for (int i = 0; i < segmentCount; ++i)
    {
        const SegmentColour colour = segmentColour(i);
        if (! hasPictures)
            drawSegment(g, colour, segmentArea(i));
        else if (const auto& picture = segmentImages[static_cast<size_t>(colour)]; picture.isValid())
            g.drawImage(picture, segmentArea(i));
    }
}

void QMMeters::drawSegment(juce::Graphics& g, int colourIndex, juce::Rectangle<float> area)
{
    static const juce::Colour colours[] = { juce::Colour(0xff55dd55), juce::Colour(0xffaaee55),
                                            juce::Colour(0xffff5555), juce::Colour(0xff202020) };
    // An index outside 0..3 keeps whatever colour was set before.
    if (colourIndex >= 0 && colourIndex < 4)
        g.setColour(colours[colourIndex]);
    g.fillEllipse(area);
}
