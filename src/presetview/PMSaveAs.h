#pragma once

#include "presetview/PMSimpleButton.h"

#include <memory>

/** The save-as box's name field: a plain single-line text editor. */
class PMTextInput : public juce::TextEditor
{
};

/**
    The box in which a preset name is typed. "Save" stays greyed until the name
    has two characters and is one the library accepts; when a preset file of
    that exact name exists, "Overwrite" takes its place. Return saves only
    through an enabled "Save" (it never overwrites); Escape cancels.

    While the box is shown its name field holds the keyboard focus, and every
    key press stops here, so typing never reaches the host.
*/
class PMSaveAs : public juce::Component,
                 private PMSimpleButton::Delegate,
                 private juce::TextEditor::Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** Whether saving this name into the folder would replace an existing preset. */
        virtual bool nameExists(int folder, const juce::String& name) = 0;
        /** Whether the name may become a preset file at all. */
        virtual bool nameAccepted(const juce::String& name) = 0;
        virtual void saveAsCancelled() = 0;
        /** The box keeps the data and frees it once this returns. */
        virtual void saveAsConfirmed(int folder, const juce::String& name, juce::MemoryBlock* data) = 0;
    };

    /** The delegate is not owned and outlives the box. */
    explicit PMSaveAs(Delegate& delegate);
    ~PMSaveAs() override;

    /** Takes the sound to save and the target folder, and puts the name into the field. */
    void prepare(std::unique_ptr<juce::MemoryBlock> data, int folder, const juce::String& name);
    /** Gives the name field the keyboard focus with its text selected; the box must be showing. */
    void focusName();
    /** Frees the pending sound and lets the keyboard focus go (the browser closed under it). */
    void discard();

    /** Brings the buttons in line with the typed name. */
    void updateButtons();

    PMTextInput& getNameField() { return nameField; }
    PMSimpleButton& getSaveButton() { return saveButton; }
    PMSimpleButton& getOverwriteButton() { return overwriteButton; }
    PMSimpleButton& getCancelButton() { return cancelButton; }
    bool hasPendingData() const { return pendingData != nullptr; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void buttonClicked(PMSimpleButton* button) override;
    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void confirm();
    void cancel();
    juce::Point<float> fieldOrigin() const;

    juce::Image caption;
    PMTextInput nameField;
    Delegate* delegate; ///< the view; not owned
    std::unique_ptr<juce::MemoryBlock> pendingData;
    PMSimpleButton cancelButton, saveButton, overwriteButton;
    int folder = 0;

    JUCE_DECLARE_NON_COPYABLE(PMSaveAs)
};
