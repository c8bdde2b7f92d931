#pragma once

#include "engine/PluginProcessor.h"

#include <chrono>
#include <cmath>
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

// Until its response is installed an engine holds JUCE's one-sample identity,
// resampled to a few samples; every response of ours is a thousand or more.
inline bool holdsLoadedResponse (const juce::dsp::Convolution& engine)
{
    return engine.getCurrentIRSize() >= 256;
}

// Runs some audio between short pauses until both engines hold their responses:
// blocks post the loads to the loader threads and install what they built.
template <typename ProcessSome>
inline void processUntilLoaded (const juce::dsp::Convolution& direct, const juce::dsp::Convolution& crossfeed,
                                ProcessSome&& processSome)
{
    for (int round = 0; round < 200 && ! (holdsLoadedResponse (direct) && holdsLoadedResponse (crossfeed)); ++round)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        processSome();
    }
}

// Lets the loader threads hand over the responses and the 50 ms crossfade run out.
// Our own processor is watched until the selected pair holds its loaded responses;
// a hosted instance can only be given time.
inline void settle (juce::AudioProcessor& p, double sampleRate, int blockSize)
{
    // Whole blocks only: JUCE's engines run two transforms per block for good
    // once a short block has put them out of step, which would skew a benchmark.
    const int tenthOfASecond = blockSize * (int) std::ceil (sampleRate * 0.1 / blockSize);

    if (auto* ours = dynamic_cast<ORVANTEAUAudioProcessor*> (&p))
    {
        auto [direct, crossfeed] = ours->selectedEngines();

        processUntilLoaded (direct, crossfeed, [&] { processSilence (p, tenthOfASecond, blockSize); });

        // The crossfade that the installation started.
        processSilence (p, 2 * tenthOfASecond, blockSize);
        return;
    }

    for (int round = 0; round < 6; ++round)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (150));
        processSilence (p, tenthOfASecond, blockSize);
    }
}

inline void prepareAndSettle (juce::AudioProcessor& p, double sampleRate, int blockSize)
{
    p.prepareToPlay (sampleRate, blockSize);
    settle (p, sampleRate, blockSize);
}

// Restores a saved state as a host does when it reloads a project.
inline void restore (juce::AudioProcessor& p, const juce::MemoryBlock& state)
{
    p.setStateInformation (state.getData(), (int) state.getSize());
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
