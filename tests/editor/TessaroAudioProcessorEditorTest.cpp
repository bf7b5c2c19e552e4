/*
 * Checks the product's editor against its processor: where each widget sits in the 880 by 335
 * content, how widgets bind to host parameters and show value text and the value bubble, how
 * legato gates the glide knob, how the sphere navigator and meters follow the processor on each
 * uiTick, and how zoom, host scale and the pre-rendered background size the editor. Each test
 * builds its own processor and opens an editor through EditorTest, which deletes the stored zoom
 * file before and after. The helpers below press switches and read the sphere's orientation and
 * the host's X, Y, Z and A values as arrays in host units, so the two compare element for element.
 */
#include "editor/EditorTestSupport.h"
#include "editor/TessaroLayout.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

using editor_test::EditorTest;

namespace
{
/** A press and a release in the middle of the switch: one flip. */
void click(TessaroSwitch& widget)
{
    // The events go to the inner switch that getSwitch returns, and the press and release share
    // the centre of its own bounds, so the release lands where the press did.
    auto& button = widget.getSwitch();
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    button.mouseDown(test_support::mouseEvent(button, centre));
    button.mouseUp(test_support::mouseEvent(button, centre));
}

// Converts each quaternion component through toHostValue so the array matches positionOf in units
// and order: x, y, z, w against X, Y, Z, A.
std::array<float, 4> orientationOf(const SphereNavigator& navigator)
{
    const auto& q = navigator.getModel().getOrientation();
    return { SphereNavigator::toHostValue(q.x), SphereNavigator::toHostValue(q.y), SphereNavigator::toHostValue(q.z),
             SphereNavigator::toHostValue(q.w) };
}

// Reads the host's side of the sphere, which is what sounds, in the same order as orientationOf.
std::array<float, 4> positionOf(TessaroAudioProcessor& processor)
{
    using editor_test::parameter;
    return { parameter(processor, HostParameter::X).getValue(), parameter(processor, HostParameter::Y).getValue(),
             parameter(processor, HostParameter::Z).getValue(), parameter(processor, HostParameter::A).getValue() };
}
} // namespace

TEST_F(EditorTest, EveryWidgetSitsAtItsPlaceInTheContent)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    // At unity zoom the editor and its content coincide, so every expected rectangle below is also
    // in editor pixels.
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 880, 335));
    EXPECT_EQ(editor->getContent().getBounds(), juce::Rectangle<int>(0, 0, 880, 335));

    // Bounds are in each widget's parent: the sphere starts at y -3 and ends at 338, overhanging
    // the 335-high content, and the two meter bars sit at x 0 and 5 with width 3 inside the 8-wide
    // meters component.
    const struct
    {
        const char* what;
        juce::Component& widget;
        juce::Rectangle<int> bounds;
    } cases[] = {
        { "sphere", processor.getNavigator(), { 184, -3, 353, 341 } },
        { "delay time", editor->delayTimeKnob, { 535, 59, 74, 74 } },
        { "delay feedback", editor->delayFeedbackKnob, { 616, 59, 74, 74 } },
        { "delay mix", editor->delayMixKnob, { 567, 159, 92, 92 } },
        { "delay swap", editor->delaySwapSwitch, { 599, 278, 100, 16 } },
        { "legato", editor->legatoSwitch, { 94, 278, 100, 16 } },
        { "pitch bend range", editor->pitchBendRangeKnob, { 68, 53, 92, 92 } },
        { "glide time", editor->glideTimeKnob, { 68, 159, 92, 92 } },
        { "meters", editor->getMeters(), { 838, 169, 8, 119 } },
        { "left meter", editor->getMeters().leftMeter, { 0, 0, 3, 119 } },
        { "right meter", editor->getMeters().rightMeter, { 5, 0, 3, 119 } },
        { "volume", editor->volumeSlider, { 767, 150, 67, 158 } },
        { "scope", editor->getScope(), { 772, 107, 82, 52 } },
        { "zoom button", editor->zoom.zoomButton, { 17, 4, 18, 18 } },
        { "zoom list", editor->zoom.zoomList, { 10, 30, 80, 156 } },
        { "preset bar", editor->getPresetController()->getView().getRevealButton(), { 595, 303, 282, 32 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.widget.getBounds(), c.bounds) << c.what;
        // The meter bars are children of the meters component and the zoom list has no content
        // parent while closed, so only the other widgets are checked against the content.
        if (&c.widget != &editor->zoom.zoomList && &c.widget != &editor->getMeters().leftMeter
            && &c.widget != &editor->getMeters().rightMeter)
            EXPECT_EQ(c.widget.getParentComponent(), &editor->getContent()) << c.what;
    }
    EXPECT_FALSE(editor->zoom.zoomList.isShown()) << "the list opens only from its button";
    // Index 0 is the back-most child, so it is painted first and reached by the mouse only where
    // no sibling covers it.
    EXPECT_EQ(editor->getContent().getIndexOfChildComponent(&editor->getPresetController()->getView().getRevealButton()), 0)
        << "the bar lies behind the widgets, so the foot of the volume slider stays clickable";
}

// At 1000 by 401 the content is centred at (60, 33), so the browser at (558, 5) in content lands
// at (618, 38) in the editor.
TEST_F(EditorTest, ThePresetBrowserOpensOverTheContentAndZoomsWithIt)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    editor->setSize(1000, 401);
    auto& view = editor->getPresetController()->getView();
    view.open();
    EXPECT_EQ(view.getParentComponent(), &editor->getContent());
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(558, 5, 322, 325));
    EXPECT_EQ(editor->getLocalArea(&view, view.getLocalBounds()).getPosition(), juce::Point<int>(618, 38))
        << "the browser moves with the content in a larger editor";

    editor->setZoomFactor(2.0f);
    // Every number is the content rectangle doubled (558 to 1116, 5 to 10, 322 to 644, 325 to 650)
    // with no offset, so at zoom 2 the content sits at the editor's origin.
    EXPECT_EQ(editor->getLocalArea(&view, view.getLocalBounds()), juce::Rectangle<int>(1116, 10, 644, 650));
    view.close();
    EXPECT_EQ(view.getParentComponent(), nullptr);
}

// One row per knob: the host parameter it drives, its colour flag and knob type; every knob
// reports to the editor as its delegate.
TEST_F(EditorTest, EachWidgetIsBoundToItsHostParameterWithTheProductsPictures)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    const struct
    {
        TessaroKnob& knob;
        int index;
        bool green;
        int type;
    } knobs[] = {
        { editor->delayTimeKnob, HostParameter::DelayTime, true, 0 },
        { editor->delayFeedbackKnob, HostParameter::DelayFeedback, true, 0 },
        { editor->delayMixKnob, HostParameter::DelayMix, true, 1 },
        { editor->glideTimeKnob, HostParameter::GlideTime, false, 1 },
        { editor->pitchBendRangeKnob, HostParameter::PitchBendRange, false, 1 },
    };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE(k.index);
        EXPECT_EQ(k.knob.getParameterIndex(), k.index);
        EXPECT_EQ(k.knob.getDelegate(), editor.get());
        EXPECT_EQ(k.knob.isGreen, k.green);
        EXPECT_EQ(k.knob.getKnobType(), k.type);
        // 0.78 of pi radians, about 140 degrees, is the expected angle range for every knob.
        EXPECT_FLOAT_EQ(k.knob.getAngleRange(), 0.78f * juce::MathConstants<float>::pi);
        EXPECT_TRUE(k.knob.getBackgroundImage().isValid());
        EXPECT_FLOAT_EQ(k.knob.getValue(), editor_test::parameter(processor, k.index).getValue())
            << "the first refresh reads every value";
    }
    EXPECT_EQ(editor->delaySwapSwitch.getParameterIndex(), HostParameter::DelaySwap);
    EXPECT_EQ(editor->legatoSwitch.getParameterIndex(), HostParameter::Legato);
    EXPECT_TRUE(editor->legatoSwitch.getSwitch().onImage.isValid());
    EXPECT_EQ(editor->volumeSlider.getParameterIndex(), HostParameter::Volume);
    EXPECT_FLOAT_EQ(editor->volumeSlider.getValue(), 0.7f);
    EXPECT_TRUE(editor->volumeSlider.thumbImage.isValid());
    // The identifier is built from the index alone, here 4 giving "PAR4".
    EXPECT_EQ(editor->getParameterIdentifier(4), "PAR4");
}

// The spare space is split evenly: (1000 - 880) / 2 = 60 and (401 - 335) / 2 = 33.
TEST_F(EditorTest, ALargerEditorKeepsTheContentCentred)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    editor->setSize(1000, 401);
    EXPECT_EQ(editor->getContent().getBounds(), juce::Rectangle<int>(60, 33, 880, 335));
    EXPECT_EQ(editor->delayMixKnob.getBounds(), juce::Rectangle<int>(567, 159, 92, 92)) << "widgets stay in content coordinates";
}

// Mix and volume show percentages whose decimals shrink as the number grows (0.50%, 5.0%, 99%);
// pitch-bend range maps 0 to 1 onto 1 to 12 semitones, so 0.5 gives 6.5, shown as 7, and 1/11
// gives 2.
TEST_F(EditorTest, ValueTextsArePercentagesAndPitchBendRangeIsInSemitones)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    const struct
    {
        int index;
        float value;
        const char* text;
    } cases[] = {
        { HostParameter::DelayMix, 0.005f, "0.50%" },   { HostParameter::DelayMix, 0.05f, "5.0%" },
        { HostParameter::DelayMix, 0.999f, "99%" },     { HostParameter::DelayMix, 1.0f, "100%" },
        { HostParameter::DelayMix, 0.0f, "0.00%" },     { HostParameter::Volume, 0.5f, "50%" },
        { HostParameter::PitchBendRange, 0.0f, "1" },   { HostParameter::PitchBendRange, 1.0f, "12" },
        { HostParameter::PitchBendRange, 0.5f, "7" },   { HostParameter::PitchBendRange, 1.0f / 11.0f, "2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor->getValueText(c.index, c.value), c.text) << c.index << " at " << c.value;

    setHostValue(processor, HostParameter::PitchBendRange, 1.0f);
    EXPECT_EQ(editor->getParameterText(HostParameter::PitchBendRange), "12");
    // An index of -1 names no parameter and yields empty text rather than failing.
    EXPECT_EQ(editor->getParameterText(-1), "");
}

// The -1 calls come first so the checks prove they neither reach the host as gestures nor create
// the bubble.
TEST_F(EditorTest, AGestureShowsTheValueBubbleAndOneOnIndexMinusOneDoesNothing)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    editor_test::GestureCounter gestures;
    processor.addListener(&gestures);
    auto* tooltip = editor->getValueTooltip();
    ASSERT_NE(tooltip, nullptr);

    editor->parameterGestureStarted(&editor->delayMixKnob, -1);
    editor->parameterValueChanged(&editor->delayMixKnob, -1, 0.9f);
    editor->parameterGestureEnded(&editor->delayMixKnob, -1);
    EXPECT_TRUE(gestures.begun.isEmpty());
    EXPECT_TRUE(gestures.ended.isEmpty());
    EXPECT_FALSE(tooltip->wantsVisible);
    EXPECT_EQ(tooltip->getParentComponent(), nullptr) << "never shown";

    editor->parameterGestureStarted(&editor->delayMixKnob, HostParameter::DelayMix);
    EXPECT_EQ(gestures.begun, juce::Array<int>({ HostParameter::DelayMix }));
    EXPECT_TRUE(tooltip->wantsVisible);
    EXPECT_EQ(tooltip->getParentComponent(), &editor->getContent());
    // The bubble opens at the current value, 0.4 on a fresh processor.
    EXPECT_EQ(tooltip->tooltipText, "40%");
    EXPECT_LT(tooltip->getBottom(), editor->delayMixKnob.getY()) << "above the knob";

    // A value change during a gesture writes the host value and rewrites the open bubble's text in
    // the same call.
    editor->parameterValueChanged(&editor->delayMixKnob, HostParameter::DelayMix, 0.05f);
    EXPECT_FLOAT_EQ(hostValue(processor, HostParameter::DelayMix), 0.05f);
    EXPECT_EQ(tooltip->tooltipText, "5.0%");

    editor->parameterGestureEnded(&editor->delayMixKnob, HostParameter::DelayMix);
    EXPECT_EQ(gestures.ended, juce::Array<int>({ HostParameter::DelayMix }));
    EXPECT_FALSE(tooltip->wantsVisible);
    // Ending the gesture hides the bubble and clears its delay counter.
    EXPECT_EQ(tooltip->delayTicks, 0);
    processor.removeListener(&gestures);
}

// Each route gets a fresh processor and editor and is followed by one uiTick, so the routes that
// bypass the editor are still caught before the checks.
TEST_F(EditorTest, GlideTimeFollowsLegatoWhateverMovesIt)
{
    const struct
    {
        const char* route;
        std::function<void(TessaroAudioProcessor&, TessaroAudioProcessorEditor&, float)> setLegato;
    } routes[] = {
        { "switch",
          [](TessaroAudioProcessor&, TessaroAudioProcessorEditor& editor, float value) {
              // The click toggles, so it is sent only when the switch differs from the wanted
              // state.
              if (editor.legatoSwitch.getSwitch().isOn != (value >= 0.5f))
                  click(editor.legatoSwitch);
          } },
        { "host automation",
          [](TessaroAudioProcessor& processor, TessaroAudioProcessorEditor&, float value) {
              editor_test::parameter(processor, HostParameter::Legato).setValueNotifyingHost(value);
          } },
        { "state load",
          [](TessaroAudioProcessor& processor, TessaroAudioProcessorEditor&, float value) {
              juce::MemoryBlock state;
              processor.getStateInformation(state);
              // The state block is read as floats indexed by host parameter, so this write changes
              // legato alone.
              static_cast<float*>(state.getData())[HostParameter::Legato] = value;
              processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
          } },
        { "preset load",
          [](TessaroAudioProcessor&, TessaroAudioProcessorEditor& editor, float value) {
              auto preset = editor.getPresetData();
              // 48 bytes is twelve four-byte floats, the layout the index write below relies on.
              ASSERT_EQ(preset.getSize(), 48u);
              static_cast<float*>(preset.getData())[HostParameter::Legato] = value;
              editor.loadPresetData(preset.getData(), static_cast<int>(preset.getSize()));
          } },
    };
    for (const auto& route : routes)
    {
        SCOPED_TRACE(route.route);
        TessaroAudioProcessor processor;
        auto editor = openEditor(processor);
        auto& glide = editor->glideTimeKnob;
        ASSERT_FALSE(glide.isActive);
        ASSERT_FALSE(glide.isEnabled());

        route.setLegato(processor, *editor, 1.0f);
        editor->uiTick();
        EXPECT_FLOAT_EQ(hostValue(processor, HostParameter::Legato), 1.0f);
        EXPECT_TRUE(editor->legatoSwitch.getSwitch().isOn);
        EXPECT_TRUE(glide.isActive);
        EXPECT_TRUE(glide.isEnabled());

        route.setLegato(processor, *editor, 0.0f);
        editor->uiTick();
        EXPECT_FALSE(editor->legatoSwitch.getSwitch().isOn);
        EXPECT_FALSE(glide.isActive);
        EXPECT_FALSE(glide.isEnabled());
        // Turning legato off only deactivates and disables glide; its stored 0.1 is kept.
        EXPECT_FLOAT_EQ(glide.getValue(), 0.1f) << "the knob keeps its value";
    }
}

TEST_F(EditorTest, TheSwitchActivatesGlideAtOnceAndAnEditorOpenedInLegatoStartsActive)
{
    TessaroAudioProcessor processor;
    {
        auto editor = openEditor(processor);
        click(editor->legatoSwitch);
        EXPECT_FLOAT_EQ(hostValue(processor, HostParameter::Legato), 1.0f);
        // The switch path updates glide inside the click, before any uiTick.
        EXPECT_TRUE(editor->glideTimeKnob.isActive) << "without waiting for a tick";
        // The threshold is 0.5: 0.49 turns glide off and 0.5 turns it back on, and that 0.5 stays
        // as the host value when this editor closes.
        editor->parameterValueChanged(&editor->legatoSwitch, HostParameter::Legato, 0.49f);
        EXPECT_FALSE(editor->glideTimeKnob.isActive);
        editor->parameterValueChanged(&editor->legatoSwitch, HostParameter::Legato, 0.5f);
    }
    auto reopened = openEditor(processor);
    // A new editor reads legato at 0.5 on construction and starts with glide active.
    EXPECT_TRUE(reopened->glideTimeKnob.isActive);
    EXPECT_TRUE(reopened->glideTimeKnob.isEnabled());
}

TEST_F(EditorTest, HostAutomationOfXYZAMovesTheSphereWithinOneTick)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    const std::array<float, 4> position { 0.53f, 0.46f, 0.52f, 0.57f };
    // The loop relies on X, Y, Z and A being indices 0 to 3, as positionOf reads them.
    for (int i = 0; i < 4; ++i)
        setHostValue(processor, static_cast<HostParameter::Index>(i), position[static_cast<size_t>(i)]);
    // Guards that the sphere has not yet moved, so the tick below is what brings it there.
    ASSERT_NE(orientationOf(processor.getNavigator()), positionOf(processor));

    editor->uiTick();
    const auto& q = processor.getNavigator().getModel().getOrientation();
    // The comparison is exact: the orientation is each host value passed through toComponent, with
    // nothing interpolated.
    EXPECT_EQ((std::array<float, 4> { q.x, q.y, q.z, q.w }),
              (std::array<float, 4> { SphereNavigator::toComponent(position[0]), SphereNavigator::toComponent(position[1]),
                                      SphereNavigator::toComponent(position[2]), SphereNavigator::toComponent(position[3]) }));
}

TEST_F(EditorTest, ACoastingSphereReturnsToThePositionThatSoundsAtTheNextTick)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    auto& navigator = processor.getNavigator();
    const auto centre = navigator.getLocalBounds().getCentre().toFloat();
    navigator.mouseDown(test_support::mouseEvent(navigator, centre));
    navigator.mouseDrag(test_support::mouseEvent(navigator, centre + juce::Point<float>(20.0f, 6.0f)));
    navigator.mouseDrag(test_support::mouseEvent(navigator, centre + juce::Point<float>(45.0f, 12.0f)));
    navigator.mouseUp(test_support::mouseEvent(navigator, centre + juce::Point<float>(45.0f, 12.0f)));
    // Releasing the drag has already written the dragged orientation to the host parameters.
    ASSERT_EQ(orientationOf(navigator), positionOf(processor)) << "the drag wrote the host values";

    // One timer step advances the coast on the view only; the host values stay where the release
    // left them.
    navigator.timerCallback(); // one step of the fling's coast
    const auto sounding = positionOf(processor);
    ASSERT_NE(orientationOf(navigator), sounding) << "the view coasted; the sound did not";

    // The tick pulls the view back to the host's values rather than pushing the coasted view into
    // the host.
    editor->uiTick();
    EXPECT_EQ(orientationOf(navigator), sounding);
    EXPECT_EQ(positionOf(processor), sounding);
}

TEST_F(EditorTest, MetersRiseAtOnceAndFallToMinus60DecibelsAfter60Ticks)
{
    editor_test::PeakProcessor processor;
    auto editor = openEditor(processor);
    auto& meters = editor->getMeters();
    editor->uiTick();
    // -100 dB is the floor the meter shows for silence.
    EXPECT_FLOAT_EQ(meters.leftMeter.levelDb, -100.0f) << "silence";

    processor.publishPeaks(1.0f, 0.5f);
    editor->uiTick();
    EXPECT_FLOAT_EQ(meters.leftMeter.levelDb, 0.0f);
    // The right peak of 0.5 gives 20 log10(0.5), about -6.02 dB.
    EXPECT_NEAR(meters.rightMeter.levelDb, -6.02f, 0.01f);

    for (int tick = 0; tick < 60; ++tick)
        editor->uiTick();
    // From 0 dB the meter reaches -60 after 60 ticks, one decibel per tick, with no new peak in
    // between.
    EXPECT_FLOAT_EQ(meters.leftMeter.levelDb, -60.0f);
    EXPECT_EQ(processor.takePeak(0), 0.0f) << "the tick took the peak";
}

TEST_F(EditorTest, ASecondEditorAfterTheFirstKeepsTheNavigatorAndTheCaptureWorking)
{
    TessaroAudioProcessor processor;
    processor.setRateAndBufferSizeDetails(48000.0, 256);
    processor.prepareToPlay(48000.0, 256);
    // Destroying the first editor must leave the processor's navigator alive and unparented for
    // the next editor to adopt.
    openEditor(processor).reset();
    EXPECT_EQ(processor.getNavigator().getParentComponent(), nullptr) << "let go of, not deleted";

    auto editor = openEditor(processor);
    EXPECT_EQ(processor.getNavigator().getParentComponent(), &editor->getContent());
    EXPECT_EQ(processor.getScopeCapacity(), Oscilloscope::capacity);

    juce::AudioBuffer<float> block(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    // The note-on goes only into the first of 40 blocks of 256 frames; the later blocks carry the
    // ringing note.
    for (int i = 0; i < 40; ++i)
    {
        block.clear();
        processor.processBlock(block, midi);
        midi.clear();
    }
    const auto* capture = processor.getCompletedScopeBuffer();
    ASSERT_NE(capture, nullptr);
    float loudest = 0.0f;
    for (int i = 0; i < Oscilloscope::capacity; ++i)
        loudest = std::max(loudest, std::abs(capture[i].load()));
    EXPECT_GT(loudest, 0.01f) << "the note reaches the scope";
    editor->uiTick();
    // One tick takes the peaks published by those blocks, so the meter rises above -40 dB.
    EXPECT_GT(editor->getMeters().leftMeter.levelDb, -40.0f);
}

TEST_F(EditorTest, TheZoomIsTheEditorsSizeAndTheHostScaleItsTransform)
{
    // Every host scale is combined with every zoom row: rows 1, 3 and 5 choose 100, 150 and 200
    // percent.
    const float hostScales[] = { 1.0f, 1.5f, 2.0f };
    const struct
    {
        int row;
        float zoom;
    } zooms[] = { { 1, 1.0f }, { 3, 1.5f }, { 5, 2.0f } };
    for (const float hostScale : hostScales)
        for (const auto& z : zooms)
        {
            SCOPED_TRACE(juce::String(hostScale) + " x " + juce::String(z.zoom));
            TessaroAudioProcessor processor;
            auto editor = openEditor(processor);
            editor->setScaleFactor(hostScale);
            editor->zoom.zoomList.rowClicked(editor->zoom.zoomList.getRows()[static_cast<size_t>(z.row)].get());

            EXPECT_EQ(editor->getZoomFactor(), z.zoom);
            // Zoom sets the editor's own size, for example 880 by 335 at 2.0 becoming 1760 by 670.
            EXPECT_EQ(editor->getWidth(), juce::roundToInt(880 * z.zoom));
            EXPECT_EQ(editor->getHeight(), juce::roundToInt(335 * z.zoom));
            // What a host window holds: the editor's bounds through its transform.
            const auto shown = editor->getBoundsInParent();
            // The host scale is applied as a transform, so only the bounds in the parent grow by
            // it, within a pixel.
            EXPECT_NEAR(shown.getWidth(), 880 * z.zoom * hostScale, 1.0);
            EXPECT_NEAR(shown.getHeight(), 335 * z.zoom * hostScale, 1.0);
            // The content fills the editor whatever the zoom, to the pixel.
            const auto contentInEditor =
                editor->getLocalArea(&editor->getContent(), editor->getContent().getLocalBounds().toFloat());
            EXPECT_NEAR(contentInEditor.getX(), 0.0f, 0.5f);
            EXPECT_NEAR(contentInEditor.getY(), 0.0f, 0.5f);
            EXPECT_NEAR(contentInEditor.getRight(), editor->getWidth(), 0.5f);
            EXPECT_NEAR(contentInEditor.getBottom(), editor->getHeight(), 0.5f);
            // Scaling must stay on this editor; the process-wide scale factor is left at 1.
            EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f) << "never the process-wide scale";
        }
}

TEST_F(EditorTest, AZoomChosenInOneEditorReachesTheOthersAndTheNextOne)
{
    TessaroAudioProcessor first, second;
    auto a = openEditor(first);
    auto b = openEditor(second);
    // Row 5 is 200 percent, so the other processor's editor is expected at 1760 wide.
    a->zoom.zoomList.rowClicked(a->zoom.zoomList.getRows()[5].get());
    EXPECT_EQ(b->getWidth(), 1760) << "the settings tell every open editor";

    a.reset();
    b.reset();
    auto reopened = openEditor(first);
    // After both editors close, a new one reads 2.0 back from the settings file.
    EXPECT_EQ(reopened->getZoomFactor(), 2.0f) << "the stored zoom is not overwritten with 100";
    EXPECT_EQ(reopened->getWidth(), 1760);
    EXPECT_EQ(reopened->getHeight(), 670);
    // The reopened list marks the stored row as selected.
    EXPECT_TRUE(reopened->zoom.zoomList.getRows()[5]->isSelected);
    for (const auto& row : reopened->zoom.zoomList.getRows())
        EXPECT_EQ(row->style.backgroundColour.getAlpha(), 0) << "the list's dark body shows through every row";
}

TEST_F(EditorTest, TheBackgroundIsRenderedOnceAtTwiceTheSizeAndPaintedAtHalf)
{
    TessaroAudioProcessor processor;
    auto editor = openEditor(processor);
    const auto& background = editor->getBackground();
    ASSERT_NE(background.renderedImage, nullptr);
    // The background is rendered at twice the content size, 1760 by 670.
    EXPECT_EQ(background.renderedImage->getBounds(), juce::Rectangle<int>(0, 0, 1760, 670));
    const juce::Image* render = background.renderedImage;
    const juce::Colour corner = render->getPixelAt(2, 2);

    for (int tick = 0; tick < 5; ++tick)
        editor->uiTick();
    // Comparing the pointer proves the ticks neither replaced nor re-rendered the image.
    EXPECT_EQ(background.renderedImage, render) << "ticks never render the background again";

    editor->setSize(1000, 401);
    const juce::Image picture = editor->createComponentSnapshot(editor->getLocalBounds(), false);
    // At 1000 by 401 the content starts at x 60, so x 30 lies in the black band around it.
    EXPECT_EQ(picture.getPixelAt(30, 200), juce::Colour(0xff000000)) << "black around the content";
    // Editor pixel (61, 34) is content pixel (1, 1), which at half size is image pixel (2, 2),
    // hence the sampled corner.
    EXPECT_TRUE(juce::approximatelyEqual(picture.getPixelAt(61, 34).getBrightness(), corner.getBrightness())
                || std::abs(picture.getPixelAt(61, 34).getBrightness() - corner.getBrightness()) < 0.05f)
        << "the layer's corner drawn at half size at the content's origin";
}

TEST_F(EditorTest, OpensWithoutTheAssetArchive)
{
    TessaroAudioProcessor processor;
    // An empty archive is passed so every asset lookup misses.
    TessaroAudioProcessorEditor editor(processor, {});
    EXPECT_FALSE(editor.delayMixKnob.getBackgroundImage().isValid());
    EXPECT_FALSE(editor.volumeSlider.thumbImage.isValid());
    ASSERT_NE(editor.getBackground().renderedImage, nullptr);
    // Without assets the background image still exists, filled with its plain colour.
    EXPECT_EQ(editor.getBackground().renderedImage->getPixelAt(4, 600), juce::Colour(0xffd3e6f2))
        << "the layer is its colour alone";
    const juce::Image picture = editor.createComponentSnapshot(editor.getLocalBounds(), false);
    // The snapshot still draws at the unzoomed 880 width.
    EXPECT_EQ(picture.getWidth(), 880);
    editor.uiTick();
    // After a tick the navigator sits in this editor's content as usual.
    EXPECT_EQ(processor.getNavigator().getParentComponent(), &editor.getContent());
}
