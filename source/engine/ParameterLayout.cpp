/*
 * Builds the layout the processor's parameter tree is constructed from: six on/off switches and
 * four float ranges, each keyed by an identifier from ParameterIDs. The processor later reads the
 * gains straight from the tree as linear factors, and the state restore limits saved values to
 * these same ranges.
 */
#include "PluginProcessor.h"
#include "ParameterIDs.h"

namespace
{
// Every parameter carries version hint 1, so the identifier plus this hint is what hosts store.
juce::ParameterID idFor (const char* name) { return { name, 1 }; }

std::unique_ptr<juce::AudioParameterBool> makeSwitch (const char* id, const char* name, bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (idFor (id), name, defaultValue);
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name,
                                                      float minimum, float maximum, float defaultValue)
{
    // This constructor supplies the 0.01 step that gives the two-decimal host text.
    return std::make_unique<juce::AudioParameterFloat> (idFor (id), name, minimum, maximum, defaultValue);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout ORVANTEAUAudioProcessor::createParameterLayout()
{
    using namespace ParameterIDs;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The two gains run 0 to 2 with 1 as unity, so their plain values are used directly as
    // multipliers; a saved value of 3 is limited to 2 on restore. The order given here is the
    // order hosts list the parameters.
    layout.add (makeSwitch (altMetersActive, "Settings Toggle", false),
                makeSwitch (masterQuality, "Master Quality", true),
                makeSwitch (bypassProcessing, "Bypass Processing", false),
                makeSwitch (pluginBypassed, "Plugin Bypassed", false),
                makeSwitch (orvanteauProcessingActive, "Orvanteau Processing", true),
                makeFloat (inputGain, "Input Gain", 0.0f, 2.0f, 1.0f),
                makeFloat (outputGain, "Output Gain", 0.0f, 2.0f, 1.0f),
                makeFloat (inputGainSlider_X, "Input Gain", 98.0f, 190.0f, 121.0f),
                makeFloat (outputGainSlider_X, "Output Gain", 198.0f, 290.0f, 267.0f),
                makeSwitch (crossfeedSelection, "Natural Processing", false));
    return layout;
}
