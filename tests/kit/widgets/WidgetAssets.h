#pragma once

#include "kit/assets/ArchiveFixture.h"
#include "kit/assets/QMAssetManager.h"
#include "kit/widgets/WidgetTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace widget_test
{
/** A PNG file of one colour. */
inline std::string solidPng(int width, int height, juce::Colour colour)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(solidImage(width, height, colour), png);
    return { static_cast<const char*>(png.getData()), png.getDataSize() };
}

/** An asset manager on an archive in memory holding each named picture in its own colour. */
inline QMAssetManager assetsWith(const std::vector<std::pair<std::string, juce::Colour>>& pictures, int width = 100, int height = 60)
{
    std::vector<ArchiveFixture::Entry> entries;
    for (const auto& [name, colour] : pictures)
        entries.push_back({ name, solidPng(width, height, colour) });
    return QMAssetManager(std::make_unique<juce::MemoryInputStream>(ArchiveFixture::build(entries), true));
}
} // namespace widget_test
