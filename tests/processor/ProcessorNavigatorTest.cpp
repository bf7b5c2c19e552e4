/*
 * Tests how the host's sphere parameters X, Y, Z and A, the sphere navigator and the engine stay
 * in step. A host value v becomes the orientation component 10v - 5, so X = 1.0 gives 5 and A's
 * default 0.6 gives w = 1. The navigator's front selection is blended into the engine's blended
 * parameters, while host-driven ones such as Volume keep their host values. Host writes reach the
 * navigator when a block is processed or syncNavigatorFromParameters runs. Drags and double-clicks
 * write back to the host as gestures. A state load moves the navigator at once only with the
 * editor open, and otherwise at the next block.
 */
#include "navigator/NavigatorTestSupport.h"
#include "navigator/SphereBlend.h"
#include "presets/FactoryBank.h"
#include "processor/TessaroAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using navigator_test::drag;
using navigator_test::mouseEvent;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

using EngineValues = std::array<float, EngineParameter::count>;

// Counts value changes and gesture begins and ends per host parameter index, so a drag can be
// checked to report only on X to A.
struct ParameterListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { ++changes[index]; }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override { ++begins[index]; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override { ++ends[index]; }

    std::array<int, HostParameter::count> changes {};
    std::array<int, HostParameter::count> begins {};
    std::array<int, HostParameter::count> ends {};
};

// Bounds of 360 by 335 give the drags and double-clicks a centre and room to move.
void prepare(TessaroAudioProcessor& processor)
{
    processor.prepareToPlay(sampleRate, blockSize);
    // The tests tick the coasting themselves.
    processor.getNavigator().stopTimer();
    processor.getNavigator().setBounds(0, 0, 360, 335);
}

// Renders one empty 512-sample block with no MIDI; each call is where pending host values and
// posted blends reach the engine.
void process(TessaroAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
}

// Snapshots every engine parameter's normalised target so whole engine states can be compared with
// == or !=.
EngineValues engineTargets(const TessaroAudioProcessor& processor)
{
    EngineValues values {};
    for (int i = 0; i < EngineParameter::count; ++i)
        values[static_cast<size_t>(i)] = processor.getEngine().getParameterNormalized(i);
    return values;
}

// Relies on X, Y, Z and A being indices 0 to 3, so each index is also its array slot.
std::array<float, 4> sphereHostValues(const TessaroAudioProcessor& processor)
{
    std::array<float, 4> values {};
    for (int i = HostParameter::X; i <= HostParameter::A; ++i)
        values[static_cast<size_t>(i)] = processor.getHostParameter(static_cast<HostParameter::Index>(i)).get();
    return values;
}

// Turns each orientation component back into a host value, so the result equals sphereHostValues
// whenever navigator and host agree.
std::array<float, 4> orientationAsHostValues(TessaroAudioProcessor& processor)
{
    const auto& q = processor.getNavigator().getModel().getOrientation();
    return { SphereNavigator::toHostValue(q.x), SphereNavigator::toHostValue(q.y), SphereNavigator::toHostValue(q.z),
             SphereNavigator::toHostValue(q.w) };
}

/** Every blended parameter holds the blend of the navigator's current front cap. */
void expectBlendOfCurrentSelection(TessaroAudioProcessor& processor)
{
    // Only blended indices are compared, because host-driven parameters such as volume are not
    // taken from the blend.
    const auto blend = SphereBlend::mix(processor.getNavigator().getModel().getSelection());
    const auto targets = engineTargets(processor);
    for (int i = 0; i < EngineParameter::count; ++i)
        if (SphereBlend::isBlended(i))
            EXPECT_FLOAT_EQ(targets[static_cast<size_t>(i)], blend[static_cast<size_t>(i)]) << i;
}

class ProcessorNavigatorTest : public testing::Test
{
protected:
    // The processor member is already constructed here, since members are initialised before the
    // constructor body runs.
    ProcessorNavigatorTest() { prepare(processor); }

    void setHost(HostParameter::Index index, float value)
    {
        processor.getHostParameter(index).setValueNotifyingHost(value);
    }

    juce::Point<float> centre() { return processor.getNavigator().getLocalBounds().toFloat().getCentre(); }

    TessaroAudioProcessor processor;
};
} // namespace

TEST_F(ProcessorNavigatorTest, SphereHoldsOnePointPerFactoryEntry)
{
    // One point per factory entry: indices 0 and 69 carry the first and last names.
    EXPECT_EQ(processor.getNavigator().getModel().getPointCount(), 70);
    EXPECT_STREQ(processor.getPointName(0), "ASIAN LEAD");
    EXPECT_STREQ(processor.getPointName(69), "OCTAVER");
}

TEST_F(ProcessorNavigatorTest, WritingTheDefaultsDoesNotBlendButANudgeDoes)
{
    // Writing each sphere parameter's own default must not count as a move, so the blended engine
    // parameters keep their table defaults after the block.
    for (int i = HostParameter::X; i <= HostParameter::A; ++i)
        setHost(static_cast<HostParameter::Index>(i), HostParameter::definitions[static_cast<size_t>(i)].defaultValue);
    process(processor);

    const auto untouched = engineTargets(processor);
    for (int i = 0; i < EngineParameter::count; ++i)
        if (SphereBlend::isBlended(i))
            EXPECT_EQ(untouched[static_cast<size_t>(i)], engineParameterTable[static_cast<size_t>(i)].defaultNormalized) << i;

    // 0.61 gives w = 10 × 0.61 - 5 = 1.1, a real move that triggers a blend.
    setHost(HostParameter::A, 0.61f);
    process(processor);

    EXPECT_FLOAT_EQ(processor.getNavigator().getModel().getOrientation().w, 1.1f);
    expectBlendOfCurrentSelection(processor);
    EXPECT_NE(engineTargets(processor), untouched);
    // Host-driven parameters keep their host values, and "Delay tempo" its default.
    EXPECT_EQ(processor.getEngine().getParameterNormalized(EngineParameter::DelayTempo), 0.3f);
    EXPECT_EQ(processor.getEngine().getParameterNormalized(EngineParameter::DelayLengthMultiplier), 0.2f);
}

TEST_F(ProcessorNavigatorTest, HostValuesThatDoNotSurviveTheRoundTripBlendOnce)
{
    // Neither 10v - 5 nor its way back is exact in float for these.
    setHost(HostParameter::X, 0.53f);
    setHost(HostParameter::Y, 0.46f);
    setHost(HostParameter::Z, 0.52f);
    setHost(HostParameter::A, 0.57f);
    // True means the new host values moved the navigator.
    EXPECT_TRUE(processor.syncNavigatorFromParameters());
    process(processor); // the blend is posted, and lands at the block's first frame
    expectBlendOfCurrentSelection(processor);
    EXPECT_FALSE(processor.syncNavigatorFromParameters()) << "nothing changed, so nothing moves or blends again";

    drag(processor.getNavigator(), centre(), { { 20.0f, 5.0f } });
    EXPECT_FALSE(processor.syncNavigatorFromParameters()) << "a drag leaves navigator and host in step";
}

TEST_F(ProcessorNavigatorTest, HostVolumeKeepsTheLastWordOverABlendInTheSameBlock)
{
    // Both writes land before one block: the X move blends values that include the main volume,
    // and Volume's 0.3 must still be what the engine holds after the block.
    setHost(HostParameter::Volume, 0.3f);
    setHost(HostParameter::X, 0.58f);
    process(processor);

    EXPECT_EQ(processor.getEngine().getParameterNormalized(EngineParameter::MainVolume), 0.3f);
    expectBlendOfCurrentSelection(processor);
}

TEST_F(ProcessorNavigatorTest, XAtOneStretchesTheSphere)
{
    std::vector<int> start;
    for (const auto& s : processor.getNavigator().getModel().getSelection())
        start.push_back(s.index);

    // X = 1.0 gives q.x = 10 - 5 = 5 with w left at 1, a stretched orientation that changes which
    // points are in front.
    setHost(HostParameter::X, 1.0f);
    process(processor);

    const auto& q = processor.getNavigator().getModel().getOrientation();
    EXPECT_EQ(q.x, 5.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
    std::vector<int> stretched;
    for (const auto& s : processor.getNavigator().getModel().getSelection())
        stretched.push_back(s.index);
    EXPECT_NE(stretched, start);
    expectBlendOfCurrentSelection(processor);
}

TEST_F(ProcessorNavigatorTest, StateLoadedIntoAnotherInstanceReproducesTheBlend)
{
    setHost(HostParameter::X, 0.62f);
    setHost(HostParameter::Y, 0.41f);
    setHost(HostParameter::Z, 0.55f);
    setHost(HostParameter::A, 0.58f);
    process(processor);
    juce::MemoryBlock state;
    processor.getStateInformation(state);

    TessaroAudioProcessor other;
    prepare(other);
    // Taken before the load, so the later check shows the load changed the engine rather than
    // matching it by default.
    const auto before = engineTargets(other);
    other.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    process(other);

    EXPECT_EQ(engineTargets(other), engineTargets(processor));
    EXPECT_NE(engineTargets(other), before);
}

TEST_F(ProcessorNavigatorTest, StateLoadMovesTheNavigatorOnlyOnTheThreadThatOwnsIt)
{
    TessaroAudioProcessor source;
    source.getHostParameter(HostParameter::Y).setValueNotifyingHost(0.7f);
    juce::MemoryBlock state;
    source.getStateInformation(state);

    for (const bool editorOpen : { true, false })
    {
        TessaroAudioProcessor loaded;
        prepare(loaded);
        // This choice decides whether the message thread or the audio thread applies the load
        // below.
        loaded.setEditorOpen(editorOpen);
        const auto start = loaded.getNavigator().getModel().getOrientation();

        loaded.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        // With an editor the message thread owns the navigator and moves it now;
        // without one the audio thread does so at the start of its next block.
        const bool movedNow = loaded.getNavigator().getModel().getOrientation().y != start.y;
        EXPECT_EQ(movedNow, editorOpen);

        process(loaded);
        // After the block, both cases end the same way: the orientation converts back to exactly
        // the loaded host values.
        EXPECT_EQ(orientationAsHostValues(loaded), sphereHostValues(loaded)) << editorOpen;
        expectBlendOfCurrentSelection(loaded);
    }
}

TEST_F(ProcessorNavigatorTest, DragIsOneHostGestureWithOneNotificationPerStep)
{
    ParameterListener listener;
    processor.addListener(&listener);
    // Three drag steps must give three change notifications on each of X, Y, Z and A, inside one
    // begin and end pair, and none on the other parameters.
    drag(processor.getNavigator(), centre(), { { 20.0f, 0.0f }, { 30.0f, 10.0f }, { 45.0f, 25.0f } });
    processor.removeListener(&listener);

    for (int i = 0; i < HostParameter::count; ++i)
    {
        const bool sphere = i <= HostParameter::A;
        EXPECT_EQ(listener.begins[static_cast<size_t>(i)], sphere ? 1 : 0) << i;
        EXPECT_EQ(listener.ends[static_cast<size_t>(i)], sphere ? 1 : 0) << i;
        EXPECT_EQ(listener.changes[static_cast<size_t>(i)], sphere ? 3 : 0) << i;
    }
    EXPECT_EQ(sphereHostValues(processor), orientationAsHostValues(processor));

    // The drag blended at once; the next block finds nothing to change.
    process(processor);
    expectBlendOfCurrentSelection(processor);
    EXPECT_EQ(sphereHostValues(processor), orientationAsHostValues(processor));
}

TEST_F(ProcessorNavigatorTest, DoubleClickReturnsToTheStartPosition)
{
    auto& navigator = processor.getNavigator();
    drag(navigator, centre(), { { 60.0f, -30.0f } });
    process(processor);

    // A click count of 2 is a double-click; it writes the start values 0.5, 0.5, 0.5, 0.6 to the
    // host, which map to orientation (0, 0, 0, 1).
    navigator.mouseDown(mouseEvent(navigator, centre(), juce::ModifierKeys::leftButtonModifier, 2));
    navigator.mouseUp(mouseEvent(navigator, centre()));
    EXPECT_EQ(sphereHostValues(processor), (std::array<float, 4> { 0.5f, 0.5f, 0.5f, 0.6f }));

    // After this block the orientation is exactly the start one, and the engine holds that
    // selection's blend.
    process(processor);
    const auto& q = navigator.getModel().getOrientation();
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
    expectBlendOfCurrentSelection(processor);
}

TEST_F(ProcessorNavigatorTest, CoastingTurnsTheViewButNotTheSound)
{
    // With the editor open, the message thread owns the navigator, so it coasts after the drag is
    // released.
    processor.setEditorOpen(true);
    auto& navigator = processor.getNavigator();
    drag(navigator, centre(), { { 40.0f, 10.0f } });
    process(processor);
    const auto sound = engineTargets(processor);
    const auto host = sphereHostValues(processor);
    const auto released = navigator.getModel().getOrientation();

    // Each call advances the coasting by one tick by hand, since prepare stopped the timer.
    for (int tick = 0; tick < 3; ++tick)
        navigator.timerCallback();
    process(processor);

    EXPECT_NE(navigator.getModel().getOrientation().y, released.y);
    // Coasting turns only the drawn sphere: the engine targets and host values stay where the
    // release left them.
    EXPECT_EQ(engineTargets(processor), sound);
    EXPECT_EQ(sphereHostValues(processor), host);

    // Closing the editor stops the coasting, and the audio thread brings the view
    // back to where the sound is.
    processor.setEditorOpen(false);
    EXPECT_EQ(navigator.getAngularVelocity(), juce::Point<float>());
    process(processor);
    EXPECT_EQ(orientationAsHostValues(processor), host);
    expectBlendOfCurrentSelection(processor);
}

TEST_F(ProcessorNavigatorTest, TurningToFaceAnEntryPlaysThatEntryAlone)
{
    const SphereModel& model = processor.getNavigator().getModel();
    for (int k = 0; k < FactoryBank::size; ++k)
    {
        SCOPED_TRACE(FactoryBank::getName(k));
        // The turn goes through host float values, so the entry lands near the centre rather than
        // exactly on it.
        processor.turnSphereTo(model.orientationFacing(k));
        process(processor);

        const auto selection = model.getSelection();
        const auto front = std::find_if(selection.begin(), selection.end(), [k](const auto& p) { return p.index == k; });
        ASSERT_NE(front, selection.end());
        EXPECT_GT(front->weight, 0.999f) << "the host's float values land it next to the centre";

        const auto targets = engineTargets(processor);
        // With a front weight above 0.999, each blended target must match that entry's factory row
        // within 0.001.
        const auto& row = FactoryBank::entries[static_cast<size_t>(k)].values;
        for (int i = 0; i < EngineParameter::count; ++i)
            if (SphereBlend::isBlended(i))
                EXPECT_NEAR(targets[static_cast<size_t>(i)], row[static_cast<size_t>(i)], 1e-3f) << i;
    }
}
