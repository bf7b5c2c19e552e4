/*
 * Builds the zoom menu's button and six-row list, keeps the factor in force and keeps it in step
 * with the stored "Zoom" setting. A choice in the list writes its percent to the settings and
 * applies it. settingChanged applies any valid value the settings report, and applyZoomFactor
 * passes only real changes to onZoomFactorChanged. init runs once before the list is used. The
 * settings are held by weak reference, so each use checks that they still exist.
 */
#include "kit/widgets/QMWindowZoom.h"

#include "kit/assets/BuiltInTypefaces.h"

#include <charconv>

namespace
{
const juce::String zoomKey { "Zoom" };

// The one conversion from a percent, so that a row's factor and a stored
// factor of the same percent compare equal.
float factorOfPercent(float percent)
{
    return percent * 0.01f;
}

/** The factor of a stored text that is a number from 20 to 300, read whatever the host's locale. */
std::optional<float> factorFromText(const juce::String& text)
{
    const std::string digits = text.trim().toStdString();
    double percent = 0.0;
    // from_chars ignores the locale and must consume the whole trimmed text, so "125" gives 1.25
    // while "125%" is rejected. The negated range test also rejects NaN.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), percent);
    if (error != std::errc() || end != digits.data() + digits.size() || ! (percent >= 20.0 && percent <= 300.0))
        return std::nullopt;
    return factorOfPercent(static_cast<float>(percent));
}

int rowForFactor(float factor)
{
    // Rounding lets a factor of 1.2499 mark "125%". A stored "110" gives 1.1, which rounds to 110,
    // matches no row and marks "100%".
    const int percent = juce::roundToInt(factor * 100.0f);
    for (int row = 0; row < QMWindowZoom::rowCount; ++row)
        if (QMWindowZoom::zoomPercentages[row] == percent)
            return row;
    return 1; // "100%" stands for every factor that is no row's
}
} // namespace

QMWindowZoom::QMWindowZoom() = default;

QMWindowZoom::~QMWindowZoom()
{
    // Skipped when the weak reference reports the settings as already gone.
    if (auto* alive = settings.get())
        alive->removeListener(this);
}

TextStyle QMWindowZoom::defaultRowStyle()
{
    TextStyle style;
    style.justification = 2;
    style.textColour = juce::Colour(0xffcce2f4);
    style.selectedTextColour = juce::Colour(0xffffffff);
    style.pressedTextColour = juce::Colour(0xffcce2f4);
    style.backgroundColour = juce::Colour(0xffffffff);
    style.selectedBackgroundColour = juce::Colour(0x00000000);
    style.pressedBackgroundColour = juce::Colour(0x00000000);
    style.cornerSize = 0.0f;
    style.offset = {};
    style.fontHeight = 15.5f;
    style.font = juce::Font(BuiltInTypefaces::robotoMonoMedium()).withHeight(style.fontHeight);
    return style;
}

void QMWindowZoom::init(juce::Component* parent, QMGlobalSettings* globalSettings, QMAssetManager* assets)
{
    jassert(zoomList.getRows().empty()); // once per menu
    settings = globalSettings;

    if (assets != nullptr)
    {
        zoomButton.normalImage = assets->getImage("v2/btn_zoom_default.png");
        zoomButton.downImage = assets->getImage("v2/btn_zoom_mousedown.png");
    }
    zoomButton.imageSize = { 14.0f, 14.0f };
    zoomButton.useDownImage = true;
    zoomButton.onClick = [this](juce::Component*) { toggleList(); };

    zoomList.parent = parent;
    zoomList.columnCount = 1;
    zoomList.rowHeight = 26.0f;
    zoomList.horizontalGap = 0.0f;
    zoomList.verticalGap = 0.0f;
    zoomList.isScrollable = false;
    zoomList.background.colour = juce::Colours::transparentBlack;
    zoomList.background.painter = &zoomList;
    zoomList.bodyColour = juce::Colour(0xff202020);
    zoomList.drawsFrameImages = false;
    zoomList.cornerSize = 0.0f; // the rows fill the list
    zoomList.plate.plateColour = juce::Colours::transparentBlack;
    zoomList.showsPlate = true;
    zoomList.listDelegate = this;
    for (const int percent : zoomPercentages)
    {
        auto row = std::make_unique<QMListItem>();
        row->text = juce::String(percent) + "%";
        // itemSelected indexes zoomPercentages by row id, which relies on the rows being added in
        // this order.
        row->style = rowStyle;
        zoomList.addRow(std::move(row));
    }

    if (auto* store = settings.get())
    {
        // Written only when absent, so a zoom chosen earlier survives a restart of the host.
        if (! store->containsKey(zoomKey))
            store->setValue(zoomKey, "100");
        store->addListener(this);
    }
    // The factor starts at 1.0, so a stored "150" calls onZoomFactorChanged with 1.5 here, while
    // an equal stored factor calls nothing.
    applyZoomFactor(getSavedZoomFactor());
    // Marked now too, so the selection is right before the list first opens.
    markFactorInForce();

    if (parent != nullptr)
        parent->addAndMakeVisible(zoomButton);
}

float QMWindowZoom::getSavedZoomFactor() const
{
    const auto* store = settings.get();
    if (store == nullptr)
        return currentZoomFactor;
    // A missing key reads as "100". Unreadable or out-of-range text keeps the factor in force
    // rather than snapping to 100 %.
    return factorFromText(store->getValue(zoomKey, "100")).value_or(currentZoomFactor);
}

void QMWindowZoom::setRowStyle(const TextStyle& style)
{
    rowStyle = style;
    for (const auto& row : zoomList.getRows())
    {
        row->style = style;
        row->repaint();
    }
}

void QMWindowZoom::itemSelected(QMList*, QMListItem* row)
{
    const int percent = zoomPercentages[row->id];
    // Every open editor's menu, this one's included, hears it from the settings.
    if (auto* store = settings.get())
        store->setValue(zoomKey, juce::String(percent));
    // Applied directly as well, so the factor changes even without settings. Whichever of this
    // call and the settings' notification comes second finds the factor equal and does nothing.
    applyZoomFactor(factorOfPercent(static_cast<float>(percent)));
    zoomList.hide();
}

void QMWindowZoom::settingChanged(const juce::String& key, const juce::String& value)
{
    if (key != zoomKey)
        return;
    // Invalid text is ignored, leaving the factor in force.
    if (const auto factor = factorFromText(value))
        applyZoomFactor(*factor);
}

void QMWindowZoom::applyZoomFactor(float factor)
{
    // Equal factors are dropped, so repeated notifications of one value reach onZoomFactorChanged
    // once.
    if (factor == currentZoomFactor)
        return;
    currentZoomFactor = factor;
    if (onZoomFactorChanged)
        onZoomFactorChanged(factor);
}

void QMWindowZoom::toggleList()
{
    if (zoomList.isShown())
    {
        zoomList.hide();
        return;
    }
    markFactorInForce();
    zoomList.show();
}

void QMWindowZoom::markFactorInForce()
{
    // Re-read each time: another editor, or the file, may have changed the factor since.
    const int marked = rowForFactor(currentZoomFactor);
    zoomList.selectItem(marked);
    // Only the marked row can be clicked while selected, and only when its percent differs from
    // the factor in force. With a stored "110", "100%" is marked and a click applies 1.0; with
    // 1.25 in force, the marked "125%" is not clickable.
    for (const auto& row : zoomList.getRows())
        row->clickableWhenSelected =
            row->id == marked && factorOfPercent(static_cast<float>(zoomPercentages[marked])) != currentZoomFactor;
}
