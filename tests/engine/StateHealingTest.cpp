#include "engine/ChannelEffects.h"
#include "engine/InstrumentChannel.h"
#include "engine/InstrumentVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// One non-finite value that reaches a recursive state (a filter's memory, the
// delay's lines, the equaliser) would stay there for good and silence the
// instance until it is reloaded. Each is caught where it arises and cleared.

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST(StateHealing, ABrokenVoiceEndsItsNoteAndPlaysTheNextCleanly)
{
    InstrumentChannel channel({}, [] { return std::make_unique<InstrumentVoice>(); });
    channel.setParameter(EngineParameter::HpFreq, 0.4f); // the high-pass hands its memory to the next note
    auto& voice = static_cast<InstrumentVoice&>(*channel.getVoice(0));

    for (const float broken : { notANumber, infinity })
    {
        SCOPED_TRACE(broken);
        voice.setParameter(SynthBase::Frequency, broken);
        voice.setParameter(SynthBase::Velocity, 1.0f);
        voice.start();
        float out[2] = {};
        EXPECT_TRUE(voice.renderFrame(2, out)) << "the note ends at once";
        EXPECT_EQ(out[0], 0.0f);
        EXPECT_EQ(out[1], 0.0f);
        EXPECT_FALSE(voice.isGateOn());

        voice.setParameter(SynthBase::Frequency, 440.0f);
        voice.start();
        float loudest = 0.0f;
        for (int i = 0; i < 4000; ++i)
        {
            ASSERT_FALSE(voice.renderFrame(2, out));
            ASSERT_TRUE(std::isfinite(out[0])) << "frame " << i;
            loudest = std::max(loudest, std::abs(out[0]));
        }
        EXPECT_GT(loudest, 0.1f);
    }
}

TEST(StateHealing, TheEffectsDropABrokenFrameAndPlayOn)
{
    ChannelEffects effects(88200.0f);
    EffectSettings settings;
    settings.delay = { .lengthNormalized = 0.05f, .feedback = 0.95f, .width = 0.5f, .highPass = 0.1f,
                       .lowPass = 0.9f, .mix = 0.5f };
    settings.chorus = { .depth = 0.005f, .rate = 2.0f, .level = 0.5f };

    auto play = [&](int frames) {
        float loudest = 0.0f;
        for (int i = 0; i < frames; ++i)
        {
            float frame[2] = { std::sin(0.05f * static_cast<float>(i)), 0.0f };
            effects.process(frame, settings);
            EXPECT_TRUE(std::isfinite(frame[0]) && std::isfinite(frame[1])) << "frame " << i;
            loudest = std::max({ loudest, std::abs(frame[0]), std::abs(frame[1]) });
        }
        return loudest;
    };
    play(20000); // echoes and chorus under way

    for (const float broken : { notANumber, infinity, -infinity })
    {
        SCOPED_TRACE(broken);
        float frame[2] = { broken, broken };
        effects.process(frame, settings);
        EXPECT_EQ(frame[0], 0.0f);
        EXPECT_EQ(frame[1], 0.0f);
        EXPECT_GT(play(20000), 0.1f);
    }
}
