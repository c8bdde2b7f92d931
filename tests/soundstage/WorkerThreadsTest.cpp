#include "editor/soundstage/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
TEST (WorkerThreads, EveryIndexRunsOnItsOwnThreadAndIsJoined)
{
    for (int count : { 0, 1, 2, 9 })
    {
        std::vector<int> ran ((size_t) count, 0);
        std::vector<std::thread::id> ids ((size_t) count);

        ASSERT_TRUE (workerThreads::runEach (count, [&] (int i)
        {
            ran[(size_t) i] += 1;
            ids[(size_t) i] = std::this_thread::get_id();
        }));

        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ (ran[(size_t) i], 1) << i;
            EXPECT_NE (ids[(size_t) i], std::this_thread::get_id()) << i;
        }
    }
}

// A refused start stops further starts, and what did start has finished by the return.
TEST (WorkerThreads, ARefusedStartJoinsTheStartedOnesAndReportsFailure)
{
    struct Disarm { ~Disarm() { workerThreads::refuseStartForTesting (-1); } } disarm;

    for (int refusedAt : { 0, 1, 2 })
    {
        SCOPED_TRACE (refusedAt);
        std::vector<std::atomic<int>> finished (4);

        workerThreads::refuseStartForTesting (refusedAt);
        const bool allStarted = workerThreads::runEach (4, [&] (int i)
        {
            // Long enough that an unjoined thread would still be running at the return.
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
            finished[(size_t) i] = 1;
        });

        EXPECT_FALSE (allStarted);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (finished[(size_t) i].load(), i < refusedAt ? 1 : 0) << i;
    }

    // The refusal is used up: the next call runs everything.
    std::atomic<int> ran { 0 };
    EXPECT_TRUE (workerThreads::runEach (3, [&] (int) { ++ran; }));
    EXPECT_EQ (ran.load(), 3);
}
} // namespace
