/*
 * Tests the logo disc's hit test and its drawn geometry as free functions, without any window.
 */
#include "editor/LogoDisc.h"

#include <gtest/gtest.h>

namespace
{
// The hit circle is centred on (44, 42) with radius 40, and a point hits when its squared distance
// is at most 1600, so the boundary counts.
TEST (LogoDisc, HitCircleIncludesItsBoundary)
{
    struct Case { juce::Point<int> press; bool hit; };
    const Case cases[] {
        { { 44, 42 }, true },
        { { 44, 2 }, true }, { { 84, 42 }, true }, { { 4, 42 }, true }, { { 44, 82 }, true },
        { { 44, 1 }, false }, { { 85, 42 }, false }, { { 3, 42 }, false }, { { 44, 83 }, false },
        { { 72, 70 }, true },  // 28² + 28² = 1568 <= 1600
        { { 73, 70 }, false }, // 29² + 28² = 1625
    };

    for (const auto& c : cases)
        EXPECT_EQ (logoDiscHit (c.press), c.hit) << c.press.toString();
}

// Pressed, the disc shrinks by 2 on each side, from 78 to 74 wide. The centre stays at 5 + 39 = 7
// + 37 = 44 and 3 + 39 = 5 + 37 = 42.
TEST (LogoDisc, DrawnSmallerAroundTheSameCentreWhilePressed)
{
    struct Case
    {
        bool pressed;
        juce::Rectangle<float> disc;
        juce::Point<float> corner;
        juce::Rectangle<int> image;
    };
    const Case cases[] {
        { false, { 5, 3, 78, 78 }, { 5, 3 }, { 4, 2, 80, 80 } },
        { true, { 7, 5, 74, 74 }, { 7, 5 }, { 6, 4, 76, 76 } },
    };

    for (const auto& c : cases)
    {
        const auto geometry = logoDiscGeometryFor (c.pressed);
        EXPECT_EQ (geometry.disc, c.disc) << c.pressed;
        EXPECT_EQ (geometry.gradientCentre, juce::Point<float> (44, 42)) << c.pressed;
        EXPECT_EQ (geometry.gradientCorner, c.corner) << c.pressed;
        // The image box lies one pixel outside the disc on every side.
        EXPECT_EQ (geometry.imageBox, c.image) << c.pressed;
    }
}
} // namespace
