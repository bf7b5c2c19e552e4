/*
 * Tests the asset manager against small archives built in memory and read through a stream that
 * counts its reads, so each test can tell whether an entry was read, read again or skipped. The
 * archives seen here are a 32-byte header, 72 bytes of index per entry, then entry data. Tests
 * damage chosen fields to check that bad archives, entries, pictures and fonts come out missing or
 * default instead of being read. Lookups go through getAssetData, getImage and getFont, and the
 * read counts show what the manager caches: font bytes stay, while picture bytes and failed reads
 * do not.
 */
#include "kit/assets/QMAssetManager.h"

#include "kit/assets/ArchiveFixture.h"
#include "kit/assets/CountingStream.h"

#include <BuiltInTypefaceData.h>
#include <gtest/gtest.h>

namespace
{
using ArchiveFixture::bytesOf;

// A translucent pixel shows whether decoding keeps the colour and the alpha apart.
const juce::Colour translucent(0x80336699);

std::string pngOf(int width, int height)
{
    // The image starts cleared, so every pixel other than the two set below is fully transparent.
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.setPixelAt(0, 0, juce::Colours::red);
    image.setPixelAt(1, 1, translucent);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(image, png);
    return { static_cast<const char*>(png.getData()), png.getDataSize() };
}

std::string fontBytes()
{
    // A real TrueType font built into the tests, used wherever a font must parse.
    return { BuiltInTypefaceData::overpassregular_ttf, (size_t) BuiltInTypefaceData::overpassregular_ttfSize };
}

/** A manager reading the archive through a stream that counts its reads. */
struct CountedManager
{
    // reads is declared before manager, so it is already zero when the stream that counts into it
    // is built. claimedLength, when given, is a length the stream reports in place of the bytes it
    // holds.
    explicit CountedManager(const juce::MemoryBlock& archive, juce::int64 claimedLength = -1)
        : manager(std::make_unique<CountingStream>(archive, reads, claimedLength))
    {
        // Records the reads needed just to open the archive, e.g. 1 when only the header was read.
        readsToOpen = reads;
    }

    // Reads made after opening, that is, reads of entries.
    int entryReads() const { return reads - readsToOpen; }

    int reads = 0;
    int readsToOpen = 0;
    QMAssetManager manager;
};

std::string request(QMAssetManager& manager, const char* name, int& count)
{
    // count starts at -1 so that a lookup which fails must set it itself; the tests expect 0 then.
    count = -1;
    const void* data = manager.getAssetData(name, count);
    return bytesOf(data, count);
}

TEST(QMAssetManager, FindsNamesByteExactlyAndTheFirstOfEqualNames)
{
    // The 63-character name is found, while the same name with one more character is not.
    const std::string longest(63, 'n');
    const auto archive = ArchiveFixture::build({ { "v2/a.png", "AAAA" },
                                                 { "dup", "first" },
                                                 { "dup", "second" },
                                                 { "Fonts/Case.ttf", "case" },
                                                 { longest, "long" } });

    struct Case
    {
        std::string name;
        std::string expected; // empty: not found
    };
    // Lookup compares exact bytes: a case change, a missing last character or a trailing space
    // each miss. Of the two "dup" entries, the first wins.
    const Case cases[] = {
        { "v2/a.png", "AAAA" },      { "dup", "first" },       { "Fonts/Case.ttf", "case" },
        { "fonts/case.ttf", "" },    { "v2/a.pn", "" },        { "v2/a.png ", "" },
        { longest, "long" },         { longest + "n", "" },    { "", "" },
    };

    CountedManager counted(archive);
    for (const auto& c : cases)
    {
        int count = 0;
        EXPECT_EQ(request(counted.manager, c.name.c_str(), count), c.expected) << c.name;
        EXPECT_EQ(count, (int) c.expected.size()) << c.name;
    }
}

TEST(QMAssetManager, ArchiveWithoutEntriesFindsNothing)
{
    const auto archive = ArchiveFixture::build({});
    // With no entries, the archive is the 32-byte header alone.
    ASSERT_EQ(archive.getSize(), 32u);

    CountedManager counted(archive);
    int count = -1;
    EXPECT_EQ(counted.manager.getAssetData("v2/bg.png", count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(counted.manager.getImage("v2/bg.png").isValid());
}

TEST(QMAssetManager, UnusableArchiveFilesFindNothing)
{
    const auto good = ArchiveFixture::build({ { "v2/a.png", "AAAA" }, { "v2/b.png", "BBBB" } });

    auto wrongMagic = good;
    // Only the first four bytes change, so every other field stays valid.
    std::memcpy(wrongMagic.getData(), "RAMQ", 4);
    auto truncatedIndex = good;
    // 32 + 72 × 2 − 1 = 175 bytes: one byte short of the two-entry index.
    truncatedIndex.setSize(32 + 72 * 2 - 1);
    auto hostileCount = good;
    // All bits set in the field at byte 4, which these cases treat as the entry count.
    ArchiveFixture::setField(hostileCount, 4, 0xffffffffu);
    auto countPastIndex = good;
    ArchiveFixture::setField(countPastIndex, 4, 3); // the index would run into the data and past the file's end
    // Six bytes: less than the 32-byte header.
    juce::MemoryBlock headerOnly(good.getData(), 6);

    const ArchiveFixture::TemporaryFolder temporary;
    const auto& folder = temporary.folder;

    struct Case
    {
        const char* what;
        const juce::MemoryBlock* bytes; // null: no file is written
        juce::String path;
    };
    const Case cases[] = {
        { "well-formed", &good, folder.getChildFile("good.qma").getFullPathName() },
        { "empty path", nullptr, {} },
        { "missing file", nullptr, folder.getChildFile("missing.qma").getFullPathName() },
        { "folder", nullptr, folder.getFullPathName() },
        { "wrong magic", &wrongMagic, folder.getChildFile("magic.qma").getFullPathName() },
        { "shorter than its header", &headerOnly, folder.getChildFile("header.qma").getFullPathName() },
        { "truncated index", &truncatedIndex, folder.getChildFile("truncated.qma").getFullPathName() },
        { "hostile count", &hostileCount, folder.getChildFile("hostile.qma").getFullPathName() },
        { "count past the file", &countPastIndex, folder.getChildFile("past.qma").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        // Cases without bytes point the manager at an empty path, a missing file or the folder
        // itself.
        if (c.bytes != nullptr)
            ASSERT_TRUE(juce::File(c.path).replaceWithData(c.bytes->getData(), c.bytes->getSize()));

        QMAssetManager manager(c.path);
        int count = -1;
        const auto found = request(manager, "v2/b.png", count);
        // Only the well-formed archive finds b. Every other case must give no bytes and a count of
        // 0.
        if (c.bytes == &good)
            EXPECT_EQ(found, "BBBB") << c.what;
        else
        {
            EXPECT_EQ(found, "") << c.what;
            EXPECT_EQ(count, 0) << c.what;
        }
    }
}

TEST(QMAssetManager, CountLongerThanTheFileIsRejectedBeforeTheIndexIsRead)
{
    // 32 + 72·N is about 1.4 GB here: it must be refused, not allocated and read.
    auto archive = ArchiveFixture::build({ { "v2/a.png", "AAAA" } });
    // 20,000,000 entries at 72 bytes each plus the 32-byte header come to 1,440,000,032 bytes, far
    // beyond this archive's length.
    ArchiveFixture::setField(archive, 4, 20'000'000u);

    CountedManager counted(archive);
    // One read means the header's count was checked against the length before any index was read.
    EXPECT_EQ(counted.readsToOpen, 1); // the header alone
    int count = -1;
    EXPECT_EQ(counted.manager.getAssetData("v2/a.png", count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(QMAssetManager, DamagedEntryIsMissingAndReadsNothing)
{
    const auto good = ArchiveFixture::build({ { "bad", "XXXX" }, { "good", "GOOD" } });
    const auto length = (juce::uint32) good.getSize();

    struct Case
    {
        const char* what;
        juce::uint32 offset;
        juce::uint32 size;
    };
    // With L as the archive length: 0xfffffff0 and 0xfffffffc are negative if read as signed, L −
    // 2 + 4 ends two bytes past L, and L − 4 + 0x7fffffff overflows a signed 32-bit sum.
    const Case cases[] = {
        { "negative offset", 0xfffffff0u, 4 },
        { "negative size", 32 + 72 * 2, 0xfffffffcu },
        { "offset past the end", length + 1, 0 },
        { "data past the end", length - 2, 4 },
        { "size overflowing the offset", length - 4, 0x7fffffffu },
    };

    for (const auto& c : cases)
    {
        auto archive = good;
        // Only the bad entry's fields change, so good must still be found afterwards.
        ArchiveFixture::setField(archive, ArchiveFixture::offsetField(2, 0), c.offset);
        ArchiveFixture::setField(archive, ArchiveFixture::sizeField(2, 0), c.size);

        CountedManager counted(archive);
        int count = -1;
        EXPECT_EQ(request(counted.manager, "bad", count), "") << c.what;
        EXPECT_EQ(count, 0) << c.what;
        // No entry read at all: bounds must be checked against the archive before anything is
        // read.
        EXPECT_EQ(counted.entryReads(), 0) << c.what;
        EXPECT_EQ(request(counted.manager, "good", count), "GOOD") << c.what;
    }
}

TEST(QMAssetManager, ShortReadIsMissingAndNotCached)
{
    const auto archive = ArchiveFixture::build({ { "cut", "0123456789" } });
    auto shortened = archive;
    // With a single entry its data ends the archive, so the last three bytes of "cut" are gone.
    shortened.setSize(archive.getSize() - 3);

    // The stream still claims the full length, as a file that shrank after opening would.
    CountedManager counted(shortened, (juce::int64) archive.getSize());
    int count = -1;
    EXPECT_EQ(counted.manager.getAssetData("cut", count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(counted.manager.getAssetData("cut", count), nullptr);
    // Two entry reads for two requests: the failed read is tried again, not remembered.
    EXPECT_EQ(counted.entryReads(), 2);
}

TEST(QMAssetManager, FontBytesStayCachedWhilePictureBytesAreReleased)
{
    const auto archive = ArchiveFixture::build({ { "fonts/f.ttf", fontBytes() }, { "p.png", pngOf(6, 4) } });

    CountedManager fonts(archive);
    const auto font = fonts.manager.getFont("fonts/f.ttf");
    EXPECT_EQ(font.getTypefaceName(), "Overpass");
    fonts.manager.getFont("fonts/f.ttf");
    // One read for two getFont calls: the font's bytes stay cached.
    EXPECT_EQ(fonts.entryReads(), 1);

    CountedManager pictures(archive);
    const auto image = pictures.manager.getImage("p.png");
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), 6);
    EXPECT_EQ(image.getHeight(), 4);
    pictures.manager.getImage("p.png");
    // Two reads for two getImage calls: the picture's bytes are released after decoding.
    EXPECT_EQ(pictures.entryReads(), 2);
}

TEST(QMAssetManager, MissingFontGivesTheDefaultFont)
{
    CountedManager counted(ArchiveFixture::build({ { "p.png", pngOf(2, 2) } }));
    EXPECT_EQ(counted.manager.getFont("fonts/missing.ttf").getTypefaceName(), juce::Font().getTypefaceName());
    // A null name also gives the default font.
    EXPECT_EQ(counted.manager.getFont(nullptr).getTypefaceName(), juce::Font().getTypefaceName());
}

TEST(QMAssetManager, ReleaseDropsOnlyItsOwnCachedBytes)
{
    CountedManager counted(ArchiveFixture::build({ { "a", "AAAA" }, { "b", "BBBB" } }));
    int count = 0;
    const void* cached = counted.manager.getAssetData("a", count);

    counted.manager.releaseAsset("b"); // never requested
    counted.manager.releaseAsset("unknown");
    // Releasing other names keeps the same cached pointer for a and costs no read.
    EXPECT_EQ(counted.manager.getAssetData("a", count), cached);
    EXPECT_EQ(counted.entryReads(), 1);

    counted.manager.releaseAsset("a");
    // After its own release, a is read again and comes back with the same content.
    EXPECT_EQ(request(counted.manager, "a", count), "AAAA");
    EXPECT_EQ(counted.entryReads(), 2);
}

TEST(QMAssetManager, EntriesOfFourBytesOrFewerGiveNullPictures)
{
    const auto png = pngOf(3, 3);
    // One entry holds only the first four bytes of a PNG, the other holds nothing.
    CountedManager counted(ArchiveFixture::build({ { "four.png", png.substr(0, 4) }, { "empty.png", "" } }));

    for (const char* name : { "four.png", "empty.png" })
        EXPECT_FALSE(counted.manager.getImage(name).isValid()) << name;

    // The bytes were released: asking again reads the entry again.
    const int readsBefore = counted.entryReads();
    int count = 0;
    counted.manager.getAssetData("four.png", count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(counted.entryReads(), readsBefore + 1);
}
} // namespace

TEST(QMAssetManager, PicturesKeepTheirColoursAndAlpha)
{
    // JUCE's own decoder is safe on an intact file, so it is the reference here.
    const std::string png = pngOf(3, 2);
    CountedManager counted(ArchiveFixture::build({ { "p.png", png } }));
    const auto image = counted.manager.getImage("p.png");
    // JUCE decodes the same bytes directly, for a pixel-by-pixel comparison.
    const auto reference = juce::ImageFileFormat::loadFrom(png.data(), png.size());
    ASSERT_TRUE(image.isValid());
    ASSERT_EQ(image.getBounds(), reference.getBounds());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.getPixelAt(x, y), reference.getPixelAt(x, y)) << x << "," << y;
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(1, 1).getAlpha(), translucent.getAlpha());
}

// A damaged download must cost a picture, not the host: JUCE's own PNG glue
// crashes on the first error libpng reports.
TEST(QMAssetManager, APictureWithAnyOneByteFlippedDecodesOrIsMissing)
{
    const std::string png = pngOf(6, 4);
    // Sixteen bytes come before the IHDR data. With its 13 data bytes, positions 0 to 28 hold the
    // signature and header, where any change must leave no picture.
    const size_t ihdrData = 16; // signature (8), IHDR length and type (8)
    for (size_t position = 0; position < png.size(); ++position)
    {
        std::string damaged = png;
        // XOR with 0x10 flips a single bit of the byte at this position.
        damaged[position] = static_cast<char>(damaged[position] ^ 0x10);
        CountedManager counted(ArchiveFixture::build({ { "p.png", damaged } }));
        const auto image = counted.manager.getImage("p.png");
        if (position < ihdrData + 13)
            EXPECT_FALSE(image.isValid()) << "signature or header damaged at " << position;
        else if (image.isValid())
            EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(6, 4)) << position;
    }
}

TEST(QMAssetManager, PicturesClaimingHugeSizesAreMissing)
{
    // A valid header of 100000 x 100000 pixels followed by no image data.
    juce::MemoryOutputStream png;
    png.write("\x89PNG\r\n\x1a\n", 8);
    const juce::uint8 ihdr[] = { 'I', 'H', 'D', 'R', 0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0 };
    // The length 13 counts only the IHDR data, not its four type bytes.
    png.writeIntBigEndian(13);
    png.write(ihdr, sizeof(ihdr));
    juce::uint32 crc = 0xffffffff; // PNG's CRC-32, so that only the size is wrong
    // Bitwise CRC-32 over the type and data bytes. 0u − (crc & 1u) is all ones when the low bit is
    // set and zero otherwise, so the polynomial is applied only then. The result is inverted when
    // written.
    for (const auto byte : ihdr)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    png.writeIntBigEndian((int) ~crc);
    CountedManager counted(ArchiveFixture::build({ { "huge.png", { static_cast<const char*>(png.getData()), png.getDataSize() } } }));
    // With a correct checksum, the claimed size alone must make the picture missing.
    EXPECT_FALSE(counted.manager.getImage("huge.png").isValid());
}

TEST(QMAssetManager, FontEntriesThatAreNoFontGiveTheDefaultFont)
{
    // FreeType refuses each of these, and JUCE's typeface would then read through a null face.
    const std::string font = fontBytes();
    // The cases range from plain text to a real font cut inside its table directory, so parsing
    // fails at different depths.
    const std::vector<std::pair<const char*, std::string>> cases {
        { "text", "this is not a font at all" },
        { "picture", pngOf(4, 4) },
        { "header only", font.substr(0, 12) },
        { "cut in its table directory", font.substr(0, 40) },
    };
    for (const auto& [what, bytes] : cases)
    {
        CountedManager counted(ArchiveFixture::build({ { "fonts/f.ttf", bytes } }));
        EXPECT_EQ(counted.manager.getFont("fonts/f.ttf").getTypefaceName(), juce::Font().getTypefaceName()) << what;
    }
}

// The cache is keyed by String: a requested name that is not UTF-8, or longer
// than any archive name, is simply not found.
TEST(QMAssetManager, NamesThatCannotBeArchiveNamesAreNotFound)
{
    CountedManager counted(ArchiveFixture::build({ { "a", "AAAA" } }));
    const std::string tooLong(64, 'a');
    // Three byte strings that are not valid UTF-8, and a 64-character name, one longer than the
    // longest name found earlier.
    for (const char* name : { "\xf0", "a\xe9", "\xc0\xbf", tooLong.c_str() })
    {
        int count = -1;
        EXPECT_EQ(counted.manager.getAssetData(name, count), nullptr);
        EXPECT_EQ(count, 0);
        // releaseAsset and getImage on these names must also leave the manager usable.
        counted.manager.releaseAsset(name);
        EXPECT_FALSE(counted.manager.getImage(name).isValid());
    }
    int count = 0;
    // The real entry is still found after all those calls.
    EXPECT_NE(counted.manager.getAssetData("a", count), nullptr);
}
