/*
 * Tests that QMBackground::renderBackgroundLayer draws a layer record into an image at twice the
 * owner's logical size, and that paintBackgroundLayer scales it back into the owner. The render
 * stacks the record's colour, picture and painter delegate with the art of visible
 * QMBackgroundElement widgets. LayerFixture builds one owner, container and element; the tests
 * change visibility or nesting and find the art again with boundsOfPixels. Caption tests check the
 * placement table behind getCaptionArea, then a caption drawn through a full render. A render is a
 * snapshot that only the next render refreshes.
 */
#include "kit/widgets/QMBackground.h"

#include "kit/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using widget_test::boundsOfPixels;
using widget_test::solidImage;

// Distinct colours compared exactly: isArt matches only artColour, so the layer colour never
// counts as art.
const juce::Colour layerColour { 0xff203040 };
const juce::Colour artColour { 0xffd02010 };

// An element with no code of its own, so any art in a render comes from QMBackgroundElement
// itself.
struct ArtWidget : juce::Component, QMBackgroundElement
{
};

struct NestedLayer : juce::Component, QMBackgroundLayer
{
};

/** A layer owner with one element, 30 × 20 at (20, 10) inside a container at (10, 5). */
struct LayerFixture
{
    LayerFixture()
    {
        owner.setSize(100, 80);
        container.setBounds(10, 5, 70, 60);
        owner.addAndMakeVisible(container);
        widget.setBounds(20, 10, 30, 20);
        // The art is 20 × 10 inside the widget's 60 × 40 doubled area, so centring leaves 20
        // pixels each side and 15 above and below: (60 + 20, 30 + 15) = (80, 45).
        widget.setImage(solidImage(20, 10, artColour));
        container.addAndMakeVisible(widget);
        record.colour = layerColour;
    }

    juce::Image render()
    {
        // Each call renders again and replaces record.renderedImage.
        QMBackground::renderBackgroundLayer(record, owner, 100.0f, 80.0f);
        return *record.renderedImage;
    }

    juce::Component owner;
    juce::Component container;
    ArtWidget widget;
    BackgroundLayerRecord record;
};

// The widget's doubled area starts at ((10 + 20) × 2, (5 + 10) × 2) = (60, 30) and is
// 60 × 40; the 20 × 10 art is centred in it.
const juce::Rectangle<int> artInLayer { 80, 45, 20, 10 };

bool isArt(juce::Colour c)
{
    return c == artColour;
}

TEST(QMBackground, RendersColourPictureAndPainterAtTwiceTheSize)
{
    struct Painter : QMBackground::Delegate
    {
        void paintBackground(juce::Graphics& g, float width, float height) override
        {
            size = { width, height };
            g.setColour(juce::Colours::blue);
            g.fillRect(0.0f, 0.0f, 5.0f, 5.0f);
        }
        juce::Point<float> size;
    } painter;

    juce::Component owner;
    BackgroundLayerRecord record;
    record.colour = layerColour;
    record.painter = &painter;
    // Transparent on the left, green on the right: the colour shows through the left half.
    record.picture = juce::Image(juce::Image::ARGB, 2, 1, true);
    record.picture.setPixelAt(1, 0, juce::Colours::green);

    // The half-pixel width doubles to a whole 81 pixels.
    QMBackground::renderBackgroundLayer(record, owner, 40.5f, 30.0f);

    ASSERT_NE(record.renderedImage, nullptr);
    const auto& layer = *record.renderedImage;
    EXPECT_EQ(layer.getBounds(), juce::Rectangle<int>(0, 0, 81, 60));
    // The painter's 5 × 5 square becomes 10 × 10 in the layer: (9, 9) is its last blue pixel and
    // (12, 12) falls on the layer colour.
    EXPECT_EQ(layer.getPixelAt(9, 9), juce::Colours::blue);
    EXPECT_EQ(layer.getPixelAt(12, 12), layerColour);
    // The 2 × 1 picture is stretched over the whole 81 × 60 layer, so its green pixel covers the
    // right half.
    EXPECT_EQ(layer.getPixelAt(78, 30), juce::Colours::green);
    EXPECT_EQ(painter.size, juce::Point<float>(40.5f, 30.0f)) << "the painter draws in logical pixels";
}

TEST(QMBackground, ElementArtIsCentredInTheDoubledWidgetArea)
{
    LayerFixture fixture;
    const auto layer = fixture.render();

    EXPECT_EQ(boundsOfPixels(layer, isArt), artInLayer);
    // renderTarget reads the same pixels; (80, 45) is artInLayer's top-left corner.
    EXPECT_EQ(fixture.record.renderTarget->getPixel(80, 45), artColour.getARGB()) << "the pixel access sees the render";
}

TEST(QMBackground, HiddenWidgetsAndOtherLayersContributeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(LayerFixture&, NestedLayer&)> arrange;
    };
    const Case cases[] = {
        { "hidden widget", [](LayerFixture& f, NestedLayer&) { f.widget.setVisible(false); } },
        { "hidden parent", [](LayerFixture& f, NestedLayer&) { f.container.setVisible(false); } },
        { "inside another layer",
          [](LayerFixture& f, NestedLayer& nested)
          {
              // The nested layer fills the container, so the widget's position stays the same and
              // only its layer differs.
              nested.setBounds(0, 0, 70, 60);
              f.container.addAndMakeVisible(nested);
              nested.addAndMakeVisible(f.widget);
          } },
    };
    for (const auto& c : cases)
    {
        LayerFixture fixture;
        NestedLayer nested;
        c.arrange(fixture, nested);
        EXPECT_TRUE(boundsOfPixels(fixture.render(), isArt).isEmpty()) << c.name;
    }
}

TEST(QMBackground, AWidgetShownAfterTheRenderAppearsOnlyAtTheNextRender)
{
    LayerFixture fixture;
    fixture.widget.setVisible(false);
    const auto before = fixture.render();

    // Showing the widget leaves renderedImage unchanged until render is called again.
    fixture.widget.setVisible(true);
    EXPECT_TRUE(boundsOfPixels(*fixture.record.renderedImage, isArt).isEmpty());
    EXPECT_EQ(boundsOfPixels(fixture.render(), isArt), artInLayer);
}

TEST(QMBackground, CaptionBoxFollowsThePlacementTable)
{
    ArtWidget knob;
    knob.caption = "Mix";
    knob.captionOffset = { 3.0f, -1.0f };
    // t is the caption's width at height 18; every expected box is t wide and b = 23 high.
    const float t = knob.captionFont.withHeight(18.0f).getStringWidthFloat("Mix");
    ASSERT_GT(t, 0.0f);
    const float b = 23.0f;
    // A 92 × 92 knob at (68, 53): its doubled box starts at (136, 106) and is 184 wide and high.
    const juce::Rectangle<float> area { 136.0f, 106.0f, 184.0f, 184.0f };
    // For placement 9, outside 0 to 8, the expected box sits at (0, 0) plus the offset, using
    // neither area nor origin.
    const juce::Point<float> origin { 136.0f, 106.0f };

    struct Case
    {
        int placement;
        float x;
        float y;
        juce::Justification justification;
    };
    // Placements 0 to 3 sit above, right of, below and left of the area, centred along that side;
    // 4 to 7 sit above or below, flush with the left or right edge; 8 is centred. Placement 1: x =
    // 136 + 184 = 320, y = 106 + (184 − 23) / 2 = 186.5.
    const Case cases[] = {
        { 0, 136.0f + (184.0f - t) / 2.0f, 106.0f - b, juce::Justification::centredBottom },
        { 1, 320.0f, 106.0f + (184.0f - b) / 2.0f, juce::Justification::centredLeft },
        { 2, 136.0f + (184.0f - t) / 2.0f, 290.0f, juce::Justification::centredTop },
        { 3, 136.0f - t, 106.0f + (184.0f - b) / 2.0f, juce::Justification::centredRight },
        { 4, 136.0f, 106.0f - b, juce::Justification::bottomLeft },
        { 5, 320.0f - t, 106.0f - b, juce::Justification::bottomRight },
        { 6, 136.0f, 290.0f, juce::Justification::topLeft },
        { 7, 320.0f - t, 290.0f, juce::Justification::topRight },
        { 8, 136.0f + (184.0f - t) / 2.0f, 106.0f + (184.0f - b) / 2.0f, juce::Justification::centred },
        { 9, 0.0f, 0.0f, juce::Justification::centred },
    };
    for (const auto& c : cases)
    {
        knob.captionPlacement = c.placement;
        const auto box = knob.getCaptionArea(area, origin);
        // The offset (3, −1) is added after placement, so each expected x gains 3 and y loses 1.
        EXPECT_FLOAT_EQ(box.getX(), c.x + 3.0f) << "placement " << c.placement;
        EXPECT_FLOAT_EQ(box.getY(), c.y - 1.0f) << "placement " << c.placement;
        EXPECT_FLOAT_EQ(box.getWidth(), t);
        EXPECT_FLOAT_EQ(box.getHeight(), b);
        EXPECT_EQ(QMBackgroundElement::captionJustification(c.placement), c.justification) << "placement " << c.placement;
    }

    knob.caption.clear();
    EXPECT_TRUE(knob.getCaptionArea(area, origin).isEmpty());
    // With no caption the box is empty and stays at (0, 0): the offset is not added.
    EXPECT_EQ(knob.getCaptionArea(area, origin).getPosition(), juce::Point<float>());
}

TEST(QMBackground, CaptionIsDrawnDirectlyBelowTheKnob)
{
    juce::Component owner;
    owner.setSize(300, 200);
    ArtWidget knob;
    knob.setBounds(68, 53, 92, 92);
    TextStyle style;
    style.textColour = juce::Colours::black;
    knob.setCaption({}, "Delay mix", style);
    owner.addAndMakeVisible(knob);

    BackgroundLayerRecord record;
    record.colour = juce::Colours::white;
    QMBackground::renderBackgroundLayer(record, owner, 300.0f, 200.0f);

    const auto ink = boundsOfPixels(*record.renderedImage, [](juce::Colour c) { return c.getBrightness() < 0.5f; });
    const auto box = knob.getCaptionArea({ 136.0f, 106.0f, 184.0f, 184.0f }, { 136.0f, 106.0f });
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.getSmallestIntegerContainer().contains(ink)) << ink.toString() << " in " << box.toString();
    // 290 = 106 + 184, the bottom of the knob's doubled area.
    EXPECT_GE(ink.getY(), 290);
    // 228 is the doubled area's horizontal centre; 3 pixels of tolerance either side.
    EXPECT_NEAR(ink.getCentreX(), 136 + 92, 3) << "centred under the knob";
}

TEST(QMBackground, PaintsTheRenderOrElseTheFallbackScaledToTheOwner)
{
    BackgroundLayerRecord record;
    juce::Image canvas(juce::Image::ARGB, 20, 10, true);
    const auto paint = [&]
    {
        canvas.clear(canvas.getBounds());
        juce::Graphics g(canvas);
        // The owner's area is the right half of the 20 × 10 canvas; the left half must stay clear.
        QMBackground::paintBackgroundLayer(g, record, { 10.0f, 0.0f, 10.0f, 10.0f });
    };

    paint();
    EXPECT_EQ(canvas.getPixelAt(15, 5), juce::Colours::transparentBlack) << "nothing to paint yet";

    // With no render yet the fallback is drawn, the 4 × 4 image scaled to fill the 10 × 10 area.
    record.fallbackImage = solidImage(4, 4, juce::Colours::red);
    paint();
    EXPECT_EQ(canvas.getPixelAt(15, 5), juce::Colours::red);
    EXPECT_EQ(canvas.getPixelAt(5, 5), juce::Colours::transparentBlack) << "only the owner's area";

    juce::Component owner;
    record.colour = juce::Colours::blue;
    // Once rendered, the 20 × 20 layer replaces the fallback and is scaled down into the same
    // area, corner to corner.
    QMBackground::renderBackgroundLayer(record, owner, 10.0f, 10.0f);
    paint();
    EXPECT_EQ(canvas.getPixelAt(11, 1), juce::Colours::blue);
    EXPECT_EQ(canvas.getPixelAt(18, 8), juce::Colours::blue);
}
} // namespace
