/*
 * Builds the preset browser's pictures, each a name, a pixel size and a painter that draws with
 * the loaded typefaces. makePictures adds them in a fixed order: three column captions, nine frame
 * pieces, the trash icon in two states, then each button's normal and pressed faces, plus a
 * disabled face for the two Save buttons, 32 pictures in all. Every painter draws in units half
 * the picture's pixel size, so a 106-pixel button face is painted 53 by 24 units.
 */
#include "assets/PresetViewArtwork.h"

#include "presetview/PresetViewPictureNames.h"

namespace PresetViewArtwork
{
namespace
{
using namespace ArtworkStyle;
using Typefaces = ArtworkStyle::Typefaces;
namespace Names = PresetViewPictures::Names;

// The browser is dark: its body, header and columns run from 0xff141414 to 0xff2b2b2b.
const juce::Colour frameBody { 0xff1d1d1d };
const juce::Colour frameRim { 0xff3a3a3a };
const juce::Colour captionInk { 0xffa3a3a3 };
const juce::Colour trashInk { 0xffb2b2b2 };

const juce::Colour green { 0xff3d9a6a };
const juce::Colour blue { 0xff3a78b0 };
const juce::Colour red { 0xffb8453f };
const juce::Colour yellow { 0xffd8a633 };

enum class Face
{
    normal,
    pressed,
    disabled
};

// The parts of a button that its faces share; the disabled face ignores colour and ink in favour
// of fixed greys.
struct ButtonLook
{
    const char* caption;
    juce::Colour colour;
    juce::Colour ink;
};

/** A rounded face filling the picture, its caption centred; pressed faces sink, disabled ones go grey. */
void buttonFace(juce::Graphics& g, const Typefaces& typefaces, juce::Rectangle<float> size, ButtonLook look, Face face)
{
    // The half-unit inset keeps the 0.6-unit outline, half of which lies outside the path, within
    // the picture.
    const auto area = size.reduced(0.5f);
    juce::Path shape;
    shape.addRoundedRectangle(area, 3.0f);

    const juce::Colour base = face == Face::disabled ? juce::Colour(0xff3b3b3b) : look.colour;
    // The pressed gradient is darker throughout than the normal one, so the face reads as sunk.
    if (face == Face::pressed)
        g.setGradientFill(verticalGradient(base.darker(0.45f), base.darker(0.2f), area));
    else
        g.setGradientFill(verticalGradient(base.brighter(0.12f), base.darker(0.12f), area));
    g.fillPath(shape);

    if (face == Face::normal)
    {
        // A thin light edge along the top reads as a raised face.
        juce::Graphics::ScopedSaveState state(g);
        // Clipping to the rounded shape keeps the highlight strip out of the corners.
        g.reduceClipRegion(shape);
        g.setColour(juce::Colours::white.withAlpha(0.22f));
        g.fillRect(area.withHeight(0.75f));
    }
    if (face == Face::pressed)
        innerShadow(g, shape, juce::Colours::black.withAlpha(0.45f), 1.2f, { 0.0f, 0.75f });

    g.setColour(base.darker(0.6f));
    g.strokePath(shape, juce::PathStrokeType(0.6f));

    const juce::Colour ink = face == Face::disabled ? juce::Colour(0xff7a7a7a) : look.ink;
    g.setColour(ink);
    g.setFont(font(typefaces.label, 11.5f, 0.02f));
    // On pressed faces the caption moves half a unit down, along with the inner shadow's downward
    // offset.
    const float sink = face == Face::pressed ? 0.5f : 0.0f;
    g.drawText(look.caption, area.translated(0.0f, sink + 0.6f), juce::Justification::centred, false);
}

struct Caption
{
    const char* name;
    const char* text;
    int width; // pixels
};
const Caption captions[] = {
    { Names::categoryCaption, "CATEGORY", 82 },
    { Names::presetCaption, "PRESET", 60 },
    { Names::presetNameCaption, "PRESET NAME", 106 },
};

/** One letter size for every caption: the largest at which the longest, for its picture, still fits. */
juce::Font captionFont(const Typefaces& typefaces)
{
    // Worked example: if "PRESET NAME" measured 60 units at 8.6, its room of 106 / 2 − 0.5 = 52.5
    // units would give a scale of 0.875 and a height of about 7.5. Scale starts at 1, so the font
    // never grows past 8.6.
    constexpr float preferredHeight = 8.6f;
    auto captionFont = font(typefaces.label, preferredHeight, 0.08f);
    float scale = 1.0f;
    for (const auto& c : captions)
        scale = juce::jmin(scale, (c.width / 2.0f - 0.5f) / captionFont.getStringWidthFloat(c.text));
    return captionFont.withHeight(preferredHeight * scale);
}

/** A column caption: small spaced capitals, filling the picture's height. */
void caption(juce::Graphics& g, const Typefaces& typefaces, const char* text, float width)
{
    g.setColour(captionInk);
    g.setFont(captionFont(typefaces));
    // The 7-unit band is half the 14-pixel picture. Ellipses are off because captionFont has
    // already sized every caption to fit its width.
    g.drawText(text, juce::Rectangle<float>(0.0f, 0.2f, width, 7.0f), juce::Justification::centredLeft, false);
}

// The frame is drawn once for a large box; each piece is a 16-unit window onto it, the edge
// and centre windows taken from the middle, where nothing varies along the stretch.
constexpr float frameBox = 160.0f;
// The body's rounded corner spans units 11 to 14, so it falls inside each 16-unit corner window.
constexpr float piece = 16.0f;
constexpr float bodyInset = 11.0f;

void wholeFrame(juce::Graphics& g)
{
    const auto body = juce::Rectangle<float>(frameBox, frameBox).reduced(bodyInset);
    juce::Path shape;
    shape.addRoundedRectangle(body, 3.0f);
    softShadow(g, shape, juce::Colours::black.withAlpha(0.6f), 4.0f, { 0.0f, 1.5f });
    g.setColour(frameBody);
    g.fillPath(shape);
    g.setColour(frameRim);
    g.strokePath(shape, juce::PathStrokeType(0.75f));
}

void framePiece(juce::Graphics& g, int column, int row)
{
    // Window origins along either axis: index 0 gives 0, index 1 gives (160 − 16) / 2 = 72, and
    // index 2 gives 144. The middle windows therefore lie where the edges run straight.
    const auto origin = [](int index) {
        return index == 0 ? 0.0f : index == 1 ? (frameBox - piece) / 2.0f : frameBox - piece;
    };
    // Shifting by minus the origin brings the chosen window to the picture's top left. The whole
    // frame is redrawn for every piece, and only that window lands inside the picture.
    g.addTransform(juce::AffineTransform::translation(-origin(column), -origin(row)));
    wholeFrame(g);
}

void trash(juce::Graphics& g, bool pressed)
{
    g.setColour(pressed ? juce::Colours::white : trashInk);
    const juce::PathStrokeType line(1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path lid;
    lid.startNewSubPath(4.5f, 5.5f);
    lid.lineTo(13.5f, 5.5f);
    lid.startNewSubPath(7.5f, 5.5f);
    lid.lineTo(7.5f, 4.0f);
    lid.lineTo(10.5f, 4.0f);
    lid.lineTo(10.5f, 5.5f);
    g.strokePath(lid, line);

    juce::Path bin;
    bin.startNewSubPath(5.8f, 7.2f);
    bin.lineTo(6.5f, 14.5f);
    bin.lineTo(11.5f, 14.5f);
    bin.lineTo(12.2f, 7.2f);
    for (const float x : { 7.9f, 9.0f, 10.1f })
    {
        bin.startNewSubPath(x, 8.6f);
        bin.lineTo(x, 12.8f);
    }
    g.strokePath(bin, juce::PathStrokeType(0.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

std::vector<Artwork::Picture> makePictures()
{
    std::vector<Artwork::Picture> all;
    // Painters run later, when a picture is rendered, so every lambda below captures its values by
    // copy.
    const auto add = [&all](juce::String name, int width, int height, auto paint) {
        all.push_back({ std::move(name), width, height, paint });
    };

    for (const auto& c : captions)
        add(c.name, c.width, 14, [c](juce::Graphics& g, const Typefaces& t) { caption(g, t, c.text, c.width / 2.0f); });

    // Names::frame is indexed row by row: row 1, column 2 is entry 5, the piece taken from origin
    // (144, 72).
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            add(Names::frame[static_cast<size_t>(row * 3 + column)], 32, 32,
                [row, column](juce::Graphics& g, const Typefaces&) { framePiece(g, column, row); });

    // A 36-pixel picture gives the trash icon an 18-unit drawing area; both states share one name
    // with different suffixes.
    add(juce::String(Names::trash) + ".png", 36, 36, [](juce::Graphics& g, const Typefaces&) { trash(g, false); });
    add(juce::String(Names::trash) + "_pressed.png", 36, 36, [](juce::Graphics& g, const Typefaces&) { trash(g, true); });

    struct Button
    {
        const char* name;
        int width;
        ButtonLook look;
        bool hasDisabledFace;
    };
    const juce::Colour light = juce::Colours::white;
    const juce::Colour dark { 0xff2a2a2a }; // on yellow, white would not read
    const Button buttons[] = {
        { Names::panelSave, 106, { "Save", green, light }, true },
        { Names::panelSaveAs, 144, { "Save as...", green, light }, false },
        { Names::panelLoad, 120, { "Load...", blue, light }, false },
        { Names::panelExport, 136, { "Export...", red, light }, false },
        { Names::boxSave, 112, { "Save", green, light }, true },
        { Names::boxOverwrite, 112, { "Overwrite", yellow, dark }, false },
        { Names::cancel, 96, { "Cancel", red, light }, false },
        { Names::confirmDelete, 96, { "Delete", green, light }, false },
    };
    for (const auto& button : buttons)
    {
        const juce::Rectangle<float> size { button.width / 2.0f, 24.0f };
        for (const auto& [suffix, face] : { std::pair { ".png", Face::normal }, std::pair { "_pressed.png", Face::pressed },
                                            std::pair { "_disabled.png", Face::disabled } })
        {
            // Buttons without a disabled face get just two pictures each.
            if (face == Face::disabled && ! button.hasDisabledFace)
                continue;
            add(juce::String(button.name) + suffix, button.width, 48,
                [size, look = button.look, face = face](juce::Graphics& g, const Typefaces& t) {
                    buttonFace(g, t, size, look, face);
                });
        }
    }
    return all;
}
} // namespace

const std::vector<Artwork::Picture>& pictures()
{
    // Built on the first call and kept; later calls return the same vector.
    static const auto all = makePictures();
    return all;
}
} // namespace PresetViewArtwork
