#pragma once

#include "kit/widgets/QMBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/**
    One channel's level as a row or column of square LED segments.

    Segment i of n lights once the level is more than 2 dB above its threshold
    -100 + 105 × √(i / n) dB: green up to -13 dB, yellow up to -3 dB, red above.
    The segments are the pictures of segmentImages (drawn scaled, never
    pre-rendered) or, without the first picture, round built-in dots.
*/
class QMMeters : public juce::Component, public QMBackgroundElement
{
public:
    enum SegmentColour
    {
        green = 0,
        yellow = 1,
        red = 2,
        unlit = 3
    };

    QMMeters();
    ~QMMeters() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    /** The built-in drawing of one segment, used when the pictures are missing. */
    virtual void drawSegment(juce::Graphics& g, int colourIndex, juce::Rectangle<float> area);

    /**
        One tick of the editor's timer with the peak (linear) taken from the audio
        thread since the last tick: the level rises to the peak at once and falls
        by at most 1 dB per tick, down to -100 dB. Repaints only on a change.
    */
    void showPeak(float peak);

    /** The level after one tick: max(the peak in dB, levelDb - 1), a peak of 0.00001 or less being -100 dB. */
    static float levelAfterTick(float levelDb, float peak);

    std::array<juce::Image, 4> segmentImages; ///< by SegmentColour
    float segmentSize = 0.0f;                 ///< side of each square segment
    bool isHorizontal = true;                 ///< left to right, else bottom to top
    int segmentCount = 0;
    float levelDb = -100.0f;

private:
    /** Which picture segment i shows at the current level. */
    SegmentColour segmentColour(int segment) const;
    juce::Rectangle<float> segmentArea(int segment) const;

    JUCE_DECLARE_NON_COPYABLE(QMMeters)
};
