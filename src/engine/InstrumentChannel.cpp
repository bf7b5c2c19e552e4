/*
 * Turns note, bend and controller input into queued events, then acts on them as voice starts,
 * releases and controller state, and runs the channel effects on the summed voices. Notes are
 * range-checked and given their frequency when queued, and handleEvent later applies each event.
 * Voices are rendered frame by frame through processEffects, or in runs through renderVoicesRun
 * and processEffectsRun when voice lanes exist and the rate allows. The pitch bend range is read
 * once per block in beginBlock and stays fixed until the next block.
 */
#include "engine/InstrumentChannel.h"

#include "engine/InstrumentVoice.h"
#include "engine/NoteFrequencyTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace EngineParameter;

InstrumentChannel::InstrumentChannel(SynthBase::EventLock lock, const VoiceFactory& makeVoice)
    : Channel(engineParameterTable, lock, makeVoice)
{
    // engineRate is still 0 here, so this first call passes the unchanged-rate check and sets the
    // rate on the voices and on the effects.
    setSampleRate(constructionRate);
    // Lanes are made only when every voice is an InstrumentVoice; without them useInstructionSet
    // and rendersInRuns both report false.
    bool instrumentVoices = true;
    for (int i = 0; i < numVoices; ++i)
        instrumentVoices = instrumentVoices && dynamic_cast<InstrumentVoice*>(getVoice(i)) != nullptr;
    if (instrumentVoices)
        voiceLanes = std::make_unique<VoiceLanes>();
}

bool InstrumentChannel::useInstructionSet(VoiceKernel::InstructionSet set)
{
    return voiceLanes != nullptr && voiceLanes->useInstructionSet(set);
}

bool InstrumentChannel::rendersInRuns() const
{
    // Runs also need the rate at or below the lowpass section's single-precision limit; above it
    // this reports false.
    return voiceLanes != nullptr && engineRate <= LowpassSection::singlePrecisionRateLimit;
}

void InstrumentChannel::renderVoicesRun(std::span<SynthBase::Voice* const> voices, int frames, float* mono,
                                        int* finishFrames)
{
    // Valid only when lanes exist, as rendersInRuns checks; the wheel, bend, bend range and rate
    // go in as one snapshot for the whole run.
    voiceLanes->render(voices, frames, parameters(), { modWheel, pitchBendValue, pitchBendRange, engineRate }, mono,
                       finishFrames);
}

void InstrumentChannel::processEffectsRun(int frames, const float* mono, float* left, float* right)
{
    // steady is also true when effectControls is empty.
    const bool steady = std::none_of(effectControls.begin(), effectControls.end(),
                                     [this](Index index) { return parameters().rampsInRun(index); });
    if (steady)
    {
        // Usually no effect control moves in a run: one set of settings serves every frame.
        effects.processRun(mono, left, right, frames,
                           effectSettings([this](Index index) { return getParameterValue(index); }));
        return;
    }

    // The run's values of the effect controls, one row per control, indexed by parameter.
    for (const Index index : effectControls)
        parameters().fillRun(index, effectControlValues.data() + index * ParameterStore::maxRunFrames, frames);
    // Each control's row holds frames values, so frames must not exceed
    // ParameterStore::maxRunFrames; frame 5 of control 3, for example, is element 3 * maxRunFrames
    // + 5. The delay length is passed apart, from the target.
    effects.processRun(mono, left, right, frames, getParameterNormalized(DelayLengthMultiplier), [&](int f) {
        return effectSettings([&](Index index) {
            return effectControlValues[static_cast<size_t>(index * ParameterStore::maxRunFrames + f)];
        });
    });
}

bool InstrumentChannel::isLegato() const
{
    return getParameterValue(LegatoMode) > 0.5f;
}

void InstrumentChannel::queueNote(SynthEventType type, int note, int frameTime, bool onRenderThread, float velocity)
{
    // Notes outside 0..numNotes-1 are dropped, so the frequency lookup stays inside the table; the
    // event's value carries that frequency.
    if (note < 0 || note >= numNotes)
        return;
    queueEvent(onRenderThread, { type, frameTime, note, noteFrequencyTable[static_cast<size_t>(note)], velocity });
}

void InstrumentChannel::noteOn(int, int note, int frameTime, bool onRenderThread, float velocity)
{
    // The MIDI channel number is ignored.
    queueNote(SynthEventType::NoteOn, note, frameTime, onRenderThread, velocity);
}

void InstrumentChannel::noteOff(int, int note, int frameTime, bool onRenderThread, float velocity)
{
    queueNote(SynthEventType::NoteOff, note, frameTime, onRenderThread, velocity);
}

void InstrumentChannel::pitchBend(int, int frameTime, bool, float value)
{
    // Bend and controller events go through postEvent whatever the onRenderThread flag says, with
    // the note slot set to 0.
    postEvent({ SynthEventType::PitchBend, frameTime, 0, value, 0.0f });
}

void InstrumentChannel::controller(int, int number, int frameTime, bool, float value)
{
    // Besides the wheel and the pedal, the channel-mode messages of a host's
    // panic button; every other controller is ignored.
    const auto type = [number]() -> std::optional<SynthEventType> {
        switch (number)
        {
            case 1: return SynthEventType::ModWheel;
            case 64: return SynthEventType::Sustain;
            case 120: return SynthEventType::AllSoundOff;
            case 121: return SynthEventType::ResetControllers;
            case 123: return SynthEventType::AllNotesOff;
            default: return std::nullopt;
        }
    }();
    if (type.has_value())
        postEvent({ *type, frameTime, 0, value, 0.0f });
}

void InstrumentChannel::startNote(const SynthEvent& event)
{
    using namespace SynthBase;
    Voice* voice = allocateVoice(event.note);
    // In legato mode a voice whose gate is on glides to the new frequency over LegatoTime seconds
    // and takes the new velocity without a restart.
    if (isLegato() && voice->isGateOn())
    {
        voice->setParameterSmoothed(Frequency, event.value, getParameterValue(LegatoTime));
        voice->setParameter(Velocity, event.velocity);
    }
    else if (! voice->isGateOn())
    {
        // A voice whose gate is off is tuned at once and started; one whose gate is on outside
        // legato mode is left as it is.
        voice->setParameter(Frequency, event.value);
        voice->setParameter(Velocity, event.velocity);
        voice->start();
    }
}

void InstrumentChannel::handleEvent(const SynthEvent& event)
{
    switch (event.type)
    {
        case SynthEventType::NoteOn:
            startNote(event);
            break;
        case SynthEventType::NoteOff:
            // Only a voice that releaseNote returns is released; a null result changes no voice.
            if (SynthBase::Voice* voice = releaseNote(event.note))
                voice->release();
            break;
        case SynthEventType::Sustain:
            setSustain(event.value);
            break;
        case SynthEventType::PitchBend:
            pitchBendValue = event.value;
            break;
        case SynthEventType::ModWheel:
            modWheel = event.value;
            break;
        case SynthEventType::AllNotesOff:
            releaseAllKeys();
            break;
        case SynthEventType::AllSoundOff:
            silence();
            break;
        case SynthEventType::ResetControllers:
            // The bend range is left alone; beginBlock reads it again from its target.
            modWheel = 0.0f;
            pitchBendValue = 0.0f; // the rest position the channel starts from
            setSustain(0.0f);
            break;
    }
}

void InstrumentChannel::beginBlock(std::int64_t startFrame, int numFrames)
{
    Channel::beginBlock(startFrame, numFrames);
    // Rounded to whole semitones from the target once per block, so a ramping range parameter does
    // not change the bend within a block.
    pitchBendRange = std::round(getParameterTarget(PitchBendRange));
}

void InstrumentChannel::setSampleRate(float rate)
{
    // For example 8000 becomes 16000; the unchanged check keeps a repeated rate from touching
    // voices and effects again.
    rate = std::isfinite(rate) && rate > 0.0f ? std::max(rate, lowestRate) : constructionRate;
    if (rate == engineRate)
        return;
    engineRate = rate;
    for (int i = 0; i < numVoices; ++i)
        getVoice(i)->setSampleRate(rate);
    effects.setSampleRate(rate);
}

void InstrumentChannel::reset()
{
    Channel::reset();
    effects.reset();
}

void InstrumentChannel::silence()
{
    // The sound stops, the controllers stay as the player holds them: a pedal
    // still down keeps holding the notes that come next.
    const float pedal = getSustain();
    // Whatever the reset does to the sustain, restoring the saved value afterwards keeps the pedal
    // as it was.
    reset();
    setSustain(pedal);
}

template <typename EffectValue>
EffectSettings InstrumentChannel::effectSettings(const EffectValue& value) const
{
    // value supplies each control's value for the frame or run; only the delay length bypasses it.
    return {
        .equaliser = { value(EqLow), value(EqMid), value(EqHigh) },
        // The delay length follows the target, not the ramp: a smoothed change of
        // delay time is one jump to the new length, not a refill on every frame.
        .delay = { .lengthNormalized = getParameterNormalized(DelayLengthMultiplier),
                   .feedback = value(DelayFeedback),
                   .width = value(DelayWidth),
                   .highPass = value(DelayHp),
                   .lowPass = value(DelayLp),
                   .mix = value(DelayMix) },
        .chorus = { .depth = value(ChorusDepth), .rate = value(ChorusFreq), .level = value(ChorusLevel) },
        .swapChannels = value(DelaySwap) > 0.5f,
        .volume = value(MainVolume),
    };
}

void InstrumentChannel::processEffects(float* frame)
{
    // This path builds the settings from the current values once per frame, then clears the
    // store's dirty marks.
    effects.process(frame, effectSettings([this](Index index) { return getParameterValue(index); }));
    parameters().clearDirty();
}
