#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The Standalone's application icon: the sphere of sounds under its glass, on
    a tile of the panel's colour. Desktops pick the size nearest to what they
    show from the icon theme's folders.
*/
namespace AppIcon
{
/** The pixel sizes desktops ask icon themes for. */
inline constexpr int sizes[] = { 16, 32, 48, 64, 128, 256 };

/** The icon's name in the theme, which the desktop entry gives as its Icon. */
inline constexpr const char* name = "tessaro";

/** The icon drawn at size × size pixels; small sizes leave out the fine detail. */
juce::Image render(int size);

/** Where an icon theme keeps the icon of a size: "<size>x<size>/apps/tessaro.png". */
juce::String themePath(int size);
} // namespace AppIcon
