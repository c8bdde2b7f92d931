#pragma once

#include "engine/PluginProcessor.h"

#include <chrono>
#include <thread>

// Drives a processor (ours, or a hosted instance of the built module) the way
// a host's audio callback does.
namespace harness
{
inline void process (juce::AudioProcessor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

// Runs a buffer through the processor in host-sized blocks, in place.
inline void render (juce::AudioProcessor& p, juce::AudioBuffer<float>& all, int blockSize)
{
    for (int start = 0; start < all.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (all.getArrayOfWritePointers(), all.getNumChannels(), start,
                                        juce::jmin (blockSize, all.getNumSamples() - start));
        process (p, block);
    }
}

inline void processSilence (juce::AudioProcessor& p, int numSamples, int blockSize)
{
    juce::AudioBuffer<float> silence (2, numSamples);
    silence.clear();
    render (p, silence, blockSize);
}

// Lets the loader threads hand over the responses and the 50 ms crossfade run out.
inline void settle (juce::AudioProcessor& p, double sampleRate, int blockSize)
{
    for (int round = 0; round < 3; ++round)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (150));
        processSilence (p, (int) (sampleRate * 0.1), blockSize);
    }
}

inline void prepareAndSettle (juce::AudioProcessor& p, double sampleRate, int blockSize)
{
    p.prepareToPlay (sampleRate, blockSize);
    settle (p, sampleRate, blockSize);
}

inline void setParameter (ORVANTEAUAudioProcessor& p, const char* id, float unnormalisedValue)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (unnormalisedValue));
}

// Uniform white noise in [-amplitude, amplitude), repeatable by seed.
inline juce::AudioBuffer<float> noise (int channels, int numSamples, int seed, float amplitude = 1.0f)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, numSamples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * amplitude);
    return buffer;
}

// Renders a unit impulse on the left input alone, padded to numSamples.
inline juce::AudioBuffer<float> leftImpulseResponse (juce::AudioProcessor& p, int numSamples, int blockSize)
{
    juce::AudioBuffer<float> all (2, numSamples);
    all.clear();
    all.setSample (0, 0, 1.0f);
    render (p, all, blockSize);
    return all;
}
} // namespace harness
