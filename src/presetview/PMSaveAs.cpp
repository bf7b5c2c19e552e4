/*
 * Holds the sound to be saved in pendingData from prepare until confirm or cancel, and brings the
 * save and overwrite buttons in line with the typed name on every edit. updateButtons asks the
 * delegate whether a name is acceptable before asking whether it exists, so Overwrite appears only
 * for a usable name, and Save is shown and enabled only for a usable new one. confirm hands the
 * delegate the folder, the name and a pointer to the data, then frees the data after the call
 * returns. cancel frees the data first and then tells the delegate; confirm does nothing while no
 * data is pending.
 */
#include "presetview/PMSaveAs.h"

#include "kit/assets/BuiltInTypefaces.h"
#include "presetview/PMOverlay.h"
#include "presetview/PresetViewPictures.h"

namespace
{
constexpr float fieldWidth = 200.0f;
constexpr float fieldHeight = 24.0f;
// Names shorter than this never reach the delegate's checks.
constexpr int minimumNameLength = 2;
const juce::Colour fieldColour { 0xffeeeeee };
const juce::Colour fieldTextColour { 0xff3d3d3d };
} // namespace

PMSaveAs::PMSaveAs(Delegate& delegateToUse)
    : caption(PresetViewPictures::get(PresetViewPictures::Names::presetNameCaption)), delegate(&delegateToUse)
{
    nameField.setFont(juce::Font(BuiltInTypefaces::overpassRegular()).withHeight(18.0f));
    // The background, outlines and shadow are transparent, so the field shows only the rounded
    // rectangle that paint draws behind it. Selected text is drawn in the field colour on the text
    // colour.
    nameField.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    nameField.setColour(juce::TextEditor::textColourId, fieldTextColour);
    nameField.setColour(juce::TextEditor::highlightColourId, fieldTextColour);
    nameField.setColour(juce::TextEditor::highlightedTextColourId, fieldColour);
    for (const auto id : { juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId,
                           juce::TextEditor::shadowColourId })
        nameField.setColour(id, juce::Colour(0x00000000));
    nameField.setColour(juce::CaretComponent::caretColourId, fieldTextColour);
    nameField.setJustification(juce::Justification::centredLeft);
    nameField.addListener(this);
    addAndMakeVisible(nameField);

    namespace Names = PresetViewPictures::Names;
    PresetViewPictures::dress(cancelButton, Names::cancel, { 48.0f, 24.0f }, this);
    PresetViewPictures::dress(saveButton, Names::boxSave, { 56.0f, 24.0f }, this);
    PresetViewPictures::dress(overwriteButton, Names::boxOverwrite, { 56.0f, 24.0f }, this);
    addAndMakeVisible(cancelButton);
    addAndMakeVisible(saveButton);
    // Overwrite starts hidden; updateButtons shows it in Save's place.
    addChildComponent(overwriteButton);
}

PMSaveAs::~PMSaveAs()
{
    nameField.removeListener(this);
}

void PMSaveAs::prepare(std::unique_ptr<juce::MemoryBlock> data, int targetFolder, const juce::String& name)
{
    pendingData = std::move(data);
    folder = targetFolder;
    // Setting the text with false sends no change message, so the buttons are updated explicitly.
    nameField.setText(name, false);
    updateButtons();
}

void PMSaveAs::focusName()
{
    nameField.grabKeyboardFocus();
    nameField.selectAll();
}

void PMSaveAs::discard()
{
    pendingData.reset();
    nameField.giveAwayKeyboardFocus();
}

void PMSaveAs::updateButtons()
{
    const juce::String name = nameField.getText();
    // For example, "A" fails the length test and the delegate is never asked, while an accepted
    // name that already exists hides Save and shows Overwrite.
    const bool usable = name.length() >= minimumNameLength && delegate->nameAccepted(name);
    const bool exists = usable && delegate->nameExists(folder, name);

    overwriteButton.setVisible(exists);
    saveButton.setVisible(! exists);
    saveButton.setButtonEnabled(usable && ! exists);
}

juce::Point<float> PMSaveAs::fieldOrigin() const
{
    return { getWidth() * 0.5f - fieldWidth / 2.0f, getHeight() * 0.5f - 9.6f };
}

void PMSaveAs::paint(juce::Graphics& g)
{
    // The box is 7 pixels wider than the field on each side ((214 − 200) / 2) and starts 18.4
    // pixels above it, which leaves room for the caption.
    PMOverlay::paint(g, { getWidth() * 0.5f - 107.0f, getHeight() * 0.5f - 28.0f, 214.0f, 78.0f });

    const auto field = fieldOrigin();
    g.setColour(fieldColour);
    g.fillRoundedRectangle({ field.x, field.y, fieldWidth, fieldHeight }, 4.0f);
    if (caption.isValid())
        g.drawImage(caption, { field.x, field.y - 11.0f, caption.getWidth() * 0.5f, caption.getHeight() * 0.5f });
}

void PMSaveAs::resized()
{
    const auto field = fieldOrigin();
    // The editor gets the painted field's rectangle rounded to whole pixels.
    const auto box = juce::Rectangle<float>(field.x, field.y, fieldWidth, fieldHeight).toNearestInt();
    nameField.setBounds(box);
    // The buttons sit 29 below the field's top, 5 below its bottom. Save's right edge (144 + 56 =
    // 200) lines up with the field's right edge, and Cancel ends 8 pixels before Save.
    cancelButton.setBounds(box.getX() + 88, box.getY() + 29, 48, 24);
    saveButton.setBounds(box.getX() + 144, box.getY() + 29, 56, 24);
    // Overwrite shares Save's bounds, so the two swap in place.
    overwriteButton.setBounds(saveButton.getBounds());
}

bool PMSaveAs::keyPressed(const juce::KeyPress&)
{
    // Whatever the name field leaves unused stops here: a host would take a space for play.
    return true;
}

void PMSaveAs::buttonClicked(PMSimpleButton* button)
{
    if (button == &cancelButton)
        cancel();
    else
        confirm();
}

void PMSaveAs::textEditorTextChanged(juce::TextEditor&)
{
    updateButtons();
}

void PMSaveAs::textEditorReturnKeyPressed(juce::TextEditor&)
{
    // While Overwrite is shown Save is hidden, so Return cannot overwrite.
    if (saveButton.isVisible() && saveButton.isButtonEnabled())
        confirm();
}

void PMSaveAs::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    cancel();
}

void PMSaveAs::confirm()
{
    // Once the data has been handed over or discarded, further confirmations do nothing.
    if (pendingData == nullptr)
        return;
    nameField.giveAwayKeyboardFocus();
    delegate->saveAsConfirmed(folder, nameField.getText(), pendingData.get());
    // The delegate's pointer is valid only during its call; the data is freed here.
    pendingData.reset();
}

void PMSaveAs::cancel()
{
    discard();
    delegate->saveAsCancelled();
}
