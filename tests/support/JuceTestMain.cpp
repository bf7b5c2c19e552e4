#include "support/JuceAssertions.h"
#include "support/BareDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main(int argc, char** argv)
{
    // Before JUCE starts: nothing a test does may reach the real user's folders.
    const TemporaryHome home;
    testing::InitGoogleTest(&argc, argv);
    prepareBareDisplay(); // before JUCE reads the display's atoms
    const FailOnJuceAssertion assertions;
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
