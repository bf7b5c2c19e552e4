/*
 * Tests QMImageKnob's gestures and drawing. KnobFixture binds a knob to index 4 and a
 * RecordingParameterDelegate, which logs begin, value, end and hover events in order. Drags, wheel
 * steps and double-clicks each wrap their value events in one begin and one end. A release ends
 * the gesture its press began, even if the knob was disabled, rebound or destroyed meanwhile. The
 * drawing tests find the light pointer or picture mark to check the angle.
 */
#include "kit/widgets/QMImageKnob.h"

#include "kit/widgets/RecordingParameterDelegate.h"
#include "kit/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace widget_test;
using Kinds = std::vector<std::string>;

constexpr int index = 4;

/** A bound knob of the given height inside a parent. */
struct KnobFixture
{
    explicit KnobFixture(int size = 40)
    {
        parent.setSize(300, 300);
        knob.setBounds(10, 10, size, size);
        knob.setParameterIndex(index);
        knob.setDelegate(&delegate);
        // Starting at 0.5 leaves room to move both ways without reaching an end.
        knob.setValue(0.5f);
        parent.addAndMakeVisible(knob);
    }

    juce::Point<float> centre() const { return knob.getLocalBounds().toFloat().getCentre(); }

    RecordingParameterDelegate delegate;
    juce::Component parent;
    QMImageKnob knob;
};

TEST(QMImageKnob, DragMovesTheValueByEachEventsDisplacement)
{
    struct Case
    {
        int height;
        juce::ModifierKeys modifiers;
        float perPixel;
    };
    // Each pixel of upward travel adds 0.45 divided by the knob's height, with heights under 60
    // counted as 60; alt or shift gives a tenth of that. At height 40: 0.45 / 60 = 0.0075.
    const Case cases[] = {
        { 40, leftButton, 0.45f / 60.0f }, // 0.0075: short knobs count 60 pixels
        { 60, leftButton, 0.45f / 60.0f },
        { 61, leftButton, 0.45f / 61.0f },
        { 120, leftButton, 0.45f / 120.0f }, // 0.00375
        { 40, altDrag, 0.045f / 60.0f },
        { 40, shiftDrag, 0.045f / 60.0f },
        { 120, altDrag, 0.045f / 120.0f },
    };
    for (const auto& c : cases)
    {
        KnobFixture f(c.height);
        const juce::Point<float> start { 20.0f, 30.0f }; // whole pixels: the knob counts whole pixels
        // 4 up, 6 more up, then 3 back down.
        drag(f.knob, start, { start.translated(0, -4), start.translated(0, -10), start.translated(0, -7) }, c.modifiers);

        EXPECT_EQ(f.delegate.kinds(), (Kinds { "begin", "value", "value", "value", "end" })) << c.height;
        const auto values = f.delegate.values();
        ASSERT_EQ(values.size(), 3u);
        // At height 40 the three values are 0.53, 0.575 and 0.5525; moving back down lowers the
        // value again.
        EXPECT_NEAR(values[0], 0.5f + 4 * c.perPixel, 1e-6f) << c.height;
        EXPECT_NEAR(values[1], 0.5f + 10 * c.perPixel, 1e-6f) << c.height;
        EXPECT_NEAR(values[2], 0.5f + 7 * c.perPixel, 1e-6f) << c.height;
        EXPECT_EQ(f.knob.getValue(), values[2]);
        for (const auto& event : f.delegate.events)
        {
            EXPECT_EQ(event.sender, &f.knob);
            EXPECT_EQ(event.index, index);
        }
    }
}

TEST(QMImageKnob, DragStopsExactlyAtTheEndsAndStillNotifies)
{
    KnobFixture f;
    const auto start = f.centre();
    f.knob.setValue(0.99f);
    // 100 pixels at 0.0075 would pass 1, so each value is clamped to exactly 1 and still sent.
    drag(f.knob, start, { start.translated(0, -100), start.translated(0, -105) });
    EXPECT_EQ(f.delegate.values(), (std::vector<float> { 1.0f, 1.0f }));

    f.delegate.events.clear();
    f.knob.setValue(0.01f);
    drag(f.knob, start, { start.translated(0, 100), start.translated(0, 101) });
    EXPECT_EQ(f.delegate.values(), (std::vector<float> { 0.0f, 0.0f }));
    EXPECT_EQ(f.knob.getValue(), 0.0f);
}

TEST(QMImageKnob, EachWheelStepIsAWholeGesture)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys modifiers;
        juce::MouseWheelDetails details;
        float start;
        float expected;
    };
    // A wheel delta of 0.5 moves the value by 0.1, or 0.01 with alt or shift. Results are clamped
    // to 0 and 1. A purely horizontal wheel still reports a gesture, with the value unchanged.
    const Case cases[] = {
        { "up", {}, wheel(0.5f), 0.5f, 0.6f },
        { "alt", juce::ModifierKeys::altModifier, wheel(0.5f), 0.5f, 0.51f },
        { "shift", juce::ModifierKeys::shiftModifier, wheel(0.5f), 0.5f, 0.51f },
        { "down past 0", {}, wheel(-0.5f), 0.05f, 0.0f },
        { "up past 1", {}, wheel(1.0f), 0.9f, 1.0f },
        { "horizontal only", {}, wheel(0.0f, 1.0f), 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        KnobFixture f;
        f.knob.setValue(c.start);
        f.knob.mouseWheelMove(mouseEvent(f.knob, f.centre(), c.modifiers), c.details);

        EXPECT_EQ(f.delegate.kinds(), (Kinds { "begin", "value", "end" })) << c.name;
        EXPECT_FLOAT_EQ(f.knob.getValue(), c.expected) << c.name;
        EXPECT_EQ(f.delegate.values(), std::vector<float> { f.knob.getValue() }) << c.name;
    }
}

TEST(QMImageKnob, AWheelStepDuringADragStaysInsideTheDragsGesture)
{
    KnobFixture f;
    f.knob.mouseDown(mouseEvent(f.knob, f.centre()));
    // The wheel step joins the drag's open gesture: one begin and one end in all, value 0.6.
    f.knob.mouseWheelMove(mouseEvent(f.knob, f.centre()), wheel(0.5f));
    f.knob.mouseUp(mouseEvent(f.knob, f.centre()));

    EXPECT_EQ(f.delegate.kinds(), (Kinds { "begin", "value", "end" }));
    EXPECT_FLOAT_EQ(f.knob.getValue(), 0.6f);
}

TEST(QMImageKnob, DoubleClickResetsToTheDefaultAsAWholeGesture)
{
    KnobFixture f;
    f.delegate.defaultValue = 0.3f;
    f.knob.mouseDoubleClick(mouseEvent(f.knob, f.centre(), leftButton, 2));

    EXPECT_EQ(f.delegate.kinds(), (Kinds { "begin", "value", "end" }));
    EXPECT_EQ(f.delegate.values(), std::vector<float> { 0.3f });
    EXPECT_EQ(f.knob.getValue(), 0.3f);

    f.knob.setDelegate(nullptr);
    f.knob.setValue(0.8f);
    f.knob.mouseDoubleClick(mouseEvent(f.knob, f.centre(), leftButton, 2));
    EXPECT_EQ(f.knob.getValue(), 0.8f) << "an unbound knob has no default to go to";
}

TEST(QMImageKnob, WhileDisabledIgnoresTheMouseButReportsHover)
{
    const std::function<void(KnobFixture&)> disablers[] = {
        [](KnobFixture& f) { f.knob.setEnabled(false); },
        [](KnobFixture& f) { f.parent.setEnabled(false); },
    };
    for (const auto& disable : disablers)
    {
        KnobFixture f;
        disable(f);
        const auto at = f.centre();
        f.knob.mouseEnter(mouseEvent(f.knob, at));
        drag(f.knob, at, { at.translated(0, -20) });
        f.knob.mouseDoubleClick(mouseEvent(f.knob, at, leftButton, 2));
        f.knob.mouseWheelMove(mouseEvent(f.knob, at), wheel(0.5f));
        f.knob.mouseExit(mouseEvent(f.knob, at));

        // Hover still reaches the delegate while disabled; presses, drags, double-clicks and wheel
        // steps do not.
        EXPECT_EQ(f.delegate.kinds(), (Kinds { "hover+", "hover-" }));
        EXPECT_EQ(f.knob.getValue(), 0.5f);
    }
}

TEST(QMImageKnob, AReleaseEndsTheGestureItsPressBeganWhateverHappenedMeanwhile)
{
    KnobFixture f;
    const auto at = f.centre();
    RecordingParameterDelegate other;

    f.knob.mouseDown(mouseEvent(f.knob, at));
    f.knob.mouseDrag(mouseEvent(f.knob, at.translated(0, -2)));
    f.knob.setEnabled(false); // host automation can disable a knob mid-drag
    f.knob.mouseDrag(mouseEvent(f.knob, at.translated(0, -10)));
    // Rebinding mid-drag does not redirect the gesture: the end goes to the first delegate with
    // index 4.
    f.knob.setParameterIndex(7);
    f.knob.setDelegate(&other);
    f.knob.mouseUp(mouseEvent(f.knob, at.translated(0, -10)));

    EXPECT_EQ(f.delegate.kinds(), (Kinds { "begin", "value", "end" }));
    EXPECT_EQ(f.delegate.events.back().index, index);
    EXPECT_TRUE(other.events.empty());
    // Only the 2 pixels dragged while enabled count; the move to −10 while disabled changes
    // nothing.
    EXPECT_NEAR(f.knob.getValue(), 0.5f + 2 * 0.0075f, 1e-6f);
}

TEST(QMImageKnob, APressTheKnobIgnoredNeverEndsOrDrags)
{
    KnobFixture f;
    const auto at = f.centre();
    f.knob.setEnabled(false);
    // The press is ignored while disabled, so the later drag and release send nothing even though
    // the knob is enabled again.
    f.knob.mouseDown(mouseEvent(f.knob, at));
    f.knob.setEnabled(true);
    f.knob.mouseDrag(mouseEvent(f.knob, at.translated(0, -10)));
    f.knob.mouseUp(mouseEvent(f.knob, at.translated(0, -10)));

    EXPECT_TRUE(f.delegate.events.empty());
    EXPECT_EQ(f.knob.getValue(), 0.5f);
}

TEST(QMImageKnob, ReenabledMidDragGoesOnFromWhereTheMouseIs)
{
    KnobFixture f;
    const auto at = f.centre();
    f.knob.mouseDown(mouseEvent(f.knob, at));
    f.knob.setEnabled(false);
    // The disabled drag still tracks the mouse, so after re-enabling only the 2 pixels from −10 to
    // −12 move the value.
    f.knob.mouseDrag(mouseEvent(f.knob, at.translated(0, -10)));
    f.knob.setEnabled(true);
    f.knob.mouseDrag(mouseEvent(f.knob, at.translated(0, -12)));
    f.knob.mouseUp(mouseEvent(f.knob, at.translated(0, -12)));

    EXPECT_EQ(f.delegate.kinds(), (Kinds { "begin", "value", "end" }));
    EXPECT_NEAR(f.knob.getValue(), 0.5f + 2 * 0.0075f, 1e-6f);
}

TEST(QMImageKnob, DestroyedMidDragEndsItsGesture)
{
    RecordingParameterDelegate delegate;
    auto knob = std::make_unique<QMImageKnob>();
    knob->setBounds(0, 0, 40, 40);
    knob->setParameterIndex(index);
    knob->setDelegate(&delegate);
    knob->mouseDown(mouseEvent(*knob, { 20.0f, 20.0f }));
    knob->mouseDrag(mouseEvent(*knob, { 20.0f, 15.0f }));
    // Destroying the knob mid-drag sends the gesture's end to the delegate.
    knob.reset();

    EXPECT_EQ(delegate.kinds(), (Kinds { "begin", "value", "end" }));
    EXPECT_EQ(delegate.events.back().index, index);

    delegate.events.clear();
    {
        QMImageKnob released;
        released.setSize(40, 40);
        released.setDelegate(&delegate);
        // A press and release with no moves gives begin and end; leaving the scope afterwards adds
        // no second end.
        drag(released, { 20.0f, 20.0f }, {});
    }
    EXPECT_EQ(delegate.kinds(), (Kinds { "begin", "end" })) << "no second end for a gesture already ended";
}

TEST(QMImageKnob, UpdateFromDelegateTakesOnlyAChangedValue)
{
    // Overrides the two-argument setValue to log the repaint flag of each call the knob makes
    // through it.
    struct SpyKnob : QMImageKnob
    {
        using QMImageKnob::setValue;
        void setValue(bool repaintNow, float newValue) override
        {
            repaints.push_back(repaintNow);
            QMImageKnob::setValue(repaintNow, newValue);
        }
        std::vector<bool> repaints;
    };

    RecordingParameterDelegate delegate;
    SpyKnob knob;
    EXPECT_FALSE(knob.updateFromDelegate(true)) << "no delegate";

    knob.setParameterIndex(index);
    knob.setDelegate(&delegate);
    // Stores 0.25 through the base class, so the spy logs nothing.
    knob.QMParameterComponent::setValue(false, 0.25f);
    delegate.parameterValue = 0.25f;
    // An unchanged host value returns false without calling setValue.
    EXPECT_FALSE(knob.updateFromDelegate(true));
    EXPECT_TRUE(knob.repaints.empty());

    delegate.parameterValue = 0.7f;
    EXPECT_TRUE(knob.updateFromDelegate(false));
    EXPECT_EQ(knob.getValue(), 0.7f);
    // A changed value is set with repaint true even though the argument was false, and nothing is
    // sent back to the delegate.
    EXPECT_EQ(knob.repaints, std::vector<bool> { true });
    EXPECT_TRUE(delegate.events.empty());

    delegate.parameterValue = 0.2f;
    EXPECT_TRUE(knob.updateFromDelegate(true));
    // With true the new value is also reported to the delegate as a lone value event, without
    // begin or end.
    EXPECT_EQ(delegate.kinds(), Kinds { "value" });
    EXPECT_EQ(delegate.events[0].value, 0.2f);
}

/** Where the light pixels are: the default knob's pointer dot. */
juce::Point<float> lightCentre(const juce::Image& image)
{
    return boundsOfPixels(image, [](juce::Colour c) { return c.getBrightness() > 0.8f && c.getAlpha() > 200; }).toFloat().getCentre();
}

TEST(QMImageKnob, DefaultDrawingPutsTheDotAtTheValuesAngleClockwiseFromTheTop)
{
    QMImageKnob knob;
    knob.setSize(40, 40);
    for (const float value : { 0.0f, 0.5f, 0.8f, 1.0f })
    {
        knob.setValue(value);
        // Value 0.5 gives a = π, so the dot sits at (20, 20 − 15), straight above the centre, 15
        // pixels out on the 40 pixel knob.
        const float a = juce::MathConstants<float>::pi - 2.3561945f * (2.0f * value - 1.0f);
        const auto dot = lightCentre(snapshot(knob));
        EXPECT_NEAR(dot.x, std::sin(a) * 15.0f + 20.0f, 1.0f) << value;
        EXPECT_NEAR(dot.y, std::cos(a) * 15.0f + 20.0f, 1.0f) << value;
    }
    EXPECT_EQ(snapshot(knob).getPixelAt(20, 20).getAlpha(), 0xa0) << "the dark disc";
}

TEST(QMImageKnob, TurnsItsPictureAboutItsCentreAndScalesItToTheWidth)
{
    QMImageKnob knob;
    knob.setSize(40, 40);
    knob.setAngleRange(juce::MathConstants<float>::halfPi);
    knob.knobImage = juce::Image(juce::Image::ARGB, 80, 80, true);
    // An 8 × 8 white square at the top middle of an 80 × 80 picture; scaled to the 40 pixel width
    // it is 4 × 4, centred 2 pixels in from the top edge.
    knob.knobImage.clear({ 36, 0, 8, 8 }, juce::Colours::white); // a mark at the top

    const struct
    {
        float value;
        juce::Point<float> mark;
    } cases[] = { { 0.5f, { 20.0f, 2.0f } }, { 1.0f, { 38.0f, 20.0f } }, { 0.0f, { 2.0f, 20.0f } } };
    for (const auto& c : cases)
    {
        knob.setValue(c.value);
        const auto mark = lightCentre(snapshot(knob));
        EXPECT_NEAR(mark.x, c.mark.x, 1.0f) << c.value;
        EXPECT_NEAR(mark.y, c.mark.y, 1.0f) << c.value;
    }
}
} // namespace
