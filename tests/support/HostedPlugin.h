#pragma once

#include "support/ExpectedParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Loads the built ORVANTEAU.vst3 the way a host does, through JUCE's VST3 hosting.
namespace hosted
{
inline juce::File builtBundle()
{
    return juce::File (juce::String (ORVANTEAU_VST3_PATH)).getLinkedTarget();
}

inline juce::OwnedArray<juce::PluginDescription> describeBuiltBundle()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, builtBundle().getFullPathName());
    return types;
}

inline std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    auto types = describeBuiltBundle();
    if (types.isEmpty())
        return nullptr;

    juce::String error;
    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}

// One of the module's parameters as the host lists it, found by its VST3 number.
inline juce::AudioProcessorParameter* parameter (juce::AudioPluginInstance& plugin, const char* id)
{
    const auto number = juce::String (vst3ParameterNumber (id));

    for (auto* p : plugin.getParameters())
        if (auto* hostedParameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hostedParameter->getParameterID() == number)
                return p;

    return nullptr;
}

// A project saved by the host with these parameters (host values, 0 ... 1).
inline juce::MemoryBlock savedProject (const std::vector<std::pair<const char*, float>>& hostValues)
{
    auto source = load (44100.0, 512);
    if (source == nullptr)
        return {};

    for (const auto& [id, value] : hostValues)
        parameter (*source, id)->setValueNotifyingHost (value);

    juce::MemoryBlock saved;
    source->getStateInformation (saved);
    return saved;
}

// The component state the VST3 wrapper hands the host: JUCE's hosting keeps it
// base64-encoded under "IComponent".
inline juce::MemoryBlock componentState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    juce::MemoryBlock component;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());
    return component;
}

// Runs the message loop until done() holds: a VST3 host hears of latency and
// parameter changes through messages. False when it times out.
inline bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}
} // namespace hosted
