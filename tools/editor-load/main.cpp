// tessaro-editor-load: opens the editor in a window on a processor that a
// real-time paced audio thread renders, and reports the message thread's CPU
// time over 10 s of silence and 10 s of a held chord.
//
//   tessaro-editor-load --archive FILE [--seconds N]

#include "editor-load/RealTimeAudio.h"
#include "editor/TessaroAudioProcessorEditor.h"

#include <X11/Xlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <iostream>

namespace
{
double threadCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/** Runs the phases one after the other on the message thread, then ends the dispatch loop. */
class Phases : private juce::Timer
{
public:
    Phases(RealTimeAudio& audioToUse, int secondsEach) : audio(audioToUse), milliseconds(secondsEach * 1000)
    {
        // A second to settle before the first measurement.
        startTimer(1000);
    }

private:
    void timerCallback() override
    {
        const double now = threadCpuSeconds();
        if (phase == 1)
            report("silent", now - startCpu);
        if (phase == 2)
            report("chord", now - startCpu);
        if (phase == 2)
        {
            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
            return;
        }
        audio.setChord(phase == 1);
        ++phase;
        startCpu = threadCpuSeconds();
        startTimer(milliseconds);
    }

    void report(const char* what, double cpuSeconds) const
    {
        std::cout << what << ": message thread " << juce::String(100.0 * cpuSeconds / (milliseconds / 1000.0), 2)
                  << " % of one core over " << milliseconds / 1000 << " s" << std::endl;
    }

    RealTimeAudio& audio;
    int milliseconds;
    int phase = 0;
    double startCpu = 0.0;
};
} // namespace

int main(int argc, char** argv)
{
    // JUCE installs its forgiving X error handler only in applications; on a
    // bare virtual display without a window manager Xlib's default one would
    // end the program at the first atom the display does not know.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    juce::StringPairArray options;
    for (int i = 1; i + 1 < argc; i += 2)
        options.set(argv[i], juce::String::fromUTF8(argv[i + 1]));
    if (argc % 2 != 1 || options["--archive"].isEmpty())
    {
        std::cerr << "usage: tessaro-editor-load --archive FILE [--seconds N]" << std::endl;
        return 1;
    }

    // The editor's settings and the preset folders go to a scratch home.
    const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("tessaro-editor-load", "");
    home.createDirectory();
    ::setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    ::setenv("XDG_DATA_HOME", home.getChildFile(".local/share").getFullPathName().toRawUTF8(), 1);

    {
        const juce::ScopedJuceInitialiser_GUI juce;
        TessaroAudioProcessor processor;
        RealTimeAudio audio(processor);
        TessaroAudioProcessorEditor editor(
            processor, juce::File::getCurrentWorkingDirectory().getChildFile(options["--archive"]).getFullPathName());
        editor.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        editor.setVisible(true);

        Phases phases(audio, options.getValue("--seconds", "10").getIntValue());
        juce::MessageManager::getInstance()->runDispatchLoop();
        editor.removeFromDesktop();
    }
    home.deleteRecursively();
    return 0;
}
