/*
 * Drives the grid step of each paint. planGrid picks, per octave row, the loudest record and the
 * column it lights. updateGridCells sets that cell to full brightness in the record's colour and
 * decays every other cell, splitting rows over worker threads. paintGrid fills the rectangles
 * grouped by quantised colour, and since brightness and colour persist in SoundstageGridState the
 * fading advances once per paint.
 */
#include "SoundstageGrid.h"

#include "WorkerThreads.h"

#include <algorithm>
#include <mutex>

using namespace soundstageGrid;

GridPlan planGrid (const std::vector<soundstageRecord>& records, float logLow, float logHigh, const EditorLayout& layout)
{
    GridPlan plan;
    plan.geometry = gridGeometry (layout.width, layout.height, layout.footerHeight);
    // The plan only points at the records, so they must outlive every use of the plan.
    plan.records = &records;

    const auto members = gridRowMembers (records, logLow, logHigh);

    for (size_t row = 0; row < (size_t) gridRows; ++row)
    {
        plan.winners[row] = rowWinner (records, members[row]);
        // -1 both for an empty row and for a winner whose position is not a number; either way the
        // row only fades.
        plan.litColumns[row] = plan.winners[row] >= 0 ? litColumn (records[(size_t) plan.winners[row]], layout.width) : -1;
    }

    return plan;
}

void ensureGridShape (SoundstageGridState& grid)
{
    // Shape is checked row by row, so one short row also triggers the resize.
    const auto rightShape = grid.gridBrightness.size() == (size_t) gridRows
                            && std::all_of (grid.gridBrightness.begin(), grid.gridBrightness.end(),
                                            [] (const auto& row) { return row.size() == (size_t) gridColumns; });
    if (rightShape)
        return;

    // Resizing keeps existing cells; new ones start at brightness 0 and the background colour.
    grid.gridBrightness.resize ((size_t) gridRows);
    grid.gridCellColours.resize ((size_t) gridRows);

    for (auto& row : grid.gridBrightness)
        row.resize ((size_t) gridColumns, 0.0f);
    for (auto& row : grid.gridCellColours)
        row.resize ((size_t) gridColumns, gridBackgroundColour);
}

namespace
{
void fileCell (GridColourMap& colours, const GridPlan& plan, const SoundstageGridState& grid, int row, int column)
{
    const auto colour = cellDrawColour (grid.gridCellColours[(size_t) row][(size_t) column],
                                        grid.gridBrightness[(size_t) row][(size_t) column]);
    // Keyed by ARGB so cells of equal colour share one rectangle list and one colour change.
    colours[colour.getARGB()].push_back (plan.geometry.cell (row, column));
}

// The cells as they stand, unchanged: what the last paint showed.
GridColourMap currentGridColours (const SoundstageGridState& grid, const GridPlan& plan)
{
    GridColourMap colours;
    for (int row = 0; row < gridRows; ++row)
        for (int column = 0; column < gridColumns; ++column)
            fileCell (colours, plan, grid, row, column);
    return colours;
}
} // namespace

void gridRowWorker (const GridPlan& plan, SoundstageGridState& grid, WorkRange rows, GridColourMap& colours)
{
    for (int row = rows.first; row < rows.end; ++row)
    {
        auto& brightness = grid.gridBrightness[(size_t) row];
        auto& cellColours = grid.gridCellColours[(size_t) row];

        for (int column = 0; column < gridColumns; ++column)
        {
            // A lit column of -1 matches no column, so the whole row decays.
            if (column == plan.litColumns[(size_t) row])
            {
                brightness[(size_t) column] = 1.0f;
                // Only a lit cell takes a new colour; decaying cells keep the colour they were
                // last lit in.
                cellColours[(size_t) column] = litCellColour ((*plan.records)[(size_t) plan.winners[(size_t) row]]);
            }
            else
            {
                brightness[(size_t) column] = decayedBrightness (brightness[(size_t) column]);
            }

            // Filed after the change, so the colour drawn reflects this paint's brightness.
            fileCell (colours, plan, grid, row, column);
        }
    }
}

GridColourMap updateGridCells (SoundstageGridState& grid, const GridPlan& plan)
{
    // Runs before the copy so every worker indexes rows and columns that exist.
    ensureGridShape (grid);

    const auto ranges = gridRowSplit (workerThreads::hardwareThreads());
    // One map per worker, so no two threads ever write the same container.
    std::vector<GridColourMap> workerColours (ranges.size());

    // The workers change a copy, so that a refused worker leaves no row half-updated.
    auto next = grid;
    const bool allRan = workerThreads::runEach ((int) ranges.size(), [&] (int i)
    {
        gridRowWorker (plan, next, ranges[(size_t) i], workerColours[(size_t) i]);
    });

    if (! allRan)
        return currentGridColours (grid, plan);

    // The update is kept only once every worker has run.
    grid = std::move (next);

    GridColourMap merged;
    merged.reserve (4096);
    std::mutex mergeMutex;

    // Worker maps are appended in worker order, so each colour's rectangles follow row order.
    for (const auto& colours : workerColours)
    {
        const std::lock_guard<std::mutex> lock (mergeMutex);
        for (const auto& [argb, rectangles] : colours)
        {
            auto& list = merged[argb];
            list.insert (list.end(), rectangles.begin(), rectangles.end());
        }
    }

    return merged;
}

void paintGrid (juce::Graphics& g, SoundstageGridState& grid, const std::vector<soundstageRecord>& records,
                float logLow, float logHigh, const EditorLayout& layout)
{
    g.setColour (gridBackgroundColour);

    const auto plan = planGrid (records, logLow, logHigh, layout);

    // One colour change per distinct quantised colour, then all its rectangles.
    for (const auto& [argb, rectangles] : updateGridCells (grid, plan))
    {
        g.setColour (juce::Colour (argb));
        for (const auto& rectangle : rectangles)
            g.fillRect (rectangle);
    }
}
