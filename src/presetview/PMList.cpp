/*
 * Builds a column of clickable rows, each a child component that the list owns through a vector of
 * unique pointers. A row turns a press and release into a click only when three things hold: the
 * release lands inside the row, the row is not already selected, and the list has moved by at most
 * one pixel since the press. It then hands its key to the list through the private row delegate
 * interface. The list marks that key as selected before passing its list id and the key on to its
 * own delegate, and it forwards trash-button clicks the same way. Rows are stacked top to bottom
 * in rowHeight steps, and an empty list draws a centred placeholder instead.
 */
#include "presetview/PMList.h"

#include "kit/assets/BuiltInTypefaces.h"
#include "kit/widgets/ReleasePoint.h"
#include "presetview/PresetViewPictures.h"

namespace
{
const juce::Colour selectedRowColour { 0xff555555 };
// Lighter than a plain dim grey so that it reads on the column's 0xff2b2b2b.
const juce::Colour emptyTextColour { 0xff8c8c8c };
// Width kept free on the right of a deletable row for its trash button; the row's text stops
// before it.
constexpr int trashWidth = 20;
constexpr float trashDrawSize = 18.0f;
// A release after the list scrolled this far is the end of a scroll, not a click.
constexpr int scrollTolerance = 2;
} // namespace

PMList::Item::Item(PMListItemDelegate& owner, const juce::String& itemText, int itemKey, bool isDeletable,
                   bool isSelected, const juce::Font& listFont)
    : font(listFont.withHeight(13.0f)),
      delegate(&owner),
      text(itemText),
      key(itemKey),
      deletable(isDeletable),
      selected(isSelected)
{
    // A row that cannot be deleted gets no button, and paint and resized then use the full width.
    if (! deletable)
        return;
    PresetViewPictures::dress(deleteButton, PresetViewPictures::Names::trash, { trashDrawSize, trashDrawSize }, this);
    addAndMakeVisible(deleteButton);
}

void PMList::Item::setSelected(bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    repaint();
}

void PMList::Item::paint(juce::Graphics& g)
{
    if (selected)
        g.fillAll(selectedRowColour);
    g.setColour(juce::Colours::white);
    g.setFont(font);
    // For example, a 200-wide deletable row draws its text from x 5 to 180, and a non-deletable
    // one from x 5 to 200.
    const int textRight = deletable ? getWidth() - trashWidth : getWidth();
    g.drawText(text, juce::Rectangle<int>(5, 0, textRight - 5, getHeight()), juce::Justification::centredLeft, true);
}

void PMList::Item::resized()
{
    if (deletable)
        deleteButton.setBounds(getWidth() - trashWidth, 0, trashWidth, getHeight());
}

int PMList::Item::listPosition() const
{
    // The parent is the list, whose y changes as the viewport scrolls it, so comparing it at press
    // and at release tells a scroll from a click; an unparented row reads 0.
    const auto* list = getParentComponent();
    return list != nullptr ? list->getY() : 0;
}

void PMList::Item::mouseDown(const juce::MouseEvent&)
{
    pressY = listPosition();
    pressed = true;
    repaint();
}

void PMList::Item::mouseUp(const juce::MouseEvent& event)
{
    // A release without a press seen by this row is ignored.
    if (! pressed)
        return;
    pressed = false;
    repaint();
    // For example, a press with the list at y -48 followed by a release at -49 differs by 1 and
    // counts as a click; a release at -50 differs by 2 and is treated as a scroll.
    if (isReleasedInside(*this, event.position) && ! selected
        && std::abs(listPosition() - pressY) < scrollTolerance)
        delegate->itemClicked(key); // may delete this row: nothing follows
}

void PMList::Item::buttonClicked(PMSimpleButton*)
{
    delegate->itemAction(key);
}

PMList::PMList(Delegate& delegateToUse, int id)
    : font(juce::Font(BuiltInTypefaces::overpassSemiBold()).withHeight(14.0f)), listId(id), delegate(&delegateToUse)
{
}

PMList::~PMList() = default;

void PMList::addItem(const juce::String& text, int key, bool deletable, bool selected)
{
    // Each row gets the list itself as its row delegate and a copy of the list's font, which the
    // row resizes to 13.
    auto item = std::make_unique<Item>(static_cast<PMListItemDelegate&>(*this), text, key, deletable, selected, font);
    addAndMakeVisible(*item);
    items.push_back(std::move(item));
}

void PMList::clearItems()
{
    // The rows are detached from the component before the vector destroys them.
    removeAllChildren();
    items.clear();
    repaint();
}

void PMList::selectKey(int key)
{
    for (auto& item : items)
        item->setSelected(item->getKey() == key);
}

void PMList::paint(juce::Graphics& g)
{
    if (! items.empty())
        return;
    g.setColour(emptyTextColour);
    g.setFont(font);
    g.drawText("[EMPTY]", getLocalBounds(), juce::Justification::centred, true);
}

void PMList::resized()
{
    // Row i sits at y = i × 24, so the third row starts at 48.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->setBounds(0, static_cast<int>(i) * rowHeight, getWidth(), rowHeight);
    repaint();
}

void PMList::itemClicked(int key)
{
    // Marked before the view acts, so the row stays highlighted even if its load fails.
    selectKey(key);
    delegate->listItemClicked(listId, key);
}

void PMList::itemAction(int key)
{
    // A trash click is passed on without changing which row is selected.
    delegate->listItemAction(listId, key);
}
