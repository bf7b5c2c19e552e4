/*
 * Checks how QMList behaves as a popup: showing it over a full-size plate, closing it, selecting
 * rows, the click rules for rows, the grid layout, the scroll bars and the painting of rows and
 * popup frames. ListFixture builds a list of numbered rows on a plain parent and points both of
 * its listener slots at one Recorder. Recorder turns every callback into a string in the order it
 * arrives, so a test can assert both which notifications fired and their sequence with a single
 * vector comparison.
 */
#include "kit/widgets/QMList.h"

#include "kit/widgets/WidgetTestSupport.h"
#include "support/ComponentPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using widget_test::mouseEvent;
using widget_test::solidImage;

// Recorder implements both the list's delegate and the popup's close listener, so one vector holds
// the relative order of "closed", "dismissed" and "selected" events.
struct Recorder : QMList::Delegate, QMPopupView::CloseListener
{
    // The fixture never sets a row's id, yet a click on the third row must log "selected 2", so
    // the tests expect addRow to number rows by their position.
    void itemSelected(QMList*, QMListItem* row) override { events.push_back("selected " + juce::String(row->id)); }
    void listDismissed(QMList*) override { events.push_back("dismissed"); }
    void popupClosed(QMPopupView*) override { events.push_back("closed"); }

    std::vector<juce::String> events;
};

/** A list of `count` rows on a 200 × 150 parent. */
struct ListFixture
{
    // The layout fields are set and every row is added before setBounds, so the first layout
    // already sees all rows. The list stores raw pointers to parent and recorder.
    explicit ListFixture(int count = 3)
    {
        parent.setSize(200, 150);
        list.parent = &parent;
        list.showsPlate = true;
        list.listDelegate = &recorder;
        list.closeListener = &recorder;
        for (int i = 0; i < count; ++i)
        {
            auto row = std::make_unique<QMListItem>();
            row->text = "Row " + juce::String(i);
            list.addRow(std::move(row));
        }
        list.setBounds(10, 20, 100, 60);
    }

    // Indexes getRows without a range check, so id must be below the fixture's row count.
    QMListItem& row(int id) { return *list.getRows()[static_cast<size_t>(id)]; }

    // A press and a release at the same point, by default (5, 5), which lies inside a 100 × 20
    // row.
    void click(QMListItem& item, juce::Point<float> at = { 5.0f, 5.0f })
    {
        item.mouseDown(mouseEvent(item, at));
        item.mouseUp(mouseEvent(item, at));
    }

    // Members are destroyed in reverse order. The list therefore goes before the recorder and the
    // parent that it points to.
    juce::Component parent;
    Recorder recorder;
    QMList list;
};
} // namespace

TEST(QMList, ShowsOverAPlateThatClosesItAndTellsBothListenersOnce)
{
    ListFixture f;
    f.list.show();
    // The plate is added first and the list second, so the list is drawn above the plate that
    // catches clicks outside it.
    ASSERT_EQ(f.parent.getNumChildComponents(), 2);
    EXPECT_EQ(f.parent.getChildComponent(0), &f.list.plate);
    EXPECT_EQ(f.parent.getChildComponent(1), &f.list) << "the list lies over its plate";
    EXPECT_EQ(f.list.plate.getBounds(), f.parent.getLocalBounds());

    // The point (150, 120) is outside the list's bounds (10, 20, 100, 60), so only the plate
    // receives it. That one press removes both children and notifies the close listener before the
    // delegate.
    f.list.plate.mouseDown(mouseEvent(f.list.plate, { 150.0f, 120.0f }));
    EXPECT_EQ(f.parent.getNumChildComponents(), 0);
    EXPECT_EQ(f.recorder.events, (std::vector<juce::String> { "closed", "dismissed" }));

    // A second hide must not fire either callback again.
    f.list.hide();
    EXPECT_EQ(f.recorder.events.size(), 2u) << "hiding a hidden list tells nobody";

    f.list.showsPlate = false;
    // buttonClicked opens the list just as show does, and with showsPlate off only the list itself
    // is added to the parent.
    f.list.buttonClicked(nullptr);
    EXPECT_EQ(f.parent.getNumChildComponents(), 1) << "a button opens it, without a plate this time";
}

TEST(QMList, ARowClickSelectsThenTellsTheDelegateAndLeavesTheListOpen)
{
    ListFixture f;
    f.list.show();
    f.click(f.row(2));
    EXPECT_EQ(f.recorder.events, (std::vector<juce::String> { "selected 2" }));
    EXPECT_TRUE(f.row(2).isSelected);
    EXPECT_FALSE(f.row(0).isSelected);
    EXPECT_TRUE(f.list.isShown());

    // selectItem moves the single selection: marking row 0 clears row 2.
    f.list.selectItem(0);
    EXPECT_TRUE(f.row(0).isSelected);
    EXPECT_FALSE(f.row(2).isSelected);
}

TEST(QMList, OnlyAReleaseInsideAnUnselectedUnscrolledEnabledRowClicks)
{
    // Each case fixes the release point, the row's state, and how far the row container moves
    // between press and release.
    struct Case
    {
        const char* name;
        juce::Point<float> release;
        bool selected, clickableWhenSelected, enabled;
        int scrolledBy;
        bool clicks;
    };
    // Rows are 100 × 20.
    const Case cases[] = {
        { "inside", { 99.5f, 19.5f }, false, false, true, 0, true },
        { "on the right edge", { 100.0f, 5.0f }, false, false, true, 0, false },
        { "on the bottom edge", { 5.0f, 20.0f }, false, false, true, 0, false },
        { "the selected row", { 5.0f, 5.0f }, true, false, true, 0, false },
        { "a marked row not in force", { 5.0f, 5.0f }, true, true, true, 0, true },
        { "disabled", { 5.0f, 5.0f }, false, false, false, 0, false },
        { "scrolled by 1", { 5.0f, 5.0f }, false, false, true, 1, true },
        { "scrolled by 2", { 5.0f, 5.0f }, false, false, true, -2, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh one-row fixture per case, so each case starts with an empty event log and an
        // unmoved container.
        ListFixture f(1);
        QMListItem& row = f.row(0);
        row.isSelected = c.selected;
        row.clickableWhenSelected = c.clickableWhenSelected;
        row.setEnabled(c.enabled);

        // The press is always at (5, 5). Only an enabled row records that it is held.
        row.mouseDown(mouseEvent(row, { 5.0f, 5.0f }));
        EXPECT_EQ(row.isMouseDown, c.enabled);
        // Moving the row container between press and release acts like a scroll. A shift of 1
        // pixel still clicks, and a shift of 2 cancels the click.
        f.list.rowContainer.setTopLeftPosition(0, f.list.rowContainer.getY() + c.scrolledBy);
        row.mouseUp(mouseEvent(row, c.release));

        EXPECT_FALSE(row.isMouseDown);
        // Any logged event counts as a click, since a single row can only produce "selected 0".
        EXPECT_EQ(! f.recorder.events.empty(), c.clicks);
    }
}

TEST(QMList, RowsFillTheGridInsideTheInsetAndAScrolledContainerReachesTheLastRow)
{
    ListFixture f(5);
    f.list.columnCount = 2;
    f.list.rowHeight = 20.9f;
    f.list.horizontalGap = 4.0f;
    f.list.verticalGap = 2.0f;
    f.list.cornerSize = 3.0f;
    // The position changes but the size stays 100 × 60, so JUCE does not call resized by itself.
    // The explicit call applies the new layout fields.
    f.list.setBounds(0, 0, 100, 60);
    f.list.resized();
    // d = 100 - 2 × 3 = 94, each row (94 - 4) / 2 = 45 wide and 20 high.
    EXPECT_EQ(f.list.rowContainer.getBounds(), juce::Rectangle<int>(3, 3, 94, 54));
    // Rows are 45 wide, and rowHeight 20.9 truncates to 20. The second column starts at 45 + 4 =
    // 49, and each line is 20 + 2 = 22 below the last. The container is 60 − 2 × 3 = 54 high.
    const juce::Rectangle<int> grid[] = { { 0, 0, 45, 20 }, { 49, 0, 45, 20 }, { 0, 22, 45, 20 }, { 49, 22, 45, 20 }, { 0, 44, 45, 20 } };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.row(i).getBounds(), grid[i]) << i;

    // When the list scrolls, the scroller takes the container's old bounds and the container sits
    // at the scroller's origin. Its height, 3 × 20 + 2 × 2 = 64, holds the fifth row. Row 1's x is
    // 40.5 + 4 = 44.5, which truncates to 44.
    f.list.isScrollable = true;
    f.list.resized();
    // The scroll bar takes 5 + 4: d = 85, rows (85 - 4) / 2 = 40.5 wide.
    EXPECT_EQ(f.list.scroller.getBounds(), juce::Rectangle<int>(3, 3, 94, 54));
    EXPECT_EQ(f.list.scroller.getViewedComponent(), &f.list.rowContainer);
    EXPECT_EQ(f.row(1).getBounds(), juce::Rectangle<int>(44, 0, 40, 20));
    EXPECT_EQ(f.list.rowContainer.getBounds(), juce::Rectangle<int>(0, 0, 85, 64))
        << "the fifth row, alone on its line, is inside the scrolled area";
    EXPECT_EQ(f.list.scroller.laf.thumbColour, juce::Colour(0xa0202020)) << "the list's scroll styling reaches the bars";

    // Switching scrolling off puts the row container back directly under the list.
    f.list.isScrollable = false;
    f.list.resized();
    EXPECT_EQ(f.list.rowContainer.getParentComponent(), &f.list);
}

TEST(QMList, ScrollBarsDrawACentredTrackAndAFullWidthThumb)
{
    QMScrollableListView view;
    view.laf.trackColour = juce::Colour(0xff0000ff);
    view.laf.thumbColour = juce::Colour(0xffff0000);
    view.laf.trackWidthFactor = 0.2f;
    view.laf.cornerSize = 0.0f;
    juce::Image image(juce::Image::ARGB, 10, 100, true);
    {
        juce::Graphics g(image);
        // Draws a vertical scroll bar whose thumb starts at 40 and is 30 long, in a 10 × 100 area.
        // A width factor of 0.2 gives a track 2 pixels wide, centred at x = 4..5.
        view.laf.drawScrollbar(g, view.getVerticalScrollBar(), 0, 0, 10, 100, true, 40, 30, false, false);
    }
    EXPECT_EQ(image.getPixelAt(5, 10), juce::Colour(0xff0000ff)) << "track, 2 pixels wide in the middle";
    EXPECT_EQ(image.getPixelAt(2, 10).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(1, 50), juce::Colour(0xffff0000)) << "thumb over the whole width";
    EXPECT_EQ(image.getPixelAt(5, 69), juce::Colour(0xff0000ff)) << "the thumb ends 2 pixels short";
    EXPECT_EQ(image.getPixelAt(5, 99).getAlpha(), 0) << "so does the track";
}

// Each of the eight frame pieces gets its own colour. The bottom edge gets an empty image, so its
// stretch shows the transparent background.
TEST(QMPopupView, TheFrameIsDrawnFromItsEightPiecesAroundTheBody)
{
    juce::Component parent;
    parent.setSize(100, 100);
    QMPopupView popup;
    popup.parent = &parent;
    popup.background.painter = &popup;
    popup.background.colour = juce::Colours::transparentBlack;
    popup.bodyColour = juce::Colour(0xff101010);
    popup.cornerSize = 5.0f;
    popup.drawsFrameImages = true;
    std::array<juce::Colour, 8> pieceColours;
    for (size_t i = 0; i < pieceColours.size(); ++i)
    {
        // The red channel runs 20, 50, …, 230, which stays inside a byte and keeps all eight
        // colours distinct.
        pieceColours[i] = juce::Colour(static_cast<juce::uint8>(30 * i + 20), 200, 100);
        popup.frameImages[i] = solidImage(4, 4, pieceColours[i]);
    }
    popup.frameImages[QMPopupView::bottomEdge] = {};
    popup.setBounds(0, 0, 40, 30);
    popup.show();
    const juce::Image image = widget_test::snapshot(popup);

    struct Probe
    {
        int x, y;
        juce::Colour expected;
    };
    const Probe probes[] = {
        { 2, 2, pieceColours[QMPopupView::topLeftCorner] },     { 20, 2, pieceColours[QMPopupView::topEdge] },
        { 37, 2, pieceColours[QMPopupView::topRightCorner] },   { 37, 15, pieceColours[QMPopupView::rightEdge] },
        { 37, 27, pieceColours[QMPopupView::bottomRightCorner] }, { 20, 27, juce::Colours::transparentBlack },
        { 2, 27, pieceColours[QMPopupView::bottomLeftCorner] }, { 2, 15, pieceColours[QMPopupView::leftEdge] },
        { 20, 15, juce::Colour(0xff101010) },
    };
    for (const Probe& p : probes)
        EXPECT_EQ(image.getPixelAt(p.x, p.y), p.expected) << p.x << ", " << p.y;

    // With frame images off, resized lays the body over the whole popup, so even the top-left
    // corner shows the body colour.
    popup.drawsFrameImages = false;
    popup.resized();
    EXPECT_EQ(widget_test::snapshot(popup).getPixelAt(2, 2), juce::Colour(0xff101010)) << "without a frame, all body";
}

TEST(QMListItem, PaintsItsStateTextAndPictureWhereTheStyleSays)
{
    QMListItem row;
    row.setSize(100, 20);
    row.text = "Text";
    row.style.justification = 3;
    row.style.offset = { 4.0f, 0.0f };
    row.style.textColour = juce::Colour(0xff00ff00);
    row.style.backgroundColour = juce::Colour(0xff000040);
    row.style.pressedBackgroundColour = juce::Colour(0xff004000);
    row.style.selectedBackgroundColour = juce::Colour(0xff400000);
    row.style.cornerSize = 0.0f;
    row.image = solidImage(8, 8, juce::Colour(0xffff00ff));
    row.imageMargin = 2.0f;
    row.imageWidth = 10.0f;
    row.imageHeight = 10.0f;

    const auto boundsOf = [&](juce::Colour colour) {
        return widget_test::boundsOfPixels(widget_test::snapshot(row), [colour](juce::Colour c) { return c == colour; });
    };
    // The picture is 10 × 10 at margin 2 and centred vertically: (20 − 10) / 2 = 5.
    EXPECT_EQ(boundsOf(juce::Colour(0xffff00ff)), juce::Rectangle<int>(2, 5, 10, 10)) << "picture on the left";
    const auto textOnTheRight = boundsOf(juce::Colour(0xff00ff00));
    EXPECT_GE(textOnTheRight.getX(), 16) << "after margin, picture and gap";
    EXPECT_LT(textOnTheRight.getX(), 20);

    // On the right, the picture sits at 100 − 2 − 10 = 88, and the text moves to the start of the
    // row.
    row.imageOnRight = true;
    EXPECT_EQ(boundsOf(juce::Colour(0xffff00ff)), juce::Rectangle<int>(88, 5, 10, 10)) << "picture on the right";
    EXPECT_LT(boundsOf(juce::Colour(0xff00ff00)).getX(), 8) << "the text starts at the gap";

    // Background precedence: the plain colour, then the pressed colour once held, then the
    // selected colour even while pressed.
    EXPECT_EQ(widget_test::snapshot(row).getPixelAt(50, 1), juce::Colour(0xff000040));
    row.isMouseDown = true;
    EXPECT_EQ(widget_test::snapshot(row).getPixelAt(50, 1), juce::Colour(0xff004000));
    row.isSelected = true;
    EXPECT_EQ(widget_test::snapshot(row).getPixelAt(50, 1), juce::Colour(0xff400000)) << "selection wins over the press";

    row.isSelected = row.isMouseDown = false;
    // A disabled row draws its text faded, so the exact text colour appears on no pixel.
    row.setEnabled(false);
    EXPECT_TRUE(boundsOf(juce::Colour(0xff00ff00)).isEmpty()) << "a disabled row's text is faded";
}
