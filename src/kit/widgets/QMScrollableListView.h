#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The viewport a scrollable QMList keeps its rows in, with slim rounded
    scroll bars of its own look: a track and a thumb, both fully transparent
    until the list gives them colours.
*/
class QMScrollableListView : public juce::Viewport
{
public:
    class LAF : public juce::LookAndFeel_V4
    {
    public:
        /** A rounded track, trackWidthFactor of the bar's width and centred, and a rounded thumb; either orientation. */
        void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                           bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                           bool isMouseDown) override;

        float cornerSize = 2.0f;
        juce::Colour thumbColour;
        juce::Colour trackColour;
        float trackWidthFactor = 1.0f;
    };

    QMScrollableListView();
    ~QMScrollableListView() override;

    LAF laf;

    JUCE_DECLARE_NON_COPYABLE(QMScrollableListView)
};
