/*
 * Decodes the large logo embedded in BinaryData and checks that it is a 1118-pixel ARGB square
 * with fully transparent corners and a visible middle. Then checks that resizeImageTo300 makes it
 * a 300-pixel ARGB square whose corner stays transparent.
 */
#include "editor/ImageResampler.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
juce::Image decodeLogo()
{
    return juce::ImageCache::getFromMemory (BinaryData::Tarnwick_Master_Logo_Large_png,
                                            BinaryData::Tarnwick_Master_Logo_Large_pngSize);
}
} // namespace

TEST (EmbeddedLogo, DecodesToSquareWithTransparentCorners)
{
    const auto logo = decodeLogo();

    ASSERT_TRUE (logo.isValid());
    EXPECT_EQ (logo.getWidth(), 1118);
    EXPECT_EQ (logo.getHeight(), 1118);
    EXPECT_EQ (logo.getFormat(), juce::Image::ARGB);

    // 1117 is the last index of a 1118-pixel side.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 1117, 0 }, { 0, 1117 }, { 1117, 1117 } })
        EXPECT_EQ (logo.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

    // x = 559 is half of 1118, the horizontal centre.
    EXPECT_GT (logo.getPixelAt (559, 300).getAlpha(), 0) << "the mark should cover the middle";
}

TEST (EmbeddedLogo, ShrinksToArgb300)
{
    const auto small = resizeImageTo300 (decodeLogo());

    ASSERT_TRUE (small.isValid());
    EXPECT_EQ (small.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (small.getWidth(), 300);
    EXPECT_EQ (small.getHeight(), 300);
    EXPECT_EQ (small.getPixelAt (0, 0).getAlpha(), 0);
}
