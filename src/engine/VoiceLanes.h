#pragma once

#include "engine/AmpEnvelope.h"
#include "engine/ParameterStore.h"
#include "engine/SynthBase.h"
#include "engine/VoiceKernel.h"

#include <array>
#include <span>
#include <vector>

class InstrumentVoice;

/**
    Renders the instrument's voices many at a time over a run of frames (a
    stretch with no event in it), each voice in a SIMD lane: what the voices
    would render frame by frame, sample for sample but for the filters' tangent
    approximation, the sine table's interpolation (one float apart now and
    then) and where a finished voice's fade-out is summed.

    A run loads each voice into a lane, renders the envelopes (steady
    stretches for all lanes at once, each stage change by the envelope's own
    rules), then the lanes in groups with the widest kernel the processor has
    (but a last group that a narrower one holds whole), and stores every voice
    back. A voice that finishes inside the run is stored at its last frame and
    adds nothing after it, as the channel expects.
*/
class VoiceLanes
{
public:
    /** What the channel holds steady over a run. */
    struct Controls
    {
        float modWheel = 0.0f;
        float pitchBend = 0.0f;
        float pitchBendRange = 0.0f;
        float sampleRate = 44100.0f;
    };

    VoiceLanes();

    /**
        Chooses the kernel; false, and no change, when this processor lacks
        the instruction set.
    */
    bool useInstructionSet(VoiceKernel::InstructionSet set);
    VoiceKernel::InstructionSet getInstructionSet() const { return instructionSet; }

    /**
        Adds the voices' output over frames frames into mono; finishFrames[i]
        becomes the frame voice i finished on, or -1. The store holds the run's
        parameter values (ParameterStore::continueRun).
    */
    void render(std::span<SynthBase::Voice* const> voices, int frames, const ParameterStore& store,
                const Controls& controls, float* mono, int* finishFrames);

private:
    static constexpr int maxFrames = ParameterStore::maxRunFrames;

    void prepareRun(const ParameterStore& store, const Controls& controls, int frames);
    void load(int lane, const InstrumentVoice& voice, float modWheel);
    void store(int lane, InstrumentVoice& voice) const;
    /** The envelope levels of the run's frames for lanes 0 .. count - 1, and the frame each voice finishes on. */
    void renderEnvelopes(int count, int frames, int* finishFrames);
    void renderGroups(std::span<SynthBase::Voice* const> voices, int frames, int* finishFrames);

    struct Kernel
    {
        VoiceKernel::RenderGroup render;
        int width; ///< lanes a group
    };

    /** The kernel of the group that starts at lane first, of count voices. */
    const Kernel& kernelAt(int first, int count) const;

    VoiceKernel::InstructionSet instructionSet = VoiceKernel::InstructionSet::sse2;
    Kernel wideKernel { VoiceKernel::renderGroupSse2, 4 };
    Kernel narrowKernel = wideKernel; ///< for a last group of voices that it holds whole

    VoiceKernel::Lanes lanes {};
    VoiceKernel::Run run {};
    std::array<AmpEnvelope, VoiceKernel::maxLanes> envelopes {};
    std::vector<VoiceKernel::Frame> frameValues;
    std::vector<float> envelopeLevels; ///< frame f, lane l at [f * maxLanes + l]
    std::vector<float> controlValues; ///< one run of values per control the kernel reads
};
