/*
 * Builds Tessaro's widgets inside the base content: the processor-owned sphere navigator, five
 * knobs, two switches, the volume slider and the zoom menu. Each control is bound by host
 * parameter index with this editor as its delegate, and completeConstruction is called last.
 * Opening and closing the editor set and clear the processor's editor-open flag. Each tick syncs
 * the navigator from the parameters and re-checks whether the glide knob should be active; a
 * legato change through this editor re-checks it at once.
 */
#include "editor/TessaroAudioProcessorEditor.h"

#include "editor/TessaroLayout.h"
#include "kit/assets/AssetArchivePath.h"

namespace
{
constexpr int smallKnob = 0;
constexpr int bigKnob = 1;
} // namespace

TessaroAudioProcessorEditor::TessaroAudioProcessorEditor(TessaroAudioProcessor& owner, const juce::String& archivePath)
    : PlexaEditor(owner, archivePath), tessaro(owner), settings(std::make_unique<QMGlobalSettings>(productFolderName))
{
    // Set first, before the navigator is styled and adopted below.
    tessaro.setEditorOpen(true);

    background.colour = juce::Colour(0xffd3e6f2);
    background.picture = assets.getImage("v2/bg.png");

    auto& navigator = tessaro.getNavigator();
    navigator.setLabelFont(assets.getFont("fonts/Roboto-Bold.ttf"));
    navigator.setBackImage(assets.getImage("v2/bg_sphere_back.png"));
    navigator.setOverlayImage(assets.getImage("v2/bg_sphere_overlay.png"));
    navigator.setCompactMode(false);
    // Adopted as a child for display only; the destructor detaches it so that it stays with the
    // processor.
    content.addAndMakeVisible(navigator);

    addKnob(delayTimeKnob, true, smallKnob, HostParameter::DelayTime);
    addKnob(delayFeedbackKnob, true, smallKnob, HostParameter::DelayFeedback);
    addKnob(delayMixKnob, true, bigKnob, HostParameter::DelayMix);
    addKnob(glideTimeKnob, false, bigKnob, HostParameter::GlideTime);
    addKnob(pitchBendRangeKnob, false, bigKnob, HostParameter::PitchBendRange);
    // Sets the glide knob's state from the current legato value before the first tick.
    updateGlideTime();

    delaySwapSwitch.attachParameter(HostParameter::DelaySwap, this, &assets);
    legatoSwitch.attachParameter(HostParameter::Legato, this, &assets);
    content.addAndMakeVisible(delaySwapSwitch);
    content.addAndMakeVisible(legatoSwitch);

    volumeSlider.setParameterIndex(HostParameter::Volume);
    volumeSlider.setDelegate(this);
    volumeSlider.thumbImage = assets.getImage("v2/btn_volume.png");
    volumeSlider.thumbWidth = TessaroLayout::volumeThumbWidth;
    volumeSlider.thumbHeight = TessaroLayout::volumeThumbHeight;
    volumeSlider.sliderColour = juce::Colour(0xff333333);
    content.addAndMakeVisible(volumeSlider);

    // Goes through setZoomFactor, which resizes only once construction is complete.
    zoom.onZoomFactorChanged = [this](float factor) { setZoomFactor(factor); };
    zoom.setRowStyle(zoomRowStyle());
    zoom.init(&content, settings.get(), &assets);

    // Must come after every widget above exists, because it triggers layoutContent through
    // resized.
    completeConstruction(tessaro.getPresetLibrary());
}

TessaroAudioProcessorEditor::~TessaroAudioProcessorEditor()
{
    tessaro.setEditorOpen(false);
    settings.reset();
    // The navigator stays with the processor.
    content.removeChildComponent(&tessaro.getNavigator());
}

juce::String TessaroAudioProcessorEditor::defaultArchivePath()
{
    return AssetArchivePath::forProduct(productFolderName);
}

TextStyle TessaroAudioProcessorEditor::zoomRowStyle()
{
    TextStyle style = QMWindowZoom::defaultRowStyle();
    style.backgroundColour = juce::Colours::transparentBlack;
    style.selectedBackgroundColour = juce::Colours::transparentBlack;
    style.pressedBackgroundColour = juce::Colours::transparentBlack;
    return style;
}

void TessaroAudioProcessorEditor::addKnob(TessaroKnob& knob, bool green, int type, int index)
{
    knob.isGreen = green;
    knob.setAngleRange(TessaroLayout::knobAngleRange);
    knob.prepareImage(&assets, type);
    knob.setParameterIndex(index);
    knob.setDelegate(this);
    content.addAndMakeVisible(knob);
}

void TessaroAudioProcessorEditor::layoutContent()
{
    tessaro.getNavigator().setBounds(TessaroLayout::sphereNavigator);
    delayTimeKnob.setBounds(TessaroLayout::delayTimeKnob);
    delayFeedbackKnob.setBounds(TessaroLayout::delayFeedbackKnob);
    delayMixKnob.setBounds(TessaroLayout::delayMixKnob);
    delaySwapSwitch.setBounds(TessaroLayout::delaySwapSwitch);
    legatoSwitch.setBounds(TessaroLayout::legatoSwitch);
    pitchBendRangeKnob.setBounds(TessaroLayout::pitchBendRangeKnob);
    glideTimeKnob.setBounds(TessaroLayout::glideTimeKnob);
    meters.setBounds(TessaroLayout::meters);
    volumeSlider.setBounds(TessaroLayout::volumeSlider);
    scope.setBounds(TessaroLayout::oscilloscope);
    zoom.zoomButton.setBounds(TessaroLayout::zoomButton);
    zoom.zoomList.setBounds(TessaroLayout::zoomList);
}

void TessaroAudioProcessorEditor::updateFromProcessor()
{
    tessaro.syncNavigatorFromParameters();
    updateGlideTime();
}

juce::String TessaroAudioProcessorEditor::getValueText(int index, float value)
{
    // The normalised value maps to 1–12 semitones: 0 gives "1", 0.27 gives roundToInt(2.97)+1 =
    // "4", and 1 gives "12".
    if (index == HostParameter::PitchBendRange)
        return juce::String(juce::roundToInt(value * 11.0f) + 1);
    return PlexaEditor::getValueText(index, value);
}

void TessaroAudioProcessorEditor::parameterValueChanged(juce::Component* widget, int index, float value)
{
    PlexaEditor::parameterValueChanged(widget, index, value);
    // Checked after the base has sent the value to the host, so updateGlideTime reads the new
    // legato state.
    if (index == HostParameter::Legato)
        updateGlideTime();
}

void TessaroAudioProcessorEditor::updateGlideTime()
{
    // Legato counts as on from a normalised value of 0.5.
    const bool legato = getParameterValue(HostParameter::Legato) >= 0.5f;
    // This runs every tick, so it returns early when nothing changed and avoids a repaint every 16
    // ms.
    if (glideTimeKnob.isActive == legato && glideTimeKnob.isEnabled() == legato)
        return;
    glideTimeKnob.isActive = legato;
    glideTimeKnob.setEnabled(legato);
    glideTimeKnob.repaint();
}
