/*
 * Lists the eight compiled-in responses, finds one by resource name, and decodes it with JUCE's
 * WAV reader into its format fields and first-channel samples. Looking up an unknown name throws,
 * while a failed decode is reported by the decoded flag staying false.
 */
#include "support/EmbeddedResponses.h"

#include <BinaryData.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <stdexcept>

namespace irm
{
const std::vector<EmbeddedResponse>& embeddedResponses()
{
// Stringizes the name into both names and pastes it onto the BinaryData symbols, so
// Direct_LR_Trimmed yields "Direct_LR_Trimmed_wav", "Direct_LR_Trimmed.wav" and
// BinaryData::Direct_LR_Trimmed_wav with its size.
#define ORVANTEAU_IR(name) \
    EmbeddedResponse { #name "_wav", #name ".wav", BinaryData::name##_wav, BinaryData::name##_wavSize }
    // Built once on the first call and kept, so the returned reference stays valid for callers.
    static const std::vector<EmbeddedResponse> all {
        ORVANTEAU_IR (Direct_LR_Trimmed),
        ORVANTEAU_IR (XF_LR_Trimmed),
        ORVANTEAU_IR (Zero_Latency_Direct_LR_Trimmed),
        ORVANTEAU_IR (Zero_Latency_XF_LR_Trimmed),
        ORVANTEAU_IR (Direct_LR_Trimmed_FRC),
        ORVANTEAU_IR (XF_LR_Trimmed_FRC),
        ORVANTEAU_IR (Zero_Latency_Direct_LR_Trimmed_FRC),
        ORVANTEAU_IR (Zero_Latency_XF_LR_Trimmed_FRC),
    };
#undef ORVANTEAU_IR
    return all;
}

const EmbeddedResponse& embeddedResponse (const std::string& resourceName)
{
    for (const auto& r : embeddedResponses())
        if (resourceName == r.resourceName)
            return r;
    throw std::out_of_range ("no embedded response " + resourceName);
}

std::vector<float> samplesOf (const std::string& resourceName)
{
    return decode (embeddedResponse (resourceName)).samples;
}

DecodedResponse decode (const EmbeddedResponse& response)
{
    DecodedResponse out;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (response.data, static_cast<size_t> (response.size), false),
                             true));
    if (reader == nullptr)
        return out;

    out.sampleRate = reader->sampleRate;
    out.channels = static_cast<int> (reader->numChannels);
    out.bitsPerSample = static_cast<int> (reader->bitsPerSample);
    out.floatingPoint = reader->usesFloatingPointData;

    const auto length = static_cast<int> (reader->lengthInSamples);
    // At least one channel, so a header reporting zero channels still leaves channel 0 to read
    // into.
    juce::AudioBuffer<float> buffer (juce::jmax (1, out.channels), length);
    if (! reader->read (&buffer, 0, length, 0, true, true))
        return out;

    out.samples.assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
    out.decoded = true;
    return out;
}
} // namespace irm
