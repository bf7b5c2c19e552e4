#include "support/JuceAssertions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// As a plug-in scanner runs: JUCE started the way the plug-in wrapper starts it
// when the module loads, but no display to connect to.
int main(int argc, char** argv)
{
    const TemporaryHome home;
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    testing::InitGoogleTest(&argc, argv);
    const FailOnJuceAssertion assertions;
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
