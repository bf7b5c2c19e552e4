#pragma once

#include "presetview/PMList.h"

/** The thin rounded scroll bar of the browser's columns. */
class ScrollerLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool isVertical,
                       int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
};

/**
    The viewport that scrolls one column. The list is never shorter than the
    viewing area minus 5 pixels, so the space below the rows belongs to it.
*/
class PMScrollableList : public juce::Viewport
{
public:
    PMScrollableList() = default;
    ~PMScrollableList() override;

    /** Views the list (not owned; it must outlive the viewport's use of it). */
    void setList(PMList* list);
    /** Sizes the list to the viewport's width less 8 and to its rows, keeping the scroll position where it can. */
    void fitList();

    void resized() override;

private:
    ScrollerLookAndFeel lookAndFeel;
    PMList* list = nullptr; ///< not owned

    JUCE_DECLARE_NON_COPYABLE(PMScrollableList)
};
