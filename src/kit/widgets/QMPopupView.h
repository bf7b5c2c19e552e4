#pragma once

#include "kit/widgets/QMBackground.h"
#include "kit/widgets/QMPlateView.h"

#include <array>

/**
    A panel the owner adds to a parent component on demand (show) and takes
    away again (hide), optionally over a click-away plate that covers the whole
    parent. The panel's look is its own background layer, rendered on every
    resize: a body colour, or eight frame pictures around it.

    The popup lives as long as its owner; it is attached to the parent only
    between show and hide.
*/
class QMPopupView : public juce::Component,
                    public QMBackgroundLayer,
                    public QMPlateView::Delegate,
                    public QMBackground::Delegate
{
public:
    /** Told after the popup has been taken off its parent. */
    class CloseListener
    {
    public:
        virtual ~CloseListener() = default;
        virtual void popupClosed(QMPopupView* popup) = 0;
    };

    /** Frame pictures, in the order of frameImages. */
    enum FramePiece
    {
        topEdge,
        leftEdge,
        rightEdge,
        bottomEdge,
        topLeftCorner,
        topRightCorner,
        bottomLeftCorner,
        bottomRightCorner
    };

    QMPopupView();
    ~QMPopupView() override;

    /** Adds the plate (if showsPlate) and then the popup on top of parent, lays them out and repaints. */
    virtual void show();
    /** Takes the plate and the popup off their parent and tells the close listener; nothing if not shown. */
    virtual void hide();
    /** The popup's own art: the body colour alone, or the frame pictures around it. */
    void paintBackground(juce::Graphics& g, float width, float height) override;
    virtual void dismiss() { hide(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    void plateClicked(QMPlateView*) override { hide(); }

    bool isShown() const { return getParentComponent() != nullptr; }

    juce::Component* parent = nullptr; ///< not owned; what the popup is shown on
    QMPlateView plate;
    BackgroundLayerRecord background;
    bool drawsFrameImages = false;
    CloseListener* closeListener = nullptr; ///< not owned
    juce::Colour bodyColour;
    std::array<juce::Image, 8> frameImages; ///< by FramePiece
    float cornerSize = 0.0f;                ///< size of the corner pieces and inset of the content
    bool showsPlate = false;

    JUCE_DECLARE_NON_COPYABLE(QMPopupView)
};
