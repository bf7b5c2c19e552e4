#pragma once

#include "kit/widgets/QMImageKnob.h"

class QMAssetManager;

/**
    The product's knob: a still background picture at half its pixel size,
    and over it, in one slate colour, the value arc, a thin ring with a gap at
    the pointer and a pointer dot in that gap. An inactive knob ("Glide time"
    without "Legato") shows neither arc nor dot, and a closed ring.

    Its type picks the background and the drawing's geometry: 0 small, 1 big,
    2 the compact layout's pitch-bend and glide knob.
*/
class TessaroKnob : public QMImageKnob
{
public:
    void paint(juce::Graphics& g) override;

    /**
        Takes the type and loads its background: type 0 the small green knob,
        1 the big green or red one (by isGreen), 2 the compact one. Any other
        type keeps the picture it had; the knob then draws its ring and dot as
        a small knob, without a value arc.
    */
    void prepareImage(QMAssetManager* assets, int type);

    int getKnobType() const { return knobType; }
    const juce::Image& getBackgroundImage() const { return backgroundImage; }

    bool isGreen = false;
    bool isActive = true;

private:
    int knobType = 0;
    juce::Image backgroundImage;
};
