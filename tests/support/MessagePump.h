#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's Linux message loop step; the public dispatch loops are compiled out
// with modal loops, so tests reach for the step itself.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

/** Delivers every message posted so far (and those they post), as the message loop would. */
inline void deliverPendingMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}
