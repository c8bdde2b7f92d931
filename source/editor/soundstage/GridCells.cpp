/*
 * Implements the soundstage grid's per-cell rules as stateless free functions. They place cells
 * from the window size, map a record's frequency to an octave row and its stereo position to a
 * column, and pick each row's loudest record. They also give the colour and fade a cell is drawn
 * with, and gridRowSplit divides the ten rows among worker threads for the paint-time update.
 */
#include "GridCells.h"

#include <limits>

namespace soundstageGrid
{
juce::Rectangle<float> GridGeometry::cell (int row, int column) const
{
    // Each cell sits after column + 1 gaps and column widths before it, so column 0 starts at left
    // + 6 and column 1 at left + 12 + columnWidth; rows follow the same rule from top.
    return { (float) (column + 1) * cellGap + left + (float) column * columnWidth,
             (float) (row + 1) * cellGap + top + (float) row * rowHeight,
             columnWidth,
             rowHeight };
}

GridGeometry gridGeometry (int width, int height, int footerHeight)
{
    GridGeometry geometry;
    // The grid starts at five sixteenths of the height less 4 px: a height of 800 gives a top of
    // 246.
    geometry.top = (float) height * 5.0f * 0.0625f - 4.0f;
    geometry.bottom = (float) (height - footerHeight);
    geometry.left = 0.0f;
    geometry.width = (float) width;
    // Eleven gaps and ten rows share the height: top 246 and bottom 740 give (494 - 66) / 10 =
    // 42.8 px per row. Columns likewise share the width with sixteen gaps.
    geometry.rowHeight = (geometry.bottom - geometry.top - (float) (gridRows + 1) * cellGap) / (float) gridRows;
    geometry.columnWidth = (geometry.width - (float) (gridColumns + 1) * cellGap) / (float) gridColumns;
    return geometry;
}

int octaveBand (float frequency, float logLow, float logHigh)
{
    // Scales the log frequency into row units: on the 20 to 20480 Hz axis each row is log10 2
    // wide, so 1000 Hz gives about 5.64, which truncates to band 5.
    const float band = (std::log10 (frequency) - logLow) * (1.0f / ((logHigh - logLow) / (float) gridRows));

    // Also catches 0 Hz (minus infinity) and not-a-number, which no integer holds.
    if (! (band >= 0.0f))
        return 0;

    // Exactly 20480 Hz gives 10.0 and is held in band 9, as is anything higher.
    return band >= (float) gridRows ? gridRows - 1 : (int) band;
}

std::array<std::vector<int>, gridRows> gridRowMembers (const std::vector<soundstageRecord>& records,
                                                       float logLow, float logHigh)
{
    std::array<std::vector<int>, gridRows> rows;

    for (size_t i = 0; i < records.size(); ++i)
        rows[(size_t) (gridRows - 1 - octaveBand (records[i].frequency, logLow, logHigh))].push_back ((int) i);

    return rows;
}

int rowWinner (const std::vector<soundstageRecord>& records, const std::vector<int>& members)
{
    // Any finite level, negative ones included, beats the lowest float; a not-a-number level fails
    // every comparison and never wins.
    float best = std::numeric_limits<float>::lowest();
    int winner = -1;

    for (const int i : members)
    {
        if (records[(size_t) i].level > best)
        {
            best = records[(size_t) i].level;
            winner = i;
        }
    }

    if (winner < 0 && ! members.empty())
        winner = members.front();

    return winner;
}

int litColumn (const soundstageRecord& record, int width)
{
    // The midpoint of the record's extent as a fraction of the width; a width of 0 gives infinity,
    // which the clamp below holds, or not-a-number for 0 / 0.
    const float position = ((record.xStart + record.xEnd) * 0.5f) / (float) width;

    if (std::isnan (position))
        return -1;

    // Rounds the clamped fraction onto columns 0 to 14: a midpoint at half the width lights column
    // 7.
    const auto column = (int) std::round ((float) (gridColumns - 1) * juce::jlimit (0.0f, 1.0f, position));
    return juce::jlimit (0, gridColumns - 1, column);
}

juce::Colour litCellColour (const soundstageRecord& record)
{
    const juce::Colour colour (record.red, record.green, record.blue, record.alpha);
    // Alpha 255 leaves the colour unblended and alpha 0 turns it fully into the background.
    return colour.interpolatedWith (gridBackgroundColour, (float) (255 - record.alpha) / 255.0f);
}

float decayedBrightness (float brightness)
{
    // From full brightness a cell falls to 0.95^90 ≈ 0.0099 after 90 unlit paints, below
    // unlitBrightness, and then shows the background.
    return juce::jlimit (0.0f, 1.0f, brightness * brightnessDecay);
}

juce::Colour quantisedColour (juce::Colour colour)
{
    // 0xAB becomes 0xA0; near colours collapse onto one key, so the paint needs fewer colour
    // changes.
    const auto keepHighBits = [] (juce::uint8 v) { return (juce::uint8) ((v >> 4) << 4); };

    return juce::Colour (keepHighBits (colour.getRed()), keepHighBits (colour.getGreen()),
                         keepHighBits (colour.getBlue()), keepHighBits (colour.getAlpha()));
}

juce::Colour cellDrawColour (juce::Colour cellColour, float brightness)
{
    // Brightness 1 shows the cell's colour and 0.5 shows it halfway to the background.
    const auto shown = brightness > unlitBrightness ? cellColour.interpolatedWith (gridBackgroundColour, 1.0f - brightness)
                                                    : gridBackgroundColour;
    return quantisedColour (shown);
}

std::vector<WorkRange> gridRowSplit (unsigned int hardwareThreads)
{
    // With 4 threads the share is 2, giving rows 0-2, 2-4, 4-6 and 6-10. With more than 10 threads
    // the share is 0, so every range but the last is empty and the last covers all ten rows.
    const unsigned int workers = hardwareThreads == 0 ? 4 : hardwareThreads;
    const int share = (int) ((unsigned int) gridRows / workers);

    std::vector<WorkRange> ranges;
    ranges.reserve (workers);

    for (unsigned int i = 0; i < workers; ++i)
    {
        const int first = (int) i * share;
        ranges.push_back ({ first, i + 1 == workers ? gridRows : first + share });
    }

    return ranges;
}
} // namespace soundstageGrid
