#pragma once

#include "presetview/PMSimpleButton.h"

/** The browser's button row: "Save" and "Save as..." on the left, "Load..." and "Export..." on the right. */
class PMPanel : public juce::Component,
                private PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void saveAsClicked() = 0;
        virtual void saveClicked() = 0;
        virtual void loadClicked() = 0;
        virtual void exportClicked() = 0;
    };

    /** The delegate is not owned and outlives the panel. */
    explicit PMPanel(Delegate& delegate);

    PMSimpleButton& getSaveButton() { return saveButton; }
    PMSimpleButton& getSaveAsButton() { return saveAsButton; }
    PMSimpleButton& getLoadButton() { return loadButton; }
    PMSimpleButton& getExportButton() { return exportButton; }

    void resized() override;

private:
    void buttonClicked(PMSimpleButton* button) override;

    PMSimpleButton saveAsButton, saveButton, loadButton, exportButton;
    Delegate* delegate; ///< the view; not owned

    JUCE_DECLARE_NON_COPYABLE(PMPanel)
};
