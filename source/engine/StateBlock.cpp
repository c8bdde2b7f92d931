#include "PluginProcessor.h"
#include "ParameterIDs.h"

#include <cmath>

namespace
{
// A saved value is only trusted when the whole text is a finite number.
bool parseSavedNumber (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return false;

    result = trimmed.getDoubleValue();
    return std::isfinite (result);
}

// Rebuilds the restored tree with one PARAM child per known parameter: an
// unreadable or missing value returns to the default, an out-of-range value is
// limited to the range. The tree is then consistent for every reader at once,
// not only after the next flush.
juce::ValueTree sanitisedState (const juce::ValueTree& restored, juce::AudioProcessorValueTreeState& tree)
{
    juce::ValueTree clean (tree.state.getType());

    for (auto* parameter : tree.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto& range = ranged->getNormalisableRange();
        double value = range.convertFrom0to1 (ranged->getDefaultValue());

        juce::ValueTree saved;
        for (const auto& child : restored)
            if (child.hasType ("PARAM") && child.getProperty ("id").toString() == ranged->paramID)
            {
                saved = child;
                break;
            }

        double savedValue = 0.0;
        if (saved.isValid() && saved.hasProperty ("value")
            && parseSavedNumber (saved.getProperty ("value").toString(), savedValue))
            value = juce::jlimit ((double) range.start, (double) range.end, savedValue);

        juce::ValueTree child ("PARAM");
        child.setProperty ("id", ranged->paramID, nullptr);
        child.setProperty ("value", value, nullptr);
        clean.appendChild (child, nullptr);
    }

    return clean;
}
} // namespace

void ORVANTEAUAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

// A restored project must sound as saved at once, with or without a window:
// the pair, its latency and both gains come from the restored parameters.
void ORVANTEAUAudioProcessor::applyRestoredSettings()
{
    const auto read = [this] (const char* id) { return parameters.getRawParameterValue (id)->load (std::memory_order_relaxed); };

    const bool masterQualityOn = read (ParameterIDs::masterQuality) >= 0.5f;
    zeroLatencySelected.store (! masterQualityOn, std::memory_order_relaxed);
    naturalSelected.store (read (ParameterIDs::crossfeedSelection) >= 0.5f, std::memory_order_relaxed);
    inputGainLinear.store (read (ParameterIDs::inputGain), std::memory_order_relaxed);
    outputGainLinear.store (read (ParameterIDs::outputGain), std::memory_order_relaxed);
    reportLatencyOfHeardPair();
}

void ORVANTEAUAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data != nullptr && sizeInBytes > 0)
        if (const auto xml = getXmlFromBinary (data, sizeInBytes))
            if (xml->hasTagName (parameters.state.getType()))
            {
                parameters.replaceState (sanitisedState (juce::ValueTree::fromXml (*xml), parameters));
                applyRestoredSettings();
            }

    stateRestored = true;
    ++stateRestoreCount;
}
