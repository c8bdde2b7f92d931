#pragma once

#include <string>
#include <vector>

// The eight impulse responses, designed from their target numbers (lengths,
// timing, gains, levels). Everything is computed in double and rounded to
// float once, at the end, so the result is the same on every run.
namespace ird
{
struct DesignedResponse
{
    std::string fileName;       // e.g. "Direct_LR_Trimmed.wav"
    std::vector<float> samples; // at 44100 Hz
};

// In the order the processor loads them: Natural Master direct, crossfeed,
// Natural Zero Latency direct, crossfeed, then the four Neutral (_FRC) ones.
std::vector<DesignedResponse> designAllResponses();

// The building blocks, in double.
std::vector<double> crossfeedPrototypeImpulse (int length);   // minimum phase, DC gain 1
double crossfeedPrototypeMagnitude (double radiansPerSample); // |prototype| on the unit circle
std::vector<double> neutralDirectShelf (int length);          // impulse response, index 0 = the impulse
} // namespace ird
