// tessaro-assets: draws the artwork and writes the asset archive; on request it
// also writes each picture on its own, the archive of the preset browser's
// pictures that the program carries in its own data, and the application icon.
//
//   tessaro-assets --typefaces DIR --archive FILE [--pictures DIR] [--preset-pictures FILE] [--icons DIR]
//
// --icons writes the application icon into an icon theme folder (DIR/<size>x<size>/apps/).

#include "assets/AppIcon.h"
#include "assets/AssetArchiveBuild.h"
#include "assets/Artwork.h"
#include "kit/assets/QMAssetManager.h"

#include <iostream>

namespace
{
juce::Result writePng(const juce::Image& image, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return juce::Result::fail("cannot create " + file.getParentDirectory().getFullPathName());
    const auto png = Artwork::encodePng(image);
    if (! file.replaceWithData(png.getData(), png.getSize()))
        return juce::Result::fail("cannot write " + file.getFullPathName());
    return juce::Result::ok();
}

/** Each picture on its own, under its archive name, for a closer look. */
juce::Result writePictures(const juce::File& archive, const juce::File& folder)
{
    QMAssetManager assets(archive.getFullPathName());
    for (const auto& picture : Artwork::pictures())
        if (const auto written = writePng(assets.getImage(picture.name.toRawUTF8()), folder.getChildFile(picture.name)); written.failed())
            return written;
    return juce::Result::ok();
}

juce::Result writeIcons(const juce::File& themeFolder)
{
    for (const int size : AppIcon::sizes)
        if (const auto written = writePng(AppIcon::render(size), themeFolder.getChildFile(AppIcon::themePath(size))); written.failed())
            return written;
    return juce::Result::ok();
}

juce::Result writeArchive(const juce::File& file, const juce::File& typefaces,
                          juce::Result (*fill)(AssetArchiveWriter&, const juce::File&))
{
    AssetArchiveWriter writer;
    if (const auto filled = fill(writer, typefaces); filled.failed())
        return filled;
    return writer.writeTo(file);
}

juce::Result run(const juce::StringPairArray& options)
{
    const auto typefaces = options["--typefaces"];
    const auto archivePath = options["--archive"];
    if (typefaces.isEmpty() || archivePath.isEmpty())
        return juce::Result::fail("usage: tessaro-assets --typefaces DIR --archive FILE [--pictures DIR] "
                                  "[--preset-pictures FILE] [--icons DIR]");

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto archive = cwd.getChildFile(archivePath);
    const auto typefaceFolder = cwd.getChildFile(typefaces);

    if (const auto written = writeArchive(archive, typefaceFolder, AssetArchiveBuild::fill); written.failed())
        return written;
    if (options.containsKey("--preset-pictures"))
        if (const auto written = writeArchive(cwd.getChildFile(options["--preset-pictures"]), typefaceFolder,
                                              AssetArchiveBuild::fillPresetViewPictures);
            written.failed())
            return written;

    if (options.containsKey("--pictures"))
        if (const auto written = writePictures(archive, cwd.getChildFile(options["--pictures"])); written.failed())
            return written;
    if (options.containsKey("--icons"))
        if (const auto written = writeIcons(cwd.getChildFile(options["--icons"])); written.failed())
            return written;
    return juce::Result::ok();
}
} // namespace

int main(int argc, char** argv)
{
    juce::StringPairArray options;
    for (int i = 1; i + 1 < argc; i += 2)
        options.set(argv[i], juce::String::fromUTF8(argv[i + 1]));

    // Every option takes a value: a dangling one is a mistake, not a default.
    const auto result = argc % 2 == 1 ? run(options) : juce::Result::fail("option without a value: " + juce::String(argv[argc - 1]));
    if (result.failed())
    {
        std::cerr << "tessaro-assets: " << result.getErrorMessage() << std::endl;
        return 1;
    }
    return 0;
}
