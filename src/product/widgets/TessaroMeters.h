#pragma once

#include "kit/assets/QMAssetManager.h"
#include "kit/widgets/QMMeters.h"

/**
    The product's stereo output meter: two columns of 27 segments, left and
    right, with a two-pixel gap between them. Paints nothing itself.
*/
class TessaroMeters : public juce::Component
{
public:
    TessaroMeters();
    ~TessaroMeters() override;

    /** Gives both meters their segment pictures from the archive. */
    void loadImages(QMAssetManager& assets);

    /** One tick of the editor's timer with the peaks taken from the processor; see QMMeters::showPeak. */
    void showPeaks(float left, float right);

    void resized() override;

    QMMeters leftMeter;
    QMMeters rightMeter;

    JUCE_DECLARE_NON_COPYABLE(TessaroMeters)
};
