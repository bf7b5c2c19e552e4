#pragma once

#include "engine/ChannelEffects.h"
#include "engine/EngineParameters.h"
#include "engine/SynthBase.h"
#include "engine/VoiceLanes.h"

#include <array>
#include <memory>
#include <vector>

/**
    The instrument's channel: the 55 engine parameters, the note, pedal, bend
    and wheel handling, and the channel effects on the summed voices.
*/
class InstrumentChannel final : public SynthBase::Channel
{
public:
    static constexpr int tailFrames = 300;
    /** The engine rate of an 8 kHz host; the equaliser's 3100 Hz split needs more than 6200. */
    static constexpr float lowestRate = 16000.0f;

    InstrumentChannel(SynthBase::EventLock lock, const VoiceFactory& makeVoice);

    bool isLegato() const override;
    float getPitchBend() const override { return pitchBendValue; }
    float getPitchBendRange() const override { return pitchBendRange; }
    float getModWheel() const override { return modWheel; }

    void noteOn(int midiChannel, int note, int frameTime, bool onRenderThread, float velocity) override;
    void noteOff(int midiChannel, int note, int frameTime, bool onRenderThread, float velocity) override;
    void pitchBend(int midiChannel, int frameTime, bool onRenderThread, float value) override;
    void controller(int midiChannel, int number, int frameTime, bool onRenderThread, float value) override;

    int getTailFrames() const override { return tailFrames; }
    void beginBlock(std::int64_t startFrame, int numFrames) override;
    /**
        The channel keeps its own rate; the store keeps smoothing at the
        construction rate. A rate that is not a number, not positive or infinite
        gives the construction rate, and a lower one than lowestRate is raised to it.
    */
    void setSampleRate(float rate) override;
    float getEngineRate() const { return engineRate; }
    /** Also empties the effects; the pitch bend and the wheel keep their last values, as the controllers do. */
    void reset() override;

    /**
        Chooses the instruction set the voices render with in runs (the widest
        the processor has, by default); false when the processor lacks it or the
        voices are not the instrument's own.
    */
    bool useInstructionSet(VoiceKernel::InstructionSet set);

protected:
    void handleEvent(const SynthEvent& event) override;
    void processEffects(float* frame) override;
    /**
        With the instrument's own voices the channel renders in runs, up to the
        rates whose filters run in single precision; above them (hosts beyond
        96 kHz) frame by frame.
    */
    bool rendersInRuns() const override;
    void renderVoicesRun(std::span<SynthBase::Voice* const> voices, int frames, float* mono, int* finishFrames) override;
    void processEffectsRun(int frames, const float* mono, float* left, float* right) override;

private:
    void queueNote(SynthEventType type, int note, int frameTime, bool onRenderThread, float velocity);
    void startNote(const SynthEvent& event);
    /** All Sound Off: every voice, tail and echo gone at once, no release. */
    void silence();
    /** The effect chain's settings from each control's value in a frame (value(index)). */
    template <typename EffectValue>
    EffectSettings effectSettings(const EffectValue& value) const;

    static constexpr std::array<EngineParameter::Index, 13> effectControls {
        EngineParameter::EqLow,       EngineParameter::EqMid,        EngineParameter::EqHigh,
        EngineParameter::DelayFeedback, EngineParameter::DelayWidth, EngineParameter::DelayHp,
        EngineParameter::DelayLp,     EngineParameter::DelayMix,     EngineParameter::ChorusDepth,
        EngineParameter::ChorusFreq,  EngineParameter::ChorusLevel,  EngineParameter::DelaySwap,
        EngineParameter::MainVolume,
    };

    float pitchBendRange = 0.0f; ///< whole semitones, fixed for a block
    float pitchBendValue = 0.0f; ///< -1..1
    float modWheel = 0.0f;
    float engineRate = 0.0f; ///< unset until the constructor's first setSampleRate
    ChannelEffects effects { constructionRate };
    std::unique_ptr<VoiceLanes> voiceLanes; ///< only when every voice is an InstrumentVoice
    std::vector<float> effectControlValues =
        std::vector<float>(static_cast<size_t>(EngineParameter::count) * ParameterStore::maxRunFrames);
};
