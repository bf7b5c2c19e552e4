#pragma once

#include "kit/widgets/QMButton.h"
#include "kit/widgets/QMListItem.h"
#include "kit/widgets/QMPopupView.h"
#include "kit/widgets/QMScrollableListView.h"

#include <memory>
#include <vector>

/**
    A popup list: rows laid out in a grid of columnCount columns, inside the
    popup's inset (cornerSize), optionally in a scrollable view. A click on a
    row selects it and tells the list delegate; the list does not close by
    itself. A button whose delegate is the list opens it.
*/
class QMList : public QMPopupView, public QMButton::Delegate, public QMListItem::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void itemSelected(QMList* list, QMListItem* row) = 0;
        virtual void listDismissed(QMList* list) = 0;
    };

    /** The colours and shape handed to the scroll bars while the list scrolls. */
    struct ScrollStyle
    {
        juce::Colour thumbColour { 0xa0202020 };
        juce::Colour trackColour { 0xa0ffffff };
        float cornerSize = 3.0f;
        float trackWidthFactor = 1.0f;
    };

    QMList();
    ~QMList() override;

    virtual void showList() { show(); }
    /** Selects the row, then tells the delegate; also what a row's own click does. */
    void rowClicked(QMListItem* row) override;
    /** Marks the row with that id as selected and every other row as not. */
    virtual void selectItem(int id);

    /** Takes the row, makes it the last one (its id is its position) and shows it in the list. */
    QMListItem& addRow(std::unique_ptr<QMListItem> row);
    const std::vector<std::unique_ptr<QMListItem>>& getRows() const { return rows; }

    void resized() override;
    /** As the popup's, then tells the delegate that the list was dismissed. */
    void hide() override;
    void buttonClicked(QMButton*) override { show(); }

    int columnCount = 1;
    float rowHeight = 20.0f; ///< used truncated
    float horizontalGap = 0.0f;
    float verticalGap = 0.0f;
    bool isScrollable = false;
    ScrollStyle scrollStyle;
    float scrollBarWidth = 5.0f;
    Delegate* listDelegate = nullptr; ///< not owned
    juce::Component rowContainer;
    QMScrollableListView scroller;

private:
    /** Puts the row container in the scroller or straight into the list, as isScrollable says. */
    void placeRowContainer();

    std::vector<std::unique_ptr<QMListItem>> rows;

    JUCE_DECLARE_NON_COPYABLE(QMList)
};
