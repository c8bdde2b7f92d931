/*
 * Tests LevelMeter::measureSide, which takes per-channel sample pointers, a channel count and a
 * sample count, and writes RMS, peak and peak-hold values into three pairs of atomics that persist
 * from call to call. The Side helper owns those atomics and turns a vector of channels into the
 * pointer array. That lets each test feed successive blocks and watch how results carry over:
 * present channels are measured afresh, a missing channel keeps its peak but loses its RMS, and
 * holds keep the largest peak until lowered from outside.
 */
#include "engine/LevelMeter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
struct Side
{
    std::atomic<float> rms[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> peak[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> hold[2] { { 0.0f }, { 0.0f } };

    // Takes the channels by value, so the pointers in the array stay valid for the whole call. The
    // sample count comes from the first channel, so every channel is read for that length. An
    // empty list gives a count of zero.
    void measure (std::vector<std::vector<float>> channels)
    {
        const float* pointers[8] {};
        for (size_t c = 0; c < channels.size(); ++c)
            pointers[c] = channels[c].data();
        const int n = channels.empty() ? 0 : (int) channels[0].size();
        LevelMeter::measureSide (pointers, (int) channels.size(), n, rms, peak, hold);
    }
};
} // namespace

TEST (LevelMeter, MeasuresPeakAndRmsPerChannel)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<float> samples;
        float peak, rms;
    };
    // Worked case: one sample of 0.5 among four gives an RMS of sqrt(0.25 / 4) = 0.25. With a NaN
    // among the samples the peak stays at 0.5, because NaN never compares greater, while the RMS
    // sum turns NaN.
    const Case cases[] = {
        { "silence", { 0, 0, 0, 0 }, 0.0f, 0.0f },
        { "constant 0.5", std::vector<float> (64, 0.5f), 0.5f, 0.5f },
        { "alternating full scale", { 1, -1, 1, -1, 1, -1 }, 1.0f, 1.0f },
        { "one sample of four", { 0.5f, 0, 0, 0 }, 0.5f, 0.25f },
        { "negative peak", { 0.1f, -0.8f, 0.2f, 0.0f }, 0.8f, std::sqrt ((0.01f + 0.64f + 0.04f) / 4.0f) },
        { "zero samples", {}, 0.0f, 0.0f },
        { "nan never becomes the peak", { 0.25f, nan, 0.5f, 0.0f }, 0.5f, nan },
    };

    for (const auto& c : cases)
    {
        Side side;
        side.peak[0] = side.peak[1] = 0.9f; // every present channel is measured afresh
        // Both channels get the same samples, so each expectation is checked twice.
        side.measure ({ c.samples, c.samples });
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_FLOAT_EQ (side.peak[ch], c.peak) << c.name;
            if (std::isnan (c.rms))
                EXPECT_TRUE (std::isnan (side.rms[ch].load())) << c.name;
            else
                EXPECT_FLOAT_EQ (side.rms[ch], c.rms) << c.name;
        }
    }
}

TEST (LevelMeter, HoldKeepsTheLargestPeakUntilLowered)
{
    Side side;
    // The first block's peaks of 0.9 and 0.3 become the holds. The second block peaks only at 0.1,
    // so both holds must stay.
    side.measure ({ { 0.9f, 0.0f }, { 0.3f, 0.0f } });
    side.measure ({ { 0.1f, 0.1f }, { 0.1f, 0.1f } });
    EXPECT_FLOAT_EQ (side.hold[0], 0.9f);
    EXPECT_FLOAT_EQ (side.hold[1], 0.3f);

    side.hold[0] = 0.0f; // the editor lowers a hold once its marker got there
    side.measure ({ { 0.2f, 0.1f }, { 0.1f, 0.1f } });
    EXPECT_FLOAT_EQ (side.hold[0], 0.2f);
    EXPECT_FLOAT_EQ (side.hold[1], 0.3f);

    // Empty channels make the sample count zero: the peak reads 0, while the hold of 0.2 survives.
    side.measure ({ {}, {} });
    EXPECT_FLOAT_EQ (side.peak[0], 0.0f);
    EXPECT_FLOAT_EQ (side.hold[0], 0.2f) << "an empty block keeps the holds";
}

TEST (LevelMeter, MissingChannelKeepsItsPeakButLosesItsRms)
{
    Side side;
    side.measure ({ { 0.5f, 0.5f }, { 0.7f, 0.7f } });
    side.hold[1] = 0.0f;
    // The channel count is 1 here, so channel 1 is not passed at all.
    side.measure ({ { 0.25f, 0.25f } });

    EXPECT_FLOAT_EQ (side.peak[0], 0.25f);
    EXPECT_FLOAT_EQ (side.rms[0], 0.25f);
    EXPECT_FLOAT_EQ (side.peak[1], 0.7f);
    EXPECT_FLOAT_EQ (side.rms[1], 0.0f);
    EXPECT_FLOAT_EQ (side.hold[1], 0.7f) << "the hold is still compared with the kept peak";
}
