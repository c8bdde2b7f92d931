#include "ImpulseResponses.h"
#include "PluginProcessor.h"

#include <BinaryData.h>

namespace
{
constexpr double responseSampleRate = 44100.0;
constexpr int masterDirectImpulseIndex = 977;
constexpr int masterResponseLength = 2400;
} // namespace

// The convolution engine resamples each response from 44.1 kHz to the host
// rate with its own resampler, which moves the direct impulse. Putting a unit
// impulse through that same resampling tells where it lands.
int masterDirectLatencyAt (double sampleRate)
{
    if (! (sampleRate > 0.0) || sampleRate == responseSampleRate)
        return masterDirectImpulseIndex;

    juce::AudioBuffer<float> impulse (1, masterResponseLength);
    impulse.clear();
    impulse.setSample (0, masterDirectImpulseIndex, 1.0f);

    const auto ratio = responseSampleRate / sampleRate;
    juce::MemoryAudioSource memorySource (impulse, false);
    juce::ResamplingAudioSource resampler (&memorySource, false, 1);
    const auto length = juce::roundToInt (juce::jmax (1.0, masterResponseLength / ratio));
    resampler.setResamplingRatio (ratio);
    resampler.prepareToPlay (length, responseSampleRate);

    juce::AudioBuffer<float> resampled (1, length);
    resampler.getNextAudioBlock ({ &resampled, 0, length });

    const auto* samples = resampled.getReadPointer (0);
    return (int) (std::max_element (samples, samples + length) - samples);
}

void ORVANTEAUAudioProcessor::queueImpulseResponseLoads()
{
    using juce::dsp::Convolution;

    struct Load
    {
        Convolution& engine;
        const char* data;
        int size;
        size_t sizeCap;
    };

    const Load loads[] = {
        { naturalMasterDirect, BinaryData::Direct_LR_Trimmed_wav, BinaryData::Direct_LR_Trimmed_wavSize, 3900 },
        { naturalMasterCrossfeed, BinaryData::XF_LR_Trimmed_wav, BinaryData::XF_LR_Trimmed_wavSize, 3900 },
        { naturalZeroLatencyDirect, BinaryData::Zero_Latency_Direct_LR_Trimmed_wav, BinaryData::Zero_Latency_Direct_LR_Trimmed_wavSize, 1423 },
        { naturalZeroLatencyCrossfeed, BinaryData::Zero_Latency_XF_LR_Trimmed_wav, BinaryData::Zero_Latency_XF_LR_Trimmed_wavSize, 1423 },
        { neutralMasterDirect, BinaryData::Direct_LR_Trimmed_FRC_wav, BinaryData::Direct_LR_Trimmed_FRC_wavSize, 3900 },
        { neutralMasterCrossfeed, BinaryData::XF_LR_Trimmed_FRC_wav, BinaryData::XF_LR_Trimmed_FRC_wavSize, 3900 },
        { neutralZeroLatencyDirect, BinaryData::Zero_Latency_Direct_LR_Trimmed_FRC_wav, BinaryData::Zero_Latency_Direct_LR_Trimmed_FRC_wavSize, 1423 },
        { neutralZeroLatencyCrossfeed, BinaryData::Zero_Latency_XF_LR_Trimmed_FRC_wav, BinaryData::Zero_Latency_XF_LR_Trimmed_FRC_wavSize, 1423 },
    };

    for (const auto& load : loads)
        load.engine.loadImpulseResponse (load.data, (size_t) load.size, Convolution::Stereo::no,
                                         Convolution::Trim::no, load.sizeCap, Convolution::Normalise::no);
}
