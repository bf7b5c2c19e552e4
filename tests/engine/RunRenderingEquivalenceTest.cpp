/*
 * Renders scripted performances once frame by frame and once through renderBlock on SSE2, then on
 * AVX2 and AVX-512 where the processor takes them. A performance holds plain settings plus MIDI
 * messages and smoothed ramps at host sample positions. It is played at twice the host rate in
 * host-sized blocks. After every block, render records the tail voice count and each voice's note,
 * gate, free-list and tail state. Those records must match exactly, while the audio is compared as
 * a signal-to-error ratio in dB. Region tests, a ten-second run and a voice driven non-finite all
 * share these helpers.
 */
#include "engine/EveryModulationSound.h"
#include "engine/InstrumentChannel.h"
#include "engine/InstrumentVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The engine renders a block in runs between events, its voices in SIMD lanes
// (renderBlock). Frame by frame (renderFrame) it is the plain scalar voice and
// effect chain, kept as the reference: the two must agree to 90 dB over the
// start of every render and 60 dB over long ones, with every voice started,
// finished, stolen and faded out on the same frame.

namespace
{
using namespace EngineParameter;
using Settings = std::vector<std::pair<Index, float>>; ///< plain values

/** One MIDI message at a host sample position. */
struct Message
{
    // time is in host samples; render doubles it into engine frames.
    int time;
    std::uint8_t status, data1, data2;
};

/** A smoothed parameter change at a host sample position, as the sphere sends them. */
struct Ramp
{
    int time;
    Index index;
    // plain is passed unchanged to setParameterPlainSmoothed.
    float plain;
    float seconds;
};

struct Performance
{
    std::string name;
    Settings settings;
    std::vector<Message> messages;
    std::vector<Ramp> ramps;
    // Host frames per block. The last block of a render may be shorter; sphereRampsAndEffects uses
    // 160.
    int hostBlock = 256;
};

// Status 0x90 is note-on, 0x80 note-off (release velocity 64) and 0xb0 a controller change (1 is
// the wheel, 64 the pedal).
Message on(int time, int note, int velocity = 100) { return { time, 0x90, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity) }; }
Message off(int time, int note) { return { time, 0x80, static_cast<std::uint8_t>(note), 64 }; }
Message wheel(int time, int value) { return { time, 0xb0, 1, static_cast<std::uint8_t>(value) }; }
Message pedal(int time, int value) { return { time, 0xb0, 64, static_cast<std::uint8_t>(value) }; }
// A pitch bend's 14-bit value is split into low and high 7 bits. For example, 6000 gives data1 112
// and data2 46, and 16383 gives 127 and 127.
Message bend(int time, int value) { return { time, 0xe0, static_cast<std::uint8_t>(value & 0x7f), static_cast<std::uint8_t>(value >> 7) }; }

// Each note gets its on and its off (length host samples later) next to each other in the list.
// render picks messages by time, so the list needs no sorting.
std::vector<Message> chord(int time, std::initializer_list<int> notes, int length)
{
    std::vector<Message> messages;
    for (const int note : notes)
    {
        messages.push_back(on(time, note));
        messages.push_back(off(time + length, note));
    }
    return messages;
}

// Concatenates in order without sorting. Order only matters between messages that fall in the same
// block, which are sent in list order.
std::vector<Message> join(std::vector<std::vector<Message>> parts)
{
    std::vector<Message> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/** Both channels' frames of a render and, per block, the voices' bookkeeping. */
struct Render
{
    // Each holds two engine frames per host frame.
    std::vector<float> left, right;
    // One vector per block: the tail voice count, then four ints per voice.
    std::vector<std::vector<int>> voiceStates;
};

enum class Path
{
    frameByFrame,
    sse2,
    avx2,
    avx512,
};

/** The channel on the path; false when this processor lacks its instruction set. */
bool choose(InstrumentChannel& channel, Path path)
{
    using enum VoiceKernel::InstructionSet;
    // Frame-by-frame needs no instruction set and always succeeds; the other paths return what
    // useInstructionSet reports.
    return path == Path::frameByFrame || channel.useInstructionSet(path == Path::avx512 ? avx512 : path == Path::avx2 ? avx2 : sse2);
}

Render render(const Performance& performance, double hostRate, double seconds, Path path)
{
    InstrumentChannel channel({}, [] { return std::make_unique<InstrumentVoice>(); });
    // The engine runs at twice the host rate, so every block below is 2 * n engine frames.
    channel.setSampleRate(static_cast<float>(2.0 * hostRate));
    // The result is not checked here: only paths that fastPaths found the processor accepts are
    // passed in.
    choose(channel, path);
    for (const auto& [index, plain] : performance.settings)
        channel.setParameterPlain(index, plain);

    const int hostFrames = static_cast<int>(seconds * hostRate);
    const int block = performance.hostBlock;
    Render out;
    out.left.resize(static_cast<size_t>(2 * hostFrames));
    out.right.resize(out.left.size());
    for (int start = 0; start < hostFrames; start += block)
    {
        // For example, 0.5 s at 44100 Hz is 22050 host frames: 86 full blocks of 256 and a last
        // one of 34.
        const int n = std::min(block, hostFrames - start);
        // Ramps are applied at the start of their block rather than at their exact frame; every
        // path does the same, so the outputs stay comparable.
        for (const Ramp& ramp : performance.ramps)
            if (ramp.time >= start && ramp.time < start + n)
                channel.setParameterPlainSmoothed(ramp.index, ramp.plain, ramp.seconds);
        for (const Message& m : performance.messages)
            if (m.time >= start && m.time < start + n)
                channel.midiMessage(m.status, m.data1, m.data2, 2 * (m.time - start), true);
        channel.beginBlock(0, 2 * n);
        float* left = out.left.data() + 2 * start;
        float* right = out.right.data() + 2 * start;
        if (path == Path::frameByFrame)
            for (int i = 0; i < 2 * n; ++i)
            {
                float frame[2] = {};
                channel.renderFrame(i, frame);
                left[i] = frame[0];
                right[i] = frame[1];
            }
        else
            channel.renderBlock(0, 2 * n, left, right);

        // Bools become 0 or 1, so a whole block's bookkeeping compares as one vector of ints.
        std::vector<int> state { channel.getNumTailVoices() };
        for (int v = 0; v < SynthBase::Channel::numVoices; ++v)
        {
            const SynthBase::Voice* voice = channel.getVoice(v);
            state.insert(state.end(), { voice->getNote(), voice->isGateOn(), voice->isInFreeList(), voice->getTailFramesLeft() });
        }
        out.voiceStates.push_back(std::move(state));
    }
    return out;
}

/** Signal-to-error ratio in dB of test against reference over their first frames. */
double signalToError(const Render& reference, const Render& test, size_t frames)
{
    // Both channels are summed over the same frame count.
    double signal = 0.0, error = 0.0;
    for (const auto channel : { &Render::left, &Render::right })
        for (size_t i = 0; i < frames; ++i)
        {
            const double r = (reference.*channel)[i];
            const double d = r - (test.*channel)[i];
            signal += r * r;
            error += d * d;
        }
    // Identical output gives zero error; 400 dB stands in for the infinite ratio and passes any
    // threshold used here.
    return error == 0.0 ? 400.0 : 10.0 * std::log10(signal / error);
}

std::vector<Path> fastPaths()
{
    // SSE2 is always in the list; wider paths are added only when a probe channel accepts them.
    std::vector<Path> paths { Path::sse2 };
    // The processor's own answer: the wider kernels need more than their names alone.
    InstrumentChannel probe({}, [] { return std::make_unique<InstrumentVoice>(); });
    for (const Path path : { Path::avx2, Path::avx512 })
        if (choose(probe, path))
            paths.push_back(path);
    return paths;
}

const char* pathName(Path path)
{
    return path == Path::avx512 ? "AVX-512" : path == Path::avx2 ? "AVX2" : "SSE2";
}

/** The fast paths against the reference: same bookkeeping every block, and the sound within minimumDb. */
void expectEquivalent(const Performance& performance, double hostRate, double seconds, double minimumDb)
{
    const Render reference = render(performance, hostRate, seconds, Path::frameByFrame);
    double loudest = 0.0;
    for (const float v : reference.left)
        loudest = std::max(loudest, std::abs(static_cast<double>(v)));
    // A silent reference would let any output pass, so the render must reach at least 1e-3.
    ASSERT_GT(loudest, 1e-3) << "the performance must make a sound to compare";

    const std::vector<Path> paths = fastPaths();
    std::vector<Render> fast;
    for (const Path path : paths)
    {
        SCOPED_TRACE(pathName(path));
        fast.push_back(render(performance, hostRate, seconds, path));
        const Render& test = fast.back();
        ASSERT_EQ(test.voiceStates.size(), reference.voiceStates.size());
        for (size_t b = 0; b < reference.voiceStates.size(); ++b)
            ASSERT_EQ(test.voiceStates[b], reference.voiceStates[b]) << "voices differ after block " << b;
        EXPECT_GE(signalToError(reference, test, reference.left.size()), minimumDb);
    }
    // Each wider path is also compared with SSE2, so the vector kernels must agree among
    // themselves as well.
    for (size_t p = 1; p < fast.size(); ++p)
        EXPECT_GE(signalToError(fast[0], fast[p], fast[0].left.size()), minimumDb) << "SSE2 against " << pathName(paths[p]);
}

const Settings neutralEnvelope = { { OscAttack, 0.05f }, { OscDecay, 0.2f }, { OscSustain, 0.7f }, { OscRelease, 0.1f } };

// Appends more to base. Because settings are applied in order, an entry in more overrides the same
// index in base.
Settings with(Settings base, const Settings& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// The shared sound plus the delay's mix and feedback, which it leaves to the host.
const Settings everyModulation = with({ everyModulationSound.begin(), everyModulationSound.end() },
                                      { { DelayMix, 0.5f }, { DelayFeedback, 0.6f } });

/** Short renders covering the parameter regions, at each host rate. */
std::vector<Performance> regions()
{
    // Five voices: up to four take the narrow kernel whatever the instruction set.
    const auto fiveNotes = chord(0, { 48, 55, 64, 71, 76 }, 15000);
    // Twelve: more than the AVX-512 kernel leaves to the AVX2 one.
    const auto twelveNotes = chord(0, { 36, 41, 48, 53, 55, 60, 63, 67, 70, 74, 79, 86 }, 15000);
    // Each entry gives a name, settings, messages and, optionally, ramps and a host block size.
    return {
        { "defaultSound", {}, fiveNotes },
        { "squareNoRotation", with(neutralEnvelope, { { OscShape, 1.0f }, { OscPwm, 0.0f }, { RotationMagX, 0.0f }, { RotationMagY, 0.0f } }), fiveNotes },
        { "narrowPulse", with(neutralEnvelope, { { OscShape, 0.5f }, { OscPwm, 0.92f }, { RotationMagX, 0.0f } }), fiveNotes },
        { "fastRotationsKeySynced", with(neutralEnvelope, { { RotationMagX, 1.0f }, { RotationMagY, 1.0f }, { RotationFreqX, 5.0f }, { RotationFreqY, 3.0f }, { RotationKeySync, 1.0f }, { OscShape, 0.8f } }), join({ fiveNotes, chord(9000, { 50, 62 }, 4000) }) },
        { "resonanceExtremes", with(neutralEnvelope, { { LpReso, 3.0f }, { LpFreq, 0.15f }, { HpReso, 2.5f }, { HpFreq, 0.5f }, { LpFreqVelMod, 1.0f } }), join({ chord(0, { 36, 60 }, 15000), chord(3000, { 84 }, 9000) }) },
        { "lfoOnEveryDestination", with(neutralEnvelope, { { LfoGain, 1.0f }, { LfoHp, 1.0f }, { LfoLp, 1.0f }, { LfoPitch, 1.0f }, { LfoShape, 0.6f }, { LfoPwm, 0.5f }, { LfoFrequency, 10.0f }, { LfoAttack, 0.1f }, { LfoPhaseOffset, 0.3f }, { HpFreq, 0.4f } }), fiveNotes },
        { "lfoFreeRunningWithWheel", with(neutralEnvelope, { { LfoKeySync, 0.0f }, { LfoGainModWheel, 1.0f }, { LfoHpModWheel, 0.5f }, { LfoLpModWheel, 1.0f }, { LfoPitchModWheel, 1.0f }, { LfoLp, 0.5f }, { LfoFrequency, 7.0f }, { LfoShape, 1.0f } }), join({ { wheel(0, 100), wheel(7000, 20) }, fiveNotes, chord(11000, { 76 }, 3000) }) },
        { "glide", with(neutralEnvelope, { { LegatoMode, 1.0f }, { LegatoTime, 0.2f } }), { on(0, 48), on(4000, 60), off(4100, 48), on(9000, 43), off(12000, 60), off(14000, 43) } },
        { "bend", with(neutralEnvelope, { { PitchBendRange, 12.0f } }), join({ fiveNotes, { bend(2000, 16383), bend(6000, 0), bend(9000, 12000) } }) },
        { "sustainPedal", neutralEnvelope, { pedal(0, 127), on(100, 60), off(2000, 60), on(4000, 60), off(5000, 60), on(6000, 67), pedal(9000, 0), off(12000, 67) } },
        { "stealing", with(neutralEnvelope, { { OscRelease, 0.6f } }), [] {
              std::vector<Message> m;
              // Notes 40 to 79 start 150 host samples apart with velocities 40 to 118. Only the 14
              // with i divisible by 3 are released, 700 samples later; the other 26 stay held.
              for (int i = 0; i < 40; ++i)
              {
                  m.push_back(on(150 * i, 40 + i, 40 + i * 2));
                  if (i % 3 == 0)
                      m.push_back(off(150 * i + 700, 40 + i));
              }
              return m;
          }() },
        { "shortEnvelopesAndTails", { { OscAttack, 0.0f }, { OscDecay, 0.1f }, { OscSustain, 0.0f }, { OscRelease, 0.0f } }, join({ chord(0, { 60, 64 }, 300), chord(5000, { 67 }, 10000), chord(9000, { 72 }, 20) }) },
        { "filterOffsetEnvelopes", with(neutralEnvelope, { { LpOffset, 1.0f }, { LpTime, 0.1f } }), join({ fiveNotes, { { 6000, 0x90, 52, 30 } } }) },
        { "instantFilterOffset", with(neutralEnvelope, { { LpOffset, 0.0f }, { LpTime, 0.0f }, { LpOffsetVelMod, 0.0f } }), fiveNotes },
        { "velocityModulation", with(neutralEnvelope, { { GainVelMod, 1.0f }, { LpFreqVelMod, 1.0f }, { LpOffsetVelMod, 0.5f } }), { on(0, 50, 10), on(100, 57, 127), on(300, 62, 64), off(15000, 50) } },
        { "everyModulationTwelveVoices", everyModulation, join({ { wheel(0, 90), bend(0, 6000) }, twelveNotes }) },
        { "sphereRampsAndEffects", with(everyModulation, { { DelaySwap, 1.0f }, { EqLow, 2.0f }, { EqHigh, 0.2f } }),
          join({ { wheel(0, 64), bend(0, 10000) }, fiveNotes }),
          { { 3000, OscShape, 0.9f, 0.02f }, { 3000, LpFreq, 0.2f, 0.02f }, { 6000, ChorusDepth, 0.009f, 0.02f },
            { 6000, DelayFeedback, 0.9f, 0.05f }, { 8000, LfoFrequency, 1.0f, 0.02f }, { 8000, EqMid, 0.3f, 0.02f } },
          160 },
    };
}

class RegionEquivalence : public testing::TestWithParam<std::tuple<int, double>>
{
};

TEST_P(RegionEquivalence, RunsMatchFrameByFrameForHalfASecond)
{
    // index selects the region and hostRate the host rate; regions() is rebuilt for each test.
    const auto& [index, hostRate] = GetParam();
    const Performance performance = regions()[static_cast<size_t>(index)];
    SCOPED_TRACE(performance.name + " at " + std::to_string(static_cast<int>(hostRate)));
    // Half a second, held to 90 dB.
    expectEquivalent(performance, hostRate, 0.5, 90.0);
}

// Each region is run at three host rates; the name generator gives test names such as glide_48000.
INSTANTIATE_TEST_SUITE_P(Regions, RegionEquivalence,
                         testing::Combine(testing::Range(0, static_cast<int>(regions().size())),
                                          testing::Values(44100.0, 48000.0, 96000.0)),
                         [](const testing::TestParamInfo<std::tuple<int, double>>& info) {
                             return regions()[static_cast<size_t>(std::get<0>(info.param))].name + "_"
                                    + std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

/** Ten seconds: sixteen voices with every modulation, struck anew and stolen, bent and ramped. */
TEST(RunRenderingEquivalence, TenSecondsOfEveryModulationStayWithin60Db)
{
    // Wheel at 80 and a bend of 9000 from the start.
    Performance performance { "tenSeconds", everyModulation, { wheel(0, 80), bend(0, 9000) } };
    for (int i = 0; i < 16; ++i)
        performance.messages.push_back(on(i * 7, 36 + 3 * i, 60 + i * 4));
    for (int t = 24000; t < 480000; t += 24000)
        for (int i = (t / 24000) % 3; i < 16; i += 3)
        {
            performance.messages.push_back(off(t, 36 + 3 * i));
            performance.messages.push_back(on(t + 500, 36 + 3 * i, 90));
        }
    for (int t = 0; t < 480000; t += 60000)
        performance.messages.push_back(on(t + 1000, 100 - t / 60000, 70)); // beyond 32 voices: steals
    // Three smoothed changes, spread across the render.
    performance.ramps = { { 100000, OscShape, 0.2f, 0.02f }, { 200000, LpFreq, 0.8f, 0.02f }, { 300000, LfoPitch, 0.6f, 0.02f } };
    // Ten seconds at 48000 Hz is 480000 host frames, or 960000 engine frames.
    expectEquivalent(performance, 48000.0, 10.0, 60.0);
}
} // namespace

namespace
{
/** A chord whose middle voice is put out of tune beyond repair inside a block; then a new note. */
std::vector<float> renderBrokenVoice(Path path, float broken, std::vector<int>& bookkeeping)
{
    InstrumentChannel channel({}, [] { return std::make_unique<InstrumentVoice>(); });
    // Here the engine rate is set directly; no host rate is involved.
    channel.setSampleRate(96000.0f);
    choose(channel, path);
    // Eleven notes are held, so their voices keep sounding through every block.
    for (const int note : { 36, 43, 48, 55, 60, 64, 67, 72, 76, 79, 84 })
        channel.noteOn(0, note, 0, true, 0.8f);
    std::vector<float> out;
    auto block = [&](int frames) {
        channel.beginBlock(0, frames);
        std::vector<float> left(static_cast<size_t>(frames)), right(left.size());
        // Only the left channel is kept for the comparison.
        if (path == Path::frameByFrame)
            for (int i = 0; i < frames; ++i)
            {
                float frame[2] = {};
                channel.renderFrame(i, frame);
                left[static_cast<size_t>(i)] = frame[0];
            }
        else
            channel.renderBlock(0, frames, left.data(), right.data());
        out.insert(out.end(), left.begin(), left.end());
    };
    block(3000);
    // After 3000 frames of normal playing, the voice on note 60 gets a non-finite frequency, and
    // the next block renders with it.
    channel.getVoiceForNote(60)->setParameter(SynthBase::Frequency, broken);
    block(3000);
    // The next note takes the voice that broke (the newest free one): it must start clean.
    channel.noteOn(0, 62, 0, true, 0.8f);
    block(6000);
    for (int v = 0; v < SynthBase::Channel::numVoices; ++v)
    {
        const SynthBase::Voice* voice = channel.getVoice(v);
        // The voice note and the tail voice count are not recorded here; only gate, free-list and
        // tail state per voice.
        bookkeeping.insert(bookkeeping.end(), { voice->isGateOn(), voice->isInFreeList(), voice->getTailFramesLeft() });
    }
    return out;
}
} // namespace

TEST(RunRenderingEquivalence, AVoiceGoneNonFiniteEndsOnTheSameFrameAndTheOthersPlayOn)
{
    for (const float broken : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE(broken);
        std::vector<int> referenceBookkeeping;
        const std::vector<float> reference = renderBrokenVoice(Path::frameByFrame, broken, referenceBookkeeping);
        for (const Path path : fastPaths())
        {
            SCOPED_TRACE(pathName(path));
            std::vector<int> bookkeeping;
            const std::vector<float> test = renderBrokenVoice(path, broken, bookkeeping);
            EXPECT_EQ(bookkeeping, referenceBookkeeping);
            double signal = 0.0, error = 0.0;
            for (size_t i = 0; i < reference.size(); ++i)
            {
                // Not one sample on a fast path may turn non-finite, even though one voice's
                // frequency has.
                ASSERT_TRUE(std::isfinite(test[i])) << "frame " << i;
                signal += static_cast<double>(reference[i]) * reference[i];
                error += (static_cast<double>(reference[i]) - test[i]) * (static_cast<double>(reference[i]) - test[i]);
            }
            // The floor of 1e-30 keeps the ratio finite when the two outputs match exactly.
            EXPECT_GE(10.0 * std::log10(signal / std::max(error, 1e-30)), 90.0);
        }
    }
}
