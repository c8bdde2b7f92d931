#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// The four response pairs as a unit impulse on the left input reveals them at
// 44.1 kHz: the left output is the direct response, the right the crossfeed.
namespace pairs
{
struct SelectedPair
{
    bool natural, zeroLatency;
    const char* direct;
    const char* crossfeed;
    int directPeak;
    float directValue;
    int crossfeedPeak;
};

inline constexpr std::array<SelectedPair, 4> all { {
    { false, false, "Direct_LR_Trimmed_FRC_wav", "XF_LR_Trimmed_FRC_wav", 977, 0.915589f, 999 },
    { true, false, "Direct_LR_Trimmed_wav", "XF_LR_Trimmed_wav", 977, 0.922471f, 999 },
    { true, true, "Zero_Latency_Direct_LR_Trimmed_wav", "Zero_Latency_XF_LR_Trimmed_wav", 0, 0.922471f, 22 },
    { false, true, "Zero_Latency_Direct_LR_Trimmed_FRC_wav", "Zero_Latency_XF_LR_Trimmed_FRC_wav", 0, 0.915589f, 20 },
} };

inline int peakIndex (const float* samples, int n)
{
    return (int) (std::max_element (samples, samples + n, [] (float a, float b) { return std::abs (a) < std::abs (b); }) - samples);
}

inline void expectMatches (const float* output, const std::vector<float>& response, int numSamples, const char* what)
{
    ASSERT_FALSE (response.empty()) << what;
    for (int i = 0; i < numSamples; ++i)
    {
        const float expected = i < (int) response.size() ? response[(size_t) i] : 0.0f;
        ASSERT_NEAR (output[i], expected, 2.0e-6f) << what << " at " << i;
    }
}
} // namespace pairs
