#pragma once

#include <cstddef>
#include <vector>

/**
    A ring buffer of fixed capacity whose length in use can change while it
    runs. A new length mutes the line while it overwrites its whole length with
    a fading-in copy of the input; the output then fades in over 500 frames.
    Content laid out for the old length is therefore never heard.
*/
class DelayLine
{
public:
    static constexpr int capacity = 600000;

    DelayLine() : buffer(capacity) {}

    /** Takes a new length (limited to 1..capacity) and starts a refill when it differs. */
    void setLength(int frames);
    int getLength() const { return length; }

    /** Silence at the current length, heard at once: any refill or fade-in ends. */
    void reset();

    /** Writes input plus feedback times the sample it replaces; returns the oldest sample. */
    float process(float input, float feedback);
    /** process on each of frames inputs. */
    void processRun(const float* input, float* output, int frames, float feedback);

private:
    void advanceWriteIndex()
    {
        // The index is below the length except just after a shortening, where it wraps by the remainder.
        writeIndex = writeIndex + 1 < length ? writeIndex + 1 : (writeIndex + 1) % length;
    }
    /** One frame of a line that is not refilling, at its current gain. */
    float stepAtGain(float input, float feedback)
    {
        advanceWriteIndex();
        float& slot = buffer[static_cast<std::size_t>(writeIndex)];
        slot = feedback * slot + input;
        const int oldest = writeIndex + 1 < length ? writeIndex + 1 : 0;
        return gain * buffer[static_cast<std::size_t>(oldest)];
    }

    std::vector<float> buffer;
    int length = 1;
    int refillFramesLeft = 0;
    float gain = 1.0f;
    int writeIndex = 1;
};
