/*
 * Unit tests for two drawing helpers: a font wrapper that caches per-character advance widths, and
 * a fixed-size ring of RGB samples that gives back their mean colour. measureText adds up cached
 * widths for printable ASCII, measures any other character through the font on each call, and adds
 * 1. The ring writes at writeIndex, wraps around at its size, drops alpha and always reports an
 * opaque mean.
 */
#include "editor/ColourAverager.h"
#include "editor/MeasuredFont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A function, not a global: a font must not outlive JUCE's shutdown.
juce::Font labelFont() { return juce::Font (9.0f, juce::Font::bold); }

// The range 32..126 holds 95 characters, so the cache has exactly one entry for each, and each
// entry equals the font's width for that single character.
TEST (MeasuredFont, CachesEveryPrintableAsciiCharacterOnce)
{
    const measuredFont measured (labelFont());

    EXPECT_EQ (measured.advanceCache.size(), 95u);
    EXPECT_FLOAT_EQ (measured.height, 9.0f);

    for (juce::juce_wchar c = 32; c <= 126; ++c)
    {
        ASSERT_EQ (measured.advanceCache.count (c), 1u) << (int) c;
        EXPECT_FLOAT_EQ (measured.advanceCache.at (c), labelFont().getStringWidthFloat (juce::String::charToString (c)));
    }
}

// Each expected width is the sum of the cached single-character advances plus 1, so an empty
// string still measures 1.
TEST (MeasuredFont, WidthIsTheSumOfSingleCharacterWidthsPlusOne)
{
    const measuredFont measured (labelFont());
    const auto& cache = measured.advanceCache;

    struct Case { const char* text; float expected; };
    const Case cases[] {
        { "", 1.0f },
        { " ", cache.at (' ') + 1.0f },
        { "-6.0dB", cache.at ('-') + cache.at ('6') + cache.at ('.') + cache.at ('0') + cache.at ('d') + cache.at ('B') + 1.0f },
        { "AVAV", 2.0f * (cache.at ('A') + cache.at ('V')) + 1.0f }, // no pair kerning
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (measureText (c.text, measured), c.expected) << c.text;
}

// A tab lies below 32 and the degree sign above 126, so both miss the table and are measured
// through the font on every call.
TEST (MeasuredFont, CharactersOutsideTheTableAreMeasuredAfreshAndNotCached)
{
    const measuredFont measured (labelFont());

    for (const auto* text : { "\t", "\xc2\xb0" /* degree sign */ })
    {
        const auto s = juce::String::fromUTF8 (text);
        const auto expected = labelFont().getStringWidthFloat (s) + 1.0f;

        EXPECT_FLOAT_EQ (measureText (s, measured), expected);
        EXPECT_FLOAT_EQ (measureText (s, measured), expected);
    }

    // Measuring uncached characters twice leaves the cache at its 95 printable entries.
    EXPECT_EQ (measured.advanceCache.size(), 95u);
}

TEST (MeasuredFont, TwoInstancesOfOneFontAgree)
{
    const measuredFont first (labelFont()), second (labelFont());

    for (const auto* text : { "", "0.0dB", "-inf dB", "ORVANTEAU 123 ~", "\xc2\xb0" })
        EXPECT_FLOAT_EQ (measureText (juce::String::fromUTF8 (text), first),
                         measureText (juce::String::fromUTF8 (text), second));
}

//==============================================================================
juce::uint32 argbOf (juce::Colour c) { return c.getARGB(); }

// Both a large ring and a small one start zero-filled with the write position at slot 0.
TEST (ColourAverager, NewRingIsOpaqueBlack)
{
    for (int n : { 100, 5 })
    {
        const colourAverager ring (n);
        EXPECT_EQ (ring.redValues.size(), n);
        EXPECT_EQ (ring.writeIndex, 0);
        EXPECT_EQ (argbOf (meanColour (ring)), 0xff000000u);
    }
}

TEST (ColourAverager, FullRingOfOneColourAveragesToThatColourForEveryByte)
{
    for (int n : { 100, 5 })
    {
        colourAverager ring (n);
        // One different colour is pushed first so the write position is off slot 0 and every later
        // fill has to wrap.
        pushColour (ring, juce::Colour (0xff80ff01)); // whatever the ring held before

        for (int v = 0; v < 256; ++v)
        {
            const auto colour = juce::Colour ((juce::uint8) v, (juce::uint8) (255 - v), (juce::uint8) (v / 2));

            for (int i = 0; i < n; ++i)
                pushColour (ring, colour);

            // After n pushes every slot holds the new colour, so each 8-bit channel must come back
            // exactly, for all 256 values.
            ASSERT_EQ (argbOf (meanColour (ring)), argbOf (colour)) << "N " << n << ", byte " << v;
        }
    }
}

TEST (ColourAverager, WarmUpFadesInFromBlackOnePushAtATime)
{
    colourAverager ring (100);

    struct Step { int pushes; int channel; };
    // Each channel of the pushed colour is 20, so k pushes into 100 zero slots give 20·k/100
    // rounded: 3 pushes give 0.6, which rounds to 1, and 8 give 1.6, which rounds to 2. From 98
    // pushes on the mean is 20.
    const Step steps[] { { 1, 0 }, { 2, 0 }, { 3, 1 }, { 7, 1 }, { 8, 2 }, { 50, 10 }, { 98, 20 }, { 100, 20 }, { 250, 20 } };

    int pushed = 0;

    for (const auto& step : steps)
    {
        // The push count carries over between steps, so each step's number is the running total.
        for (; pushed < step.pushes; ++pushed)
            pushColour (ring, juce::Colour (0xff141414));

        const auto mean = meanColour (ring);
        EXPECT_EQ (mean.getRed(), step.channel) << step.pushes;
        EXPECT_EQ (mean.getGreen(), step.channel) << step.pushes;
        EXPECT_EQ (mean.getBlue(), step.channel) << step.pushes;
        EXPECT_EQ (mean.getAlpha(), 255);
    }
}

TEST (ColourAverager, AlphaIsDroppedOnPush)
{
    colourAverager translucent (5), opaque (5);
    pushColour (translucent, juce::Colour (0x80336699));
    pushColour (opaque, juce::Colour (0xff336699));

    EXPECT_EQ (translucent.redValues, opaque.redValues);
    EXPECT_EQ (translucent.greenValues, opaque.greenValues);
    EXPECT_EQ (translucent.blueValues, opaque.blueValues);
    EXPECT_EQ (meanColour (translucent).getAlpha(), 255);
}

// Five pushes fill a ring of five, so the sixth overwrites slot 0 and moves the write position to
// 1. Channels are stored as byte/255 floats, and slot 1 is still white.
TEST (ColourAverager, WritesWrapAroundWithoutGrowing)
{
    colourAverager ring (5);

    for (int i = 0; i < 5; ++i)
        pushColour (ring, juce::Colours::white);

    pushColour (ring, juce::Colour (0xff336699));

    EXPECT_EQ (ring.writeIndex, 1);
    EXPECT_EQ (ring.redValues.size(), 5);
    EXPECT_FLOAT_EQ (ring.redValues[0], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ (ring.greenValues[0], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ (ring.blueValues[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ (ring.redValues[1], 1.0f);
}
} // namespace
