#pragma once

#include "processor/TessaroAudioProcessor.h"

#include <atomic>
#include <thread>

/**
    An audio thread as a host runs it: blocks at the pace of the sample rate,
    each under the processor's callback lock. A chord starts and stops when
    asked.
*/
class RealTimeAudio
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 128;

    explicit RealTimeAudio(TessaroAudioProcessor& processor);
    ~RealTimeAudio();

    void setChord(bool on) { chordWanted = on; }

private:
    void run();

    TessaroAudioProcessor& processor;
    std::atomic<bool> chordWanted { false };
    std::atomic<bool> stop { false };
    std::thread thread;
};
