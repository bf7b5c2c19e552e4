/*
 * Lays out two vertical 27-segment meters side by side, gives both the same four segment pictures,
 * and passes each tick's left and right peaks to them.
 */
#include "product/widgets/TessaroMeters.h"

TessaroMeters::TessaroMeters()
{
    for (QMMeters* meter : { &leftMeter, &rightMeter })
    {
        meter->segmentCount = 27;
        meter->segmentSize = 3.0f;
        meter->isHorizontal = false;
        addAndMakeVisible(*meter);
    }
}

TessaroMeters::~TessaroMeters() = default;

void TessaroMeters::loadImages(QMAssetManager& assets)
{
    const char* const names[] = { "v2/bg_peak_activegreen.png", "v2/bg_peak_yellow.png", "v2/bg_peak_red.png",
                                  "v2/bg_peak_inactive.png" };
    for (size_t i = 0; i < leftMeter.segmentImages.size(); ++i)
        leftMeter.segmentImages[i] = rightMeter.segmentImages[i] = assets.getImage(names[i]);
}

void TessaroMeters::showPeaks(float left, float right)
{
    leftMeter.showPeak(left);
    rightMeter.showPeak(right);
}

void TessaroMeters::resized()
{
    const double half = getWidth() * 0.5;
    // For a width of 40 each meter is 19 wide and the right one starts at 21, leaving x 19 and 20
    // empty between them.
    const int meterWidth = static_cast<int>(half - 1.0);
    leftMeter.setBounds(0, 0, meterWidth, getHeight());
    rightMeter.setBounds(static_cast<int>(half + 1.0), 0, meterWidth, getHeight());
}
