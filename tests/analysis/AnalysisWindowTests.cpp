/*
 * Checks makeAnalysisWindow against a four-term cosine sum over 2πi / (size - 1), to within 1e-6,
 * and checks its zero ends and its peak for a 16384-point window.
 */
#include <gtest/gtest.h>

#include "engine/AnalysisWindow.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int windowSize = 16384;

TEST (AnalysisWindow, FollowsTheSymmetricNuttallShape)
{
    const auto window = makeAnalysisWindow (windowSize);
    ASSERT_EQ (window.size(), (size_t) windowSize);

    const double pi = 3.14159265358979323846;
    float worst = 0.0f;
    for (int i = 0; i < windowSize; ++i)
    {
        const double x = 2.0 * pi * i / (windowSize - 1);
        const double expected = 0.355768 - 0.487396 * std::cos (x) + 0.144232 * std::cos (2.0 * x)
                                - 0.012604 * std::cos (3.0 * x);
        worst = std::max (worst, (float) std::abs (window[(size_t) i] - expected));
    }
    EXPECT_LT (worst, 1.0e-6f);
}

TEST (AnalysisWindow, EndsAtZeroAndPeaksAtTheTwoMiddleEntries)
{
    const auto window = makeAnalysisWindow (windowSize);

    EXPECT_NEAR (window.front(), 0.0f, 1.0e-8f);
    EXPECT_NEAR (window.back(), 0.0f, 1.0e-8f);
    // The coefficients sum to 0 at the ends and to 1 where cos(x) = -1. An even size has no middle
    // entry, so 8191 and 8192 sit half a step either side of it and share the peak.
    EXPECT_NEAR (window[8191], 1.0f, 1.0e-6f);
    EXPECT_NEAR (window[8192], 1.0f, 1.0e-6f);

    const float peak = *std::max_element (window.begin(), window.end());
    EXPECT_TRUE (window[8191] == peak || window[8192] == peak);
}
} // namespace
