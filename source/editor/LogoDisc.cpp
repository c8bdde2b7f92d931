/*
 * Lays out the logo disc for the pressed and released states, tests presses against a fixed
 * circle, paints the accent-gradient disc with the logo on top, and derives the flags a click
 * writes.
 */
#include "LogoDisc.h"

#include "EditorColours.h"

logoDiscGeometry logoDiscGeometryFor (bool pressed)
{
    const auto scale = pressed ? 0.95f : 1.0f;
    // Pressed, the size is 76 and the offset 2, so the disc is 74 across at (7, 5) instead of 78
    // at (5, 3).
    const auto size = (int) (80.0f * scale);
    const auto offset = (80 - size) / 2;
    const auto half = (size - 2) / 2;

    const auto discX = (float) (offset + 5);
    const auto discY = (float) (offset + 3);

    return { { discX, discY, (float) (size - 2), (float) (size - 2) },
             { discX + (float) half, discY + (float) half },
             { discX, discY },
             { offset + 4, offset + 2, size, size } };
}

bool logoDiscHit (juce::Point<int> press)
{
    const auto dx = (double) press.x - 44.0;
    const auto dy = (double) press.y - 42.0;
    // A circle of radius 40 around (44, 42), the released disc's centre (5 + 39, 3 + 39).
    return dy * dy / (40.0 * 40.0) + dx * dx / (40.0 * 40.0) <= 1.0;
}

void drawLogoDisc (juce::Graphics& g, bool pressed, const std::vector<juce::uint8>& accentA,
                   const std::vector<juce::uint8>& accentB, const juce::Image& logo)
{
    const auto geometry = logoDiscGeometryFor (pressed);

    g.setGradientFill (juce::ColourGradient (accentColour (accentA), geometry.gradientCentre,
                                             accentColour (accentB), geometry.gradientCorner, false));
    g.fillEllipse (geometry.disc);

    g.drawImageWithin (logo, geometry.imageBox.getX(), geometry.imageBox.getY(),
                       geometry.imageBox.getWidth(), geometry.imageBox.getHeight(),
                       juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
}

logoClickWrites logoClickFrom (bool bypassProcessingBefore)
{
    const auto bypassNow = ! bypassProcessingBefore;
    // A click while processing gives fade to grey, bypassed and not active; a click while bypassed
    // gives the reverse.
    return { bypassNow, ! bypassNow, bypassNow, bypassNow, ! bypassNow };
}
