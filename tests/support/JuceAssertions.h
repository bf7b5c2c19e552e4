#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <iostream>

/**
    Installed as JUCE's logger for a whole test program: in builds that log
    JUCE's assertions instead of compiling them out (the sanitizer builds), a
    failed jassert fails the test that hit it, on whatever thread. Other log
    lines go to standard error as JUCE would write them.
*/
class FailOnJuceAssertion : public juce::Logger
{
public:
    FailOnJuceAssertion() { juce::Logger::setCurrentLogger(this); }
    ~FailOnJuceAssertion() override { juce::Logger::setCurrentLogger(nullptr); }

    FailOnJuceAssertion(const FailOnJuceAssertion&) = delete;
    FailOnJuceAssertion& operator=(const FailOnJuceAssertion&) = delete;

private:
    void logMessage(const juce::String& message) override
    {
        if (message.startsWith("JUCE Assertion failure"))
            ADD_FAILURE() << message;
        else
            std::cerr << message << std::endl;
    }
};
