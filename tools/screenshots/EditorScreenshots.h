#pragma once

#include "editor/TessaroAudioProcessorEditor.h"

/**
    Pictures of the editor the plug-in shows, taken the way a host window
    shows it, while a chord plays so that the meters and the scope move.
*/
namespace EditorScreenshots
{
/** Plays a held chord for `seconds` in host blocks, giving the editor a tick every 16 ms of audio. */
void playChord(TessaroAudioProcessor& processor, PlexaEditor& editor, double seconds);

/** The editor as its host window shows it: its size times the host scale, painted at that scale. */
juce::Image capture(PlexaEditor& editor);

/** Writes every screenshot into folder; archive is the asset archive to draw with. */
juce::Result writeAll(const juce::File& archive, const juce::File& folder);
} // namespace EditorScreenshots
