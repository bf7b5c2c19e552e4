/*
 * Gives a viewport its own scroll-bar look, installed in the constructor and removed in the
 * destructor; the colours and sizes are read from the public laf fields at each draw.
 */
#include "kit/widgets/QMScrollableListView.h"

void QMScrollableListView::LAF::drawScrollbar(juce::Graphics& g, juce::ScrollBar&, int, int, int width, int height,
                                              bool, int thumbStartPosition, int thumbSize, bool, bool)
{
    const auto w = static_cast<float>(width);
    const float trackWidth = w * trackWidthFactor;
    g.setColour(trackColour);
    // Track and thumb are both drawn 2 pixels short of their length.
    g.fillRoundedRectangle((w - trackWidth) / 2.0f, 0.0f, trackWidth, static_cast<float>(height - 2), cornerSize);
    g.setColour(thumbColour);
    g.fillRoundedRectangle(0.0f, static_cast<float>(thumbStartPosition), w, static_cast<float>(thumbSize - 2), cornerSize);
}

QMScrollableListView::QMScrollableListView()
{
    setLookAndFeel(&laf);
}

QMScrollableListView::~QMScrollableListView()
{
    // Detaches the look before the laf member is destroyed along with the object.
    setLookAndFeel(nullptr);
}
