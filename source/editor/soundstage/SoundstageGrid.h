#pragma once

#include "GridCells.h"
#include "editor/EditorLayout.h"

#include <unordered_map>

// Where the sound sits: per octave row the loudest record lights the cell at
// its stereo position; cells no longer lit fade back over the following paints.

// The editor's grid members, grouped: 10 rows of 15 cells once the first paint has sized them.
struct SoundstageGridState
{
    std::vector<std::vector<float>> gridBrightness;
    std::vector<std::vector<juce::Colour>> gridCellColours; // as last lit
};

// Cell rectangles grouped by their quantised ARGB colour.
using GridColourMap = std::unordered_map<juce::uint32, std::vector<juce::Rectangle<float>>>;

// What one paint decided before any cell changes: geometry, each row's winning
// record and the column it lights (-1: none).
struct GridPlan
{
    soundstageGrid::GridGeometry geometry;
    std::array<int, soundstageGrid::gridRows> winners {};
    std::array<int, soundstageGrid::gridRows> litColumns {};
    const std::vector<soundstageRecord>* records = nullptr;
};

GridPlan planGrid (const std::vector<soundstageRecord>&, float logLow, float logHigh, const EditorLayout&);

// Sizes both members to 10 x 15 when they are any other shape; cells that exist keep their values.
void ensureGridShape (SoundstageGridState&);

// Lights or fades the cells of rows rows.first ... rows.end - 1 in `grid` and
// files their rectangles in `colours`.
void gridRowWorker (const GridPlan&, SoundstageGridState& grid, WorkRange rows, GridColourMap& colours);

// One paint's cell update, spread over worker threads. When a worker could not
// be started nothing of the update is kept: the grid stays as the last paint
// left it and the colours returned are the ones that paint showed.
GridColourMap updateGridCells (SoundstageGridState&, const GridPlan&);

// The grid step of a paint: plan, update and fill, one colour change per colour.
void paintGrid (juce::Graphics&, SoundstageGridState&, const std::vector<soundstageRecord>&,
                float logLow, float logHigh, const EditorLayout&);
