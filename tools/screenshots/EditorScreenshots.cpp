/*
 * Renders screenshots of the editor to PNG files. For each entry in a fixed shot table, writeAll
 * builds a fresh Session: a prepared processor whose editor is set to a zoom row from its own
 * menu. It then optionally loads the demo preset and plays a chord for half a second with the
 * editor's UI ticks interleaved. Finally it opens the shot's overlay and paints the editor into an
 * image. Only shots marked withAssets get the archive; the others pass a default File. The first
 * failed write ends the run, and its Result is returned.
 */
#include "screenshots/EditorScreenshots.h"

namespace EditorScreenshots
{
namespace
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 256;
// These are MIDI note numbers, all sent on channel 1.
const int chord[] = { 48, 55, 60, 64, 67 };

juce::Result writePng(const juce::Image& image, const juce::File& file)
{
    // The old file is deleted first, because juce::FileOutputStream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream(image, out))
        return juce::Result::fail("cannot write " + file.getFullPathName());
    return juce::Result::ok();
}

/** A processor playing the chord with the editor open, at a zoom chosen in the editor's own menu. */
struct Session
{
    Session(const juce::File& archive, int zoomRow)
    {
        // The rate and block size are set and the processor prepared before the editor is created.
        processor.setRateAndBufferSizeDetails(hostRate, blockSize);
        processor.prepareToPlay(hostRate, blockSize);
        editor = std::make_unique<TessaroAudioProcessorEditor>(processor, archive.getFullPathName());
        auto& rows = editor->zoom.zoomList.getRows();
        // This chooses the row as a click in the zoom menu would. zoomRow is not range-checked, so
        // it must be a valid index into rows.
        editor->zoom.zoomList.rowClicked(rows[static_cast<size_t>(zoomRow)].get());
    }

    TessaroAudioProcessor processor;
    std::unique_ptr<TessaroAudioProcessorEditor> editor;
};

/** Makes the factory preset the demo plays the current one, as choosing it in the browser does. */
void chooseDemoPreset(TessaroAudioProcessorEditor& editor, TessaroAudioProcessor& processor)
{
    auto& library = processor.getPresetLibrary();
    auto& controller = *editor.getPresetController();
    for (const auto& folder : library.getFolders())
        for (size_t entry = 0; entry < folder.entries.size(); ++entry)
            if (folder.entries[entry].name == "LUSH STRINGS" && controller.loadPreset(folder.index, static_cast<int>(entry)))
            {
                library.setCurrent(folder.index, static_cast<int>(entry));
                // After the load, the library's current preset and the browser view are updated to
                // match, as a choice in the browser would leave them.
                controller.getView().setCurrentPreset(library.getCurrent());
                controller.refreshView();
                return;
            }
}

/** A drag on the delay mix knob has just begun: its value bubble is fully shown. */
void showValueBubble(TessaroAudioProcessorEditor& editor)
{
    editor.parameterGestureStarted(&editor.delayMixKnob, HostParameter::DelayMix);
    if (auto* tooltip = editor.getValueTooltip())
        for (int i = 0; i < 20; ++i)
            tooltip->fadeTick();
    editor.parameterGestureEnded(&editor.delayMixKnob, HostParameter::DelayMix);
}
} // namespace

void playChord(TessaroAudioProcessor& processor, PlexaEditor& editor, double seconds)
{
    juce::AudioBuffer<float> block(2, blockSize);
    // Only whole blocks are played. For example, 0.5 s at 48000 Hz with 256-sample blocks gives
    // 24000 / 256 = 93.75, truncated to 93.
    const int blocks = static_cast<int>(seconds * hostRate / blockSize);
    // This is the number of blocks per editor UI tick, which is usually fractional.
    const double blocksPerTick = PlexaEditor::tickIntervalMs * 0.001 * hostRate / blockSize;
    double nextTick = blocksPerTick;
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        // The notes start in the first block at offset 0 and are never released.
        if (b == 0)
            for (const int note : chord)
                midi.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), 0);
        block.clear();
        {
            // processBlock runs under the processor's callback lock, as on a host's audio thread.
            const juce::ScopedLock lock(processor.getCallbackLock());
            processor.processBlock(block, midi);
        }
        // b + 1 counts the blocks processed so far. Adding a fractional blocksPerTick each time
        // keeps the ticks evenly spaced on average.
        if (b + 1 >= nextTick)
        {
            editor.uiTick();
            nextTick += blocksPerTick;
        }
    }
}

juce::Image capture(PlexaEditor& editor)
{
    const float scale = editor.getHostScale();
    // The image is sized in physical pixels. For example, at host scale 1.5 an editor 800 units
    // wide becomes 1200 pixels, and the transform lets it paint in its own units.
    juce::Image image(juce::Image::ARGB, juce::roundToInt(editor.getWidth() * scale),
                      juce::roundToInt(editor.getHeight() * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    editor.paintEntireComponent(g, false);
    return image;
}

juce::Result writeAll(const juce::File& archive, const juce::File& folder)
{
    // A folder that already exists counts as success.
    if (! folder.createDirectory())
        return juce::Result::fail("cannot create " + folder.getFullPathName());

    enum class Overlay
    {
        valueBubble,
        zoomMenu,
        presetBrowser,
        saveAs,
    };
    struct Shot
    {
        const char* name;
        int zoomRow;
        float hostScale;
        Overlay overlay;
        bool withAssets;
    };
    const Shot shots[] = {
        { "editor-100.png", 1, 1.0f, Overlay::valueBubble, true },
        { "editor-200.png", 5, 1.0f, Overlay::valueBubble, true },
        { "editor-zoom-menu.png", 1, 1.0f, Overlay::zoomMenu, true },
        { "editor-presets.png", 1, 1.0f, Overlay::presetBrowser, true },
        { "editor-save-as.png", 1, 1.0f, Overlay::saveAs, true },
        { "editor-host-150-zoom-150.png", 3, 1.5f, Overlay::valueBubble, true },
        { "editor-without-assets.png", 1, 1.0f, Overlay::valueBubble, false },
    };
    for (const auto& shot : shots)
    {
        // A fresh session for each shot keeps one shot's overlay, preset or zoom from carrying
        // into the next.
        Session session(shot.withAssets ? archive : juce::File(), shot.zoomRow);
        auto& editor = *session.editor;
        // The host scale is applied after the session has chosen the zoom row.
        editor.setScaleFactor(shot.hostScale);
        if (shot.withAssets)
            chooseDemoPreset(editor, session.processor);
        playChord(session.processor, editor, 0.5);
        auto& presetView = editor.getPresetController()->getView();
        switch (shot.overlay)
        {
        case Overlay::valueBubble: showValueBubble(editor); break;
        // The button's handler is called directly, as a click would call it.
        case Overlay::zoomMenu: editor.zoom.zoomButton.onClick(&editor.zoom.zoomButton); break;
        case Overlay::presetBrowser: presetView.open(); break;
        case Overlay::saveAs:
            // The save-as view is opened from within the already open browser.
            presetView.open();
            presetView.openSaveAs();
            break;
        }
        // The first PNG that cannot be written ends the run, and the shots after it are not
        // written.
        if (const auto written = writePng(capture(editor), folder.getChildFile(shot.name)); written.failed())
            return written;
    }
    return juce::Result::ok();
}
} // namespace EditorScreenshots
