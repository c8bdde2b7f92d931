#pragma once

#include <cmath>
#include <vector>

// Symmetric 4-term Nuttall window, evaluated in float exactly as the analysis
// expects it (argument i * 2pi / (size - 1), terms combined left to right).
inline std::vector<float> makeAnalysisWindow (int size)
{
    constexpr float twoPi = 6.283185307179586f;
    constexpr float fourPi = 12.566370614359172f;
    constexpr float sixPi = 18.84955592153876f;
    const float denominator = (float) (size - 1);

    std::vector<float> window ((size_t) size);
    for (int i = 0; i < size; ++i)
    {
        const float x = (float) i;
        window[(size_t) i] = 0.355768f - 0.487396f * std::cos (x * twoPi / denominator)
                             + 0.144232f * std::cos (x * fourPi / denominator)
                             - 0.012604f * std::cos (x * sixPi / denominator);
    }
    return window;
}
