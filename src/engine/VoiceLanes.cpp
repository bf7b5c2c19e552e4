/*
 * Renders a run of voices side by side in SIMD lanes and then hands each voice its state back.
 * render calls prepareRun to fill the per-frame control values and the run's constants, load to
 * copy every voice into lane l, renderEnvelopes to compute every lane's envelope level for each
 * frame and the frame each voice finishes on, and renderGroups to call the chosen kernel on groups
 * of lanes. renderGroups reads envelopeLevels and finishFrames, so renderEnvelopes must come
 * first. The constructor picks the kernels through useInstructionSet: AVX-512, else AVX2, else the
 * SSE2 defaults. kernelAt then gives each group its width.
 */
#include "engine/VoiceLanes.h"

#include "engine/EngineParameters.h"
#include "engine/InstrumentVoice.h"
#include "engine/MorphWave.h"
#include "engine/SineTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace EngineParameter;

namespace
{
// The smoothed controls the kernel reads every frame, in the order of their rows in controlValues.
constexpr std::array<Index, 16> frameControls { LfoFrequency, LfoShape,     LfoPwm,       LfoPhaseOffset,
                                                LfoGain,      LfoHp,        LfoLp,        LfoPitch,
                                                OscShape,     OscPwm,       RotationMagX, RotationMagY,
                                                HpFreq,       HpReso,       LpFreq,       LpReso };

bool processorHasAvx2()
{
    // Its kernel fuses some steps: it needs FMA as well.
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// AVX-512 counts only with its F, DQ and VL parts present and the AVX2 and FMA checks passing too.
bool processorHasAvx512()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl")
           && processorHasAvx2();
}
} // namespace

// The buffers are sized once, for the longest run and every lane. If the AVX2 attempt also fails,
// the SSE2 kernels set in the header stay.
VoiceLanes::VoiceLanes()
    : frameValues(maxFrames),
      envelopeLevels(static_cast<size_t>(maxFrames) * VoiceKernel::maxLanes),
      controlValues(frameControls.size() * maxFrames)
{
    if (! useInstructionSet(VoiceKernel::InstructionSet::avx512))
        useInstructionSet(VoiceKernel::InstructionSet::avx2);
}

// A false return comes before any assignment, so the kernels chosen before stay in place; SSE2 is
// never refused.
bool VoiceLanes::useInstructionSet(VoiceKernel::InstructionSet set)
{
    using enum VoiceKernel::InstructionSet;
    constexpr Kernel sse2Kernel { VoiceKernel::renderGroupSse2, 4 };
    constexpr Kernel avx2Kernel { VoiceKernel::renderGroupAvx2, 8 };
    constexpr Kernel avx512Kernel { VoiceKernel::renderGroupAvx512, 16 };
    constexpr Kernel avx512EightKernel { VoiceKernel::renderGroupAvx512Eight, 8 };
    if (set == avx512)
    {
        if (! processorHasAvx512())
            return false;
        // Eight voices or fewer fill an eight-lane group but only half of a wide one.
        wideKernel = avx512Kernel;
        narrowKernel = avx512EightKernel;
    }
    else if (set == avx2)
    {
        if (! processorHasAvx2())
            return false;
        wideKernel = narrowKernel = avx2Kernel;
    }
    else
        wideKernel = narrowKernel = sse2Kernel;
    instructionSet = set;
    return true;
}

// When steady, only frame 0 of each row and of frameValues is filled. frameStep then records 0 for
// one shared entry, or 1 for an entry per frame.
void VoiceLanes::prepareRun(const ParameterStore& parameters, const Controls& controls, int frames)
{
    // Mostly no control the voices read moves in a run: then one frame's values serve them all.
    const bool steady = std::none_of(frameControls.begin(), frameControls.end(),
                                     [&](Index index) { return parameters.rampsInRun(index); });
    const int distinctFrames = steady ? 1 : frames;
    // Control c's row starts at c * maxFrames, so LpReso, row 15, starts at 15 * maxFrames.
    auto row = [&](size_t control) { return controlValues.data() + control * maxFrames; };
    for (size_t c = 0; c < frameControls.size(); ++c)
        parameters.fillRun(frameControls[c], row(c), distinctFrames);

    // The voice's own expressions, term for term, so that each value is the same float.
    const float rate = controls.sampleRate;
    // A double, so the LFO increment is divided in double precision.
    const double lfoRate = rate;
    for (int f = 0; f < distinctFrames; ++f)
    {
        const auto at = [&](size_t control) { return row(control)[f]; };
        VoiceKernel::Frame& frame = frameValues[static_cast<size_t>(f)];
        frame.lfoIncrement = at(0) / lfoRate;
        frame.lfoShape = fold(at(1));
        // The 0.015 floor keeps the reciprocal at or below about 66.7.
        frame.lfoWidthReciprocal = 1.0 / std::max(0.015f, fold(1.0f - at(2)));
        frame.lfoOffset = at(3);
        frame.gainKnob = at(4);
        frame.hpKnob = at(5);
        frame.lpKnob = at(6);
        frame.pitchKnobSquared = at(7) * at(7);
        frame.oscShape = at(8);
        frame.oscPulse = 1.0f - at(9);
        frame.rotationMagX = at(10);
        frame.rotationMagY = at(11);
        frame.hpFreqSquared = at(12) * at(12);
        frame.hpDamping = 3.0f - at(13);
        frame.lpFreqSquared = at(14) * at(14);
        frame.lpDampingBase = 3.0f - at(15);
    }

    run.frames = frameValues.data();
    run.frameStep = steady ? 0 : 1;
    run.envelope = envelopeLevels.data();
    run.sineTable = sineTable.data();
    run.oscRateReciprocal = 1.0 / static_cast<double>(rate);
    // pi / rate is split into its nearest float plus the float of the part that rounding lost, so
    // the pair carries more precision than one float.
    run.piOverRate = std::numbers::pi / static_cast<double>(rate);
    run.piOverRateHigh = static_cast<float>(run.piOverRate);
    run.piOverRateLow = static_cast<float>(run.piOverRate - run.piOverRateHigh);
    // Turns semitones into a ratio: a bend of 1 with a range of 2 gives 2^(2/12), about 1.1225.
    run.bendFactor = std::exp2(controls.pitchBend * controls.pitchBendRange / 12.0f);
    // The rotation rates are read from their targets, which a run never changes.
    run.rotationStepX = parameters.slot(RotationFreqX).targetPlain / rate;
    run.rotationStepY = parameters.slot(RotationFreqY).targetPlain / rate;
    run.maximumCutoff = LowpassSection::maximumCutoffFraction * rate;
    // Selects the renderGroup<true> instance for every kernel call in this run.
    run.preciseTangent = rate > 96000.0f;
}

// Envelopes go into their own array rather than the lanes, because renderEnvelopes advances them
// outside the kernel.
void VoiceLanes::load(int lane, const InstrumentVoice& voice, float modWheel)
{
    const auto l = static_cast<size_t>(lane);
    VoiceKernel::Lanes& s = lanes;
    s.lfoPhase[l] = voice.lfo.phase;
    s.oscPhase[l] = voice.oscillator.phase;
    s.glideCurrent[l] = voice.glide.current;
    s.glideTarget[l] = voice.glide.target;
    s.glideStep[l] = voice.glide.step;
    s.lfoRamp[l] = voice.lfo.ramp;
    s.lfoRampStep[l] = voice.lfo.rampStep;
    const ModWheelWeights& w = voice.wheelWeights;
    // Each wheel weight becomes a kept fraction and a wheel share. A weight of 0.25 with the wheel
    // at 0.8 gives keep 0.75 and share 0.2.
    s.keepGain[l] = 1.0f - w.gain;
    s.keepHp[l] = 1.0f - w.hp;
    s.keepLp[l] = 1.0f - w.lp;
    s.keepPitch[l] = 1.0f - w.pitch;
    s.shareGain[l] = w.gain * modWheel;
    s.shareHp[l] = w.hp * modWheel;
    s.shareLp[l] = w.lp * modWheel;
    s.sharePitch[l] = w.pitch * modWheel;
    s.rotationX[l] = voice.oscillator.rotationX.phase;
    s.rotationY[l] = voice.oscillator.rotationY.phase;
    s.gainFactor[l] = voice.velocityFactors.gain;
    const VoiceFilters& filters = voice.filters;
    s.lpFactor[l] = filters.lpVelocityFactor;
    s.offsetEnvelope[l] = filters.offsetEnvelope.envelope;
    s.offsetRate[l] = filters.offsetEnvelope.rate;
    // Below the double-precision rates the sections hold single-precision values.
    s.hpX1[l] = static_cast<float>(filters.highpassSection.x1);
    s.hpX2[l] = static_cast<float>(filters.highpassSection.x2);
    s.hpY1[l] = static_cast<float>(filters.highpassSection.y1);
    s.hpY2[l] = static_cast<float>(filters.highpassSection.y2);
    s.lpX1[l] = static_cast<float>(filters.lowpassSection.x1);
    s.lpX2[l] = static_cast<float>(filters.lowpassSection.x2);
    s.lpY1[l] = static_cast<float>(filters.lowpassSection.y1);
    s.lpY2[l] = static_cast<float>(filters.lowpassSection.y2);
    // renderGroups hands this value to finishNote when a voice ends, so it restarts at 0 on every
    // run.
    s.output[l] = 0.0f;
    s.oscShape[l] = voice.oscillator.shape;
    s.oscWidth[l] = voice.oscillator.width;
    envelopes[l] = voice.envelope;
}

// Writes back only what the lanes or renderEnvelopes advance. The glide target and step, the ramp
// step, the weights, the velocity factors and the offset rate were only read.
void VoiceLanes::store(int lane, InstrumentVoice& voice) const
{
    const auto l = static_cast<size_t>(lane);
    const VoiceKernel::Lanes& s = lanes;
    voice.lfo.phase = s.lfoPhase[l];
    voice.oscillator.phase = s.oscPhase[l];
    voice.glide.current = s.glideCurrent[l];
    voice.lfo.ramp = s.lfoRamp[l];
    voice.oscillator.rotationX.phase = s.rotationX[l];
    voice.oscillator.rotationY.phase = s.rotationY[l];
    VoiceFilters& filters = voice.filters;
    filters.offsetEnvelope.envelope = s.offsetEnvelope[l];
    filters.highpassSection.x1 = s.hpX1[l];
    filters.highpassSection.x2 = s.hpX2[l];
    filters.highpassSection.y1 = s.hpY1[l];
    filters.highpassSection.y2 = s.hpY2[l];
    filters.lowpassSection.x1 = s.lpX1[l];
    filters.lowpassSection.x2 = s.lpX2[l];
    filters.lowpassSection.y1 = s.lpY1[l];
    filters.lowpassSection.y2 = s.lpY2[l];
    filters.highpassSection.steady = false;
    filters.lowpassSection.steady = false;
    voice.oscillator.shape = s.oscShape[l];
    voice.oscillator.width = s.oscWidth[l];
    voice.envelope = envelopes[l];
}

// Frames in which some stage changes are advanced one at a time for each lane. Between them, all
// lanes move linearly together over the longest stretch in which none of them changes stage. A
// finished lane is released, its frame recorded, and it is skipped from then on.
void VoiceLanes::renderEnvelopes(int count, int frames, int* finishFrames)
{
    std::array<bool, VoiceKernel::maxLanes> alive {};
    std::fill_n(alive.begin(), count, true);
    std::fill_n(finishFrames, count, -1);
    // A lane finishes at most once. A voice that outlives the run keeps -1.
    auto finish = [&](int lane, int frame) {
        envelopes[static_cast<size_t>(lane)].release();
        finishFrames[lane] = frame;
        alive[static_cast<size_t>(lane)] = false;
    };

    // The lanes the kernels read: their groups whole.
    int rowLanes = 0;
    // Rounds count up to whole groups so that padding lanes get rows too. With AVX2, 10 voices
    // make a group of 8 and one of 8, which is 16 lanes. Padding lanes keep level and step at 0,
    // so their rows hold 0.
    while (rowLanes < count)
        rowLanes += kernelAt(rowLanes, count).width;
    alignas(64) std::array<float, VoiceKernel::maxLanes> level {};
    alignas(64) std::array<float, VoiceKernel::maxLanes> step {};
    for (int f = 0; f < frames;)
    {
        // The stretch is capped by the frames left and by the live lane closest to a stage change.
        int plain = frames - f;
        for (int l = 0; l < count; ++l)
            if (alive[static_cast<size_t>(l)])
                plain = std::min(plain, envelopes[static_cast<size_t>(l)].plainFrames());

        if (plain == 0)
        {
            // Some stage changes in this frame: every lane takes it by the envelope's own rules.
            for (int l = 0; l < count; ++l)
            {
                if (! alive[static_cast<size_t>(l)])
                    continue;
                AmpEnvelope& envelope = envelopes[static_cast<size_t>(l)];
                const float env = envelope.advance();
                envelopeLevels[static_cast<size_t>(f * VoiceKernel::maxLanes + l)] = env;
                if (env == 0.0f || envelope.getStage() == AmpEnvelope::Stage::Idle)
                    finish(l, f);
            }
            ++f;
            continue;
        }

        for (int l = 0; l < count; ++l)
        {
            level[static_cast<size_t>(l)] = envelopes[static_cast<size_t>(l)].getLevel();
            step[static_cast<size_t>(l)] = envelopes[static_cast<size_t>(l)].plainStep();
        }
        // Row j holds the level after j - f + 1 steps: a level of 0.5 with a step of -0.1 over 3
        // frames gives about 0.4, 0.3 and 0.2.
        for (int j = f; j < f + plain; ++j)
        {
            float* row = envelopeLevels.data() + j * VoiceKernel::maxLanes;
            for (int l = 0; l < rowLanes; ++l)
            {
                level[static_cast<size_t>(l)] += step[static_cast<size_t>(l)];
                row[l] = level[static_cast<size_t>(l)];
            }
        }
        for (int l = 0; l < count; ++l)
        {
            if (! alive[static_cast<size_t>(l)])
                continue;
            // A falling level may land on exactly 0, which ends the voice on that
            // frame; it never rises again, so only one that ends at or below 0 can have.
            int ended = -1;
            if (step[static_cast<size_t>(l)] <= 0.0f && level[static_cast<size_t>(l)] <= 0.0f)
                for (int j = f; j < f + plain && ended < 0; ++j)
                    if (envelopeLevels[static_cast<size_t>(j * VoiceKernel::maxLanes + l)] == 0.0f)
                        ended = j;
            AmpEnvelope& envelope = envelopes[static_cast<size_t>(l)];
            if (ended >= 0)
            {
                // Advances only through the ending frame and leaves the level at 0.
                envelope.skipPlain(ended - f + 1, 0.0f);
                finish(l, ended);
            }
            else
                envelope.skipPlain(plain, level[static_cast<size_t>(l)]);
        }
        f += plain;
    }
}

// The wide kernel takes a group only when more voices remain than the narrow one holds. With
// AVX-512 and 20 voices, lanes 0 to 15 go wide and lanes 16 to 19 go to the eight-lane kernel.
// With 8 voices there is a single eight-lane group.
const VoiceLanes::Kernel& VoiceLanes::kernelAt(int first, int count) const
{
    return count - first > narrowKernel.width ? wideKernel : narrowKernel;
}

// Alive bits use absolute lane numbers, the same numbering the kernel gets along with first.
void VoiceLanes::renderGroups(std::span<SynthBase::Voice* const> voices, int frames, int* finishFrames)
{
    const int count = static_cast<int>(voices.size());
    auto voiceAt = [&](int lane) -> InstrumentVoice& { return static_cast<InstrumentVoice&>(*voices[static_cast<size_t>(lane)]); };

    for (int first = 0; first < count;)
    {
        const Kernel& kernel = kernelAt(first, count);
        const int last = std::min(count, first + kernel.width);
        std::uint32_t alive = 0;
        for (int l = first; l < last; ++l)
            alive |= 1u << l;

        for (int from = 0; from < frames && alive != 0;)
        {
            // Stop after the next frame a voice finishes on, to store it as it was then.
            int stop = frames;
            // A finish frame of -1, or one already passed, never limits stop.
            for (int l = first; l < last; ++l)
                if ((alive >> l & 1) != 0 && finishFrames[l] >= from)
                    stop = std::min(stop, finishFrames[l] + 1);

            std::uint32_t broken = 0;
            // The next pass starts from whatever end the kernel returns.
            const int end = kernel.render(lanes, first, run, from, stop, alive, broken);
            for (int l = first; l < last; ++l)
            {
                if ((alive >> l & 1) == 0)
                    continue;
                InstrumentVoice& voice = voiceAt(l);
                if ((broken >> l & 1) != 0)
                {
                    // A non-finite sample: the note ends there, silently, and the voice starts clean.
                    voice.reset();
                    voice.finishNote(0.0f);
                    finishFrames[l] = end - 1;
                }
                else if (finishFrames[l] == end - 1)
                {
                    // Storing first leaves the voice holding its state from its finish frame.
                    store(l, voice);
                    voice.finishNote(lanes.output[l]);
                }
                else
                    continue;
                alive &= ~(1u << l);
            }
            from = end;
        }

        // Voices still alive at the run's end are stored as of its last frame.
        for (int l = first; l < last; ++l)
            if ((alive >> l & 1) != 0)
                store(l, voiceAt(l));
        first = last;
    }
}

void VoiceLanes::render(std::span<SynthBase::Voice* const> voices, int frames, const ParameterStore& parameters,
                        const Controls& controls, float* mono, int* finishFrames)
{
    const int count = static_cast<int>(voices.size());
    // With no voices, finishFrames and mono are left untouched.
    if (count == 0)
        return;

    prepareRun(parameters, controls, frames);
    for (int l = 0; l < count; ++l)
        load(l, static_cast<const InstrumentVoice&>(*voices[static_cast<size_t>(l)]), controls.modWheel);
    // Must come before renderGroups, which reads envelopeLevels and finishFrames.
    renderEnvelopes(count, frames, finishFrames);

    run.mono = mono;
    renderGroups(voices, frames, finishFrames);
}
