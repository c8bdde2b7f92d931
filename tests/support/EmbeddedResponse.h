/*
 * Decodes a named embedded WAV resource into the samples of its first channel, returning an empty
 * vector when the name is unknown or the data is not readable as WAV.
 */
#pragma once

#include <BinaryData.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

// An embedded response as the engine's loader reads it.
inline std::vector<float> embeddedResponse (const char* resourceName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (resourceName, size);
    if (data == nullptr)
        return {};

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true));
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> buffer (1, (int) reader->lengthInSamples);
    // The buffer has one channel and only the left channel is requested, so any second channel is
    // never read.
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, false);
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples() };
}
