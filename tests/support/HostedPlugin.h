#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <thread>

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

// Runs a buffer through the plug-in in host-sized blocks, in place.
inline void render (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& all, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < all.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (all.getArrayOfWritePointers(), all.getNumChannels(), start,
                                        juce::jmin (blockSize, all.getNumSamples() - start));
        plugin.processBlock (block, midi);
    }
}

// Lets the loader threads hand over the responses and the crossfade run out.
inline void settle (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize)
{
    for (int round = 0; round < 3; ++round)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (150));
        juce::AudioBuffer<float> silence (2, (int) (sampleRate * 0.1));
        silence.clear();
        render (plugin, silence, blockSize);
    }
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
