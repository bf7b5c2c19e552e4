#pragma once

#include "support/TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

/**
    What every fuzz target shares: a temporary HOME (the processor scans the
    preset folders) and JUCE started once for the whole run; and the way a
    target reports a broken promise, which libFuzzer records as a crash.
*/
namespace FuzzEnvironment
{
inline void start()
{
    static const TemporaryHome home;
    // Never shut down: JUCE's shutdown at exit would meet its own statics
    // already destroyed (a double free in DeletedAtShutdown).
    static const auto* juce = new juce::ScopedJuceInitialiser_GUI;
    (void) juce;
}

inline void require(bool promise)
{
    if (! promise)
        std::abort();
}
} // namespace FuzzEnvironment
