/*
 * Shows a fixed 250 by 120 box centred in whatever size the dialogue is given, holding a title, a
 * message and two picture buttons. prepare stores the text, plus a tag, a folder and an index that
 * the dialogue never reads itself but returns to the delegate unchanged. Either button reports
 * through dialogueFinished, with confirmed true only for the confirm button, and the dialogue then
 * detaches itself from its parent.
 */
#include "presetview/PMModalDialogue.h"

#include "kit/assets/BuiltInTypefaces.h"
#include "presetview/PMOverlay.h"
#include "presetview/PresetViewPictures.h"

namespace
{
constexpr int boxWidth = 250;
constexpr int boxHeight = 120;
constexpr juce::Point<float> buttonSize { 48.0f, 24.0f };
} // namespace

PMModalDialogue::PMModalDialogue(Delegate& delegateToUse) : delegate(&delegateToUse)
{
    const juce::Font font(BuiltInTypefaces::overpassRegular());
    titleLabel.setFont(font.withHeight(22.0f));
    messageLabel.setFont(font.withHeight(16.0f));
    for (auto* label : { &titleLabel, &messageLabel })
    {
        label->setJustificationType(juce::Justification::centred);
        // The labels take no clicks, so clicks over them go to the dialogue.
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }

    PresetViewPictures::dress(confirmButton, PresetViewPictures::Names::confirmDelete, buttonSize, this);
    PresetViewPictures::dress(cancelButton, PresetViewPictures::Names::cancel, buttonSize, this);
    addAndMakeVisible(cancelButton);
    addAndMakeVisible(confirmButton);
}

void PMModalDialogue::prepare(const juce::String& title, const juce::String& message, int newTag, int newFolder,
                              int newIndex)
{
    titleLabel.setText(title, juce::dontSendNotification);
    messageLabel.setText(message, juce::dontSendNotification);
    tag = newTag;
    folder = newFolder;
    index = newIndex;
}

juce::Point<int> PMModalDialogue::boxOrigin() const
{
    // For example, a 500 by 300 dialogue puts the box's top-left corner at (125, 90).
    return { static_cast<int>(getWidth() * 0.5f - boxWidth / 2), static_cast<int>(getHeight() * 0.5f - boxHeight / 2) };
}

void PMModalDialogue::paint(juce::Graphics& g)
{
    PMOverlay::paint(g, juce::Rectangle<float>(boxWidth, boxHeight).withCentre(getLocalBounds().toFloat().getCentre()));
}

void PMModalDialogue::resized()
{
    // Child bounds are offsets inside the box: the buttons end 10 pixels short of its right edge
    // (192 + 48 = 240 of 250) and of its bottom (86 + 24 = 110 of 120).
    const auto [a, b] = boxOrigin();
    titleLabel.setBounds(a + 5, b + 10, 240, 20);
    messageLabel.setBounds(a + 5, b + 45, 240, 15);
    cancelButton.setBounds(a + 134, b + 86, 48, 24);
    confirmButton.setBounds(a + 192, b + 86, 48, 24);
}

void PMModalDialogue::buttonClicked(PMSimpleButton* button)
{
    // The delegate is told before the dialogue leaves its parent; dismiss only removes it and does
    // not delete it.
    delegate->dialogueFinished(tag, button == &confirmButton, folder, index);
    PMOverlay::dismiss(*this);
}
