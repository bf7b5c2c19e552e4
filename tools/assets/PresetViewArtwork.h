#pragma once

#include "assets/Artwork.h"

/**
    The preset browser's pictures: button faces with their captions, the
    column captions, the nine pieces of the browser's frame and the trash
    icon. The program carries them in its own data rather than in the asset
    archive (see presetview/PresetViewPictures).
*/
namespace PresetViewArtwork
{
const std::vector<Artwork::Picture>& pictures();
} // namespace PresetViewArtwork
