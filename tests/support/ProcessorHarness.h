#pragma once

#include "engine/PluginProcessor.h"

#include <chrono>
#include <thread>

// Drives a processor the way a host's audio callback does.
namespace harness
{
inline void process (ORVANTEAUAudioProcessor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

inline void processSilence (ORVANTEAUAudioProcessor& p, int numSamples, int blockSize)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int done = 0; done < numSamples; done += blockSize)
    {
        buffer.clear();
        process (p, buffer);
    }
}

// Prepares and waits until the loader threads have handed over the responses
// and the 50 ms crossfade has run out.
inline void prepareAndSettle (ORVANTEAUAudioProcessor& p, double sampleRate, int blockSize)
{
    p.prepareToPlay (sampleRate, blockSize);
    for (int round = 0; round < 3; ++round)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (150));
        processSilence (p, (int) (sampleRate * 0.1), blockSize);
    }
}

inline void setParameter (ORVANTEAUAudioProcessor& p, const char* id, float unnormalisedValue)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (unnormalisedValue));
}

// Renders a unit impulse on the left input alone, padded to numSamples.
inline juce::AudioBuffer<float> leftImpulseResponse (ORVANTEAUAudioProcessor& p, int numSamples, int blockSize)
{
    juce::AudioBuffer<float> all (2, numSamples);
    all.clear();
    all.setSample (0, 0, 1.0f);
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int length = juce::jmin (blockSize, numSamples - start);
        juce::AudioBuffer<float> block (all.getArrayOfWritePointers(), 2, start, length);
        process (p, block);
    }
    return all;
}
} // namespace harness
