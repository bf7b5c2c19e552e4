/*
 * Gives JUCE's plug-in wrapper a new processor, passing it a function that builds this editor for
 * it.
 */
#include "editor/TessaroAudioProcessorEditor.h"
#include "processor/TessaroAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessaroAudioProcessor([](TessaroAudioProcessor& processor) -> juce::AudioProcessorEditor* {
        return new TessaroAudioProcessorEditor(processor);
    });
}
