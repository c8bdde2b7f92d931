/*
 * Tests resampleSinc on packed byte images with channels interleaved per pixel, row by row. A flat
 * colour must stay exact, and a same-size resample must copy. Single-pixel patterns must shrink to
 * mid grey, and a sharp step may ring only within set bounds. Channels must be filtered
 * independently, and naming an alpha channel must keep colours at or below it. resample allocates
 * an output with the source's channel count and passes the alpha index, -1 meaning none.
 */
#include "editor/SincResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

struct Packed
{
    int width, height, channels;
    Bytes bytes;
};

Packed makePacked (int width, int height, int channels,
                   const std::function<std::uint8_t (int x, int y, int c)>& value)
{
    // The byte for (x, y, c) is at (y·width + x)·channels + c; in a 257-wide, 3-channel image,
    // pixel (1, 2) channel 0 is byte (2·257 + 1)·3 = 1545.
    Packed p { width, height, channels, Bytes ((std::size_t) (width * height * channels)) };

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                p.bytes[(std::size_t) ((y * width + x) * channels + c)] = value (x, y, c);

    return p;
}

Packed resample (const Packed& source, int width, int height, int alphaChannel = -1)
{
    Packed out { width, height, source.channels, Bytes ((std::size_t) (width * height * source.channels)) };
    // The source and output buffers are the Packed vectors themselves, sized
    // width·height·channels, so resampleSinc must stay within them.
    resampleSinc (source.bytes.data(), source.width, source.height,
                  out.bytes.data(), width, height, source.channels, alphaChannel);
    return out;
}

struct SizeCase
{
    int sourceWidth, sourceHeight, resultWidth, resultHeight;
};

// Shrink, enlarge, both at once, degenerate one-pixel sources.
const SizeCase sizeCases[] { { 1118, 1118, 300, 300 }, { 100, 100, 300, 300 }, { 600, 150, 300, 300 },
                             { 301, 299, 300, 300 },   { 1, 1, 300, 300 },     { 7, 1, 300, 300 } };
} // namespace

TEST (SincResampler, FlatColourStaysExactlyFlat)
{
    // Alpha 201 equals the blue value and is no smaller than any colour, so limiting colours to
    // alpha leaves this flat image unchanged.
    const std::uint8_t colour[4] { 37, 90, 201, 201 };

    for (const auto& s : sizeCases)
    {
        const auto source = makePacked (s.sourceWidth, s.sourceHeight, 4,
                                        [&] (int, int, int c) { return colour[c]; });
        const auto result = resample (source, s.resultWidth, s.resultHeight, 3);

        // i % 4 gives the channel of byte i, since four channels are interleaved.
        for (std::size_t i = 0; i < result.bytes.size(); ++i)
            ASSERT_EQ (result.bytes[i], colour[i % 4]) << s.sourceWidth << "x" << s.sourceHeight << " at byte " << i;
    }
}

TEST (SincResampler, SameSizeIsIdentity)
{
    std::mt19937 rng (7);
    const auto source = makePacked (300, 300, 3, [&] (int, int, int) { return (std::uint8_t) (rng() & 0xff); });

    EXPECT_EQ (resample (source, 300, 300).bytes, source.bytes);
}

TEST (SincResampler, OnePixelPatternsShrinkToEvenGrey)
{
    using Pattern = std::function<std::uint8_t (int x, int y, int c)>;
    // Checkerboard, vertical stripes and horizontal stripes of alternating 0 and 255.
    const Pattern patterns[] { [] (int x, int y, int) { return (std::uint8_t) (((x + y) & 1) * 255); },
                               [] (int x, int, int) { return (std::uint8_t) ((x & 1) * 255); },
                               [] (int, int y, int) { return (std::uint8_t) ((y & 1) * 255); } };

    for (std::size_t i = 0; i < std::size (patterns); ++i)
    {
        // Shrinking by 1118/300 ≈ 3.73 puts a non-whole number of light and dark lines under each
        // output pixel, so only proper averaging lands on mid grey everywhere.
        const auto result = resample (makePacked (1118, 1118, 1, patterns[i]), 300, 300);
        const auto [lo, hi] = std::minmax_element (result.bytes.begin(), result.bytes.end());

        // 127.5 is the true mean; anything further off is aliasing, also at the borders.
        EXPECT_GE (*lo, 127) << "pattern " << i;
        // The range 127 to 128 allows 127.5 to round either way and nothing more.
        EXPECT_LE (*hi, 128) << "pattern " << i;
    }
}

TEST (SincResampler, SharpEdgeRingsOnlySlightly)
{
    // A step of 128 levels between the two halves.
    constexpr int low = 64, high = 192;

    // Lanczos-3 rings by up to about an eighth of a step when enlarging and
    // far less when shrinking, where the widened kernel smooths the edge.
    const struct { int sourceWidth, maxOvershoot; } cases[] { { 1118, 4 }, { 100, 16 } };

    for (const auto& e : cases)
    {
        const auto source = makePacked (e.sourceWidth, 4, 1, [&] (int x, int, int) {
            return (std::uint8_t) (x < e.sourceWidth / 2 ? low : high);
        });
        const auto result = resample (source, 300, 4);
        const auto [lo, hi] = std::minmax_element (result.bytes.begin(), result.bytes.end());

        // For the 100-wide source the bounds are 48 and 208; for the 1118-wide source they are 60
        // and 196.
        EXPECT_GE (*lo, low - e.maxOvershoot) << e.sourceWidth;
        EXPECT_LE (*hi, high + e.maxOvershoot) << e.sourceWidth;

        // Away from the edge the plain levels come back.
        EXPECT_EQ (result.bytes.front(), low) << e.sourceWidth;
        // The last byte, like the first, lies far from the step at the middle, so both must hold
        // the exact plain level.
        EXPECT_EQ (result.bytes.back(), high) << e.sourceWidth;
    }
}

TEST (SincResampler, ChannelsAreFilteredAlike)
{
    std::mt19937 rng (11);
    // Odd dimensions and random bytes keep any channel mixing from hiding behind regular data.
    const auto source = makePacked (257, 131, 3, [&] (int, int, int) { return (std::uint8_t) (rng() & 0xff); });
    const auto together = resample (source, 300, 300);

    for (int c = 0; c < 3; ++c)
    {
        const auto single = makePacked (257, 131, 1, [&] (int x, int y, int) {
            // Pulls channel c out at byte (y·257 + x)·3 + c into a one-channel image.
            return source.bytes[(std::size_t) ((y * 257 + x) * 3 + c)];
        });
        const auto alone = resample (single, 300, 300);

        // Output byte i of the lone channel must match byte i·3 + c of the three-channel result.
        for (std::size_t i = 0; i < alone.bytes.size(); ++i)
            ASSERT_EQ (together.bytes[i * 3 + (std::size_t) c], alone.bytes[i]) << "channel " << c << " pixel " << i;
    }
}

TEST (SincResampler, ColoursNeverExceedAlphaAfterRinging)
{
    // Opaque white and opaque black blocks beside transparent ones: the colour
    // channel rings above the alpha channel unless it is limited.
    std::mt19937 rng (3);
    // A 50 × 50 grid of 8-pixel blocks exactly covers the 400-pixel source.
    std::vector<int> kind (50 * 50);

    for (auto& k : kind)
        k = (int) (rng() % 3);

    const auto source = makePacked (400, 400, 2, [&] (int x, int y, int c) {
        const auto k = kind[(std::size_t) ((y / 8) * 50 + x / 8)];
        // Channel 1 is alpha: kind 0 is transparent (0, 0), kind 1 is opaque black (0, 255), and
        // kind 2 is opaque white (255, 255).
        return (std::uint8_t) (k == 0 ? 0 : (c == 1 || k == 2) ? 255 : 0);
    });

    const auto countViolations = [] (const Packed& p) {
        int n = 0;
        // Even bytes hold colour and odd bytes hold alpha; a pixel counts when its colour exceeds
        // its alpha.
        for (std::size_t i = 0; i < p.bytes.size(); i += 2)
            n += p.bytes[i] > p.bytes[i + 1] ? 1 : 0;
        return n;
    };

    ASSERT_GT (countViolations (resample (source, 300, 300)), 0) << "fixture no longer provokes ringing";
    // Naming channel 1 as alpha must remove every violation that the unlimited resample above
    // produced.
    EXPECT_EQ (countViolations (resample (source, 300, 300, 1)), 0);
}
