// The characteristics of each response: every number of the target table,
// checked on the eight responses as embedded in the module and decoded by
// JUCE's WAV reader.
//
// Tolerances: length and main-peak index exact, peak value and sum within
// 0.5 %, levels within 0.15 dB at 100 Hz and 1 kHz and 0.3 dB at 5 kHz,
// half-height spans within 1 sample, first/last index above 1e-6 within
// 5 samples; the stated zero runs, the single impulses and the Zero Latency
// direct responses' equality with the Master ones exact.
#include "support/EmbeddedResponses.h"
#include "ResponseMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int none = -1; // no target is given for this response

struct Row
{
    const char* resource;
    int length;
    int peakIndex;
    double peakValue;
    double sum;
    double level100, level1k, level5k; // dB
    // shape
    int zeroBefore;             // samples 0 .. zeroBefore-1 exactly zero
    bool singleImpulse;         // exactly one non-zero sample
    const char* masterFrom977;  // equal to this response from index 977 on
    int halfFirst, halfLast;    // half-height span
    int firstAbove, lastAbove;  // above 1e-6
    bool negativeTail;          // the Neutral direct shape, below
};

// The Neutral direct tail: starts at -0.0262 right after the impulse, is
// negative for at least its first 40 samples, decays, and overshoots later by
// at most 5 % of its first value.
constexpr double tailFirst = -0.0262, tailFirstTolerance = 0.0005;
constexpr int tailNegativeRun = 40;
constexpr double tailOvershoot = 0.05;

// clang-format off
const Row table[] = {
    // resource                                len   peak  value     sum       100Hz  1kHz   5kHz  zero single master-from-977                half        1e-6         tail
    { "Direct_LR_Trimmed_wav",                  2400, 977, 0.922471, 0.922471, -0.7,  -0.7,  -0.7, 977, true,  nullptr,                     none, none, none, none, false },
    { "XF_LR_Trimmed_wav",                      2400, 999, 0.037604, 0.922253, -1.0, -10.9, -43.7,   0, false, nullptr,                     991, 1007,  825, 1173, false },
    { "Zero_Latency_Direct_LR_Trimmed_wav",     1423,   0, 0.922471, 0.922471, -0.7,  -0.7,  -0.7,   0, true,  "Direct_LR_Trimmed_wav",     none, none, none, none, false },
    { "Zero_Latency_XF_LR_Trimmed_wav",         1000,  22, 0.037841, 1.096674, +0.5,  -9.4, -42.2,  10, false, nullptr,                      15,   37, none,  233, false },
    { "Direct_LR_Trimmed_FRC_wav",              2400, 977, 0.915589, 0.465581, -6.5,  -0.9,  -0.6, 977, false, nullptr,                     none, none, none, 1172, true  },
    { "XF_LR_Trimmed_FRC_wav",                  2400, 999, 0.029033, 0.465471, -6.9, -11.2, -43.6,   0, false, nullptr,                     991, 1004, none, none, false },
    { "Zero_Latency_Direct_LR_Trimmed_FRC_wav", 1423,   0, 0.915589, 0.465581, -6.5,  -0.9,  -0.6,   0, false, "Direct_LR_Trimmed_FRC_wav", none, none, none, none, true  },
    { "Zero_Latency_XF_LR_Trimmed_FRC_wav",     1000,  20, 0.031521, 0.553503, -5.3,  -9.7, -42.1,  10, false, nullptr,                      14,   30,   10,  200, false },
};
// clang-format on

constexpr double relativeTolerance = 0.005;
constexpr double levelTolerance = 0.15, level5kTolerance = 0.3;
constexpr int halfHeightTolerance = 1, aboveTolerance = 5;
constexpr double smallThreshold = 1.0e-6;

} // namespace

TEST (ImpulseResponseTable, EveryEmbeddedResponseMatchesItsRow)
{
    ASSERT_EQ (irm::embeddedResponses().size(), std::size (table));

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.resource);
        const auto decoded = irm::decode (irm::embeddedResponse (row.resource));
        ASSERT_TRUE (decoded.decoded);
        EXPECT_EQ (decoded.sampleRate, 44100.0);
        EXPECT_EQ (decoded.channels, 1);
        EXPECT_EQ (decoded.bitsPerSample, 32);
        EXPECT_TRUE (decoded.floatingPoint);

        const auto& h = decoded.samples;
        ASSERT_EQ (static_cast<int> (h.size()), row.length);

        const auto peak = irm::mainPeak (h);
        EXPECT_EQ (peak.index, row.peakIndex);
        EXPECT_NEAR (peak.value, row.peakValue, relativeTolerance * row.peakValue);
        EXPECT_NEAR (irm::sum (h), row.sum, relativeTolerance * row.sum);

        EXPECT_NEAR (irm::levelDb (h, 100.0), row.level100, levelTolerance);
        EXPECT_NEAR (irm::levelDb (h, 1000.0), row.level1k, levelTolerance);
        EXPECT_NEAR (irm::levelDb (h, 5000.0), row.level5k, level5kTolerance);

        const auto leadingZeros = std::find_if (h.begin(), h.end(), [] (float v) { return v != 0.0f; }) - h.begin();
        EXPECT_GE (leadingZeros, row.zeroBefore) << "samples 0 .. " << row.zeroBefore - 1 << " must be zero";

        if (row.singleImpulse)
        {
            EXPECT_EQ (irm::countNonZero (h), 1);
        }

        if (row.masterFrom977 != nullptr)
        {
            const auto master = irm::samplesOf (row.masterFrom977);
            ASSERT_EQ (master.size(), h.size() + 977);
            EXPECT_TRUE (std::equal (h.begin(), h.end(), master.begin() + 977));
        }

        if (row.halfFirst != none)
        {
            const auto span = irm::halfHeightSpan (h);
            EXPECT_NEAR (span.first, row.halfFirst, halfHeightTolerance);
            EXPECT_NEAR (span.last, row.halfLast, halfHeightTolerance);
        }

        const auto above = irm::spanAbove (h, smallThreshold);
        if (row.firstAbove != none)
        {
            EXPECT_NEAR (above.first, row.firstAbove, aboveTolerance);
        }
        if (row.lastAbove != none)
        {
            EXPECT_NEAR (above.last, row.lastAbove, aboveTolerance);
        }

        if (row.negativeTail)
        {
            // The impulse is the main peak; the tail starts right after it.
            const auto start = static_cast<size_t> (row.peakIndex + 1);
            const double first = h[start];
            EXPECT_NEAR (first, tailFirst, tailFirstTolerance);
            size_t negativeRun = 0;
            while (start + negativeRun < h.size() && h[start + negativeRun] < 0.0f)
                ++negativeRun;
            EXPECT_GE (negativeRun, static_cast<size_t> (tailNegativeRun));

            double largestPositive = 0.0, largestMagnitude = 0.0;
            for (size_t i = start; i < h.size(); ++i)
            {
                largestPositive = std::max (largestPositive, static_cast<double> (h[i]));
                largestMagnitude = std::max (largestMagnitude, std::abs (static_cast<double> (h[i])));
            }
            EXPECT_LE (largestPositive, tailOvershoot * std::abs (first)) << "overshoot";
            EXPECT_LE (largestMagnitude, std::abs (first)) << "the tail decays from its first value";
        }
    }
}
