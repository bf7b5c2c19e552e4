// tessaro-render's MIDI input: any bytes are read, refused in one line or
// scheduled within the render limit, never crash or run away.
#include "fuzz/FuzzEnvironment.h"
#include "render/MidiSchedule.h"
#include "render/RenderError.h"
#include "render/RenderOptions.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr double sampleRate = 48000.0;
    juce::MemoryInputStream stream(data, size, false);
    try
    {
        const MidiSchedule schedule(MidiSchedule::read(stream, "input"), sampleRate);
        const auto end = schedule.getEndSample();
        FuzzEnvironment::require(end >= 0 && end <= RenderOptions::maximumRenderSeconds * sampleRate + 1);
        juce::MidiBuffer block;
        schedule.fillBlock(0, 4096, block);
        schedule.fillBlock(std::max<std::int64_t>(0, end - 512), 512, block);
    }
    catch (const RenderError&)
    {
    }
    return 0;
}
