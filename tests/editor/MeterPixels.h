#pragma once

#include "editor/EditorBackdrop.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Reading the meters back from a picture of the window.
namespace meterPixels
{
inline int difference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

// The window's backdrop alone: what shows where nothing is drawn.
inline juce::Image backdrop()
{
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    paintBackground (g);
    paintHeaderBand (g, {});
    return image;
}

// The indicator dot's centre on a row, from its top and bottom caps (the light
// segments are 4 pixels high and leave those two rows alone): the mean column
// weighted by how far each pixel stands out from the band behind it.
inline float dotCentreX (const juce::Image& image, int row, int fromX, int toX)
{
    const auto behind = backdrop();
    double weighted = 0.0, total = 0.0;

    for (const auto y : { row - 3, row + 2 })
    {
        for (int x = fromX; x <= toX; ++x)
        {
            const auto weight = (double) difference (image.getPixelAt (x, y), behind.getPixelAt (x, y));
            weighted += weight * (x + 0.5);
            total += weight;
        }
    }

    return total > 0.0 ? (float) (weighted / total) : -1.0f;
}

// What a value text looks like when drawn on the header band: the text in
// white in its box, with the short minus line when asked for.
inline juce::Image expectedValueText (const juce::Image& window, juce::Rectangle<int> box, const juce::String& text,
                                      bool minusLine, juce::Line<float> line)
{
    auto expected = window.createCopy();
    juce::Graphics g (expected);
    g.reduceClipRegion (box.expanded (6, 0));
    paintHeaderBand (g, {});

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (9.0f, juce::Font::bold));
    if (minusLine)
        g.drawLine (line);
    g.drawText (text, box, juce::Justification::centredLeft, true);
    return expected;
}

// Pixels of an area in which two pictures differ by more than the tolerance.
inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 6)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (difference (a.getPixelAt (x, y), b.getPixelAt (x, y)) > tolerance)
                ++count;
    return count;
}

// Pixels of an area where something is drawn over the backdrop.
inline int standingOut (const juce::Image& image, juce::Rectangle<int> area, int tolerance = 6)
{
    return differingPixels (image, backdrop(), area, tolerance);
}
} // namespace meterPixels
