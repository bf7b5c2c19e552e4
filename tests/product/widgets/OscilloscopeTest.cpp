#include "product/widgets/Oscilloscope.h"
#include "processor/TessaroAudioProcessor.h"
#include "support/ComponentPictures.h"
#include "support/IdleProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
/** A processor whose output the test writes sample by sample. */
class ScopeFeed : public IdleProcessor<PlexaAudioProcessor>
{
public:
    ScopeFeed() : IdleProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo())) {}

    const juce::String& getPresetFileExtension() const override { return extension; }
    const juce::String& getAppGroupIdentifier() const override { return group; }

    /** One block of `count` samples, both channels alike, so the capture stores them as they are. */
    void feed(int count, const std::function<float(int)>& sample)
    {
        juce::AudioBuffer<float> block(2, count);
        for (int i = 0; i < count; ++i)
            for (int channel = 0; channel < 2; ++channel)
                block.setSample(channel, i, sample(i));
        publishOutput(block);
    }

private:
    const juce::String extension { "test" };
    const juce::String group;
};

float sine(int i)
{
    return 0.3f * std::sin(juce::MathConstants<float>::twoPi * static_cast<float>(i) / 69.0f);
}

float traceY(float sample)
{
    return 26.0f - 75.0f * sample;
}

juce::Image render(Oscilloscope& scope, float scale = 1.0f)
{
    scope.setSize(82, 52);
    return ComponentPictures::render(scope, scale);
}
} // namespace

TEST(Oscilloscope, DrawsOnlyItsPicturesUnlessTheCaptureHolds69Samples)
{
    QMAssetManager assets(TESSARO_BUILT_ASSET_ARCHIVE);
    Oscilloscope picturesOnly;
    picturesOnly.loadImages(assets);
    ASSERT_TRUE(picturesOnly.backImage.isValid() && picturesOnly.overlayImage.isValid());
    const juce::Image expectedWithoutTrace = render(picturesOnly);

    for (const int capacity : { 0, 32, 70, 69 })
    {
        SCOPED_TRACE(capacity);
        ScopeFeed feed;
        Oscilloscope scope;
        scope.loadImages(assets);
        scope.attachSource(&feed);
        if (capacity != Oscilloscope::capacity)
            feed.resetScopeCapture(capacity);
        feed.feed(std::max(capacity, 1), sine);
        ASSERT_EQ(feed.getScopeActiveBuffer(), capacity > 0 ? 1 : 0) << "a whole buffer was captured";

        const juce::Image image = render(scope);
        EXPECT_EQ(ComponentPictures::samePixels(image, expectedWithoutTrace), capacity != Oscilloscope::capacity);
        if (capacity == Oscilloscope::capacity)
            ComponentPictures::keep(render(scope, 4.0f), "oscilloscope-trace.png");
    }
}

TEST(Oscilloscope, TheTraceRunsThroughTheCompletedCapture)
{
    ScopeFeed feed;
    Oscilloscope scope;
    scope.attachSource(&feed);
    feed.feed(Oscilloscope::capacity, sine);
    feed.feed(10, [](int) { return 0.9f; }); // the next buffer, still being filled, is not drawn
    const juce::Image image = render(scope);

    for (int i = 1; i < Oscilloscope::capacity; ++i)
    {
        SCOPED_TRACE(i);
        // The strongest pixel of the sample's column, next to where the sample lies.
        const int row = static_cast<int>(traceY(sine(i)));
        juce::Colour strongest;
        for (int y = row - 1; y <= row + 1; ++y)
            if (image.getPixelAt(i + 7, y).getAlpha() > strongest.getAlpha())
                strongest = image.getPixelAt(i + 7, y);
        EXPECT_GE(strongest.getAlpha(), 0x60);
        EXPECT_TRUE(ComponentPictures::nearlyEqual(strongest.withAlpha(1.0f), juce::Colour(0xff68a5a5)))
            << "nothing but the trace is drawn: " << strongest.toDisplayString(true);
    }
    for (int y = 0; y < 52; ++y)
    {
        EXPECT_EQ(image.getPixelAt(5, y).getAlpha(), 0) << "the trace starts at x = 7";
        EXPECT_EQ(image.getPixelAt(77, y).getAlpha(), 0) << "and ends at 75.25";
    }
    EXPECT_EQ(image.getPixelAt(40, 2).getAlpha(), 0) << "0.3 of full scale stays below the top";
}

TEST(Oscilloscope, ANotANumberSampleIsDrawnAsFullScale)
{
    const auto drawn = [](float odd) {
        ScopeFeed feed;
        Oscilloscope scope;
        scope.attachSource(&feed);
        feed.feed(Oscilloscope::capacity, [odd](int i) { return i % 2 == 0 ? 0.0f : odd; });
        return render(scope);
    };
    const juce::Image fullScale = drawn(1.0f);
    EXPECT_TRUE(ComponentPictures::samePixels(drawn(std::nanf("")), fullScale));
    EXPECT_TRUE(ComponentPictures::samePixels(drawn(7.0f), fullScale)) << "clamped";
    EXPECT_FALSE(ComponentPictures::samePixels(drawn(0.2f), fullScale)) << "the comparison can tell traces apart";
}

// A second editor opens on a processor whose audio thread is rendering into the
// buffers the first editor's scope set up. Meant for the sanitizers as much as
// for the assertions: no write may land in a freed buffer.
TEST(Oscilloscope, ASecondAttachWhileTheAudioThreadRendersRestartsACleanCapture)
{
    TessaroAudioProcessor processor;
    processor.setRateAndBufferSizeDetails(44100.0, 64);
    processor.prepareToPlay(44100.0, 64);
    Oscilloscope first;
    first.attachSource(&processor);

    std::atomic<bool> stop { false };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 64);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 57, 0.9f), 0);
        while (! stop)
        {
            const juce::ScopedLock lock(processor.getCallbackLock()); // as the plug-in wrapper does
            processor.processBlock(buffer, midi);
            midi.clear();
        }
    });

    for (int editor = 0; editor < 50; ++editor)
    {
        Oscilloscope next;
        next.attachSource(&processor);
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // let the audio thread write into them
    }
    {
        // Holding the lock stops the audio thread right after an attach, where the
        // restart must be visible: capacity 69, filling the first buffer, zeros to show.
        Oscilloscope last;
        const juce::ScopedLock lock(processor.getCallbackLock());
        last.attachSource(&processor);
        EXPECT_EQ(processor.getScopeCapacity(), Oscilloscope::capacity);
        EXPECT_EQ(processor.getScopeActiveBuffer(), 0);
        const std::atomic<float>* shown = processor.getCompletedScopeBuffer();
        int nonZero = 0;
        for (int i = 0; i < Oscilloscope::capacity; ++i)
            nonZero += shown[i].load() != 0.0f ? 1 : 0;
        EXPECT_EQ(nonZero, 0);
    }

    // The capture runs on after the last attach: the held note reaches the scope.
    const auto waitUntil = juce::Time::getMillisecondCounter() + 5000;
    bool captured = false;
    while (! captured && juce::Time::getMillisecondCounter() < waitUntil)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (processor.getScopeActiveBuffer() == 1)
            for (int i = 0; i < Oscilloscope::capacity; ++i)
                captured = captured || processor.getCompletedScopeBuffer()[i].load() != 0.0f;
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(captured);
}
