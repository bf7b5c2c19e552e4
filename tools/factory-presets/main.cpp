// tessaro-factory-presets OUTPUT_FOLDER
// Writes the factory presets, one per factory bank entry, in each form a host
// or the product reads:
//   OUTPUT_FOLDER/tessaro/<category>/NN_<name>.tessaropreset  (the product's browser)
//   OUTPUT_FOLDER/vst3/<category>/<name>.vstpreset            (VST3 hosts)
//   OUTPUT_FOLDER/lv2/manifest.ttl, presets.ttl               (LV2 hosts, added to the bundle)
// Fails when an entry cannot be placed or a file not written.
#include "factory-presets/FactoryPresets.h"
#include "factory-presets/Lv2Presets.h"
#include "factory-presets/Vst3Presets.h"

#include "presets/FactoryBank.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tessaro-factory-presets OUTPUT_FOLDER\n";
        return 2;
    }

    const auto plan = FactoryPresets::plan();
    for (const int entry : plan.unplaced)
        std::cerr << "no sphere position plays entry " << entry << " (" << FactoryBank::getName(entry) << ") alone\n";

    const juce::File root = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    const bool written = FactoryPresets::write(root.getChildFile("tessaro"), plan.presets)
                         && Vst3Presets::write(root.getChildFile("vst3"), plan.presets)
                         && Lv2Presets::write(root.getChildFile("lv2"), TESSARO_LV2_URI, plan.presets);
    if (! written)
    {
        std::cerr << "could not write the presets into " << root.getFullPathName() << "\n";
        return 1;
    }
    return plan.unplaced.empty() ? 0 : 1;
}
