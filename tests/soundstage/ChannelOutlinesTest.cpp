/*
 * Tests the editor's channel outlines. buildOutlinePoints reduces a sample run to one point per
 * column at the midpoint of each block's range. updateChannelOutlines keeps a 128-value reference
 * resampled from the right channel, finds the lag in the next frame, rebuilds a path for each
 * channel from that lag, and flags whether it is deflected. nextOutlineAlpha fades an outline by
 * 0.05 per paint. paintChannelOutlines fills the outlines into the footer of the 300 x 300 window.
 * The first frame only sets the reference, and a search whose workers cannot start leaves the
 * previous state untouched.
 */
#include "editor/soundstage/ChannelOutlines.h"
#include "editor/soundstage/OutlineSearch.h"
#include "editor/soundstage/WorkerThreads.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The frame length comes from outlineSearch. The arithmetic in these tests (8192 = 300 x 27 + 92)
// assumes 8192.
constexpr int frameLength = outlineSearch::frameLength;
const EditorLayout window; // the fixed 300 x 300 window

using Frame = std::vector<float>;

// A whole frame holding one value.
Frame constant (float value) { return Frame ((size_t) frameLength, value); }

// The sub-paths of a path, each as its list of points.
std::vector<std::vector<juce::Point<float>>> subPaths (const juce::Path& path)
{
    std::vector<std::vector<juce::Point<float>>> result;
    juce::Path::Iterator it (path);
    while (it.next())
    {
        // Each move starts a new list. Start points and line points are both appended; other
        // element types are skipped.
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            result.emplace_back();
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            result.back().emplace_back (it.x1, it.y1);
    }
    return result;
}

// Both frames pass through the editor's two updates: the first only stores the reference.
ChannelOutlineState outlinesAfterTwoFrames (const Frame& left, const Frame& right)
{
    // The expectations sit inside the helper, so a failed update is reported in the calling test.
    // The state returned is the one after the second update.
    ChannelOutlineState state;
    EXPECT_TRUE (updateChannelOutlines (state, left.data(), right.data(), window));
    EXPECT_TRUE (state.leftOutlinePath.isEmpty());
    EXPECT_TRUE (updateChannelOutlines (state, left.data(), right.data(), window));
    return state;
}

//==============================================================================
TEST (BuildOutlinePoints, OnePointPerColumnAtTheMidpointOfItsBlock)
{
    // Blocks of 27 samples for 300 points, as the outlines use them.
    struct Case { const char* name; std::vector<float> block; float expectedMid; };
    const Case cases[] {
        { "silence", { 0.0f }, 0.0f },
        { "constant half", { 0.5f }, 0.5f },
        { "symmetric swing sits on the centre line", { -0.5f, 0.5f, 0.1f }, 0.0f },
        { "lopsided swing", { -0.2f, 0.6f }, 0.2f },
        { "full scale down", { -1.0f }, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Frame samples (8192);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = c.block[i % c.block.size()];

        // One point per column over a 300-pixel span from x 0. The expected y shows 255 as the
        // centre line, with full scale moving a point 40 pixels.
        const auto out = buildOutlinePoints (samples.data(), samples.size(), 300, 255.0f, 80.0f, 0.0f, 300.0f);
        ASSERT_EQ (out.points.size(), 300u);
        ASSERT_EQ (out.values.size(), 300u);

        // For example, the lopsided swing has midpoint 0.2, so y = 255 - 0.2 x 40 = 247.
        const float expectedY = 255.0f - c.expectedMid * 40.0f;
        for (size_t i = 0; i < 300; ++i)
        {
            ASSERT_FLOAT_EQ (out.points[i].x, (float) i) << i;
            ASSERT_FLOAT_EQ (out.points[i].y, expectedY) << i;
            ASSERT_FLOAT_EQ (out.values[i], c.expectedMid) << i;
        }
        // The deviation is in pixels: |midpoint| x 40, e.g. 0.5 gives 20.
        EXPECT_FLOAT_EQ (out.maxDeviation, std::abs (c.expectedMid) * 40.0f);
    }
}

TEST (BuildOutlinePoints, LeavesTheTailBeyondTheLastWholeBlockOut)
{
    // 8192 = 300 x 27 + 92: a spike in the last 92 samples draws nothing.
    Frame samples (8192, 0.0f);
    // Sample 8100 lies in the 92-sample tail after block 299, so its +1 never counts.
    samples[8100] = 1.0f;
    samples[8099] = -1.0f; // inside block 299 (8073 ... 8099)

    const auto out = buildOutlinePoints (samples.data(), samples.size(), 300, 255.0f, 80.0f, 0.0f, 300.0f);
    // Block 299 ranges from -1 to 0, so its midpoint is -0.5 and it lies 20 pixels off centre.
    EXPECT_FLOAT_EQ (out.values[299], -0.5f);
    EXPECT_FLOAT_EQ (out.maxDeviation, 20.0f);
}

TEST (BuildOutlinePoints, FewerSamplesThanPointsSpreadOverTheSpan)
{
    const std::vector<float> samples { 0.0f, 1.0f, -1.0f };
    // Three samples give three points 100 apart from x 10. Their y moves 40 pixels per unit from
    // 255: 1 gives 215, -1 gives 295.
    const auto out = buildOutlinePoints (samples.data(), samples.size(), 300, 255.0f, 80.0f, 10.0f, 200.0f);

    ASSERT_EQ (out.points.size(), 3u);
    EXPECT_EQ (out.points[0], juce::Point<float> (10.0f, 255.0f));
    EXPECT_EQ (out.points[1], juce::Point<float> (110.0f, 215.0f));
    EXPECT_EQ (out.points[2], juce::Point<float> (210.0f, 295.0f));
    EXPECT_FLOAT_EQ (out.maxDeviation, 40.0f);

    const float lone = 0.5f;
    // A single sample sits at the start x. Its 0.5 gives y 235.
    const auto single = buildOutlinePoints (&lone, 1, 300, 255.0f, 80.0f, 10.0f, 200.0f);
    ASSERT_EQ (single.points.size(), 1u);
    EXPECT_EQ (single.points[0], juce::Point<float> (10.0f, 235.0f));

    // Zero samples or zero points yield no points at all.
    EXPECT_TRUE (buildOutlinePoints (samples.data(), 0, 300, 255.0f, 80.0f, 0.0f, 300.0f).points.empty());
    EXPECT_TRUE (buildOutlinePoints (samples.data(), 3, 0, 255.0f, 80.0f, 0.0f, 300.0f).points.empty());
}

//==============================================================================
TEST (ChannelOutlines, TheFirstFrameOnlyBecomesTheReference)
{
    auto right = constant (0.0f);
    // Marking the first and last samples shows that the reference spans the whole right channel,
    // end to end.
    right[0] = 0.25f;
    right[8191] = -0.75f;

    ChannelOutlineState state;
    ASSERT_TRUE (updateChannelOutlines (state, constant (0.5f).data(), right.data(), window));

    ASSERT_EQ (state.outlineReference.size(), 128u);
    EXPECT_EQ (state.outlineReference.front(), 0.25f);
    EXPECT_EQ (state.outlineReference.back(), -0.75f);
    EXPECT_TRUE (state.leftOutlinePath.isEmpty());
    EXPECT_TRUE (state.rightOutlinePath.isEmpty());
    EXPECT_FALSE (state.leftOutlineDeflected);
}

// Each outline: a lone start point on the centre line, then 300 points from x 0 to 299.
TEST (ChannelOutlines, ConstantChannelsLieAtTheirLevelBehindALoneStartPoint)
{
    struct Case { const char* name; float left; float right; float leftY; float rightY; bool leftDeflected; bool rightDeflected; };
    // The deflection threshold is half a pixel. 0.0125 x 40 = 0.5 counts as deflected; 0.012 x 40
    // = 0.48 does not. Values past full scale clamp to ±1, so 3 gives 215 and -7 gives 295.
    const Case cases[] {
        { "silence", 0.0f, 0.0f, 255.0f, 255.0f, false, false },
        { "left at half", 0.5f, 0.0f, 235.0f, 255.0f, true, false },
        { "right at minus a quarter", 0.0f, -0.25f, 255.0f, 265.0f, false, true },
        { "beyond full scale clamps", 3.0f, -7.0f, 215.0f, 295.0f, true, true },
        { "half a pixel off is deflected", 0.0125f, 0.0f, 254.5f, 255.0f, true, false },
        { "just under half a pixel is not", 0.012f, -0.012f, 254.52f, 255.48f, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto state = outlinesAfterTwoFrames (constant (c.left), constant (c.right));

        EXPECT_EQ (state.leftOutlineDeflected, c.leftDeflected);
        EXPECT_EQ (state.rightOutlineDeflected, c.rightDeflected);

        for (const auto& [path, y] : { std::pair (&state.leftOutlinePath, c.leftY), std::pair (&state.rightOutlinePath, c.rightY) })
        {
            const auto parts = subPaths (*path);
            // Two sub-paths: the lone start at (0, 255), then the 300-point outline.
            ASSERT_EQ (parts.size(), 2u);
            ASSERT_EQ (parts[0].size(), 1u);
            EXPECT_EQ (parts[0][0], juce::Point<float> (0.0f, 255.0f));
            ASSERT_EQ (parts[1].size(), 300u);
            EXPECT_EQ (parts[1].front().x, 0.0f);
            EXPECT_EQ (parts[1].back().x, 299.0f);
            for (const auto& p : parts[1])
                ASSERT_NEAR (p.y, y, 1.0e-4f);
        }
    }
}

// Full-scale noise beyond the limits touches both edges of the swing and never passes them.
TEST (ChannelOutlines, SamplesBeyondFullScaleStayInsideTheFooter)
{
    Frame loud ((size_t) frameLength);
    for (size_t i = 0; i < loud.size(); ++i)
        loud[i] = (i / 27) % 2 == 0 ? 4.0f : -4.0f;

    const auto state = outlinesAfterTwoFrames (loud, loud);
    const auto parts = subPaths (state.leftOutlinePath);
    ASSERT_EQ (parts.size(), 2u);
    // top starts below every possible y and bottom above it, so the loop finds the true extremes.
    float top = 1000.0f, bottom = 0.0f;
    for (const auto& p : parts[1])
    {
        top = std::min (top, p.y);
        bottom = std::max (bottom, p.y);
    }

    EXPECT_FLOAT_EQ (top, 215.0f);
    EXPECT_FLOAT_EQ (bottom, 295.0f);
}

// Both channels are drawn from the lag found on the right one.
TEST (ChannelOutlines, BothWindowsStartAtTheRightChannelsLag)
{
    constexpr int delay = 600;
    Frame right ((size_t) frameLength), left ((size_t) frameLength, 0.0f);
    for (size_t i = 0; i < right.size(); ++i)
        right[i] = std::sin ((float) i * 0.0137f) * std::sin ((float) i * 0.00091f);

    ChannelOutlineState state;
    ASSERT_TRUE (updateChannelOutlines (state, left.data(), right.data(), window));

    // The next frame carries the same right channel 600 samples later, and a left
    // channel marking that position.
    Frame laterRight ((size_t) frameLength, 0.0f);
    // The later frame holds the same right channel shifted by 600 samples, with zeros in front.
    std::copy (right.begin(), right.end() - delay, laterRight.begin() + delay);
    // The left channel is +1 for exactly one 27-sample block starting at sample 600.
    for (int i = delay; i < delay + 27; ++i)
        left[(size_t) i] = 1.0f;

    ASSERT_TRUE (updateChannelOutlines (state, left.data(), laterRight.data(), window));

    const auto leftPoints = subPaths (state.leftOutlinePath)[1];
    // If the left window starts at 600, its first column is the +1 block (y 215) and its second is
    // silence (y 255).
    EXPECT_FLOAT_EQ (leftPoints[0].y, 215.0f);
    EXPECT_FLOAT_EQ (leftPoints[1].y, 255.0f);
    // The reference is now resampled from the later right frame, starting at lag 600.
    EXPECT_EQ (state.outlineReference, outlineSearch::resampleEvenly (128, laterRight.data(), delay, 8192));
}

TEST (ChannelOutlines, ASearchThatCannotStartKeepsTheLastOutlines)
{
    // Re-arms worker starts when the test ends, even after an ASSERT leaves early.
    struct Disarm { ~Disarm() { workerThreads::refuseStartForTesting (-1); } } disarm;
    const auto shown = outlinesAfterTwoFrames (constant (0.5f), constant (-0.25f));
    // The number of worker threads the lag search is split into for this machine.
    const auto workers = (int) outlineSearch::lagSplit (workerThreads::hardwareThreads()).size();

    // Refusal is tried at the first worker, a middle one and the last one.
    for (int refusedAt : { 0, workers / 2, workers - 1 })
    {
        SCOPED_TRACE (refusedAt);
        auto state = shown;
        workerThreads::refuseStartForTesting (refusedAt);
        // The update reports false, and the paths, reference and deflection flags must all equal
        // those shown before.
        EXPECT_FALSE (updateChannelOutlines (state, constant (0.0f).data(), constant (0.0f).data(), window));

        EXPECT_EQ (subPaths (state.leftOutlinePath), subPaths (shown.leftOutlinePath));
        EXPECT_EQ (subPaths (state.rightOutlinePath), subPaths (shown.rightOutlinePath));
        EXPECT_EQ (state.outlineReference, shown.outlineReference);
        EXPECT_TRUE (state.leftOutlineDeflected);
        EXPECT_TRUE (state.rightOutlineDeflected);
    }

    // The next frame goes through as usual.
    auto state = shown;
    // -1 lets every worker start again.
    workerThreads::refuseStartForTesting (-1);
    EXPECT_TRUE (updateChannelOutlines (state, constant (0.0f).data(), constant (0.0f).data(), window));
    // This frame is silent, so the new outlines are flat and not deflected.
    EXPECT_FALSE (state.leftOutlineDeflected);
}

//==============================================================================
TEST (OutlineAlpha, FadesInAndOutOverTwentyPaints)
{
    struct Case { float from; bool deflected; int paints; float expected; };
    // Each paint moves alpha 0.05 toward 1 when deflected and toward 0 otherwise, clamped at both
    // ends. For example, 0.98 reaches 1 in one paint and 0.02 reaches 0.
    const Case cases[] {
        { 0.0f, true, 1, 0.05f },
        { 0.0f, true, 19, 0.95f },
        { 0.0f, true, 20, 1.0f },
        { 1.0f, true, 5, 1.0f },
        { 1.0f, false, 1, 0.95f },
        { 1.0f, false, 19, 0.05f },
        { 1.0f, false, 20, 0.0f },
        { 0.0f, false, 3, 0.0f },
        { 0.98f, true, 1, 1.0f },
        { 0.02f, false, 1, 0.0f },
    };

    for (const auto& c : cases)
    {
        float alpha = c.from;
        for (int i = 0; i < c.paints; ++i)
            alpha = nextOutlineAlpha (alpha, c.deflected);
        EXPECT_NEAR (alpha, c.expected, 1.0e-5f) << c.from << (c.deflected ? " in " : " out ") << c.paints;
    }
}

juce::Image paintedOverWhite (ChannelOutlineState& state)
{
    // An RGB image filled with white, so any drawing shows as a change of colour.
    juce::Image image (juce::Image::RGB, 300, 300, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    paintChannelOutlines (g, state, juce::Colour (255, 0, 0), juce::Colour (0, 255, 255), window);
    return image;
}

TEST (OutlinePainter, DrawsNothingAndFadesNothingWhileAnOutlineIsEmpty)
{
    // The left outline is empty but marked deflected at alpha 0.5; the right holds a flat line.
    ChannelOutlineState state;
    state.leftOutlineAlpha = 0.5f;
    state.leftOutlineDeflected = true;
    state.rightOutlinePath.startNewSubPath (0.0f, 255.0f);
    state.rightOutlinePath.lineTo (299.0f, 255.0f);

    const auto image = paintedOverWhite (state);
    for (int y = 200; y < 300; ++y)
        for (int x = 0; x < 300; x += 7)
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colours::white) << x << "," << y;
    // The empty left outline is not faded, so its alpha is still 0.5.
    EXPECT_EQ (state.leftOutlineAlpha, 0.5f);
}

// Silence: flat outlines fade out while the overlay keeps darkening the footer's edges.
TEST (OutlinePainter, SilentOutlinesFadeOutUnderTheOverlay)
{
    // Silent frames give outlines that are not deflected, so each paint fades them.
    auto state = outlinesAfterTwoFrames (constant (0.0f), constant (0.0f));
    state.leftOutlineAlpha = 1.0f;
    state.rightOutlineAlpha = 1.0f;

    for (int paint = 1; paint <= 21; ++paint)
    {
        const auto image = paintedOverWhite (state);
        // After paint k, alpha is 1 - 0.05k, floored at 0, so it reaches 0 at paint 20 and stays
        // there.
        EXPECT_NEAR (state.leftOutlineAlpha, std::max (0.0f, 1.0f - 0.05f * (float) paint), 1.0e-5f) << paint;
        EXPECT_NEAR (state.rightOutlineAlpha, std::max (0.0f, 1.0f - 0.05f * (float) paint), 1.0e-5f) << paint;

        // 0xc0 black at the top and bottom edges, clear at the centre line.
        EXPECT_NEAR (image.getPixelAt (150, 213).getRed(), 63, 3) << paint;
        // The bottom edge gets a wider tolerance than the top.
        EXPECT_NEAR (image.getPixelAt (150, 295).getRed(), 63, 6) << paint;
        EXPECT_GT (image.getPixelAt (150, 254).getRed(), 245) << paint;
        // Rows 212 and 296 lie just outside the footer and must stay untouched white.
        EXPECT_EQ (image.getPixelAt (150, 212), juce::Colours::white) << paint;
        EXPECT_EQ (image.getPixelAt (150, 296), juce::Colours::white) << paint;
    }
}

// A wave over one window: the left fill (red) lies between the wave and the
// chord joining its ends, and the right (cyan) fill covers it where both are.
TEST (OutlinePainter, FillsBetweenTheWaveAndItsChordTheRightOverTheLeft)
{
    Frame left ((size_t) frameLength), right ((size_t) frameLength);
    for (size_t i = 0; i < left.size(); ++i)
    {
        // The left channel is one full sine period over 8100 samples (300 columns x 27) at half
        // scale. The right is a quarter-scale sine over the first half only, and silent after
        // that.
        left[i] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 8100.0f);
        right[i] = i < 4050 ? 0.25f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 8100.0f) : 0.0f;
    }

    auto state = outlinesAfterTwoFrames (left, right);
    juce::Image image;
    // Twenty paints from alpha 0 bring both outlines to full alpha.
    for (int paint = 0; paint < 20; ++paint)
        image = paintedOverWhite (state);
    ASSERT_EQ (state.leftOutlineAlpha, 1.0f);
    ASSERT_EQ (state.rightOutlineAlpha, 1.0f);

    const auto isRed = [&] (int x, int y) { auto c = image.getPixelAt (x, y); return c.getRed() > 150 && c.getGreen() < 40 && c.getBlue() < 40; };
    const auto isCyan = [&] (int x, int y) { auto c = image.getPixelAt (x, y); return c.getRed() < 40 && c.getGreen() > 150 && c.getBlue() > 150; };

    EXPECT_TRUE (isRed (75, 240));   // above the centre under the left crest (y 235), past the right one (y 245)
    EXPECT_TRUE (isCyan (75, 250));  // where both fills lie, the right is on top
    EXPECT_TRUE (isRed (225, 270));  // below the centre under the left trough (y 275)
    // The left trough lies in the second half, so the first half has no red below the centre.
    EXPECT_FALSE (isRed (75, 265));
    EXPECT_FALSE (isRed (225, 245));
    EXPECT_FALSE (isCyan (225, 250));
}
} // namespace
