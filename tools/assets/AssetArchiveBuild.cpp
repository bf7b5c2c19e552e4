/*
 * Fills an archive writer from two sources: pictures drawn and PNG-encoded with typefaces loaded
 * from the given folder, and font files copied byte for byte from that same folder. Each fill
 * stops at the first failure and returns its Result, with the writer keeping whatever was added
 * before it.
 */
#include "assets/AssetArchiveBuild.h"

#include "assets/Artwork.h"
#include "assets/PresetViewArtwork.h"

namespace AssetArchiveBuild
{
namespace
{
juce::Result addPictures(AssetArchiveWriter& writer, const std::vector<Artwork::Picture>& pictures,
                         const juce::File& typefaceFolder)
{
    ArtworkStyle::Typefaces typefaces;
    // Typefaces load once, before any picture is drawn; if loading fails, nothing is added.
    if (const auto loaded = ArtworkStyle::Typefaces::load(typefaceFolder, typefaces); loaded.failed())
        return loaded;

    for (const auto& picture : pictures)
        if (const auto added = writer.add(picture.name, Artwork::encodePng(Artwork::render(picture, typefaces))); added.failed())
            return added;
    return juce::Result::ok();
}
} // namespace

juce::Result fillPresetViewPictures(AssetArchiveWriter& writer, const juce::File& typefaceFolder)
{
    return addPictures(writer, PresetViewArtwork::pictures(), typefaceFolder);
}

juce::Result fill(AssetArchiveWriter& writer, const juce::File& typefaceFolder)
{
    if (const auto added = addPictures(writer, Artwork::pictures(), typefaceFolder); added.failed())
        return added;

    for (const auto& font : fonts)
    {
        juce::MemoryBlock data;
        const auto file = typefaceFolder.getChildFile(font.file);
        // An empty font file counts as unreadable, so the archive never carries a zero-byte font.
        if (! file.loadFileAsData(data) || data.isEmpty())
            return juce::Result::fail("cannot read " + file.getFullPathName());
        if (const auto added = writer.add(font.name, std::move(data)); added.failed())
            return added;
    }
    return juce::Result::ok();
}
} // namespace AssetArchiveBuild
