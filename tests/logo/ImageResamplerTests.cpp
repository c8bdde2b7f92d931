/*
 * Tests resizeImageTo300 through juce::Image. Every source comes back as a 300-by-300 image of its
 * own format. A null image stays null, and a 300 square is returned pixel for pixel. A wide source
 * is stretched to fill the square, and premultiplied ARGB output keeps each colour channel at or
 * below its alpha. makeImage builds each source by setting every pixel from a callback.
 */
#include "editor/ImageResampler.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

namespace
{
// The image is cleared on creation and then every pixel is set, so nothing is left from
// uninitialised memory.
juce::Image makeImage (juce::Image::PixelFormat format, int width, int height,
                       const std::function<juce::Colour (int x, int y)>& colour)
{
    juce::Image image (format, width, height, true);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, colour (x, y));

    return image;
}

struct FormatCase
{
    juce::Image::PixelFormat format;
    int width, height;
};

// Covers shrinking square and non-square sources, a 300 square, a 2:1 wide source, one
// single-channel pixel enlarged, and each of the three pixel formats.
const FormatCase formatCases[] { { juce::Image::ARGB, 1118, 1118 },         { juce::Image::RGB, 640, 480 },
                                 { juce::Image::SingleChannel, 500, 500 },  { juce::Image::ARGB, 300, 300 },
                                 { juce::Image::RGB, 600, 150 },            { juce::Image::SingleChannel, 1, 1 } };
} // namespace

TEST (ResizeImageTo300, KeepsPixelFormatAndGives300Square)
{
    for (const auto& f : formatCases)
    {
        const auto source = makeImage (f.format, f.width, f.height, [] (int x, int y) {
            // The uint8 casts wrap, so in a 1118-wide image the red gradient repeats every 256
            // columns.
            return juce::Colour ((juce::uint8) x, (juce::uint8) y, 90, (juce::uint8) 200);
        });
        const auto result = resizeImageTo300 (source);

        ASSERT_TRUE (result.isValid()) << f.width << "x" << f.height;
        EXPECT_EQ (result.getFormat(), f.format);
        EXPECT_EQ (result.getWidth(), 300);
        EXPECT_EQ (result.getHeight(), 300);
    }
}

TEST (ResizeImageTo300, NullSourceGivesNullImage)
{
    EXPECT_TRUE (resizeImageTo300 (juce::Image()).isNull());
}

TEST (ResizeImageTo300, SquareOf300PassesThroughUnchanged)
{
    // The fixed seed makes the random pixels the same on every run.
    std::mt19937 rng (5);
    const auto source = makeImage (juce::Image::ARGB, 300, 300, [&] (int, int) {
        return juce::Colour ((juce::uint32) rng());
    });
    const auto result = resizeImageTo300 (source);

    ASSERT_TRUE (result.isValid());
    const juce::Image::BitmapData a (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (result, juce::Image::BitmapData::readOnly);

    // Comparing packed ARGB values makes a change in any single channel fail.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ (a.getPixelColour (x, y).getARGB(), b.getPixelColour (x, y).getARGB()) << x << "," << y;
}

TEST (ResizeImageTo300, WideSourceIsStretchedToFillTheSquare)
{
    // Red left half, blue right half: a stretch keeps the split at the middle
    // on every row, with no empty band above or below.
    const auto source = makeImage (juce::Image::ARGB, 600, 150, [] (int x, int) {
        // The source is scaled by 1/2 horizontally and by 2 vertically, so its split at x = 300
        // lands at x = 150. Columns 10 and 289 lie far enough from the split to be free of its
        // ringing.
        return x < 300 ? juce::Colours::red : juce::Colours::blue;
    });
    const auto result = resizeImageTo300 (source);

    for (const auto y : { 0, 150, 299 })
    {
        EXPECT_EQ (result.getPixelAt (10, y), juce::Colours::red) << y;
        EXPECT_EQ (result.getPixelAt (289, y), juce::Colours::blue) << y;
    }
}

TEST (ResizeImageTo300, PremultipliedArgbStaysValid)
{
    // Hard-edged blocks of transparent, opaque white and opaque black provoke
    // ringing in colour and alpha alike.
    std::mt19937 rng (9);
    // The 100 colours form a 10 × 10 grid of 112-pixel blocks; 1117 / 112 is 9, so the block index
    // never passes 99.
    std::vector<juce::Colour> blocks (100);

    for (auto& b : blocks)
        b = std::array<juce::Colour, 4> { juce::Colours::transparentBlack, juce::Colours::white,
                                          juce::Colours::black, juce::Colour (0x80ff00ff) }[rng() % 4];

    const auto source = makeImage (juce::Image::ARGB, 1118, 1118, [&] (int x, int y) {
        return blocks[(std::size_t) ((y / 112) * 10 + x / 112)];
    });
    const auto result = resizeImageTo300 (source);
    const juce::Image::BitmapData data (result, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
        {
            // Raw pixel data is read because ARGB images store premultiplied values, where every
            // colour channel must be at most alpha; getPixelAt would return unpremultiplied
            // colours.
            const auto* p = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            const auto a = p->getAlpha();
            ASSERT_TRUE (p->getRed() <= a && p->getGreen() <= a && p->getBlue() <= a) << x << "," << y;
        }
}
