/*
 * Tests the zoom menu, in which a button opens a list of factors and choosing a row stores that
 * factor in the shared settings and rescales every open editor. StandInEditor connects a
 * QMWindowZoom to a content component, the global settings and the assets, and records each factor
 * applied through onZoomFactorChanged. It clicks by calling the button's and rows' mouseDown and
 * mouseUp directly. The fixture deletes the settings file before each test, store writes raw
 * stored text (invalid text included), and stored reads it back through a fresh settings object.
 */
#include "kit/widgets/QMWindowZoom.h"

#include "kit/widgets/WidgetTestSupport.h"
#include "support/ComponentPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using widget_test::mouseEvent;

// The file that store writes and that a new settings object for the same name reads, which lets a
// test start from any stored text.
const juce::File settingsFile()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getChildFile("Quellmark/Tessaro/Tessaro.settings");
}

/**
    What the product's editor will do with the menu: an 880 × 335 content
    component scaled by the factor in force, its own size following.
*/
struct StandInEditor : juce::Component
{
    StandInEditor()
    {
        content.setSize(880, 335);
        addAndMakeVisible(content);
        setSize(880, 335);
        // Set before init so that a factor applied while opening is recorded, such as 1.25 from a
        // stored "125"; at 100 % nothing is applied and applied stays empty.
        zoom.onZoomFactorChanged = [this](float factor) {
            content.setTransform(juce::AffineTransform::scale(factor));
            // The editor's own size follows the factor: 880 × 1.5 gives the width of 1320 that the
            // first test checks.
            setSize(juce::roundToInt(880.0f * factor), juce::roundToInt(335.0f * factor));
            applied.push_back(factor);
        };
        zoom.init(&content, &settings, &assets);
        zoom.zoomButton.setBounds(17, 4, 18, 18);
        // Rows are 26 pixels high, and the style test samples each row's background at row × 26 +
        // 2.
        zoom.zoomList.setBounds(10, 30, 80, QMWindowZoom::rowCount * 26);
    }

    /** The content's size as the user sees it. */
    juce::Rectangle<int> shownContent() const { return content.getBoundsInParent(); }

    // A press and release at the button's centre, sent straight to its handlers. When the list is
    // open, the same click closes it.
    void clickButton()
    {
        const auto centre = zoom.zoomButton.getLocalBounds().getCentre().toFloat();
        zoom.zoomButton.mouseDown(mouseEvent(zoom.zoomButton, centre));
        zoom.zoomButton.mouseUp(mouseEvent(zoom.zoomButton, centre));
    }

    void clickRow(int id)
    {
        // The row vector is indexed by id. The tests use id 0 for 75 %, 1 for 100 %, 2 for 125 %,
        // 3 for 150 % and 5 for 200 %.
        QMListItem& row = *zoom.zoomList.getRows()[static_cast<size_t>(id)];
        const auto centre = row.getLocalBounds().getCentre().toFloat();
        row.mouseDown(mouseEvent(row, centre));
        row.mouseUp(mouseEvent(row, centre));
    }

    // Returns the id of the selected row, or -1 if no row is selected. A second selected row fails
    // the test, and the last selected row's id is returned.
    int markedRow() const
    {
        int marked = -1;
        for (const auto& row : zoom.zoomList.getRows())
            if (row->isSelected)
            {
                EXPECT_EQ(marked, -1) << "one marked row";
                marked = row->id;
            }
        return marked;
    }

    // Members are built in declaration order, so assets and settings exist before the constructor
    // passes their addresses to init, and zoom is destroyed before them.
    QMAssetManager assets { TESSARO_BUILT_ASSET_ARCHIVE };
    QMGlobalSettings settings { "Tessaro" };
    juce::Component content;
    QMWindowZoom zoom;
    std::vector<float> applied;
};

class WindowZoom : public ::testing::Test
{
protected:
    // Each test starts with no stored Zoom, which the first test needs in order to see "100"
    // written when the value is absent.
    void SetUp() override { settingsFile().deleteFile(); }

    static void store(const juce::String& zoom)
    {
        settingsFile().getParentDirectory().createDirectory();
        // The text goes in verbatim, so values such as "abc", "" or "150px" reach the reader
        // unchanged.
        ASSERT_TRUE(settingsFile().replaceWithText("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"Zoom\" val=\"" + zoom
                                                   + "\"/></PROPERTIES>"));
    }

    // Uses a fresh settings object rather than an editor's, and "<absent>" tells a missing key
    // apart from an empty value.
    static juce::String stored() { return QMGlobalSettings("Tessaro").getValue("Zoom", "<absent>"); }
};
} // namespace

TEST_F(WindowZoom, Choosing150PercentStoresItAndScalesEveryOpenEditor)
{
    // Both editors read the same settings, so one choice made in editor must reach other as well.
    StandInEditor editor, other;
    EXPECT_EQ(stored(), "100") << "written when absent";
    EXPECT_TRUE(editor.applied.empty()) << "100 % is in force already";
    EXPECT_EQ(editor.markedRow(), 1);

    editor.clickButton();
    ASSERT_TRUE(editor.zoom.zoomList.isShown());
    EXPECT_EQ(editor.zoom.zoomList.getParentComponent(), &editor.content);
    // Row 3 is 150 %.
    editor.clickRow(3);

    EXPECT_EQ(stored(), "150");
    EXPECT_FALSE(editor.zoom.zoomList.isShown());
    for (StandInEditor* open : { &editor, &other })
    {
        EXPECT_EQ(open->applied, std::vector<float> { 1.5f });
        EXPECT_EQ(open->shownContent(), juce::Rectangle<int>(0, 0, 1320, 503));
        EXPECT_EQ(open->getWidth(), 1320);
    }
    // The zoom works only through the content's transform, never through the desktop scale.
    EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f) << "other plug-ins' windows keep their size";

    other.clickButton();
    EXPECT_EQ(other.markedRow(), 3) << "the list opens on the factor in force";
    other.clickButton();
    EXPECT_FALSE(other.zoom.zoomList.isShown()) << "the button closes it again";

    // Built after the choice, so it must load 1.5 from the stored value.
    StandInEditor reopened;
    EXPECT_EQ(reopened.zoom.getZoomFactor(), 1.5f) << "a choice survives a restart of the host";
    EXPECT_EQ(reopened.markedRow(), 3);
}

TEST_F(WindowZoom, ClickingTheMarkedRowDoesNothingAndAClickOutsideCloses)
{
    store("125");
    StandInEditor editor;
    // Kept so the test can prove that clicking the marked row writes nothing.
    const auto written = settingsFile().loadFileAsString();
    editor.clickButton();
    ASSERT_EQ(editor.markedRow(), 2);

    editor.clickRow(2);
    EXPECT_TRUE(editor.zoom.zoomList.isShown());
    EXPECT_EQ(editor.applied, std::vector<float> { 1.25f }) << "only the opening applied it";
    EXPECT_EQ(settingsFile().loadFileAsString(), written);

    auto& plate = editor.zoom.zoomList.plate;
    // (600, 300) lies far outside the list's bounds of 10, 30, 80 wide. A press there closes the
    // list and detaches the plate.
    plate.mouseDown(mouseEvent(plate, { 600.0f, 300.0f }));
    EXPECT_FALSE(editor.zoom.zoomList.isShown());
    EXPECT_EQ(plate.getParentComponent(), nullptr);
    EXPECT_EQ(stored(), "125");
}

TEST_F(WindowZoom, AStoredZoomIsUsedOnlyFrom20To300)
{
    struct Case
    {
        const char* text;
        float factor;
        int markedRow;
    };
    // Only whole numbers from 20 to 300 are used. 20, 300 and 110 have no row, so row 1 stays
    // marked. Anything else, including 400, 10 and text with a suffix, falls back to 1.0.
    const Case cases[] = {
        { "110", 1.1f, 1 }, // no row of its own: "100%" is marked while 1.1 applies
        { "20", 0.2f, 1 },    { "300", 3.0f, 1 },  { "75", 0.75f, 0 }, { "200", 2.0f, 5 },
        { "abc", 1.0f, 1 },   { "400", 1.0f, 1 },  { "10", 1.0f, 1 },  { "", 1.0f, 1 },
        { "150px", 1.0f, 1 }, { "nan", 1.0f, 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        store(c.text);
        StandInEditor editor;
        EXPECT_FLOAT_EQ(editor.zoom.getZoomFactor(), c.factor);
        EXPECT_EQ(editor.markedRow(), c.markedRow);
        EXPECT_FLOAT_EQ(editor.content.getTransform().mat00, c.factor);
        EXPECT_FLOAT_EQ(editor.content.getTransform().mat11, c.factor);
        // A rejected text stays in the file as it was.
        EXPECT_EQ(stored(), c.text) << "a stored value is never overwritten by opening";
    }
}

TEST_F(WindowZoom, AFactorNoRowShowsCanBeLeftThroughItsMarkedRow)
{
    store("110");
    StandInEditor editor;
    editor.clickButton();
    ASSERT_EQ(editor.markedRow(), 1);

    // The marked row stands for 100 % while 1.1 is in force, so clicking it applies and stores
    // 1.0.
    editor.clickRow(1);
    EXPECT_EQ(stored(), "100");
    EXPECT_EQ(editor.applied, (std::vector<float> { 1.1f, 1.0f }));
    EXPECT_FALSE(editor.zoom.zoomList.isShown());

    editor.clickButton();
    editor.clickRow(1);
    EXPECT_TRUE(editor.zoom.zoomList.isShown()) << "now 100 % is in force: the marked row does nothing";
}

// A value written through the shared settings reaches the open editor. Invalid text is ignored
// without a callback, so applied holds only 1.5 and 1.75.
TEST_F(WindowZoom, AnInvalidValueFromAnotherEditorLeavesTheFactorInForce)
{
    StandInEditor editor;
    editor.clickButton();
    editor.clickRow(3);
    for (const char* text : { "abc", "400" })
    {
        editor.settings.setValue("Zoom", text);
        EXPECT_EQ(editor.zoom.getZoomFactor(), 1.5f) << text;
        EXPECT_EQ(editor.zoom.getSavedZoomFactor(), 1.5f) << text;
    }
    editor.settings.setValue("Zoom", "175");
    EXPECT_EQ(editor.zoom.getZoomFactor(), 1.75f);
    EXPECT_EQ(editor.applied, (std::vector<float> { 1.5f, 1.75f }));
}

TEST_F(WindowZoom, TheOpenListShowsItsRowsInTheStyleItIsGiven)
{
    StandInEditor editor;
    const juce::Colour body { 0xff202020 };
    const auto rowBackgroundAt = [&](int row) {
        // The pixel at x = 3, two pixels into a row, lies in that row's background.
        return ComponentPictures::render(editor.zoom.zoomList).getPixelAt(3, row * 26 + 2);
    };
    EXPECT_EQ(rowBackgroundAt(0), juce::Colours::white) << "unmarked rows are white by default";
    EXPECT_EQ(rowBackgroundAt(1), body) << "the marked row shows the list's body";

    // With transparent row backgrounds, the unmarked rows show the list body beneath them.
    TextStyle transparentRows = QMWindowZoom::defaultRowStyle();
    transparentRows.backgroundColour = juce::Colours::transparentBlack;
    editor.zoom.setRowStyle(transparentRows);
    editor.clickButton();
    EXPECT_EQ(rowBackgroundAt(0), body);

    // Rendered at twice the size, so each row is 52 pixels high and the 80-pixel list is 160 wide.
    const juce::Image list = ComponentPictures::render(editor.zoom.zoomList, 2.0f);
    ComponentPictures::keep(list, "zoom-list-open.png");
    // Bounds of the pixels in one row that exactly match colour; they are empty when no text pixel
    // has it.
    const auto textPixels = [&](int row, juce::Colour colour) {
        return widget_test::boundsOfPixels(list.getClippedImage({ 0, row * 52, 160, 52 }),
                                           [colour](juce::Colour c) { return c == colour; });
    };
    EXPECT_FALSE(textPixels(1, juce::Colours::white).isEmpty()) << "the marked row's text is white";
    EXPECT_FALSE(textPixels(0, juce::Colour(0xffcce2f4)).isEmpty()) << "the others' is pale";
    EXPECT_TRUE(textPixels(0, juce::Colours::white).isEmpty());
}
