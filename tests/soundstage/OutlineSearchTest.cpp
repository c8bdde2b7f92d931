/*
 * Tests each step of the outline trigger search and then the whole search. resampleEvenly picks a
 * reference from a frame, pearsonCorrelation scores it against candidates, firstBestLag chooses
 * among the scores, and lagSplit spreads the lags over worker threads. searchLag runs that path on
 * a new frame and gives the lag, or no value when a worker cannot start.
 */
#include "editor/soundstage/OutlineSearch.h"
#include "editor/soundstage/WorkerThreads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
using namespace outlineSearch;

// Each sample equals its own index, so a resampled value names the index it was read from.
std::vector<float> ramp()
{
    std::vector<float> frame ((size_t) frameLength);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = (float) i;
    return frame;
}

// Seeded noise: each run sees the same frame, and different seeds give unrelated frames.
std::vector<float> noise (unsigned int seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    std::vector<float> frame ((size_t) frameLength);
    for (auto& sample : frame)
        sample = uniform (generator);
    return frame;
}

TEST (ResampleEvenly, TakesEvenlySpacedIndicesFromTheOffsetAndReadsZeroPastTheFrame)
{
    const auto source = ramp();

    // With count 2 and length 11 the samples sit at the ends, 0 and 10; with count 1 only the
    // offset is read.
    struct Case { std::uint64_t offset; int count; int length; std::vector<float> expectedFirst; float expectedLast; };
    const Case cases[] {
        // 8191 / 127 apart: indices 0, 64, 129, 193, ... 8191.
        { 0, 128, 8192, { 0.0f, 64.0f, 129.0f, 193.0f }, 8191.0f },
        { 1023, 128, 8192, { 1023.0f, 1087.0f, 1152.0f }, 9214.0f },
        // Past index 16383 a frame reads as 0.
        { 16000, 128, 8192, { 16000.0f, 16064.0f, 16129.0f }, 0.0f },
        { 0, 2, 11, { 0.0f }, 10.0f },
        { 7, 1, 8192, { 7.0f }, 7.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.offset);
        const auto samples = resampleEvenly (c.count, source.data(), c.offset, c.length);
        ASSERT_EQ (samples.size(), (size_t) c.count);
        for (size_t j = 0; j < c.expectedFirst.size(); ++j)
            EXPECT_EQ (samples[j], c.expectedFirst[j]) << j;
        EXPECT_EQ (samples.back(), c.expectedLast);
    }

    EXPECT_TRUE (resampleEvenly (0, source.data(), 0, 8192).empty());
}

TEST (PearsonCorrelation, FollowsTheSampleCorrelationWithItsZeroRules)
{
    const std::vector<float> rising { 1.0f, 2.0f, 3.0f, 4.0f };
    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    struct Case { const char* name; std::vector<float> a; std::vector<float> b; float expected; };
    // Cases without a defined correlation (sizes differ, no samples, zero variance on either side)
    // score 0, while a NaN sample carries through to a NaN result.
    const Case cases[] {
        { "same shape", rising, { 10.0f, 20.0f, 30.0f, 40.0f }, 1.0f },
        { "mirrored", rising, { 4.0f, 3.0f, 2.0f, 1.0f }, -1.0f },
        { "unrelated", { 1.0f, -1.0f, 1.0f, -1.0f }, { 1.0f, 1.0f, -1.0f, -1.0f }, 0.0f },
        { "sizes differ", rising, { 1.0f, 2.0f, 3.0f }, 0.0f },
        { "empty", {}, {}, 0.0f },
        { "flat reference", { 0.0f, 0.0f, 0.0f, 0.0f }, rising, 0.0f },
        { "flat candidate", rising, { 0.5f, 0.5f, 0.5f, 0.5f }, 0.0f },
        { "not a number inside", rising, { 1.0f, notANumber, 3.0f, 4.0f }, notANumber },
    };

    for (const auto& c : cases)
    {
        const auto r = pearsonCorrelation (c.a, c.b);
        // NaN never compares equal, so it is checked with isnan.
        if (std::isnan (c.expected))
            EXPECT_TRUE (std::isnan (r)) << c.name;
        else
            EXPECT_NEAR (r, c.expected, 1.0e-6f) << c.name;
    }
}

TEST (FirstBestLag, TakesTheFirstStrictMaximumAboveMinusOne)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    struct Case { const char* name; std::vector<float> correlations; int expected; };
    // Only a value strictly above -1 and above the best so far wins, so a later tie keeps the
    // earlier lag, NaN never wins, and without a winner the lag is 0.
    const Case cases[] {
        { "largest wins", { 0.1f, 0.7f, 0.3f }, 1 },
        { "ties go to the smaller lag", { 0.2f, 0.9f, 0.5f, 0.9f }, 1 },
        { "silence: all zero", { 0.0f, 0.0f, 0.0f }, 0 },
        { "nothing above -1", { -1.0f, -1.0f }, 0 },
        { "not a number never wins", { notANumber, 0.25f, notANumber }, 1 },
        { "all not a number", { notANumber, notANumber }, 0 },
        { "no lags", {}, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (firstBestLag (c.correlations), c.expected) << c.name;
}

TEST (LagSplit, SpreadsTheLagsOverTheHardwareThreadsInOrder)
{
    struct Case { unsigned int threads; std::vector<WorkRange> expected; };
    // The 1024 lags are cut into ranges in order; 0 threads still gives two workers, and 3 threads
    // cut at 342 and 683.
    const Case cases[] {
        { 0, { { 0, 512 }, { 512, 1024 } } },
        { 1, { { 0, 1024 } } },
        { 3, { { 0, 342 }, { 342, 683 }, { 683, 1024 } } },
        { 8, { { 0, 128 }, { 128, 256 }, { 256, 384 }, { 384, 512 },
               { 512, 640 }, { 640, 768 }, { 768, 896 }, { 896, 1024 } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (lagSplit (c.threads), c.expected) << c.threads << " threads";

    // Past 1024 threads the extra ones are started with nothing to do.
    const auto many = lagSplit (1030);
    // Every thread gets a range: after thread 1023 takes the last lag, threads from 1024 up hold
    // empty ranges.
    ASSERT_EQ (many.size(), 1030u);
    EXPECT_EQ (many[1023], (WorkRange { 1023, 1024 }));
    EXPECT_EQ (many[1024].size(), 0);
}

// The right channel of a new frame is the last frame's, delayed: the trigger
// finds where the picture shown last time now starts.
TEST (SearchLag, FindsADelayedCopyOfTheReferenceAtItsDelay)
{
    const auto earlier = noise (7);
    const auto reference = resampleEvenly (referenceLength, earlier.data(), 0, windowLength);

    for (int delay : { 0, 1, 345, 1023 })
    {
        auto later = noise (99);
        // Places the earlier frame delay samples into fresh noise, so the reference's window
        // starts at index delay of the later frame.
        std::copy (earlier.begin(), earlier.end() - delay, later.begin() + delay);

        EXPECT_EQ (searchLag (reference, later.data()), std::optional<int> (delay)) << delay;
    }
}

TEST (SearchLag, SilencePicksLagZero)
{
    const std::vector<float> silence ((size_t) frameLength, 0.0f);
    const auto reference = resampleEvenly (referenceLength, silence.data(), 0, windowLength);

    // A silent reference has zero variance, so every lag scores 0 and lag 0 is chosen.
    EXPECT_EQ (searchLag (reference, silence.data()), std::optional<int> (0));
}

TEST (SearchLag, AWorkerThatCannotStartGivesNoAnswer)
{
    // Disarms the refusal even when an assertion ends the test early, so later tests start their
    // workers normally.
    struct Disarm { ~Disarm() { workerThreads::refuseStartForTesting (-1); } } disarm;
    const auto frame = noise (3);
    const auto reference = resampleEvenly (referenceLength, frame.data(), 0, windowLength);
    const auto workers = (int) lagSplit (workerThreads::hardwareThreads()).size();

    // Refusing either the first or the last worker's start gives no lag.
    for (int refusedAt : { 0, workers - 1 })
    {
        workerThreads::refuseStartForTesting (refusedAt);
        EXPECT_EQ (searchLag (reference, frame.data()), std::nullopt) << refusedAt;
    }

    // Once disarmed, the frame against a reference from its own start gives lag 0.
    workerThreads::refuseStartForTesting (-1);
    EXPECT_EQ (searchLag (reference, frame.data()), std::optional<int> (0));
}
} // namespace
