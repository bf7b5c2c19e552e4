#pragma once

#include "kit/assets/QMAssetManager.h"
#include "kit/widgets/QMBackground.h"
#include "kit/widgets/QMParameterDelegate.h"
#include "kit/widgets/QMTooltip.h"
#include "presetview/PresetManagerController.h"
#include "processor/PlexaAudioProcessor.h"
#include "product/widgets/Oscilloscope.h"
#include "product/widgets/TessaroMeters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/**
    The maker's editor skeleton: a fixed 880 × 335 content component centred
    in the editor, the asset manager every picture comes from, the background
    layer rendered once per resize, the value tooltip, the meters and the
    oscilloscope, and a 16 ms tick that keeps every parameter widget in step
    with its host parameter.

    The product derives from it, builds its widgets inside `content`, lays
    them out in layoutContent and then calls completeConstruction.

    Scale: the host's content scale (VST3 setScaleFactor, the LV2 UI's scale
    option) is the editor's own transform; the zoom is the editor's size, the
    content being scaled to fill it. Hosts therefore always see the whole
    scaled size, and JUCE composes both into one transform when it draws, so
    text, arcs and the sphere are drawn at the total scale. Nothing here
    touches the process-wide desktop scale.
*/
class PlexaEditor : public juce::AudioProcessorEditor,
                    public juce::ChangeListener,
                    public PresetManagerController::PresetDataProvider,
                    public juce::Timer,
                    public QMParameterDelegate,
                    public QMBackground::Delegate
{
public:
    /** Parent of every product widget and host of the value tooltip; lets the editor's background show through. */
    class ContentComponent : public juce::Component, public QMTooltipParent
    {
    public:
        void paint(juce::Graphics& g) override { g.fillAll(fillColour); }

        juce::Colour fillColour { juce::Colours::transparentBlack };
    };

    static constexpr int contentWidth = 880;
    static constexpr int contentHeight = 335;
    static constexpr int tickIntervalMs = 16;

    /** Opens the asset archive at archivePath first; a missing archive leaves every picture null. */
    PlexaEditor(PlexaAudioProcessor& owner, const juce::String& archivePath);
    ~PlexaEditor() override;

    //==============================================================================
    /** Each tick, after the widgets and meters: the product's own synchronisation. */
    virtual void updateFromProcessor() {}
    /** After refreshFromProcessor. */
    virtual void refreshed() {}
    /** The percentage text of a normalised value. */
    virtual juce::String getValueText(int index, float value);
    /** The widest text the value tooltip must hold. */
    virtual juce::String getValueTextTemplate() = 0;
    virtual float getValueTooltipGap(juce::Component* widget) { return 2.0f; }
    virtual void showValueTooltip(juce::Component* widget, int index);
    virtual std::unique_ptr<QMTooltip> createTooltip();
    virtual bool shouldShowValueTooltip(int index) { return true; }
    /** The preset bar's font, colours and arrow pictures, from the asset archive. */
    virtual PresetBarStyle getPresetBarStyle();
    /** Places every product widget in content coordinates. */
    virtual void layoutContent() = 0;

    /** Every parameter widget re-reads its value, the preset manager shows the current preset; then refreshed(). */
    void refreshFromProcessor();
    /** One 16 ms step: widgets, meters, scope, then updateFromProcessor. */
    void uiTick();

    //==============================================================================
    void parameterValueChanged(juce::Component* widget, int index, float value) override;
    void parameterHoverStarted(juce::Component*, int) override {}
    void parameterHoverEnded(juce::Component*, int) override {}
    void parameterGestureStarted(juce::Component* widget, int index) override;
    void parameterGestureEnded(juce::Component* widget, int index) override;
    juce::String getParameterText(int index) override;
    juce::String getParameterIdentifier(int index) override { return "PAR" + juce::String(index); }
    float getParameterDefaultValue(int index) override;
    float getParameterValue(int index) override;

    juce::MemoryBlock getPresetData() override;
    void loadPresetData(const void* data, int size) override;
    /** The browser opens over the content, so the zoom scales it with everything else. */
    juce::Component* getViewParent() override { return &content; }
    void presetLoaded(int, int) override {}

    /** The version label, drawn into the background layer. */
    void paintBackground(juce::Graphics& g, float width, float height) override;

    //==============================================================================
    /** The host's content scale: the editor's transform, times the zoom in its size. */
    void setScaleFactor(float newScale) override;
    float getHostScale() const { return hostScale; }
    /** The zoom: the editor takes the content size times the factor. */
    void setZoomFactor(float factor);
    float getZoomFactor() const { return zoomFactor; }

    /** Where the content goes, in the content's own units (editor size ÷ zoom), centred. */
    juce::Rectangle<float> getContentBounds() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override { uiTick(); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { refreshFromProcessor(); }

    ContentComponent& getContent() { return content; }
    QMTooltip* getValueTooltip() const { return valueTooltip.get(); }
    const BackgroundLayerRecord& getBackground() const { return background; }
    TessaroMeters& getMeters() { return meters; }
    Oscilloscope& getScope() { return scope; }
    PresetManagerController* getPresetController() const { return presetController.get(); }

protected:
    /**
        The base's part of construction, once the product's widgets exist: shows
        the content, creates the preset controller, sets the meters and the scope
        up, creates the tooltip, starts the tick, refreshes and takes the size.
    */
    void completeConstruction(PresetLibrary& library);

    // Declared in construction order; destroyed the other way round, the
    // content (and with it the product's adopted children) before the assets.
    BackgroundLayerRecord background;
    QMAssetManager assets;
    TessaroMeters meters;
    juce::Font font;
    std::unique_ptr<QMTooltip> valueTooltip;
    std::unique_ptr<PresetManagerController> presetController;
    ContentComponent content;
    Oscilloscope scope;
    PlexaAudioProcessor& processor; ///< the owner; outlives the editor

private:
    juce::AudioProcessorParameter* hostParameter(int index) const;
    /** Depth first: a bound parameter widget re-reads its value, any other component is searched. */
    static void refreshParameterComponents(juce::Component& parent);
    void hideValueTooltip();
    juce::Rectangle<int> naturalSize() const;

    float hostScale = 1.0f;
    float zoomFactor = 1.0f;
    bool constructed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlexaEditor)
};
