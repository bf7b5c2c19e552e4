#pragma once

#include "kit/assets/QMAssetManager.h"
#include "kit/widgets/QMList.h"
#include "presets/QMGlobalSettings.h"

#include <functional>
#include <optional>

/**
    The zoom menu: a button that opens a list of six sizes, "75%" to "200%".

    The chosen percent is stored under "Zoom" in the global settings, which
    pass it to every open editor's settings object; each editor's menu turns
    it into the factor in force and hands that to onZoomFactorChanged, where
    the editor scales itself. The menu never touches the desktop's global
    scale, which would also rescale every other plug-in window of the host
    process.

    A stored "Zoom" is used when it is a number from 20 to 300 (the menu's six
    and anything a user wrote in the file); anything else leaves the factor in
    force as it is. When the list opens it marks the row of the factor in
    force (rounded to a whole percent; a factor that is no row's marks
    "100%"); a click on the marked row applies it only when it is not the
    factor in force already, as with a stored "110".

    The settings object may be destroyed before the menu.
*/
class QMWindowZoom : public QMList::Delegate, private QMGlobalSettings::Listener
{
public:
    static constexpr int rowCount = 6;
    static constexpr int zoomPercentages[rowCount] = { 75, 100, 125, 150, 175, 200 };

    QMWindowZoom();
    ~QMWindowZoom() override;

    /**
        Sets the button and the list up on parent, with the button's pictures
        from assets (none of the three is owned), writes
        "Zoom" = "100" when the settings have no "Zoom" yet, and applies the
        stored factor when it differs from the one in force. Set
        onZoomFactorChanged before, or read getZoomFactor after.
    */
    void init(juce::Component* parent, QMGlobalSettings* settings, QMAssetManager* assets);

    /** The stored "Zoom" as a factor when it is a number from 20 to 300, else the factor in force. */
    float getSavedZoomFactor() const;

    /** The factor in force: the last one applied. */
    float getZoomFactor() const { return currentZoomFactor; }

    /** The rows' colours, font and shape; the default is defaultRowStyle(). */
    void setRowStyle(const TextStyle& style);

    /** Pale centred text on white rows, the marked row in white on the list's body. */
    static TextStyle defaultRowStyle();

    /** Stores the row's percent, applies it and closes the list. */
    void itemSelected(QMList* list, QMListItem* row) override;
    void listDismissed(QMList*) override {}

    /** Called with every new factor in force; the editor scales its content by it. */
    std::function<void(float)> onZoomFactorChanged;

    QMButton zoomButton;
    QMList zoomList;

private:
    void settingChanged(const juce::String& key, const juce::String& value) override;
    void applyZoomFactor(float factor);
    void toggleList();
    void markFactorInForce();

    float currentZoomFactor = 1.0f;
    juce::WeakReference<QMGlobalSettings> settings; ///< not owned
    TextStyle rowStyle = defaultRowStyle();

    JUCE_DECLARE_NON_COPYABLE(QMWindowZoom)
};
