#pragma once

#include "presetview/PMSimpleButton.h"

/**
    The "Delete preset?" question over the browser. It dims the browser and
    takes every click in its area until "Delete" or "Cancel" is clicked; then
    it tells the delegate and removes itself from the component it is shown on.
*/
class PMModalDialogue : public juce::Component,
                        private PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void dialogueFinished(int tag, bool confirmed, int folder, int index) = 0;
    };

    /** The delegate is not owned and outlives the dialogue. */
    explicit PMModalDialogue(Delegate& delegate);

    /** Fills in the question about one preset; the caller then shows the dialogue. */
    void prepare(const juce::String& title, const juce::String& message, int tag, int folder, int index);

    const juce::Label& getTitleLabel() const { return titleLabel; }
    const juce::Label& getMessageLabel() const { return messageLabel; }
    PMSimpleButton& getConfirmButton() { return confirmButton; }
    PMSimpleButton& getCancelButton() { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked(PMSimpleButton* button) override;
    juce::Point<int> boxOrigin() const;

    int folder = 0, index = 0, tag = 0;
    juce::Label titleLabel, messageLabel;
    PMSimpleButton confirmButton, cancelButton;
    Delegate* delegate; ///< the view; not owned

    JUCE_DECLARE_NON_COPYABLE(PMModalDialogue)
};
