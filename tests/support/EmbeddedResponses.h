#pragma once

#include <string>
#include <vector>

// The eight responses as compiled into the module (BinaryData), decoded with
// JUCE's WAV reader, the way the engine's convolution loader reads them.
namespace irm
{
struct EmbeddedResponse
{
    const char* resourceName = nullptr; // e.g. "Direct_LR_Trimmed_wav"
    const char* fileName = nullptr;     // e.g. "Direct_LR_Trimmed.wav"
    const void* data = nullptr;
    int size = 0;
};

// In the order the processor loads them.
const std::vector<EmbeddedResponse>& embeddedResponses();
const EmbeddedResponse& embeddedResponse (const std::string& resourceName);

struct DecodedResponse
{
    bool decoded = false;
    double sampleRate = 0.0;
    int channels = 0;
    int bitsPerSample = 0;
    bool floatingPoint = false;
    std::vector<float> samples;
};
DecodedResponse decode (const EmbeddedResponse& response);

// The samples of one response, by resource name.
std::vector<float> samplesOf (const std::string& resourceName);
} // namespace irm
