#pragma once

#include "presets/PresetTestFolders.h"
#include "presetview/PresetManagerController.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <optional>

/**
    Stands in for the editor: an 880 × 335 window whose content component
    holds the preset bar, and whose "processor state" is one payload.
*/
class StandInEditor : public juce::Component,
                      public PresetManagerController::PresetDataProvider
{
public:
    StandInEditor()
    {
        setSize(880, 335);
        content.setBounds(getLocalBounds());
        addAndMakeVisible(content);
    }

    juce::MemoryBlock getPresetData() override { return state; }
    void loadPresetData(const void* data, int size) override
    {
        state = juce::MemoryBlock(data, static_cast<size_t>(size));
        loadedMarkers.push_back(static_cast<juce::uint8>(state[0]));
    }
    juce::Component* getViewParent() override { return this; }
    void presetLoaded(int, int) override {}

    void paint(juce::Graphics& g) override
    {
        if (backdrop.isValid())
            g.drawImage(backdrop, getLocalBounds().toFloat());
    }

    juce::Image backdrop; ///< the editor's art, when a test wants to look at the result

    juce::Component content;
    juce::MemoryBlock state = PresetTestFolders::statePayload(99);
    std::vector<int> loadedMarkers;
};

/** Counts the key presses that bubble up to the component it listens to, as a host would see them. */
class KeySpy : public juce::KeyListener
{
public:
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override
    {
        seen.add(key);
        return false;
    }
    juce::Array<juce::KeyPress> seen;
};

/**
    The browser on a stand-in editor on the desktop, over a small library:

      0 "Leads"  (factory)  Bright, Soft                       markers 11, 12
      1 "Long"   (factory)  Row 01 .. Row 14                   markers 21 ..
      2 "Empty"  (factory)  nothing
      3 "Mine"   (user)     Alpha, Beta, Gamma                  markers 41, 42, 43
      4 "User Presets"      Lead                               marker 51

    Mouse and keys go through the window's peer, as a user's would.
*/
class PresetViewTest : public testing::Test
{
protected:
    static constexpr int leads = 0, longFolder = 1, empty = 2, mine = 3, userRoot = 4;

    PresetViewTest()
    {
        PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), "01_Bright.tessaropreset", 11);
        PresetTestFolders::writePreset(folders.factoryCategory("01_Leads"), "02_Soft.tessaropreset", 12);
        for (int i = 1; i <= 14; ++i)
            PresetTestFolders::writePreset(folders.factoryCategory("02_Long"),
                                           juce::String::formatted("%02d_Row %02d.tessaropreset", i, i), 20 + i);
        folders.factoryCategory("03_Empty").createDirectory();
        PresetTestFolders::writePreset(mineFolder(), "01_Alpha.tessaropreset", 41);
        PresetTestFolders::writePreset(mineFolder(), "02_Beta.tessaropreset", 42);
        PresetTestFolders::writePreset(mineFolder(), "03_Gamma.tessaropreset", 43);
        PresetTestFolders::writePreset(folders.userRoot(), "Lead.tessaropreset", 51);
        library = folders.makeLibrary();
    }

    ~PresetViewTest() override
    {
        controller.reset();
        editor.removeKeyListener(&hostKeys);
        editor.removeFromDesktop();
    }

    /** Builds the controller and places the bar and the browser as the editor will. */
    void build(std::optional<PresetPosition> current = std::nullopt)
    {
        if (current.has_value())
            library->setCurrent(current->folder, current->entry);
        controller = std::make_unique<PresetManagerController>(editor, *library, barStyle);
        editor.content.addAndMakeVisible(view().getRevealButton(), 0);
        view().getRevealButton().setBounds(595, 303, 282, 32);
        view().setBounds(558, 5, 322, 325);
        editor.addToDesktop(0);
        editor.setVisible(true);
        editor.addKeyListener(&hostKeys);
        controller->refreshView();
    }

    PresetManagerView& view() { return controller->getView(); }
    juce::File mineFolder() const { return folders.userRoot().getChildFile("01_Mine"); }

    juce::Point<int> centreOf(juce::Component& component)
    {
        return editor.getLocalPoint(&component, component.getLocalBounds().getCentre());
    }

    void mouse(juce::Point<int> where, bool down)
    {
        auto* peer = editor.getPeer();
        ASSERT_NE(peer, nullptr);
        const auto mods = down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys::noModifiers;
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, where.toFloat(), mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
    }
    void press(juce::Point<int> where) { mouse(where, true); }
    void release(juce::Point<int> where) { mouse(where, false); }
    void click(juce::Point<int> where)
    {
        press(where);
        release(where);
        deliverPendingMessages();
    }
    void click(juce::Component& component) { click(centreOf(component)); }

    void key(const juce::KeyPress& keyPress)
    {
        editor.getPeer()->handleKeyPress(keyPress);
        deliverPendingMessages();
    }
    void type(const juce::String& text)
    {
        for (auto c : text)
            key(juce::KeyPress(static_cast<int>(c), juce::ModifierKeys::noModifiers, c));
    }

    /** Clicks the row with this text in a list; fails the test when there is none. */
    void clickRow(PMList& list, const juce::String& text)
    {
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItem(i).getText() == text)
                return click(list.getItem(i));
        ADD_FAILURE() << "no row " << text;
    }

    juce::StringArray rowTexts(PMList& list)
    {
        juce::StringArray texts;
        for (int i = 0; i < list.getNumItems(); ++i)
            texts.add(list.getItem(i).getText());
        return texts;
    }

    /** The text of the highlighted rows. */
    juce::StringArray selectedRows(PMList& list)
    {
        juce::StringArray texts;
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItem(i).isSelected())
                texts.add(list.getItem(i).getText());
        return texts;
    }

    PresetTestFolders folders;
    std::unique_ptr<PresetLibrary> library;
    StandInEditor editor;
    PresetBarStyle barStyle;
    KeySpy hostKeys;
    std::unique_ptr<PresetManagerController> controller;
};
