#pragma once

#include "kit/assets/QMAssetManager.h"
#include "processor/PlexaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/**
    The output waveform: the processor's last completed capture of 69 mono
    samples, drawn between the display's back picture and its glass overlay.
    Its geometry is fixed for an 82 × 52 component.

    The capture is read without a lock while the audio thread fills the other
    buffer; a flip during a paint may mix two captures, which only shows for
    one frame.
*/
class Oscilloscope : public juce::Component
{
public:
    /** Samples per capture buffer; any other capacity draws only the pictures. */
    static constexpr int capacity = 69;

    Oscilloscope();
    ~Oscilloscope() override;

    /** Takes the back and overlay pictures from the archive. */
    void loadImages(QMAssetManager& assets);

    /**
        Reads from this processor from now on (not owned; it outlives the editor)
        and restarts its capture on two zeroed buffers of the scope's capacity.
    */
    void attachSource(PlexaAudioProcessor* processor);

    /**
        One tick of the editor's timer: repaints when the completed capture
        differs from the one seen at the last tick, so a silent or unchanged
        trace costs no painting.
    */
    void refresh();

    void paint(juce::Graphics& g) override;
    void resized() override {}

    juce::Image backImage;
    juce::Image overlayImage;

private:
    void paintTrace(juce::Graphics& g) const;

    PlexaAudioProcessor* scopeSource = nullptr;
    std::array<float, capacity> seenCapture {};

    JUCE_DECLARE_NON_COPYABLE(Oscilloscope)
};
