/*
 * Serves the preset browser's pictures from an archive held in the program's data: get looks a
 * picture up by name, faces gathers a button's three pictures through get, and dress hands those
 * to a button.
 */
#include "presetview/PresetViewPictures.h"

#include "kit/assets/QMAssetManager.h"

#include <PresetViewPictureData.h>

namespace PresetViewPictures
{
// The archive is built once, on the first call, and the stream reads the compiled bytes in place
// instead of keeping its own copy.
juce::Image get(const juce::String& name)
{
    // The pictures travel as one small archive in the program's data, read by the archive reader.
    static QMAssetManager pictures(std::make_unique<juce::MemoryInputStream>(
        PresetViewPictureData::PresetViewPictures_qma, (size_t) PresetViewPictureData::PresetViewPictures_qmaSize, false));
    return pictures.getImage(name.toRawUTF8());
}

Faces faces(const juce::String& buttonName)
{
    Faces result { get(buttonName + ".png"), get(buttonName + "_pressed.png"), get(buttonName + "_disabled.png") };
    if (! result.disabled.isValid())
        result.disabled = result.normal;
    return result;
}

void dress(PMSimpleButton& button, const juce::String& buttonName, juce::Point<float> drawSize,
           PMSimpleButton::Delegate* delegate)
{
    const auto found = faces(buttonName);
    button.setPictures(found.normal, found.pressed, found.disabled);
    button.setDrawSize(drawSize);
    button.setDelegate(delegate);
}
} // namespace PresetViewPictures
