/*
 * Implements the base editor's plumbing. The product constructs its widgets and then calls
 * completeConstruction, which wires the preset controller, meters, scope and tooltip, starts the
 * tick and takes the zoomed size. Each tick and each processor change callback walk the component
 * tree so that every bound parameter widget re-reads its host value. Widget edits and gestures
 * arrive through the delegate methods, go to the processor's host parameters and drive the value
 * tooltip. The zoom sets the editor's size from the fixed content size, and the content is centred
 * and scaled to fill it; the host scale is left to JUCE's own transform.
 */
#include "editor/PlexaEditor.h"

#include "kit/widgets/QMParameterComponent.h"
#include "product/widgets/TessaroTooltip.h"

#include <cmath>

namespace
{
const juce::String version { "2.0.0" };
const juce::Colour versionColour { 0xff426c71 };
} // namespace

PlexaEditor::PlexaEditor(PlexaAudioProcessor& owner, const juce::String& archivePath)
    : juce::AudioProcessorEditor(owner), assets(archivePath), processor(owner)
{
    // The background layer calls back into paintBackground on this editor when it renders, which
    // is how the version label gets drawn.
    background.painter = this;
    background.colour = juce::Colour(0x7fffffff);
    font = assets.getFont("fonts/overpass-regular.ttf").withHeight(13.0f);
    // The editor fills every pixel itself, so JUCE never paints the host's side behind it.
    setOpaque(true);
}

PlexaEditor::~PlexaEditor()
{
    // Stop the tick before anything is torn down, and unregister from the processor, which
    // outlives the editor. The controller and tooltip are declared before content, so without
    // these resets they would be destroyed after it.
    stopTimer();
    processor.removeChangeListener(this);
    presetController.reset();
    valueTooltip.reset();
}

void PlexaEditor::completeConstruction(PresetLibrary& library)
{
    addAndMakeVisible(content);
    content.setSize(contentWidth, contentHeight);

    // This runs from the product's constructor body, so virtual calls here (getPresetBarStyle,
    // createTooltip, and layoutContent through resized) reach the product's overrides.
    presetController = std::make_unique<PresetManagerController>(*this, library, getPresetBarStyle());
    // Behind the widgets: the foot of the volume slider reaches over the bar.
    content.addAndMakeVisible(presetController->getView().getRevealButton(), 0);

    meters.loadImages(assets);
    content.addAndMakeVisible(meters);

    scope.loadImages(assets);
    scope.attachSource(&processor);
    content.addAndMakeVisible(scope);

    valueTooltip = createTooltip();
    // The tooltip exists before the first tick, and refreshFromProcessor needs the preset
    // controller made above.
    startTimer(tickIntervalMs);
    refreshFromProcessor();

    // Must be set before setSize, or the resized that setSize triggers would return early and
    // leave the content unplaced.
    constructed = true;
    setSize(naturalSize().getWidth(), naturalSize().getHeight());
}

//==============================================================================
juce::String PlexaEditor::getValueText(int, float value)
{
    if (value == 1.0f)
        return "100%";
    // Examples: 0.005 gives "0.50%", 0.05 gives "5.0%", and 0.456 is truncated to "45%".
    const float percent = value * 100.0f;
    if (value < 0.01f)
        return juce::String(percent, 2) + "%";
    if (value < 0.1f)
        return juce::String(percent, 1) + "%";
    return juce::String(static_cast<int>(percent)) + "%";
}

std::unique_ptr<QMTooltip> PlexaEditor::createTooltip()
{
    return std::make_unique<TessaroTooltip>(assets);
}

void PlexaEditor::showValueTooltip(juce::Component* widget, int index)
{
    if (valueTooltip == nullptr)
        return;
    // Sized from the widest template text, not the current value, so the tooltip keeps one width
    // while its text changes during a drag. The 6 px is added to the measured width.
    const int width = static_cast<int>(std::ceil(valueTooltip->font.getStringWidthFloat(getValueTextTemplate()))) + 6;
    valueTooltip->showAt(widget, width, 15, 0, juce::Justification::centred, getValueTooltipGap(widget), {});
    valueTooltip->tooltipText = getParameterText(index);
    valueTooltip->repaint();
}

void PlexaEditor::hideValueTooltip()
{
    if (valueTooltip == nullptr)
        return;
    // The tooltip fades out on its own timer.
    valueTooltip->wantsVisible = false;
    valueTooltip->delayTicks = 0;
}

//==============================================================================
void PlexaEditor::refreshParameterComponents(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        // Widgets with no parameter (index -1) are searched like any other component. A bound
        // widget's own children are never visited.
        if (auto* widget = dynamic_cast<QMParameterComponent*>(child); widget != nullptr && widget->getParameterIndex() != -1)
            widget->updateFromDelegate(false);
        else
            refreshParameterComponents(*child);
    }
}

PresetBarStyle PlexaEditor::getPresetBarStyle()
{
    PresetBarStyle style;
    style.font = assets.getFont("fonts/overpass-mono-semibold.ttf");
    style.previousDefault = assets.getImage("btn_presets_left_default.png");
    style.previousPressed = assets.getImage("btn_presets_left_mousedown.png");
    style.previousDisabled = assets.getImage("btn_presets_left_disabled.png");
    style.nextDefault = assets.getImage("btn_presets_right_default.png");
    style.nextPressed = assets.getImage("btn_presets_right_mousedown.png");
    style.nextDisabled = assets.getImage("btn_presets_right_disabled.png");
    return style;
}

void PlexaEditor::refreshFromProcessor()
{
    // Widgets first, then the preset display, and only then the product's hook, so refreshed()
    // sees current values.
    refreshParameterComponents(*this);
    presetController->refreshView();
    refreshed();
}

void PlexaEditor::uiTick()
{
    refreshParameterComponents(*this);
    meters.showPeaks(processor.takePeak(0), processor.takePeak(1));
    scope.refresh();
    updateFromProcessor();
}

//==============================================================================
juce::AudioProcessorParameter* PlexaEditor::hostParameter(int index) const
{
    const auto& parameters = processor.getParameters();
    // Callers filter out -1 first. Any other index must be below the processor's parameter count;
    // this is checked only in debug builds.
    jassert(juce::isPositiveAndBelow(index, parameters.size()));
    return parameters[index];
}

void PlexaEditor::parameterValueChanged(juce::Component*, int index, float value)
{
    // -1 marks a widget bound to no parameter, and every delegate method ignores it.
    if (index == -1)
        return;
    hostParameter(index)->setValueNotifyingHost(value);
    if (valueTooltip != nullptr)
    {
        // Runs on every value change of a drag, so a visible tooltip follows the value.
        valueTooltip->tooltipText = getParameterText(index);
        valueTooltip->repaint();
    }
}

void PlexaEditor::parameterGestureStarted(juce::Component* widget, int index)
{
    if (index == -1)
        return;
    // Opens the host's gesture before the tooltip appears; parameterGestureEnded closes it.
    hostParameter(index)->beginChangeGesture();
    if (shouldShowValueTooltip(index))
        showValueTooltip(widget, index);
}

void PlexaEditor::parameterGestureEnded(juce::Component*, int index)
{
    if (index == -1)
        return;
    hostParameter(index)->endChangeGesture();
    hideValueTooltip();
}

juce::String PlexaEditor::getParameterText(int index)
{
    if (index == -1)
        return {};
    return getValueText(index, getParameterValue(index));
}

float PlexaEditor::getParameterDefaultValue(int index)
{
    return index == -1 ? 0.0f : hostParameter(index)->getDefaultValue();
}

float PlexaEditor::getParameterValue(int index)
{
    return index == -1 ? 0.0f : hostParameter(index)->getValue();
}

//==============================================================================
juce::MemoryBlock PlexaEditor::getPresetData()
{
    juce::MemoryBlock data;
    // Presets round-trip through the processor's own saveState and loadState.
    processor.saveState(data, true);
    return data;
}

void PlexaEditor::loadPresetData(const void* data, int size)
{
    processor.loadState(data, size, true);
}

void PlexaEditor::paintBackground(juce::Graphics& g, float, float height)
{
    g.setColour(versionColour);
    g.setFont(font);
    // With height 335, the label sits 14 px tall from y 319, starting 35 px in and clipped to its
    // box.
    g.drawText("v" + version, juce::Rectangle<float>(35.0f, height - 16.0f, static_cast<float>(contentWidth) - 8.0f, 14.0f),
               juce::Justification::centredLeft, true);
}

//==============================================================================
void PlexaEditor::setScaleFactor(float newScale)
{
    // Only recorded for getHostScale. JUCE applies the transform through the base call.
    hostScale = newScale;
    juce::AudioProcessorEditor::setScaleFactor(newScale);
}

void PlexaEditor::setZoomFactor(float factor)
{
    zoomFactor = factor;
    // Before construction the factor is only stored; completeConstruction takes the size later.
    if (constructed)
        setSize(naturalSize().getWidth(), naturalSize().getHeight());
}

juce::Rectangle<int> PlexaEditor::naturalSize() const
{
    // For example, a zoom of 1.25 gives 1100 × 419, since 335 × 1.25 = 418.75 rounds up.
    return { juce::roundToInt(contentWidth * zoomFactor), juce::roundToInt(contentHeight * zoomFactor) };
}

juce::Rectangle<float> PlexaEditor::getContentBounds() const
{
    // An editor of 1100 × 419 at zoom 1.25 is 880 × 335.2 units, so the content lands at (0, 0.1).
    // A larger host window splits its surplus evenly on each side.
    const float width = static_cast<float>(getWidth()) / zoomFactor;
    const float height = static_cast<float>(getHeight()) / zoomFactor;
    return { (width - contentWidth) * 0.5f, (height - contentHeight) * 0.5f, static_cast<float>(contentWidth),
             static_cast<float>(contentHeight) };
}

void PlexaEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    // Content bounds are kept in unzoomed units, as resized sets them, so this scale puts the
    // background under the transformed content.
    g.addTransform(juce::AffineTransform::scale(zoomFactor));
    QMBackground::paintBackgroundLayer(g, background, content.getBounds().toFloat());
}

void PlexaEditor::resized()
{
    if (! constructed)
        return; // the product's widgets are not all there yet
    const auto bounds = getContentBounds();
    // The position is in content units. The content's scale transform turns it into editor pixels.
    content.setBounds(juce::roundToInt(bounds.getX()), juce::roundToInt(bounds.getY()), contentWidth, contentHeight);
    content.setTransform(juce::AffineTransform::scale(zoomFactor));
    layoutContent();
    // Both in content coordinates: the browser opens over the content (getViewParent).
    auto& presetView = presetController->getView();
    // Example: the button spans x 595 to 877 and y 303 to 335; the browser spans 558 to 880 and 5
    // to 330.
    presetView.getRevealButton().setBounds(contentWidth - 285, contentHeight - 32, 282, 32);
    presetView.setBounds(contentWidth - 322, 5, 322, contentHeight - 10);
    // Rendered once per resize, after layout, rather than on every paint.
    QMBackground::renderBackgroundLayer(background, content, static_cast<float>(contentWidth),
                                        static_cast<float>(contentHeight));
}
