#pragma once

#include "presetview/PMSimpleButton.h"

#include <memory>
#include <vector>

/** What a row tells its list. */
class PMListItemDelegate
{
public:
    virtual ~PMListItemDelegate() = default;
    virtual void itemClicked(int key) = 0;
    /** The row's trash button was clicked. */
    virtual void itemAction(int key) = 0;
};

/**
    A column of 24-pixel rows: the browser's category or preset list. It keeps
    no preset data; each row carries a key (a folder or entry index) that goes
    up to the delegate when the row is clicked.
*/
class PMList : public juce::Component,
               private PMListItemDelegate
{
public:
    static constexpr int rowHeight = 24;

    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemClicked(int listId, int key) = 0;
        virtual void listItemAction(int listId, int key) = 0;
    };

    /** One row: its text, and a trash button when it is deletable. */
    class Item : public juce::Component,
                 private PMSimpleButton::Delegate
    {
    public:
        Item(PMListItemDelegate& owner, const juce::String& text, int key, bool deletable, bool selected,
             const juce::Font& font);

        const juce::String& getText() const { return text; }
        int getKey() const { return key; }
        bool isDeletable() const { return deletable; }
        bool isSelected() const { return selected; }
        /** Repaints only when the mark changes. */
        void setSelected(bool shouldBeSelected);
        PMSimpleButton& getDeleteButton() { return deleteButton; }

        void paint(juce::Graphics& g) override;
        void resized() override;
        void mouseDown(const juce::MouseEvent& event) override;
        void mouseUp(const juce::MouseEvent& event) override;

    private:
        void buttonClicked(PMSimpleButton*) override;
        int listPosition() const;

        juce::Font font;
        int pressY = 0;
        PMListItemDelegate* delegate; ///< the owning list
        PMSimpleButton deleteButton;
        juce::String text;
        int key;
        bool deletable;
        bool selected;
        bool pressed = false;

        JUCE_DECLARE_NON_COPYABLE(Item)
    };

    /** The delegate is not owned and outlives the list. */
    PMList(Delegate& delegate, int listId);
    ~PMList() override;

    int getListId() const { return listId; }
    void addItem(const juce::String& text, int key, bool deletable, bool selected);
    void clearItems();
    int getNumItems() const { return static_cast<int>(items.size()); }
    Item& getItem(int index) { return *items[static_cast<size_t>(index)]; }
    /** Marks exactly the rows with this key. */
    void selectKey(int key);
    /** The height that shows every row: rows × 24. */
    int getRowsHeight() const { return getNumItems() * rowHeight; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void itemClicked(int key) override;
    void itemAction(int key) override;

    juce::Font font;
    int listId;
    Delegate* delegate; ///< the view; not owned
    std::vector<std::unique_ptr<Item>> items;

    JUCE_DECLARE_NON_COPYABLE(PMList)
};
