#include "engine/SwitchSchedule.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
constexpr int block = 32;
constexpr int fade = 10;

// Pairs 0 and 1 need 100 samples to come up to date, pairs 2 and 3 need 50.
SwitchSchedule playing (int pair)
{
    SwitchSchedule s;
    s.prepare ({ 100, 100, 50, 50 }, fade, pair);
    s.begin (pair, false);
    s.advance (block);
    return s;
}

// Blocks until the selected pair is heard; the samples it was fed first.
int samplesUntilHeard (SwitchSchedule& s, int pair)
{
    int fed = 0;
    for (s.begin (pair, false); s.heard() != pair && fed < 10000; s.begin (pair, false))
    {
        EXPECT_EQ (s.companion(), pair);
        EXPECT_FALSE (s.companionIsHeard());
        s.advance (block);
        fed += block;
    }
    return fed;
}
} // namespace

TEST (SwitchSchedule, BeforeAnyAudioEverySettingIsTakenAtOnce)
{
    SwitchSchedule s;
    s.prepare ({ 100, 100, 50, 50 }, fade, 0);
    s.begin (3, true);
    EXPECT_EQ (s.heard(), 3);
    EXPECT_EQ (s.companion(), SwitchSchedule::noPair);
    EXPECT_EQ (s.crossfeedShareRamp().valueAt (0), 0.0f);

    s.advance (0);
    s.begin (1, false);
    EXPECT_TRUE (s.nothingHeardYet()) << "an empty block brings no audio";
    EXPECT_EQ (s.heard(), 1);
    EXPECT_EQ (s.crossfeedShareRamp().valueAt (0), 1.0f);
}

// The new pair runs unheard until it has been fed its warm-up, then the old
// one fades out over the fade length and stops.
TEST (SwitchSchedule, ANewPairIsHeardOnceUpToDateThroughACrossfade)
{
    for (const auto& [from, to, warmUp] : { std::tuple { 0, 1, 100 }, { 1, 2, 50 }, { 2, 0, 100 } })
    {
        SCOPED_TRACE (::testing::Message() << from << " -> " << to);
        auto s = playing (from);
        const int fed = samplesUntilHeard (s, to);
        EXPECT_GE (fed, warmUp);
        EXPECT_LT (fed, warmUp + block);

        EXPECT_EQ (s.companion(), from);
        EXPECT_TRUE (s.companionIsHeard());
        for (int i = 0; i <= fade; ++i)
            EXPECT_FLOAT_EQ (s.heardShareAt (i), (float) i / fade) << i;

        s.advance (block);
        s.begin (to, false);
        EXPECT_EQ (s.companion(), SwitchSchedule::noPair);
        EXPECT_EQ (s.heardShareAt (0), 1.0f);
    }
}

TEST (SwitchSchedule, ChangesOfMindDuringAWarmUp)
{
    // Back to the heard pair: nothing runs beside it any more.
    auto back = playing (0);
    back.begin (1, false);
    back.advance (block);
    back.begin (0, false);
    EXPECT_EQ (back.heard(), 0);
    EXPECT_EQ (back.companion(), SwitchSchedule::noPair);

    // On to a third pair: its own warm-up starts from nothing.
    auto third = playing (0);
    third.begin (2, false);
    third.advance (3 * block);
    EXPECT_GE (samplesUntilHeard (third, 3), 50);

    // The companion took over a new response: what it was fed before no longer counts.
    auto replaced = playing (0);
    replaced.begin (1, false);
    replaced.advance (3 * block);
    replaced.companionReplaced();
    EXPECT_GE (samplesUntilHeard (replaced, 1), 100);
}

TEST (SwitchSchedule, ACrossfadeUnderWayFinishesFirst)
{
    auto s = playing (0);
    samplesUntilHeard (s, 1);
    ASSERT_TRUE (s.companionIsHeard());
    s.advance (fade / 2);

    s.begin (2, false);
    EXPECT_EQ (s.heard(), 1);
    EXPECT_EQ (s.companion(), 0) << "still fading out";
    EXPECT_FLOAT_EQ (s.heardShareAt (0), 0.5f);

    s.advance (fade / 2);
    s.begin (2, false);
    EXPECT_EQ (s.heard(), 1);
    EXPECT_EQ (s.companion(), 2) << "the next switch starts once the fade is over";
    EXPECT_FALSE (s.companionIsHeard());
}

// The crossfeed fades toward the dry signal and back, one step per sample.
TEST (SwitchSchedule, BypassFadesAndTheHostsBypassHoldsDry)
{
    auto s = playing (0);
    s.begin (0, true);
    const auto& share = s.crossfeedShareRamp();
    EXPECT_EQ (share.valueAt (0), 1.0f);
    EXPECT_FLOAT_EQ (share.valueAt (4), 0.6f);
    EXPECT_EQ (share.valueAt (fade), 0.0f);

    s.advance (4);
    s.begin (0, false);
    EXPECT_FLOAT_EQ (share.valueAt (0), 0.6f) << "a fade turns back from where it stands";

    s.holdDry();
    EXPECT_EQ (share.valueAt (0), 0.0f);
    s.begin (0, false);
    EXPECT_FLOAT_EQ (share.valueAt (3), 0.3f);
}
