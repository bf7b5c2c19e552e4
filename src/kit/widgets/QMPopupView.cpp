/*
 * Attaches and detaches a popup and its click-away plate and draws the popup's background art.
 * show adds the plate and then the popup to parent, so the popup sits above the plate. resized
 * stretches the plate over the parent and re-renders the background layer that paint draws. hide
 * takes both off whatever parents they actually have and then tells the close listener.
 */
#include "kit/widgets/QMPopupView.h"

QMPopupView::QMPopupView()
{
    // The plate reports presses to this popup, whose plateClicked hides it.
    plate.delegate = this;
}

QMPopupView::~QMPopupView() = default;

void QMPopupView::show()
{
    if (parent == nullptr)
        return;

    if (showsPlate)
    {
        parent->addAndMakeVisible(plate);
        plate.toFront(false);
    }
    parent->addAndMakeVisible(this);
    // Runs the layout even when the size has not changed, so the plate covers the parent's current
    // bounds and the background gets rendered.
    toFront(false);
    resized();
    repaint();
}

void QMPopupView::hide()
{
    // Uses the actual parent, not the parent field, so a popup that is not shown returns early.
    auto* popupParent = getParentComponent();
    if (popupParent == nullptr)
        return;

    if (auto* plateParent = plate.getParentComponent())
        plateParent->removeChildComponent(&plate);
    popupParent->removeChildComponent(this);
    if (closeListener != nullptr)
        closeListener->popupClosed(this);
}

void QMPopupView::paintBackground(juce::Graphics& g, float width, float height)
{
    if (! drawsFrameImages)
    {
        g.fillAll(bodyColour);
        return;
    }

    // The layer's own colour (transparent for a framed popup) shows around the pieces.
    const float k = cornerSize;
    // A missing piece is skipped, leaving the layer's own colour there.
    const auto piece = [&](FramePiece which, float x, float y, float w, float h) {
        if (const juce::Image& picture = frameImages[static_cast<size_t>(which)]; picture.isValid())
            g.drawImage(picture, { x, y, w, h }, juce::RectanglePlacement::stretchToFit);
    };
    // E.g. at 100 × 60 with k 10: corners 10 × 10, top and bottom edges 80 wide, side edges 40
    // tall, body 80 × 40.
    piece(topLeftCorner, 0, 0, k, k);
    piece(topEdge, k, 0, width - 2 * k, k);
    piece(topRightCorner, width - k, 0, k, k);
    piece(rightEdge, width - k, k, k, height - 2 * k);
    piece(bottomRightCorner, width - k, height - k, k, k);
    piece(bottomEdge, k, height - k, width - 2 * k, k);
    piece(bottomLeftCorner, 0, height - k, k, k);
    piece(leftEdge, 0, k, k, height - 2 * k);
    g.setColour(bodyColour);
    g.fillRect(juce::Rectangle<float>(k, k, width - 2 * k, height - 2 * k));
}

void QMPopupView::paint(juce::Graphics& g)
{
    QMBackground::paintBackgroundLayer(g, background, getLocalBounds().toFloat());
}

void QMPopupView::resized()
{
    if (parent != nullptr)
        plate.setBounds(parent->getLocalBounds());
    QMBackground::renderBackgroundLayer(background, *this, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
}
