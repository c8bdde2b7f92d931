// What each direct/crossfeed pair does to a signal, on the embedded responses.
// out = D (same channel) + X (opposite channel), both from time 0:
//   - centred source (L = R): gain |D + X|;
//   - side signal (L = -R): gain |D - X|.
//
// The dip: the minimum of |D + X| over 300 .. 3000 Hz (1 Hz steps), in dB
// relative to the source's own level (gain 1, 0 dB) -- the same reference as
// in "a centred source stays within about 1 dB of its level"; its depth
// is minus that level, its frequency where it occurs. Tolerances: 1 dB and
// 150 Hz. The bass sum (D + X at 0 Hz) and the side loss at 100 Hz within 1 dB.
// For the Neutral Master pair, the centred source stays within 1.5 dB of its
// level from 0 to 500 Hz.
// The side-loss and bass statements are not made for the Zero Latency pairs:
// their tabled crossfeed is louder than the direct path at 100 Hz.
#include "support/EmbeddedResponses.h"
#include "ResponseMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
struct PairRow
{
    const char* name;
    const char* direct;
    const char* crossfeed;
    std::optional<double> sumAt0Hz;
    double dipDepthDb, dipHz;
    std::optional<double> side100Db;
    bool flatCentreTo500Hz; // centred source within about 1 dB of its level up to 500 Hz
};

// clang-format off
const PairRow pairs[] = {
    { "Natural Master",       "Direct_LR_Trimmed_wav",                  "XF_LR_Trimmed_wav",
      1.84, 4.0, 900.0, -11.0, false },
    { "Neutral Master",       "Direct_LR_Trimmed_FRC_wav",              "XF_LR_Trimmed_FRC_wav",
      0.93, 4.0, 900.0, -17.0, true },
    { "Natural Zero Latency", "Zero_Latency_Direct_LR_Trimmed_wav",     "Zero_Latency_XF_LR_Trimmed_wav",
      std::nullopt, 6.0, 800.0, std::nullopt, false },
    { "Neutral Zero Latency", "Zero_Latency_Direct_LR_Trimmed_FRC_wav", "Zero_Latency_XF_LR_Trimmed_FRC_wav",
      std::nullopt, 6.0, 800.0, std::nullopt, false },
};
// clang-format on

constexpr double dbTolerance = 1.0, hzTolerance = 150.0;
// "Within about 1 dB of its level up to 500 Hz": 1 dB, plus half a dB for
// "about" (the dip's skirt reaches 500 Hz).
constexpr double aboutOneDb = 1.5;


struct Dip
{
    double depthDb = 0.0, hz = 0.0;
};

Dip centredDip (const std::vector<float>& d, const std::vector<float>& x)
{
    Dip dip;
    double lowest = 1.0e9;
    for (int hz = 300; hz <= 3000; ++hz)
    {
        const double g = std::abs (irm::responseAt (d, hz) + irm::responseAt (x, hz));
        if (g < lowest)
        {
            lowest = g;
            dip.hz = hz;
        }
    }
    dip.depthDb = -irm::toDb (lowest);
    return dip;
}
} // namespace

TEST (ImpulseResponsePairs, EveryPairBehavesAsStated)
{
    for (const auto& row : pairs)
    {
        SCOPED_TRACE (row.name);
        const auto d = irm::samplesOf (row.direct);
        const auto x = irm::samplesOf (row.crossfeed);
        ASSERT_FALSE (d.empty());
        ASSERT_FALSE (x.empty());

        if (row.sumAt0Hz)
        {
            EXPECT_NEAR (irm::toDb (irm::sum (d) + irm::sum (x)), irm::toDb (*row.sumAt0Hz), dbTolerance);
        }

        const auto dip = centredDip (d, x);
        EXPECT_NEAR (dip.depthDb, row.dipDepthDb, dbTolerance);
        EXPECT_NEAR (dip.hz, row.dipHz, hzTolerance);

        if (row.side100Db)
        {
            EXPECT_NEAR (irm::toDb (std::abs (irm::responseAt (d, 100.0) - irm::responseAt (x, 100.0))),
                         *row.side100Db,
                         dbTolerance);
        }

        if (row.flatCentreTo500Hz)
        {
            for (int hz = 0; hz <= 500; hz += 10)
            {
                EXPECT_NEAR (irm::toDb (std::abs (irm::responseAt (d, hz) + irm::responseAt (x, hz))), 0.0, aboutOneDb)
                    << hz << " Hz";
            }
        }

        // Every crossfeed peaks about 22 samples after its direct impulse and
        // is more than 40 dB down at 5 kHz, where each output is essentially
        // its own channel at about -0.7 dB.
        EXPECT_NEAR (irm::mainPeak (x).index - irm::mainPeak (d).index, 22, 3);
        EXPECT_LT (irm::levelDb (x, 5000.0), -40.0);
        EXPECT_NEAR (irm::toDb (std::abs (irm::responseAt (d, 5000.0) + irm::responseAt (x, 5000.0))), -0.7, dbTolerance);
    }
}
