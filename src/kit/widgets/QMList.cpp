/*
 * Manages a popup list's rows: addRow numbers and parents each row, clicks come back through
 * rowClicked to mark the selection and tell the list delegate, and resized lays the rows out in a
 * grid. Rows live in rowContainer, which sits inside the scroller or directly in the list as
 * isScrollable says. placeRowContainer re-parents it on each layout, so a change to isScrollable
 * takes effect at the next resize.
 */
#include "kit/widgets/QMList.h"

QMList::QMList()
{
    addAndMakeVisible(rowContainer);
}

QMList::~QMList() = default;

QMListItem& QMList::addRow(std::unique_ptr<QMListItem> row)
{
    // The id is the index before the push, so ids run 0, 1, 2… in the order rows are added.
    row->id = static_cast<int>(rows.size());
    row->delegate = this;
    rowContainer.addAndMakeVisible(*row);
    rows.push_back(std::move(row));
    return *rows.back();
}

void QMList::rowClicked(QMListItem* row)
{
    selectItem(row->id);
    if (listDelegate != nullptr)
        listDelegate->itemSelected(this, row);
}

void QMList::selectItem(int id)
{
    for (const auto& row : rows)
    {
        // An id that no row has clears every selection.
        row->isSelected = row->id == id;
        row->repaint();
    }
}

void QMList::hide()
{
    // Read before the base hide takes the list off its parent, so the delegate hears only about a
    // list that was actually showing.
    const bool wasShown = isShown();
    QMPopupView::hide();
    if (wasShown && listDelegate != nullptr)
        listDelegate->listDismissed(this);
}

void QMList::placeRowContainer()
{
    if (isScrollable && scroller.getViewedComponent() != &rowContainer)
    {
        // false keeps the viewport from deleting the container, which the list owns as a member.
        scroller.setViewedComponent(&rowContainer, false);
        addAndMakeVisible(scroller);
    }
    else if (! isScrollable && rowContainer.getParentComponent() != this)
    {
        scroller.setViewedComponent(nullptr, false);
        removeChildComponent(&scroller);
        addAndMakeVisible(rowContainer);
    }
}

void QMList::resized()
{
    placeRowContainer();
    const int inset = static_cast<int>(cornerSize);
    int available = getWidth() - 2 * inset;
    const int innerHeight = getHeight() - 2 * inset;
    if (isScrollable)
    {
        scroller.laf.thumbColour = scrollStyle.thumbColour;
        scroller.laf.trackColour = scrollStyle.trackColour;
        scroller.laf.cornerSize = scrollStyle.cornerSize;
        scroller.laf.trackWidthFactor = scrollStyle.trackWidthFactor;
        scroller.setScrollBarThickness(static_cast<int>(scrollBarWidth));
        scroller.setBounds(inset, inset, available, innerHeight);
        // Leaves room for the bar plus a 4-pixel gap; e.g. width 200 with cornerSize 10 gives 180,
        // then 171 with the default 5-pixel bar.
        available = static_cast<int>(static_cast<float>(available) - 4.0f - scrollBarWidth);
    }
    else
    {
        rowContainer.setBounds(inset, inset, available, innerHeight);
    }

    const auto d = static_cast<float>(available);
    // Each column is (available − (columns − 1) × gap) / columns wide; e.g. 171 pixels, 3 columns
    // and gap 3 give (171 − 6) / 3 = 55.
    const float w = ((1.0f - static_cast<float>(columnCount)) * horizontalGap + d) / static_cast<float>(columnCount);
    const int h = static_cast<int>(rowHeight);
    float x = 0.0f;
    float y = 0.0f;
    for (const auto& row : rows)
    {
        row->setBounds(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), h);
        x += w + horizontalGap;
        // Wraps once the next x reaches the width: with steps of 55 + 3, x goes 0, 58, 116, then
        // 174 ≥ 171 starts a new line.
        if (x >= d)
        {
            y += static_cast<float>(h) + verticalGap;
            x = 0.0f;
        }
    }
    // Down to the last row, so a last line that is not full can be scrolled to as well.
    if (isScrollable)
        rowContainer.setBounds(0, 0, available, rows.empty() ? 0 : rows.back()->getBottom());

    QMPopupView::resized();
}
