#include "ImpulseResponses.h"
#include "PluginProcessor.h"

#include <BinaryData.h>

namespace
{
constexpr double responseSampleRate = 44100.0;
constexpr int masterDirectImpulseIndex = 977;
constexpr int masterResponseLength = 2400;
constexpr int zeroLatencyResponseLength = 1423;
constexpr double engineResponseCrossfadeSeconds = 0.05;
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

int warmUpLengthAt (bool zeroLatency, double sampleRate, int blockSize)
{
    const double rate = sampleRate > 0.0 ? sampleRate : responseSampleRate;
    const int length = zeroLatency ? zeroLatencyResponseLength : masterResponseLength;
    const int responseAtRate = (int) std::ceil (length * rate / responseSampleRate) + 1;
    const int engineCrossfade = (int) std::ceil (engineResponseCrossfadeSeconds * rate);

    // The engine convolves in blocks of the next power of two, with transforms
    // of two or (for blocks up to 128) four blocks; input stays in its buffers
    // for at most two transforms' worth beyond the response.
    const int engineBlock = juce::nextPowerOfTwo (juce::jmax (1, blockSize));
    const int transformSize = engineBlock > 128 ? 2 * engineBlock : 4 * engineBlock;

    return juce::jmax (responseAtRate, engineCrossfade) + 2 * transformSize;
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
