#pragma once

#include <array>

/**
    The names under which the artwork generator stores the preset browser's
    pictures and the browser looks them up. Sizes are in pixels, twice the
    logical size they are drawn at.
*/
namespace PresetViewPictures
{
namespace Names
{
inline constexpr const char* categoryCaption = "caption_category.png";      // 82 x 14
inline constexpr const char* presetCaption = "caption_preset.png";          // 60 x 14
inline constexpr const char* presetNameCaption = "caption_preset_name.png"; // 106 x 14

/** 32 x 32 each: the corners, edges and centre of the browser's frame, row by row. */
inline constexpr std::array<const char*, 9> frame { "frame_top_left.png",    "frame_top.png",    "frame_top_right.png",
                                                    "frame_left.png",        "frame_centre.png", "frame_right.png",
                                                    "frame_bottom_left.png", "frame_bottom.png", "frame_bottom_right.png" };

/** Button faces: "<name>.png", "<name>_pressed.png" and, for the two Save faces, "<name>_disabled.png". */
inline constexpr const char* trash = "button_trash";            // 36 x 36
inline constexpr const char* panelSave = "button_save";         // 106 x 48
inline constexpr const char* panelSaveAs = "button_save_as";    // 144 x 48
inline constexpr const char* panelLoad = "button_load";         // 120 x 48
inline constexpr const char* panelExport = "button_export";     // 136 x 48
inline constexpr const char* boxSave = "button_box_save";       // 112 x 48
inline constexpr const char* boxOverwrite = "button_overwrite"; // 112 x 48
inline constexpr const char* cancel = "button_cancel";          // 96 x 48
inline constexpr const char* confirmDelete = "button_delete";   // 96 x 48
} // namespace Names
} // namespace PresetViewPictures
