#include "editor/GainSliders.h"
#include "editor/MeasuredFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const auto input = inputSliderGeometry (69.0f, 3.0f);
const auto output = outputSliderGeometry (69.0f, 3.0f, 10);

TEST (GainSliderGeometry, PlacesTracksHitAreasAndZones)
{
    EXPECT_EQ (input.track, juce::Rectangle<float> (95, 67, 94, 4));
    EXPECT_EQ (output.track, juce::Rectangle<float> (199, 67, 94, 4));
    EXPECT_EQ (input.hitArea, juce::Rectangle<float> (95, 66, 94, 6));
    EXPECT_EQ (output.hitArea, juce::Rectangle<float> (199, 66, 94, 6));
    EXPECT_EQ (input.zone, juce::Rectangle<float> (90, 34, 105, 52));
    EXPECT_EQ (output.zone, juce::Rectangle<float> (194, 34, 105, 52));

    // The zones share one pixel column; the hit areas share none.
    EXPECT_TRUE (input.zone.contains (194.5f, 50.0f) && output.zone.contains (194.5f, 50.0f));
    EXPECT_FALSE (input.zone.contains (195.0f, 50.0f));
    EXPECT_TRUE (input.hitArea.getIntersection (output.hitArea).isEmpty());
}

// Both gains rise outward; each slider has 23 pixels for 1 to 2 and 69 for 0 to 1.
TEST (GainSliderMapping, PositionsGiveGainsAndLabels)
{
    struct Case { bool isInput; float x; float gain; const char* label; };
    const Case cases[] {
        { true, 98.0f, 2.0f, "6.0dB" },    { true, 121.0f, 1.0f, "0.0dB" },
        { true, 155.5f, 0.5f, "-6.0dB" },  { true, 190.0f, 0.0f, "-60.0dB" },
        { true, 109.5f, 1.5f, "3.5dB" },
        { false, 198.0f, 0.0f, "-60.0dB" }, { false, 232.5f, 0.5f, "-6.0dB" },
        { false, 267.0f, 1.0f, "0.0dB" },   { false, 290.0f, 2.0f, "6.0dB" },
        { false, 278.5f, 1.5f, "3.5dB" },
        // Outside the range the gain stays within 0 to 2.
        { true, 90.0f, 2.0f, "6.0dB" }, { true, 200.0f, 0.0f, "-60.0dB" },
        { false, 190.0f, 0.0f, "-60.0dB" }, { false, 300.0f, 2.0f, "6.0dB" },
    };

    for (const auto& c : cases)
    {
        const auto gain = c.isInput ? inputGainAt (c.x) : outputGainAt (c.x);
        EXPECT_NEAR (gain, c.gain, 1.0e-6f) << (c.isInput ? "input " : "output ") << c.x;
        EXPECT_EQ (dBLabelText (gain), c.label) << (c.isInput ? "input " : "output ") << c.x;
    }
}

TEST (GainSliderMapping, LabelTextAtTheEdges)
{
    struct Case { float gain; const char* label; };
    const Case cases[] {
        { 1.001f, "0.0dB" },            // within 0.01 dB of unity reads as zero
        { 0.5f, "-6.0dB" },
        { 1.6e-5f, "-95.9dB" },
        { 1.5e-5f, "-inf dB" },         // below -96 dB, above zero
        { std::numeric_limits<float>::denorm_min(), "-inf dB" },
        { 0.0f, "-60.0dB" },            // a zero gain is not "-inf"
        { -1.0f, "-60.0dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (dBLabelText (c.gain), c.label) << c.gain;

    // Only a position that a parameter value can set, a hair from the silent end, reads "-inf dB".
    EXPECT_EQ (dBLabelText (inputGainAt (190.0f - 0.0005f)), "-inf dB");
    EXPECT_EQ (dBLabelText (outputGainAt (198.0f + 0.0005f)), "-inf dB");
    EXPECT_NE (dBLabelText (inputGainAt (190.0f - 0.002f)), "-inf dB");
}

TEST (GainSliderLabels, BoxIsCentredUnderTheHandleAndPushedInsideAtTheEnds)
{
    struct Case { bool isInput; float x; float width; juce::Rectangle<int> box; };
    const Case cases[] {
        { true, 121.0f, 30.0f, { 104, 77, 30, 9 } },   // 121 - 3 - 15 + 1.5 = 104.5
        { true, 98.0f, 30.0f, { 95, 77, 30, 9 } },     // starts at the track's left end
        { true, 190.0f, 30.0f, { 160, 77, 30, 9 } },   // ends at 190
        { false, 267.0f, 30.0f, { 250, 77, 30, 9 } },
        { false, 198.0f, 30.0f, { 198, 77, 30, 9 } },
        { false, 290.0f, 30.0f, { 263, 77, 30, 9 } },  // ends at 293
        { false, 290.0f, 30.7f, { 262, 77, 30, 9 } },  // 262.3 truncated
    };

    for (const auto& c : cases)
        EXPECT_EQ (dBLabelBox (c.x, 69.0f, 3.0f, c.width, 9.0f, c.isInput ? input : output), c.box)
            << (c.isInput ? "input " : "output ") << c.x;
}

// The real label font: the widest label still fits between the limits.
TEST (GainSliderLabels, MeasuredLabelsStayWithinTheirLimits)
{
    const measuredFont font (juce::Font (9.0f, juce::Font::bold));

    for (const auto x : { 98.0f, 121.0f, 190.0f })
    {
        const auto text = dBLabelText (inputGainAt (x));
        const auto box = dBLabelBox (x, 69.0f, 3.0f, measureText (text, font), 9.0f, input);
        EXPECT_GE (box.getX(), 95) << x;
        EXPECT_LE (box.getRight(), 190) << x;
    }
}

TEST (GainSliderPointer, PressesAndDragsStayWithinTheRange)
{
    struct Case { bool isInput; float x; float expected; };
    const Case cases[] {
        { true, 96.0f, 98.0f }, { true, 150.0f, 150.0f }, { true, 400.0f, 190.0f }, { true, -5.0f, 98.0f },
        { false, 197.0f, 198.0f }, { false, 291.0f, 290.0f }, { false, 250.0f, 250.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (clampToSlider (c.x, c.isInput ? input : output), c.expected) << c.x;
}

TEST (GainSliderPointer, WheelMovesProportionallyAndSnapsToFiftyFourPositions)
{
    struct Case { bool isInput; float x; float deltaY; float expected; };
    const Case cases[] {
        { true, 121.0f, 0.0f, 120.566f },   // even a zero delta snaps: k = 13
        { false, 267.0f, 0.0f, 267.434f },  // k = 40
        { true, 121.0f, 0.1f, 124.038f },   // 124.025 -> k = 15: a positive delta moves right
        { true, 121.0f, -0.1f, 118.830f },  // 117.975 -> k = 12
        { false, 267.0f, -0.1f, 260.491f }, // 260.325 -> k = 36
        { true, 150.0f, 10.0f, 190.0f },    // clamped, then the last position
        { false, 250.0f, -10.0f, 198.0f },  // clamped, then the first position
    };

    for (const auto& c : cases)
        EXPECT_NEAR (wheelSnappedX (c.x, c.deltaY, c.isInput ? input : output), c.expected, 1.0e-3f)
            << c.x << " by " << c.deltaY;

    // Snapped positions stay where they are.
    EXPECT_FLOAT_EQ (wheelSnappedX (wheelSnappedX (121.0f, 0.0f, input), 0.0f, input), wheelSnappedX (121.0f, 0.0f, input));
}

TEST (GainSliderPush, OnlyAChangedGainIsPushed)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    struct Case { float gain, lastPushed; bool push; };
    const Case cases[] {
        { 1.0f, -1.0f, true }, { 1.0f, 1.0f, false }, { 0.5f, 0.50001f, true },
        { nan, 1.0f, true }, { 1.0f, nan, true }, { nan, nan, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (gainNeedsPush (c.gain, c.lastPushed), c.push) << c.gain << " after " << c.lastPushed;
}

// Paint by paint: in for 20, held for 120 after the pointer leaves, out for 20.
TEST (GainSliderFade, FadesInHoldsAndFadesOut)
{
    handleFadeState fade;

    // Two paints with the pointer near, then it leaves: the fade-in still completes.
    fade = nextHandleFade (fade, true);
    fade = nextHandleFade (fade, true);
    EXPECT_NEAR (fade.handleAlpha, 0.1f, 1.0e-6f);
    EXPECT_TRUE (fade.handleFadeIn);

    int paints = 2;
    while (fade.handleFadeIn && paints < 100)
    {
        fade = nextHandleFade (fade, false);
        ++paints;
    }
    EXPECT_EQ (fade.handleAlpha, 1.0f);
    EXPECT_EQ (paints, 20);

    for (int i = 0; i < 120; ++i)
        fade = nextHandleFade (fade, false);
    EXPECT_EQ (fade.handleAlpha, 1.0f);
    EXPECT_EQ (fade.handleIdlePaints, 120);

    paints = 0;
    while (fade.handleAlpha > 0.0f && paints < 100)
    {
        fade = nextHandleFade (fade, false);
        ++paints;
    }
    EXPECT_EQ (paints, 20);
    EXPECT_EQ (fade.handleIdlePaints, 0);

    // Back near during the hold: the hold count starts again.
    fade = { 1.0f, false, 70 };
    fade = nextHandleFade (fade, true);
    EXPECT_EQ (fade.handleAlpha, 1.0f);
    EXPECT_EQ (fade.handleIdlePaints, 0);

    // Back near during a fade-out: it fades in again from where it stands.
    fade = { 0.5f, false, 120 };
    fade = nextHandleFade (fade, true);
    EXPECT_NEAR (fade.handleAlpha, 0.55f, 1.0e-6f);
    EXPECT_TRUE (fade.handleFadeIn);
}

TEST (GainSliderColours, HandleGreyMatchesItsOpacityAndTracksFollowTheWarmUp)
{
    EXPECT_EQ (handleColour (0.0f).getARGB(), 0x00000000u);
    EXPECT_EQ (handleColour (0.5f).getARGB(), 0x7f7f7f7fu);
    EXPECT_EQ (handleColour (1.0f).getARGB(), 0xffffffffu);

    const juce::Colour warmUp (0x80402010);
    EXPECT_EQ (gainTrackColour (0, warmUp), warmUp);
    EXPECT_EQ (gainTrackColour (99, warmUp), warmUp);
    EXPECT_EQ (gainTrackColour (100, warmUp), juce::Colour (0xff141414));
}
} // namespace
