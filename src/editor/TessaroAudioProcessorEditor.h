#pragma once

#include "editor/PlexaEditor.h"
#include "kit/widgets/QMSlider.h"
#include "kit/widgets/QMWindowZoom.h"
#include "presets/QMGlobalSettings.h"
#include "processor/TessaroAudioProcessor.h"
#include "product/widgets/TessaroKnob.h"
#include "product/widgets/TessaroSwitch.h"

#include <memory>

/**
    Tessaro's editor: the sphere in the middle, pitch-bend range, glide and
    legato on the left, the delay on the right, then the scope, the volume
    fader and the meters; the zoom menu in the top-left corner.

    The sphere navigator belongs to the processor: the editor shows it while
    it is open and the processor's editorOpen flag hands its model to the
    message thread for that time (the tick keeps it on X, Y, Z, A).

    "Glide time" only acts in legato, so its knob is active and enabled exactly
    while "Legato" is on; the tick checks it again, so automation, presets and
    state loads keep the two in step as the switch does.
*/
class TessaroAudioProcessorEditor : public PlexaEditor
{
public:
    static constexpr const char* productFolderName = "Tessaro";

    /** Reads its pictures and fonts from the archive at archivePath (the installed one by default). */
    explicit TessaroAudioProcessorEditor(TessaroAudioProcessor& owner, const juce::String& archivePath = defaultArchivePath());
    ~TessaroAudioProcessorEditor() override;

    /** The installed product's asset archive, or an empty path when it is missing. */
    static juce::String defaultArchivePath();

    void updateFromProcessor() override;
    /** "Pitch bend range" reads as its semitones, "1" to "12"; every other value as a percentage. */
    juce::String getValueText(int index, float value) override;
    juce::String getValueTextTemplate() override { return "-0.000%"; }
    void parameterValueChanged(juce::Component* widget, int index, float value) override;
    void layoutContent() override;

    /** The zoom rows: the menu's colours and font on transparent rows, so the list's dark body shows. */
    static TextStyle zoomRowStyle();

    TessaroAudioProcessor& tessaro; ///< the owner
    TessaroKnob delayTimeKnob;
    TessaroKnob delayFeedbackKnob;
    TessaroKnob delayMixKnob;
    TessaroSwitch delaySwapSwitch;
    TessaroSwitch legatoSwitch;
    TessaroKnob glideTimeKnob;
    TessaroKnob pitchBendRangeKnob;
    QMSlider volumeSlider;
    QMWindowZoom zoom;
    std::unique_ptr<QMGlobalSettings> settings;

private:
    /** Sets up one knob of the layout. */
    void addKnob(TessaroKnob& knob, bool green, int type, int index);
    void updateGlideTime();
};
