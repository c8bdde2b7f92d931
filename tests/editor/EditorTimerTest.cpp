/*
 * Checks three helpers behind the editor's timer with table-driven cases, calling each directly.
 * accentFade steps a colour one unit per channel toward a target. detectAudioFlow turns a growing
 * processed-block count into an audioRunning flag. startUpSyncFor chooses the first sync from
 * whether state was restored and whether the plugin is bypassed.
 */
#include "editor/EditorTimer.h"

#include <gtest/gtest.h>

namespace
{
using rgb = std::vector<juce::uint8>;

TEST (AccentFade, MovesEachChannelOneUnitAndStopsAtTheTarget)
{
    // Each case is a single call: a channel below its target rises by one, one above falls by one,
    // and one already there stays put.
    struct Case { rgb from, target, after; };
    const Case cases[] {
        { { 85, 85, 85 }, { 255, 0, 0 }, { 86, 84, 84 } },
        { { 255, 0, 0 }, { 85, 85, 85 }, { 254, 1, 1 } },
        { { 10, 20, 30 }, { 10, 20, 30 }, { 10, 20, 30 } },
        { { 0, 255, 7 }, { 0, 255, 8 }, { 0, 255, 8 } },
    };

    for (const auto& c : cases)
    {
        auto current = c.from;
        accentFade (current, c.target);
        EXPECT_EQ (current, c.after);
    }
}

// Grey to colour and back: both accents arrive together on tick 170, not before.
TEST (AccentFade, BothAccentsArriveOnTick170InEitherDirection)
{
    const rgb colourA { 255, 0, 0 }, colourB { 0, 255, 255 };
    const rgb greyA { 85, 85, 85 }, greyB { 170, 170, 170 };

    struct Case { rgb startA, startB, targetA, targetB; };
    const Case cases[] { { greyA, greyB, colourA, colourB }, { colourA, colourB, greyA, greyB } };

    for (const auto& c : cases)
    {
        auto a = c.startA;
        auto b = c.startB;
        int arrivedOn = 0;

        // The largest channel distance is 170 in both directions (85 to 255 and 170 to 0), so both
        // colours arrive on tick 170; their other channels, 85 away, finish earlier. The 300 bound
        // ends the loop if they never arrive, leaving arrivedOn at 0 so the check fails.
        for (int tick = 1; tick <= 300 && arrivedOn == 0; ++tick)
        {
            accentFade (a, c.targetA);
            accentFade (b, c.targetB);
            if (a == c.targetA && b == c.targetB)
                arrivedOn = tick;
        }

        EXPECT_EQ (arrivedOn, 170);
    }
}

// Each row: whether a block arrived before the tick, and audioRunning after it.
TEST (AudioFlow, IdleOnTheFourthEmptyTickRunningOnTheFirstNewBlock)
{
    struct Tick { bool newBlock; bool running; };
    const Tick ticks[] {
        { false, false }, { false, false },                  // nothing processed yet
        { true, true },                                      // the first block
        { false, true }, { false, true }, { false, true },  // three empty ticks: still running
        { false, false },                                    // the fourth: idle
        { false, false }, { false, false },
        { true, true },                                      // back at once
        { true, true }, { false, true },
    };

    std::atomic<int> processedBlockCount { 0 };
    std::atomic<bool> audioRunning { false };
    int lastSeenBlockCount = 0;
    int idleTicks = 0;
    // The last field, 3, is how many empty ticks are tolerated: running must hold through three
    // and drop on the fourth.
    const audioFlowFields fields { processedBlockCount, audioRunning, lastSeenBlockCount, idleTicks, 3 };

    int row = 0;
    for (const auto& tick : ticks)
    {
        if (tick.newBlock)
            processedBlockCount += 2;

        detectAudioFlow (fields);
        EXPECT_EQ (audioRunning.load(), tick.running) << "tick " << row;
        EXPECT_EQ (lastSeenBlockCount, processedBlockCount.load()) << "tick " << row;
        ++row;
    }
}

TEST (AudioFlow, AWindowLeftIdleForeverDoesNotOverflowItsCount)
{
    std::atomic<int> processedBlockCount { 5 };
    std::atomic<bool> audioRunning { true };
    int lastSeenBlockCount = 5;
    int idleTicks = 0;
    const audioFlowFields fields { processedBlockCount, audioRunning, lastSeenBlockCount, idleTicks, 3 };

    for (int i = 0; i < 1000; ++i)
        detectAudioFlow (fields);

    EXPECT_FALSE (audioRunning.load());
    // After a thousand empty ticks the count must still be at most 4, so it stops growing once
    // idle; one new block then clears it and restores running.
    EXPECT_LE (idleTicks, 4);

    ++processedBlockCount;
    detectAudioFlow (fields);
    EXPECT_TRUE (audioRunning.load());
    EXPECT_EQ (idleTicks, 0);
}

TEST (StartUpSync, RestoredStateIsFollowedAtOnceOtherwiseTheBypassDecides)
{
    // A restored state is followed whatever the bypass; without one, an active plugin fades to
    // colour and a bypassed one keeps waiting.
    struct Case { bool restored, bypassed; startUpSync expected; };
    const Case cases[] {
        { true, true, startUpSync::followRestoredState },
        { true, false, startUpSync::followRestoredState },
        { false, false, startUpSync::fadeToColour },
        { false, true, startUpSync::keepWaiting },
    };

    for (const auto& c : cases)
        EXPECT_EQ (startUpSyncFor (c.restored, c.bypassed), c.expected) << c.restored << c.bypassed;
}
} // namespace
