#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

/**
    Collects JUCE's assertion messages for as long as it is installed as the
    current logger. Builds that log JUCE's assertions (the sanitizer builds do)
    report every failed jassert here instead of compiling it out.
*/
class AssertionLog : public juce::Logger
{
public:
    AssertionLog() { juce::Logger::setCurrentLogger(this); }
    ~AssertionLog() override { juce::Logger::setCurrentLogger(nullptr); }

    AssertionLog(const AssertionLog&) = delete;
    AssertionLog& operator=(const AssertionLog&) = delete;

    juce::StringArray assertions() const
    {
        const std::lock_guard lock(mutex);
        return logged;
    }

private:
    void logMessage(const juce::String& message) override
    {
        if (message.startsWith("JUCE Assertion failure"))
        {
            const std::lock_guard lock(mutex);
            logged.add(message);
        }
    }

    mutable std::mutex mutex;
    juce::StringArray logged;
};
