/*
 * Tests the soundstage grid of 10 octave rows by 15 stereo columns, from cell geometry and the
 * per-record rules (row, winner, column, colour, decay, worker row split) up to whole paints. A
 * paint runs planGrid on the records and then updateGridCells, which updates a SoundstageGridState
 * carried from paint to paint and returns a map from quantised ARGB values to the rectangles to
 * fill. cellColours maps those rectangles back onto the grid and checks that every cell is filled
 * once. The refusal test arms a process-wide worker hook, so it must always disarm it, even when
 * an assertion stops the test early.
 */
#include "editor/soundstage/FrequencyAxis.h"
#include "editor/soundstage/SoundstageGrid.h"
#include "editor/soundstage/WorkerThreads.h"
#include "support/SoundstageRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace soundstageGrid;

// cellColours only recognises the rectangles a paint returns if planGrid lays this layout out
// exactly as gridGeometry (300, 300, 90) does.
const EditorLayout window; // the fixed 300 x 300 window
// What cellDrawColour gives for gridBackgroundColour and for any cell at or below the brightness
// floor: alpha 240, with channels cut to multiples of 16.
const juce::Colour quantisedBackground (0xf0101010);
// Used to check that an unusable frequency, level or position falls to the bottom row, never wins,
// or lights no column.
const float notANumber = std::numeric_limits<float>::quiet_NaN();

using soundstageTesting::recordAt;

//==============================================================================
TEST (GridGeometry, PlacesTenRowsOfFifteenCellsBetweenHeaderAndFooter)
{
    // Cells and gaps of 6 fill the spans exactly: 16 x 6 + 15 x 13.6 = 300 across, and 11 x 6 + 10
    // x 5.425 = 120.25 = 210 - 89.75 down.
    const auto geometry = gridGeometry (300, 300, 90);
    EXPECT_FLOAT_EQ (geometry.top, 89.75f);
    EXPECT_FLOAT_EQ (geometry.bottom, 210.0f);
    EXPECT_FLOAT_EQ (geometry.rowHeight, 5.425f);
    EXPECT_FLOAT_EQ (geometry.columnWidth, 13.6f);

    struct Case { int row; int column; float x; float y; };
    // A cell sits at x = 6 + column x 19.6 and y = 95.75 + row x 11.425, e.g. (4, 7) gives 6 +
    // 137.2 = 143.2 and 95.75 + 45.7 = 141.45.
    const Case cases[] { { 0, 0, 6.0f, 95.75f }, { 9, 14, 280.4f, 198.575f }, { 4, 7, 143.2f, 141.45f } };

    for (const auto& c : cases)
    {
        const auto cell = geometry.cell (c.row, c.column);
        EXPECT_NEAR (cell.getX(), c.x, 1.0e-4f) << c.row << "," << c.column;
        EXPECT_NEAR (cell.getY(), c.y, 1.0e-4f) << c.row << "," << c.column;
        EXPECT_FLOAT_EQ (cell.getWidth(), 13.6f);
        EXPECT_FLOAT_EQ (cell.getHeight(), 5.425f);
    }
}

TEST (GridRows, EachOctaveHasItsRowTheHighestAtTheTop)
{
    struct Case { float frequency; int row; };
    // The cases fit row k spanning 20480 / 2^(k+1) to 20480 / 2^k Hz, so 1000 Hz lies in 640 to
    // 1280, row 4; anything above clamps to row 0, and anything below 20 Hz, 0 or NaN lands in row
    // 9.
    const Case cases[] {
        { 20480.0f, 0 }, { 100000.0f, 0 }, { 15000.0f, 0 }, { 10000.0f, 1 },
        { 1000.0f, 4 }, { 50.0f, 8 }, { 30.0f, 9 }, { 20.0f, 9 }, { 19.9f, 9 }, { 0.0f, 9 }, { notANumber, 9 },
    };

    std::vector<soundstageRecord> records;
    for (const auto& c : cases)
        records.push_back (recordAt (c.frequency, 0.0f, 0.0f));

    // The result holds one list of record indices per row.
    const auto rows = gridRowMembers (records, frequencyAxis::logLowest, frequencyAxis::logHighest);
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto& members = rows[(size_t) cases[i].row];
        EXPECT_NE (std::find (members.begin(), members.end(), (int) i), members.end()) << cases[i].frequency << " Hz";
    }

    // Members keep record order.
    EXPECT_EQ (rows[0], (std::vector<int> { 0, 1, 2 }));
}

TEST (GridRows, TheFirstStrictlyLoudestRecordWins)
{
    const float infinity = std::numeric_limits<float>::infinity();

    struct Case { const char* name; std::vector<float> levels; std::vector<int> members; int winner; };
    // A member displaces the current winner only when it is strictly louder, so ties and NaN keep
    // the earlier member, a lone -infinity still wins as the first member, and an empty row gives
    // -1.
    const Case cases[] {
        { "loudest", { 0.1f, 0.5f, 0.3f }, { 0, 1, 2 }, 1 },
        { "ties go to the earlier record", { 0.5f, 0.2f, 0.5f }, { 0, 1, 2 }, 0 },
        { "not a number never wins", { notANumber, 0.0f, notANumber }, { 0, 1, 2 }, 1 },
        { "nothing beats the lowest float: the first member", { notANumber, -infinity }, { 1, 0 }, 1 },
        { "only the row's members count", { 9.0f, 0.1f, 0.2f }, { 1, 2 }, 2 },
        { "empty row", { 1.0f }, {}, -1 },
    };

    for (const auto& c : cases)
    {
        std::vector<soundstageRecord> records;
        for (float level : c.levels)
            records.push_back (recordAt (1000.0f, 0.0f, level));
        EXPECT_EQ (rowWinner (records, c.members), c.winner) << c.name;
    }
}

TEST (GridRows, TheStereoPositionPicksTheColumn)
{
    struct Case { float xStart; float xEnd; int column; };
    // The midpoint of xStart and xEnd picks the column, rounded and clamped to 0..14, so 0 to 299
    // centres on column 7, while a NaN start gives -1.
    const Case cases[] {
        { 0.0f, 0.0f, 0 }, { 299.0f, 299.0f, 14 }, { 150.0f, 150.0f, 7 }, { 0.0f, 299.0f, 7 },
        { 20.0f, 20.0f, 1 },   // 14 x 0.0667 = 0.93
        { 30.0f, 30.0f, 1 },   // 1.4
        { -50.0f, -10.0f, 0 }, { 400.0f, 500.0f, 14 }, { notANumber, 10.0f, -1 },
    };

    for (const auto& c : cases)
    {
        auto record = recordAt (1000.0f, 0.0f, 1.0f);
        record.xStart = c.xStart;
        record.xEnd = c.xEnd;
        EXPECT_EQ (litColumn (record, 300), c.column) << c.xStart << " .. " << c.xEnd;
    }
}

TEST (GridColours, LitCellsShowTheRecordsColourFadedByItsTransparency)
{
    struct Case { const char* name; juce::Colour record; juce::Colour lit; };
    // A record's colour is faded toward gridBackgroundColour by its alpha, so alpha 0 leaves the
    // background alone.
    const Case cases[] {
        { "opaque red", juce::Colour (255, 0, 0), juce::Colour (255, 0, 0) },
        { "transparent", juce::Colour ((juce::uint8) 255, 0, 0, (juce::uint8) 0), gridBackgroundColour },
    };

    for (const auto& c : cases)
        EXPECT_EQ (litCellColour (recordAt (1000.0f, 0.0f, 1.0f, c.record)), c.lit) << c.name;
}

TEST (GridColours, CellsAreDrawnBlendedByBrightnessAndQuantised)
{
    const juce::Colour red (255, 0, 0);

    struct Case { const char* name; juce::Colour cell; float brightness; juce::Colour drawn; };
    // The cell colour is blended toward the background by brightness, given alpha 240, and
    // quantised, so small changes in brightness often draw the same value.
    const Case cases[] {
        { "lit red at alpha 240", red, 1.0f, juce::Colour (0xf0f00000) },
        // 5 % toward the background is within one step of 16.
        { "one paint later", red, 0.95f, juce::Colour (0xf0f00000) },
        { "half way", red, 0.5f, juce::Colour (0xf0800000) },
        { "white nearly gone", juce::Colours::white, 0.1f, juce::Colour (0xf0202020) },
        { "background itself", gridBackgroundColour, 1.0f, quantisedBackground },
        { "at the floor shows the background", juce::Colours::white, 0.01f, quantisedBackground },
        { "dark", red, 0.0f, quantisedBackground },
    };

    for (const auto& c : cases)
        EXPECT_EQ (cellDrawColour (c.cell, c.brightness).getARGB(), c.drawn.getARGB()) << c.name;

    // Quantising drops the low four bits of each channel: 0x1f becomes 0x10, 0x2e becomes 0x20,
    // and so on.
    EXPECT_EQ (quantisedColour (juce::Colour (0x1f2e3d4cu)).getARGB(), 0x10203040u);
}

TEST (GridColours, AnUnlitCellFallsToTheBackgroundAtItsNinetiethPaint)
{
    // Each paint scales the brightness by 0.95, as the fading test shows, so 0.95^89 ≈ 0.0104
    // stays above unlitBrightness and 0.95^90 ≈ 0.0099 does not.
    float brightness = 1.0f;
    for (int paint = 1; paint <= 89; ++paint)
        brightness = decayedBrightness (brightness);
    EXPECT_GT (brightness, unlitBrightness);

    brightness = decayedBrightness (brightness);
    EXPECT_LE (brightness, unlitBrightness);
    EXPECT_EQ (decayedBrightness (0.0f), 0.0f);
}

TEST (GridRowSplit, TheLastWorkerTakesTheRemainingRows)
{
    struct Case { unsigned int threads; std::vector<WorkRange> expected; };
    // Each worker gets 10 / threads rows and the last worker also takes the rest, e.g. 3 threads
    // give 3 + 3 + 4. Zero threads splits as four.
    const Case cases[] {
        { 0, { { 0, 2 }, { 2, 4 }, { 4, 6 }, { 6, 10 } } },
        { 1, { { 0, 10 } } },
        { 3, { { 0, 3 }, { 3, 6 }, { 6, 10 } } },
        { 8, { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 10 } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (gridRowSplit (c.threads), c.expected) << c.threads << " threads";

    // 10 / 16 is 0, so fifteen workers get empty ranges and the last takes all ten rows.
    const auto sixteen = gridRowSplit (16);
    ASSERT_EQ (sixteen.size(), 16u);
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ (sixteen[i].size(), 0) << i;
    EXPECT_EQ (sixteen[15], (WorkRange { 0, 10 }));
}

//==============================================================================
// What one paint of the grid fills, cell by cell, in the grid's own order.
std::vector<std::vector<juce::uint32>> cellColours (const GridColourMap& colours)
{
    const auto geometry = gridGeometry (300, 300, 90);
    // Cells start at 0, which no drawn colour uses, so a missed cell stays 0 and a second fill is
    // caught.
    std::vector<std::vector<juce::uint32>> cells ((size_t) gridRows, std::vector<juce::uint32> ((size_t) gridColumns, 0));
    size_t filled = 0;

    for (const auto& [argb, rectangles] : colours)
        for (const auto& rectangle : rectangles)
            for (int row = 0; row < gridRows; ++row)
                for (int column = 0; column < gridColumns; ++column)
                    if (geometry.cell (row, column) == rectangle)
                    {
                        EXPECT_EQ (cells[(size_t) row][(size_t) column], 0u) << "filled twice";
                        cells[(size_t) row][(size_t) column] = argb;
                        ++filled;
                    }

    // 150 = 10 x 15: every cell is matched by exactly one rectangle.
    EXPECT_EQ (filled, 150u);
    return cells;
}

GridColourMap paintOnce (SoundstageGridState& grid, const std::vector<soundstageRecord>& records)
{
    // The grid state in and out of each call is what makes successive paints fade and carry
    // colours.
    return updateGridCells (grid, planGrid (records, frequencyAxis::logLowest, frequencyAxis::logHighest, window));
}

TEST (SoundstageGrid, TheFirstPaintMakesTenByFifteenDarkCells)
{
    SoundstageGridState grid;
    // With no records and a fresh state, every cell starts dark, so one colour covers all 150
    // rectangles.
    const auto colours = paintOnce (grid, {});

    ASSERT_EQ (grid.gridBrightness.size(), 10u);
    ASSERT_EQ (grid.gridCellColours.size(), 10u);
    for (size_t row = 0; row < 10; ++row)
    {
        EXPECT_EQ (grid.gridBrightness[row], std::vector<float> (15, 0.0f));
        EXPECT_EQ (grid.gridCellColours[row], std::vector<juce::Colour> (15, gridBackgroundColour));
    }

    ASSERT_EQ (colours.size(), 1u);
    EXPECT_EQ (colours.begin()->first, quantisedBackground.getARGB());
    EXPECT_EQ (colours.begin()->second.size(), 150u);
}

TEST (SoundstageGrid, AMisshapenGridIsResizedKeepingItsCells)
{
    SoundstageGridState grid;
    grid.gridBrightness = { { 0.5f, 0.25f } };
    grid.gridCellColours = { { juce::Colours::red } };

    // Rows and columns are padded to 10 x 15 with brightness 0 and the background colour, keeping
    // values already present.
    ensureGridShape (grid);
    ASSERT_EQ (grid.gridBrightness.size(), 10u);
    EXPECT_EQ (grid.gridBrightness[0][0], 0.5f);
    EXPECT_EQ (grid.gridBrightness[0][1], 0.25f);
    EXPECT_EQ (grid.gridBrightness[0][14], 0.0f);
    EXPECT_EQ (grid.gridCellColours[0][0], juce::Colours::red);
    EXPECT_EQ (grid.gridCellColours[0][1], gridBackgroundColour);
    EXPECT_EQ (grid.gridCellColours[9].size(), 15u);
}

// Each row's winner lights the cell at its position; losers and other rows stay dark.
TEST (SoundstageGrid, WinnersLightTheirCellsInTheirColours)
{
    // At alpha 240 the cyan winner draws as 0xf000f0f0. Blue ties red in row 4 but comes later, so
    // only red's cell at column 7 lights.
    const std::vector<soundstageRecord> records {
        recordAt (20480.0f, 299.0f, 0.2f, juce::Colour (0, 255, 255)),  // top row, right edge
        recordAt (1000.0f, 150.0f, 0.5f, juce::Colours::red),          // row 4, centre
        recordAt (1100.0f, 0.0f, 0.5f, juce::Colours::blue),           // row 4 too: a tie, later, loses
        recordAt (10.0f, 0.0f, 0.1f, juce::Colour (0, 255, 0)),         // bottom row, left edge
    };

    SoundstageGridState grid;
    const auto cells = cellColours (paintOnce (grid, records));

    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 15; ++column)
        {
            juce::uint32 expected = quantisedBackground.getARGB();
            if (row == 0 && column == 14) expected = 0xf000f0f0u;
            if (row == 4 && column == 7) expected = 0xf0f00000u;
            if (row == 9 && column == 0) expected = 0xf000f000u;
            EXPECT_EQ (cells[(size_t) row][(size_t) column], expected) << row << "," << column;
        }
}

TEST (SoundstageGrid, ALitCellFadesWhenItsRecordIsGone)
{
    const juce::Colour red (255, 0, 0);
    SoundstageGridState grid;
    paintOnce (grid, { recordAt (1000.0f, 150.0f, 1.0f, red) });

    // The first paint without the record only decays the cell: brightness 0.95, the colour kept,
    // and the drawn value unchanged after quantising.
    const auto fading = cellColours (paintOnce (grid, {}));
    EXPECT_EQ (fading[4][7], 0xf0f00000u);
    EXPECT_FLOAT_EQ (grid.gridBrightness[4][7], 0.95f);
    EXPECT_EQ (grid.gridCellColours[4][7], red);

    for (int paint = 2; paint <= 89; ++paint)
        paintOnce (grid, {});
    EXPECT_GT (grid.gridBrightness[4][7], unlitBrightness);
    paintOnce (grid, {});
    EXPECT_LE (grid.gridBrightness[4][7], unlitBrightness);
}

TEST (SoundstageGrid, ATransparentWinnerLightsItsCellInTheBackground)
{
    SoundstageGridState grid;
    paintOnce (grid, { recordAt (1000.0f, 150.0f, 1.0f, juce::Colours::red) });

    // A transparent winner relights its cell at full brightness in the background colour, hiding
    // the red left from the previous paint.
    const auto cells = cellColours (paintOnce (grid, { recordAt (1000.0f, 150.0f, 1.0f, juce::Colours::transparentBlack) }));
    EXPECT_EQ (cells[4][7], quantisedBackground.getARGB());
    EXPECT_EQ (grid.gridBrightness[4][7], 1.0f);
    EXPECT_EQ (grid.gridCellColours[4][7], gridBackgroundColour);
}

// A refused worker keeps the whole grid as the last paint left it and shows
// that paint's picture again; the next paint carries on from there.
TEST (SoundstageGrid, AWorkerThatCannotStartLeavesTheLastPaintStanding)
{
    // Restores the worker hook even when an assertion ends the test early, since the hook outlives
    // the test.
    struct Disarm { ~Disarm() { workerThreads::refuseStartForTesting (-1); } } disarm;
    // Refusing at 0, the middle and the last worker covers each position in the split made for
    // this machine.
    const auto workers = (int) gridRowSplit (workerThreads::hardwareThreads()).size();

    SoundstageGridState grid;
    paintOnce (grid, { recordAt (1000.0f, 150.0f, 1.0f, juce::Colours::red) });
    // The second paint decays red to 0.95 and lights blue at row 8, column 0. This is the picture
    // a refused paint must repeat.
    const auto shownColours = cellColours (paintOnce (grid, { recordAt (50.0f, 0.0f, 1.0f, juce::Colours::blue) }));
    const auto shown = grid;

    for (int refusedAt : { 0, workers / 2, workers - 1 })
    {
        SCOPED_TRACE (refusedAt);
        workerThreads::refuseStartForTesting (refusedAt);
        // The white record would light row 0, column 14. A refused worker must discard that and
        // the decay step.
        const auto colours = cellColours (paintOnce (grid, { recordAt (20480.0f, 299.0f, 1.0f, juce::Colours::white) }));

        EXPECT_EQ (colours, shownColours);
        EXPECT_EQ (grid.gridBrightness, shown.gridBrightness);
        EXPECT_EQ (grid.gridCellColours, shown.gridCellColours);
    }

    workerThreads::refuseStartForTesting (-1);
    // One decay since the shown paint gives 0.95^2, and blue after a single decay still quantises
    // to 0xf00000f0.
    const auto next = cellColours (paintOnce (grid, {}));
    EXPECT_FLOAT_EQ (grid.gridBrightness[4][7], 0.95f * 0.95f);
    EXPECT_EQ (next[8][0], 0xf00000f0u);
}

TEST (SoundstageGrid, PaintFillsEachCellInItsColourOnTheBlackWindow)
{
    // The image is cleared to black, so the gaps stay black and the alpha-240 cells show their
    // colours darkened.
    juce::Image image (juce::Image::RGB, 300, 300, true);
    juce::Graphics g (image);
    SoundstageGridState grid;
    paintGrid (g, grid, { recordAt (1000.0f, 150.0f, 1.0f, juce::Colours::red) }, frequencyAxis::logLowest, frequencyAxis::logHighest, window);

    // Alpha 240 over black: 240 x 240 / 255 and 16 x 240 / 255.
    const auto lit = soundstageTesting::cellPixel (image, 4, 7);
    EXPECT_NEAR (lit.getRed(), 226, 1);
    EXPECT_EQ (lit.getGreen(), 0);
    // The background cell is 0x10 in each channel at alpha 240: 16 x 240 / 255 ≈ 15, equal in red
    // and blue.
    const auto dark = soundstageTesting::cellPixel (image, 4, 8);
    EXPECT_NEAR (dark.getRed(), 15, 1);
    EXPECT_EQ (dark.getRed(), dark.getBlue());
    // x = 2 lies in the 6-pixel gap before column 0.
    EXPECT_EQ (image.getPixelAt (2, 150), juce::Colours::black); // the gap at the left edge
}
} // namespace
