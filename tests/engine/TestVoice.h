/*
 * Gives tests a voice that records what a channel did to it, plus helpers to build a channel of
 * such voices and reach one as its concrete type. A direct frequency set moves both the current
 * and the target value, while a smoothed set moves only the target and stores the glide time, so
 * tests can tell a jump from a glide. start, reset and release switch the gate and sounding flags
 * and count calls. renderFrame outputs the velocity and, once the gate is off, counts frames until
 * releaseFrames is reached and the voice reports it has finished.
 */
#pragma once

#include "engine/InstrumentChannel.h"

#include <memory>

/**
    A voice that shows what the framework asked of it: it outputs its velocity
    while gated, keeps sounding for releaseFrames frames after release, and
    counts its starts.
*/
class TestVoice final : public SynthBase::Voice
{
public:
    static constexpr int releaseFrames = 4;

    void setParameter(int id, float value) override
    {
        if (id == SynthBase::Frequency)
            frequency = targetFrequency = value;
        else if (id == SynthBase::Velocity)
            velocity = value;
    }
    void setParameterSmoothed(int id, float value, float seconds) override
    {
        if (id != SynthBase::Frequency)
            return setParameter(id, value);
        /* Only the target moves, so frequency and targetFrequency differ after a smoothed set and
           getParameter reports the target. */
        targetFrequency = value;
        glideSeconds = seconds;
    }
    float getParameter(int id) const override
    {
        return id == SynthBase::Frequency ? targetFrequency : id == SynthBase::Velocity ? velocity : 0.0f;
    }
    void setSampleRate(float rate) override { sampleRate = rate; }
    void reset() override
    {
        gate = false;
        sounding = false;
        ++resets;
    }
    void start() override
    {
        gate = true;
        sounding = true;
        ++starts;
    }
    void release() override
    {
        /* Only releasing a gated voice restarts the count; a second release leaves the tail
           running from where it was. */
        if (gate)
            framesAfterRelease = 0;
        gate = false;
    }
    bool isGateOn() const override { return gate; }
    bool renderFrame(int numOutputs, float* out) override
    {
        out[0] = out[1] = velocity;
        lastOutput = velocity;
        /* With releaseFrames 4, frames one to three after release return false, and the fourth
           clears sounding and returns true, so the tail is four frames including the one that ends
           it. */
        if (! gate && ++framesAfterRelease >= releaseFrames)
            sounding = false;
        return ! sounding;
    }
    void renderTail(int numOutputs, float* out) override { out[0] = out[1] = lastOutput; }

    float getRate() const { return sampleRate; }

    float frequency = 0.0f;
    float targetFrequency = 0.0f;
    float glideSeconds = 0.0f;
    float velocity = 0.0f;
    float lastOutput = 0.0f;
    bool gate = false;
    bool sounding = false;
    int framesAfterRelease = 0;
    int starts = 0;
    int resets = 0;
};

inline std::unique_ptr<InstrumentChannel> makeTestChannel(SynthBase::EventLock lock = {})
{
    return std::make_unique<InstrumentChannel>(lock, [] { return std::make_unique<TestVoice>(); });
}

inline TestVoice& testVoice(SynthBase::Voice* voice)
{
    /* The cast is unchecked, so the voice must come from a channel built by makeTestChannel. */
    return *static_cast<TestVoice*>(voice);
}
