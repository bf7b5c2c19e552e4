// The per-user settings file: whatever a damaged or hand-edited file holds, it
// loads as some set of values, and the zoom it gives an editor stays a size the
// menu offers or accepts; the next write replaces the file with a readable one.
#include "fuzz/FuzzEnvironment.h"
#include "kit/widgets/QMWindowZoom.h"
#include "presets/QMGlobalSettings.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const juce::File file = QMGlobalSettings("Tessaro").getFile();
    FuzzEnvironment::require(file.replaceWithData(data, size));

    QMGlobalSettings settings("Tessaro");
    QMWindowZoom zoom;
    zoom.init(nullptr, &settings, nullptr);
    const float factor = zoom.getZoomFactor();
    FuzzEnvironment::require(std::isfinite(factor) && factor >= 0.2f && factor <= 3.0f);

    settings.setValue("Zoom", "150");
    FuzzEnvironment::require(QMGlobalSettings("Tessaro").getValue("Zoom", {}) == "150");
    return 0;
}
