#include "editor/ClipLight.h"
#include "editor/LevelBar.h"
#include "editor/MeterChannel.h"
#include "editor/MeterGeometry.h"
#include "editor/MeterValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
const float minusInfinity = -std::numeric_limits<float>::infinity();
const float notANumber = std::numeric_limits<float>::quiet_NaN();

meterGeometry windowGeometry()
{
    // Handle radius 3 and slider offset 11, as the gain sliders have them.
    return makeMeterGeometry (300, { 275, 11, 18, 18 }, 10, 3.0f, 11.0f);
}

const meterEnds inputEnds { 121, 189 };
const meterEnds outputEnds { 198, 267 };
constexpr int segments = 26;

// Paints one channel n times with the same hold and RMS (in dB).
meterState paintTimes (meterState state, int n, float holdDb, float rmsDb = minusInfinity, meterEnds ends = outputEnds)
{
    for (int i = 0; i < n; ++i)
        state = stepMeterState (std::move (state), holdDb, rmsDb, ends, segments);
    return state;
}

// A channel whose indicator has settled on a hold (and been told to reset it).
meterState settledAt (float holdDb, meterEnds ends = outputEnds)
{
    auto state = paintTimes ({}, 1, minusInfinity, minusInfinity, ends);
    for (int i = 0; i < 200 && ! state.holdResetPending; ++i)
        state = stepMeterState (std::move (state), holdDb, minusInfinity, ends, segments);
    state.holdResetPending = false;
    return state;
}

//==============================================================================
TEST (MeterGeometry, FollowsTheWindowLayout)
{
    const auto m = windowGeometry();
    const auto L = 29.128f;

    EXPECT_FLOAT_EQ (m.rowTop, 46.0f);
    EXPECT_FLOAT_EQ (m.pieceLength, L);

    struct Piece { const char* name; juce::Rectangle<float> actual, expected; };
    const Piece pieces[] {
        { "input clip light", m.inputClipLight, { 95.0f, 46.0f, 18.0f, 4.0f } },
        { "output clip light", m.outputClipLight, { 275.0f, 46.0f, 18.0f, 4.0f } },
        { "input 0 dB piece", m.inputHotPiece, { 121.0f, 46.0f, L, 4.0f } },
        { "input -48 dB piece", m.inputColdPiece, { 160.128f, 46.0f, L, 4.0f } },
        { "output -48 dB piece", m.outputColdPiece, { 198.744f, 46.0f, L, 4.0f } },
        { "output 0 dB piece", m.outputHotPiece, { 237.872f, 46.0f, L, 4.0f } },
    };
    for (const auto& p : pieces)
    {
        EXPECT_NEAR (p.actual.getX(), p.expected.getX(), 1.0e-4f) << p.name;
        EXPECT_FLOAT_EQ (p.actual.getY(), p.expected.getY()) << p.name;
        EXPECT_FLOAT_EQ (p.actual.getWidth(), p.expected.getWidth()) << p.name;
        EXPECT_FLOAT_EQ (p.actual.getHeight(), p.expected.getHeight()) << p.name;
    }

    EXPECT_EQ (m.inputEnds.left, 121);
    EXPECT_EQ (m.inputEnds.right, 189);
    EXPECT_EQ (m.outputEnds.left, 198);
    EXPECT_EQ (m.outputEnds.right, 267);
    EXPECT_EQ (m.leftRow, 38);
    EXPECT_EQ (m.rightRow, 58);
    EXPECT_FLOAT_EQ (m.outputTextLimit, 292.0f);
    EXPECT_FLOAT_EQ (m.inputTextLimit, 96.0f);

    // The input meter's frame is mirrored into 310 - x.
    EXPECT_FLOAT_EQ (mirroredX (180.47f, m.inputEnds), 310.0f - 180.47f);
}

//==============================================================================
// Where the indicator aims on the first paint, and where it is drawn.
TEST (MeterChannel, TargetsAndDrawnPositionsOfWorkedLevels)
{
    const float inputGainDb = 20.0f * std::log10 (2.0f);

    struct Case { const char* name; float holdDb; meterEnds ends; bool mirrored; float target, drawnX; };
    const Case cases[] {
        { "input 0.25 at gain 2", levelInDb (0.25f, inputGainDb), inputEnds, true, 180.47f, 129.53f },
        { "output 0.5", levelInDb (0.5f), outputEnds, false, 258.35f, 258.35f },
        { "output silence", levelInDb (0.0f), outputEnds, false, 198.0f, 198.0f },
        { "input silence", levelInDb (0.0f, inputGainDb), inputEnds, true, 121.0f, 189.0f },
        { "input at zero input gain", levelInDb (0.5f, levelInDb (0.0f)), inputEnds, true, 121.0f, 189.0f },
        { "output 0 dB", levelInDb (1.0f), outputEnds, false, 267.0f, 267.0f },
        { "output above 0 dB", levelInDb (4.0f), outputEnds, false, 267.0f, 267.0f },
        { "not a number", notANumber, outputEnds, false, 198.0f, 198.0f },
    };

    for (const auto& c : cases)
    {
        const auto state = paintTimes ({}, 1, c.holdDb, minusInfinity, c.ends);
        EXPECT_NEAR (state.target, c.target, 0.01f) << c.name;
        EXPECT_GE (state.valueDb, -48.0f) << c.name;
        EXPECT_LE (state.valueDb, 0.0f) << c.name;

        const auto settled = settledAt (c.holdDb, c.ends);
        EXPECT_NEAR (indicatorX (settled, c.ends, c.mirrored), c.drawnX, 0.01f) << c.name;
    }
}

TEST (MeterChannel, AFreshIndicatorStartsAtTheBottomEndInvisible)
{
    const auto state = paintTimes ({}, 1, minusInfinity);
    EXPECT_FLOAT_EQ (state.position, 198.0f);
    EXPECT_FLOAT_EQ (state.valueDb, -48.0f);
    EXPECT_FLOAT_EQ (state.presenceAlpha, 0.0f);
}

// A fifth of the remaining distance per paint; the reset is asked for in the
// paint that finds the indicator within 0.1 pixel of its target.
TEST (MeterChannel, RisesByAFifthOfTheDistanceUntilItCatchesUp)
{
    auto state = paintTimes ({}, 1, minusInfinity);
    const auto hold = levelInDb (0.5f);
    const auto target = 198.0f + 69.0f * (hold + 48.0f) / 48.0f;

    int paints = 0;
    float distance = target - state.position;
    while (! state.holdResetPending && paints < 100)
    {
        state = stepMeterState (std::move (state), hold, minusInfinity, outputEnds, segments);
        ++paints;
        EXPECT_TRUE (state.rising);

        if (! state.holdResetPending)
        {
            const auto remaining = state.target - state.position;
            EXPECT_NEAR (remaining, 0.8f * distance, 1.0e-3f) << "paint " << paints;
            distance = remaining;
        }
    }

    // 60.35 * 0.8^29 is the first distance below 0.1, found by the 30th paint.
    EXPECT_EQ (paints, 30);
    EXPECT_FLOAT_EQ (state.position, state.target);
    EXPECT_NEAR (state.position, 258.35f, 0.01f);
}

// After the reset the engine's hold is 0: the indicator falls from rest and
// accelerates, the acceleration growing by half per paint up to 0.002.
TEST (MeterChannel, AFallStartsFromRestThenAccelerates)
{
    auto state = settledAt (levelInDb (0.5f));
    const auto start = state.position;

    std::vector<double> acceleration { 0.0 }; // by paint, from 1
    std::vector<float> rate { 0.0f };
    std::vector<float> position { start };
    for (int paint = 1; paint <= 40; ++paint)
    {
        state = stepMeterState (std::move (state), minusInfinity, minusInfinity, outputEnds, segments);
        ASSERT_TRUE (state.falling);
        acceleration.push_back (state.acceleration);
        rate.push_back (state.rate);
        position.push_back (state.position);
    }

    // Resting: it starts at 1e-9 and grows by half plus 1e-9 per paint, so
    // after ten paints the indicator has not moved a thousandth of a pixel.
    EXPECT_DOUBLE_EQ (acceleration[1], 1.0e-9);
    EXPECT_DOUBLE_EQ (acceleration[2], 2.5e-9);
    EXPECT_LT (start - position[10], 0.001f);

    // The cap 0.002 is reached at the 35th paint; the rate then grows by it.
    EXPECT_LT (acceleration[34], 0.002);
    EXPECT_DOUBLE_EQ (acceleration[35], 0.002);
    EXPECT_NEAR (rate[37] - rate[36], 0.002f, 1.0e-6f);
    EXPECT_GT (position[39] - position[40], position[38] - position[39]);

    // It keeps falling to the bottom end and settles there.
    state = paintTimes (std::move (state), 200, minusInfinity);
    EXPECT_FLOAT_EQ (state.position, 198.0f);
}

TEST (MeterChannel, ANewHigherTargetRisesOnlyFromBelow)
{
    // Rising toward -20 dB, the hold grows to -10 dB: still rising.
    auto rising = paintTimes (paintTimes ({}, 1, minusInfinity), 3, -20.0f);
    rising = stepMeterState (std::move (rising), -10.0f, minusInfinity, outputEnds, segments);
    EXPECT_TRUE (rising.rising);
    EXPECT_FLOAT_EQ (rising.rate, 0.2f);

    // Falling from 0 dB toward -30 dB, the hold rises to -10 dB, still below the
    // indicator: a new fall from rest.
    auto falling = paintTimes (settledAt (0.0f), 40, -30.0f);
    ASSERT_TRUE (falling.falling);
    ASSERT_GT (falling.rate, 0.0f);
    ASSERT_GT (falling.position, 198.0f + 69.0f * 38.0f / 48.0f);
    falling = stepMeterState (std::move (falling), -10.0f, minusInfinity, outputEnds, segments);
    EXPECT_TRUE (falling.falling);
    EXPECT_FLOAT_EQ (falling.rate, (float) 1.0e-9);
}

TEST (MeterChannel, PresenceFadesInInTenPaintsAndOutInAbout144)
{
    auto state = paintTimes ({}, 9, -20.0f);
    EXPECT_LT (state.presenceAlpha, 1.0f);
    state = paintTimes (std::move (state), 1, -20.0f);
    EXPECT_FLOAT_EQ (state.presenceAlpha, 1.0f);

    int fadeOut = 0;
    while (state.presenceAlpha > 0.0f && fadeOut < 1000)
    {
        state = paintTimes (std::move (state), 1, -48.5f);
        ++fadeOut;
    }
    EXPECT_EQ (fadeOut, 144);

    // Fading back in after part of a fade-out uses the grown step.
    auto interrupted = paintTimes (paintTimes ({}, 10, -20.0f), 100, minusInfinity);
    ASSERT_GT (interrupted.presenceAlpha, 0.5f);
    interrupted = paintTimes (std::move (interrupted), 1, -20.0f);
    EXPECT_FLOAT_EQ (interrupted.presenceAlpha, 1.0f);

    // The threshold is the scale's bottom: -48 dB itself is present, NaN is not.
    EXPECT_GT (paintTimes ({}, 1, -48.0f).presenceAlpha, 0.0f);
    EXPECT_LT (paintTimes (paintTimes ({}, 10, -20.0f), 30, notANumber).presenceAlpha, 1.0f);
}

TEST (MeterChannel, ColourGlidesToTheLevelInTenEqualSteps)
{
    auto state = paintTimes ({}, 1, minusInfinity);
    ASSERT_FLOAT_EQ (state.colourPosition, 0.0f);

    const auto u = (levelInDb (0.5f) + 48.0f) / 48.0f;
    for (int paint = 1; paint <= 10; ++paint)
    {
        state = paintTimes (std::move (state), 1, levelInDb (0.5f));
        EXPECT_NEAR (state.colourPosition, u * (float) paint / 10.0f, 1.0e-5f) << paint;
    }
    EXPECT_FLOAT_EQ (paintTimes (std::move (state), 1, levelInDb (0.5f)).colourPosition, u);
}

//==============================================================================
TEST (LightSegments, CountAndSpacingFollowTheWindow)
{
    struct Case { int width; int count; };
    for (const auto& c : { Case { 300, 26 }, Case { 714, 63 }, Case { 2000, 63 }, Case { 10, 1 } })
        EXPECT_EQ (segmentCount (255, c.width), c.count) << c.width;

    for (const auto ends : { inputEnds, outputEnds })
    {
        EXPECT_FLOAT_EQ (segmentCentre (0, segments, ends), (float) ends.left);
        EXPECT_NEAR (segmentCentre (segments - 1, segments, ends), (float) ends.right, 1.0e-4f);
    }
}

// An RMS sweeping up the scale lights every segment once: 26 segments, of
// which the two at the ends are never drawn.
TEST (LightSegments, EverySegmentButTheEndsIsDrawn)
{
    auto state = settledAt (0.0f);

    for (int i = 0; i < segments; ++i)
    {
        const auto rmsDb = -48.0f + 48.0f * (float) i / (float) (segments - 1);
        state = stepMeterState (std::move (state), 0.0f, rmsDb, outputEnds, segments);
    }

    ASSERT_EQ (state.segmentBrightness.size(), (size_t) segments);
    for (float b : state.segmentBrightness)
        EXPECT_GT (b, 0.01f);

    const auto marks = segmentMarks (state, outputEnds, false, 38, juce::Colours::cyan, juce::Colours::red);
    ASSERT_EQ (marks.size(), (size_t) segments - 2);
    EXPECT_EQ (marks.front().index, 1);
    EXPECT_EQ (marks.back().index, segments - 2);

    // The input meter draws the same segments mirrored.
    const auto mirrored = segmentMarks (state, inputEnds, true, 58, juce::Colours::cyan, juce::Colours::red);
    EXPECT_NEAR (mirrored.front().centre.x, 310.0f - segmentCentre (1, segments, inputEnds), 1.0e-4f);
    EXPECT_FLOAT_EQ (mirrored.front().centre.y, 58.0f);
}

TEST (LightSegments, TheRmsSegmentStaysLitAndTheOthersDecay)
{
    // The RMS at -24 dB sits nearest segment 13 (centre 233.88, R = 232.5).
    auto state = paintTimes (settledAt (0.0f), 25, 0.0f, -24.0f);
    const auto lit = 12;
    ASSERT_FLOAT_EQ (state.segmentBrightness[(size_t) lit], 1.0f);

    state = paintTimes (std::move (state), 20, 0.0f, -24.0f);
    EXPECT_FLOAT_EQ (state.segmentBrightness[(size_t) lit], 1.0f);

    // The RMS moves away: the segment decays by 1.5 % per paint.
    state = paintTimes (std::move (state), 1, 0.0f, minusInfinity);
    const auto first = state.segmentBrightness[(size_t) lit];
    state = paintTimes (std::move (state), 1, 0.0f, minusInfinity);
    EXPECT_NEAR (state.segmentBrightness[(size_t) lit], first * 0.985f, 1.0e-6f);

    // Segments beyond a lowered indicator go dark at once.
    state = paintTimes (std::move (state), 1, minusInfinity, -24.0f);
    state.position = 210.0f;
    state = stepMeterState (std::move (state), minusInfinity, -24.0f, outputEnds, segments);
    for (int i = 0; i < segments; ++i)
    {
        if (segmentCentre (i, segments, outputEnds) > state.position)
        {
            EXPECT_FLOAT_EQ (state.segmentBrightness[(size_t) i], 0.0f) << i;
        }
    }
}

TEST (LightSegments, MarksGrowWithBrightnessAndRoundFromThreePixels)
{
    meterState state;
    state.segmentBrightness.assign (segments, 0.0f);
    state.segmentTriggered.assign (segments, false);
    state.segmentBrightness[5] = 1.0f;
    state.segmentBrightness[6] = 0.5f;
    state.segmentBrightness[7] = 0.01f; // too dim to draw

    const auto marks = segmentMarks (state, outputEnds, false, 38, juce::Colour (0xff00ffff), juce::Colour (0xffff0000));
    ASSERT_EQ (marks.size(), 2u);

    EXPECT_FLOAT_EQ (marks[0].size, 4.0f);
    EXPECT_TRUE (marks[0].rounded);
    EXPECT_FLOAT_EQ (marks[0].cornerSize, 1.0f);
    EXPECT_EQ (marks[0].colour.getAlpha(), 255);

    EXPECT_FLOAT_EQ (marks[1].size, 2.0f);
    EXPECT_FALSE (marks[1].rounded);
    EXPECT_EQ (marks[1].colour.getAlpha(), 128);

    // The colour runs from the cold hue at -48 dB to the hot one at 0 dB.
    const auto fraction = (segmentCentre (5, segments, outputEnds) - 198.0f) / 69.0f;
    EXPECT_EQ (marks[0].colour, juce::Colour (0xff00ffff).interpolatedWith (juce::Colour (0xffff0000), fraction));
}

//==============================================================================
TEST (ClipLight, ClimbsInTwelvePaintsToPureWhite)
{
    clipLightState light;
    for (int paint = 1; paint <= 12; ++paint)
    {
        EXPECT_TRUE (stepClipLight (light, 0.1f));
        EXPECT_NEAR (light.glow, 0.09f * (float) paint, 1.0e-5f) << paint;
    }

    EXPECT_NEAR (light.glow, 1.08f, 1.0e-5f);
    EXPECT_EQ (clipLightColour (light.glow), juce::Colours::white);
    EXPECT_EQ (clipLightColour (0.0f), juce::Colour (0xff141414));

    // Clipping on at the top keeps it there.
    stepClipLight (light, 0.1f);
    EXPECT_NEAR (light.glow, 1.08f, 1.0e-5f);
}

// One paint above 0 dB: the climb completes on its own, the light holds for
// 100 quiet paints, then dims by 0.01 per paint and is dark 109 paints later.
TEST (ClipLight, OnePaintAboveZeroLightsThenDimsAfterAHundredQuietPaints)
{
    clipLightState light;
    stepClipLight (light, 0.1f);

    std::vector<float> glow { light.glow };
    for (int paint = 2; paint <= 220; ++paint)
    {
        stepClipLight (light, -3.0f);
        glow.push_back (light.glow);
    }
    const auto at = [&] (int paint) { return glow[(size_t) paint - 1]; };

    EXPECT_NEAR (at (12), 1.08f, 1.0e-5f);
    EXPECT_NEAR (at (100), 1.08f, 1.0e-5f);
    EXPECT_NEAR (at (101), 1.07f, 1.0e-5f);
    EXPECT_GT (at (208), 0.0f);
    EXPECT_FLOAT_EQ (at (209), 0.0f);
    EXPECT_FLOAT_EQ (at (220), 0.0f);

    // A new excursion restarts the climb from where the glow stands.
    clipLightState dimming;
    stepClipLight (dimming, 0.1f);
    for (int i = 0; i < 150; ++i)
        stepClipLight (dimming, -3.0f);
    const auto before = dimming.glow;
    stepClipLight (dimming, 0.5f);
    EXPECT_NEAR (dimming.glow, before + 0.09f, 1.0e-5f);
    EXPECT_EQ (dimming.quietPaints, 0);
}

TEST (ClipLight, APeakOfExactlyZeroDbStaysDark)
{
    for (const auto peakDb : { 0.0f, levelInDb (1.0f), -0.01f, minusInfinity, notANumber })
    {
        clipLightState light;
        EXPECT_FALSE (stepClipLight (light, peakDb)) << peakDb;
        EXPECT_FLOAT_EQ (light.glow, 0.0f) << peakDb;
    }
}

//==============================================================================
TEST (LevelBar, FillIsFullFromOne256thUpward)
{
    struct Case { float peak; float fill; };
    const Case cases[] { { 0.002f, 0.512f }, { 1.0f / 256.0f, 1.0f }, { 0.5f, 1.0f }, { 4.0f, 1.0f },
                         { 0.0f, 0.0f }, { notANumber, 0.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (levelBarFill (c.peak), c.fill, 1.0e-6f) << c.peak;

    EXPECT_EQ (levelBarColour (1.0f, juce::Colours::red), juce::Colours::red);
    EXPECT_EQ (levelBarColour (0.0f, juce::Colours::red), juce::Colour (0xff141414));
}

//==============================================================================
// A label font whose digits and point have chosen widths and everything else
// none, so that the fit limits can be met to the pixel.
std::unique_ptr<measuredFont> fontWithWidths (float digit, float point)
{
    auto font = std::make_unique<measuredFont> (juce::Font (9.0f, juce::Font::bold));
    for (auto& [character, width] : font->advanceCache)
        width = juce::CharacterFunctions::isDigit (character) ? digit : (character == '.' ? point : 0.0f);
    return font;
}

// At its 0 dB end an output text may be 22 pixels wide (25 with one decimal),
// an input text 18 (15 with one decimal). "  1.23dB" measures 3 digits + point + 1.
TEST (MeterValueText, CandidatesFitUpToTheLimits)
{
    const auto m = windowGeometry();
    const auto outputAnchor = valueTextAnchor (267.0f, meterSide::output);
    const auto inputAnchor = valueTextAnchor (121.0f, meterSide::input);
    ASSERT_FLOAT_EQ (outputAnchor, 270.0f);
    ASSERT_FLOAT_EQ (inputAnchor, 118.0f);

    struct Case { meterSide side; float digit, point; const char* text; };
    const Case cases[] {
        { meterSide::output, 7.0f, 0.0f, "  1.23dB" },  // 22 wide
        { meterSide::output, 7.0f, 0.5f, "  1.2dB" },   // 22.5, then 15.5
        { meterSide::output, 12.0f, 0.0f, "  1.2dB" },  // 37, then 25
        { meterSide::output, 12.0f, 0.5f, "  1dB" },    // 25.5 with one decimal, then 13
        { meterSide::input, 5.0f, 2.0f, "  1.23dB" },   // 18
        { meterSide::input, 5.0f, 2.5f, "  1.2dB" },    // 18.5, then 13.5
        { meterSide::input, 7.0f, 0.0f, "  1.2dB" },    // 22, then 15
        { meterSide::input, 7.0f, 0.5f, "  1dB" },      // 15.5 with one decimal, then 8
        { meterSide::output, 30.0f, 0.0f, "  1dB" },    // nothing fits: drawn anyway, 31 wide
    };

    for (const auto& c : cases)
    {
        const auto font = fontWithWidths (c.digit, c.point);
        const auto output = c.side == meterSide::output;
        const auto text = meterValueText (-1.23f, output ? outputAnchor : inputAnchor,
                                          output ? m.outputTextLimit : m.inputTextLimit, c.side, *font);
        EXPECT_EQ (text.text, c.text) << c.digit << " " << c.point;
        EXPECT_FLOAT_EQ (text.width, measureText (c.text, *font)) << c.digit << " " << c.point;
    }
}

TEST (MeterValueText, MagnitudeWithoutSignAndAtMostOneDecimalFromMinusTen)
{
    const auto roomy = fontWithWidths (1.0f, 1.0f);

    struct Case { float shown; const char* text; };
    const Case cases[] { { -6.0206f, "  6.02dB" }, { -12.5f, "  12.5dB" }, { 0.0f, "  0.00dB" },
                         { 1.234f, "  1.23dB" }, { -10.0f, "  10.0dB" }, { -9.99f, "  9.99dB" },
                         { -48.0f, "  48.0dB" } };
    for (const auto& c : cases)
        EXPECT_EQ (meterValueText (c.shown, 200.0f, 292.0f, meterSide::output, *roomy).text, c.text) << c.shown;

    // Without room for one decimal, -10 drops to none.
    const auto tight = fontWithWidths (7.0f, 5.0f); // "  10.0dB" 27 wide, "  10dB" 15
    EXPECT_EQ (meterValueText (-10.0f, 270.0f, 292.0f, meterSide::output, *tight).text, "  10dB");
}

TEST (MeterValueText, BoxAndMinusLineSitBesideTheIndicator)
{
    struct Case
    {
        meterSide side; float shown, anchor, width;
        juce::Rectangle<int> box; bool minus; juce::Line<float> line;
    };
    const Case cases[] {
        { meterSide::output, -6.02f, 261.35f, 30.6f, { 261, 28, 30, 20 }, true, { 263.0f, 38.0f, 265.0f, 38.0f } },
        { meterSide::input, -6.02f, 126.53f, 20.2f, { 102, 28, 20, 20 }, true, { 106.0f, 38.0f, 104.0f, 38.0f } },
        { meterSide::output, 0.0f, 270.0f, 30.0f, { 270, 28, 30, 20 }, false, {} },
        { meterSide::output, 2.5f, 270.0f, 30.0f, { 270, 28, 30, 20 }, false, {} },
    };

    for (const auto& c : cases)
    {
        const auto placed = placeValueText (c.shown, c.anchor, c.width, 38, c.side);
        EXPECT_EQ (placed.box, c.box);
        EXPECT_EQ (placed.hasMinusLine, c.minus);
        if (c.minus)
        {
            EXPECT_EQ (placed.minusLine, c.line);
        }
    }

    // On the right channel's row the box is centred on 58.
    EXPECT_EQ (placeValueText (-6.02f, 261.35f, 30.6f, 58, meterSide::output).box.getCentreY(), 58);
}

TEST (MeterValueText, AboveZeroShowsTheMeanOfTheLastHundredPositiveLevels)
{
    positiveAverage average;
    const auto v = 1.5f, u = 3.5f;

    // Not positive: shown as the limited level, history untouched.
    EXPECT_FLOAT_EQ (shownLevel (0.0f, 0.0f, average, 100), 0.0f);
    EXPECT_FLOAT_EQ (shownLevel (minusInfinity, -48.0f, average, 100), -48.0f);
    EXPECT_TRUE (average.history.empty());

    EXPECT_FLOAT_EQ (shownLevel (v, 0.0f, average, 100), v);
    EXPECT_EQ (average.history.size(), 100u);
    EXPECT_NEAR (shownLevel (u, 0.0f, average, 100), (99.0f * v + u) / 100.0f, 1.0e-5f);
    EXPECT_EQ (average.history.size(), 100u);

    // Quiet paints leave it; the next loud passage starts from the earlier values.
    shownLevel (-6.0f, -6.0f, average, 100);
    EXPECT_NEAR (shownLevel (u, 0.0f, average, 100), (98.0f * v + 2.0f * u) / 100.0f, 1.0e-5f);
    for (int i = 0; i < 98; ++i)
        shownLevel (u, 0.0f, average, 100);
    EXPECT_NEAR (average.mean, u, 1.0e-5f);
}
} // namespace
