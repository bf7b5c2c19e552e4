// tessaro-screenshots: writes PNG pictures of the editor, as the plug-in shows
// it with a chord playing, at 100 % and 200 % zoom, with the zoom menu open,
// with the preset browser and its save-as box open, at a host scale of 1.5
// with 150 % zoom, and without the asset archive.
//
//   tessaro-screenshots --archive FILE --out DIR

#include "screenshots/EditorScreenshots.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    juce::StringPairArray options;
    for (int i = 1; i + 1 < argc; i += 2)
        options.set(argv[i], juce::String::fromUTF8(argv[i + 1]));
    if (argc != 5 || options["--archive"].isEmpty() || options["--out"].isEmpty())
    {
        std::cerr << "usage: tessaro-screenshots --archive FILE --out DIR" << std::endl;
        return 1;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile(options["--out"]);
    // The zoom menu stores its choice in the user's settings: keep it, and the
    // preset folders, inside the output folder instead of the real home.
    const auto home = folder.getChildFile("home");
    home.createDirectory();
    ::setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    ::setenv("XDG_DATA_HOME", home.getChildFile(".local/share").getFullPathName().toRawUTF8(), 1);

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto result = EditorScreenshots::writeAll(cwd.getChildFile(options["--archive"]), folder);
    if (result.failed())
    {
        std::cerr << "tessaro-screenshots: " << result.getErrorMessage() << std::endl;
        return 1;
    }
    return 0;
}
