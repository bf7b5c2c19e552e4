/*
 * Supplies a scroll-bar look with a dim rounded track and a light thumb, each trimmed by two
 * pixels, and a viewport that shows one PMList with only a vertical bar. setList views the list
 * without taking ownership and installs that look on the bar. The destructor removes the look
 * again before the member look-and-feel is destroyed. On every resize the list is refitted and the
 * view jumps back to the top.
 */
#include "presetview/PMScrollableList.h"

namespace
{
const juce::Colour trackColour { 0xff4e4e4e };
const juce::Colour thumbColour { 0xffcccccc };
constexpr int barThickness = 4;
constexpr int barGap = 8;
} // namespace

void ScrollerLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                        bool isVertical, int thumbStart, int thumbSize, bool, bool)
{
    g.setColour(trackColour);
    // The track is drawn two pixels short of the bar's full height.
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, width, height - 2).toFloat(), 2.0f);
    g.setColour(thumbColour);
    const auto thumb = isVertical ? juce::Rectangle<int>(x, thumbStart, width, thumbSize - 2)
                                  : juce::Rectangle<int>(thumbStart, y, thumbSize - 2, height);
    g.fillRoundedRectangle(thumb.toFloat(), 2.0f);
}

PMScrollableList::~PMScrollableList()
{
    getVerticalScrollBar().setLookAndFeel(nullptr);
}

void PMScrollableList::setList(PMList* listToView)
{
    list = listToView;
    setScrollBarsShown(true, false);
    setScrollBarThickness(barThickness);
    setViewedComponent(list, false);

    auto& bar = getVerticalScrollBar();
    bar.setColour(juce::ScrollBar::backgroundColourId, juce::Colour(0x00000000));
    bar.setColour(juce::ScrollBar::trackColourId, trackColour);
    bar.setColour(juce::ScrollBar::thumbColourId, thumbColour);
    bar.setLookAndFeel(&lookAndFeel);
}

void PMScrollableList::fitList()
{
    if (list != nullptr)
        list->setSize(getWidth() - barGap, juce::jmax(getMaximumVisibleHeight() - 5, list->getRowsHeight()));
}

void PMScrollableList::resized()
{
    juce::Viewport::resized();
    fitList();
    // The view returns to the top after each refit.
    setViewPosition(0, 0);
}
