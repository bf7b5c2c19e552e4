#pragma once

#include "editor/TessaroAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace editor_test
{
/** A processor whose output the test sets directly, for exact peaks. */
class PeakProcessor : public TessaroAudioProcessor
{
public:
    using PlexaAudioProcessor::publishOutput;

    /** One block whose left and right samples peak at the given levels. */
    void publishPeaks(float left, float right)
    {
        juce::AudioBuffer<float> block(2, 8);
        block.clear();
        block.setSample(0, 3, left);
        block.setSample(1, 5, right);
        publishOutput(block);
    }
};

/** A host parameter as the host sees it. */
inline juce::AudioProcessorParameter& parameter(TessaroAudioProcessor& processor, int index)
{
    return processor.getHostParameter(static_cast<HostParameter::Index>(index));
}

/** Each test starts without a stored zoom, so one test's zoom choice never reaches the next. */
class EditorTest : public testing::Test
{
protected:
    void SetUp() override { QMGlobalSettings(TessaroAudioProcessorEditor::productFolderName).getFile().deleteFile(); }
    void TearDown() override { SetUp(); }

    std::unique_ptr<TessaroAudioProcessorEditor> openEditor(TessaroAudioProcessor& processor)
    {
        return std::make_unique<TessaroAudioProcessorEditor>(processor, TESSARO_BUILT_ASSET_ARCHIVE);
    }

    float hostValue(TessaroAudioProcessor& processor, HostParameter::Index index)
    {
        return parameter(processor, index).getValue();
    }

    void setHostValue(TessaroAudioProcessor& processor, HostParameter::Index index, float value)
    {
        parameter(processor, index).setValueNotifyingHost(value);
    }
};

/** Counts the host gestures the processor reports. */
struct GestureCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override { begun.add(index); }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override { ended.add(index); }

    juce::Array<int> begun;
    juce::Array<int> ended;
};
} // namespace editor_test
