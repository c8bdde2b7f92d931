#pragma once

#include "editor/soundstage/GridCells.h"

// Records as the analysis would hand them to the grid, and where the grid draws its cells.
namespace soundstageTesting
{
inline soundstageRecord recordAt (float frequency, float x, float level, juce::Colour colour = juce::Colours::red)
{
    soundstageRecord r;
    r.frequency = frequency;
    r.xStart = r.xEnd = x;
    r.level = level;
    r.red = colour.getRed();
    r.green = colour.getGreen();
    r.blue = colour.getBlue();
    r.alpha = colour.getAlpha();
    r.hasBin = true;
    return r;
}

// The middle pixel of a cell in the 300 x 300 window.
inline juce::Point<int> cellCentre (int row, int column)
{
    return soundstageGrid::gridGeometry (300, 300, 90).cell (row, column).getCentre().toInt();
}

// What a picture of the window shows in the middle of a cell.
inline juce::Colour cellPixel (const juce::Image& window, int row, int column)
{
    const auto centre = cellCentre (row, column);
    return window.getPixelAt (centre.x, centre.y);
}
} // namespace soundstageTesting
