#pragma once

#include "engine/ChorusLine.h"
#include "engine/Equaliser.h"
#include "engine/StereoDelay.h"

/** What the effect chain reads from the channel's parameters for one frame. */
struct EffectSettings
{
    Equaliser::Gains equaliser;
    StereoDelay::Settings delay;
    ChorusLine::Settings chorus;
    bool swapChannels = false;
    float volume = 1.0f;
};

/**
    The channel's effect chain on the summed voices of one frame: equaliser,
    stereo delay, chorus, channel swap and main volume, in that order. The
    voices are mono, so the chain reads its input from the left channel.
    Every buffer is allocated at construction; processing never allocates.
*/
class ChannelEffects
{
public:
    explicit ChannelEffects(float rate);

    void setSampleRate(float rate);
    /** Empties every filter, line and buffer and returns the chorus sweeps to their start. */
    void reset();
    void process(float* frame, const EffectSettings& settings);

    /**
        The chain over a run of frames: mono in, each frame's settings from
        settingsAt(frame), the delay's length held for the run (as process
        frame by frame, which takes the same length on every frame).
    */
    template <typename SettingsAt>
    void processRun(const float* mono, float* left, float* right, int frames, float delayLength,
                    const SettingsAt& settingsAt)
    {
        delay.updateLengths(delayLength);
        for (int f = 0; f < frames; ++f)
        {
            const StereoFrame out = chain(mono[f], settingsAt(f));
            left[f] = out.left;
            right[f] = out.right;
        }
    }

    /**
        The chain over a run of frames at one setting, stage after stage over
        pieces of the run, with the same result as frame by frame.
    */
    void processRun(const float* mono, float* left, float* right, int frames, const EffectSettings& settings);

private:
    StereoFrame chain(float x, const EffectSettings& settings);
    void processPiece(const float* mono, float* left, float* right, int frames, const EffectSettings& settings);
    void chainFrames(const float* mono, float* left, float* right, int frames, const EffectSettings& settings);

    Equaliser equaliser;
    StereoDelay delay;
    ChorusLine leftChorus;
    ChorusLine rightChorus;
};
