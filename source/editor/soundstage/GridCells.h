#pragma once

#include "SoundstageRecord.h"
#include "WorkSplit.h"
#include "editor/EditorColours.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>
#include <vector>

// The soundstage grid's rules, cell by cell: 10 octave rows (the highest at the
// top) by 15 stereo columns (left to right).
namespace soundstageGrid
{
constexpr int gridRows = 10;
constexpr int gridColumns = 15;
constexpr float cellGap = 6.0f;          // between cells and at the grid's edges
constexpr float brightnessDecay = 0.95f; // an unlit cell's fall per paint
constexpr float unlitBrightness = 0.01f; // at or below this a cell shows the background
const juce::Colour gridBackgroundColour = unlitGrey;

struct GridGeometry
{
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float width = 0.0f;
    float rowHeight = 0.0f;
    float columnWidth = 0.0f;

    juce::Rectangle<float> cell (int row, int column) const;
};

// From the window's size: between the header's lower part and the footer.
GridGeometry gridGeometry (int width, int height, int footerHeight);

// The octave, 0 (up to 40 Hz, and everything lower) to 9 (from 10240 Hz up).
int octaveBand (float frequency, float logLow, float logHigh);

// The record indices of each grid row, in record order.
std::array<std::vector<int>, gridRows> gridRowMembers (const std::vector<soundstageRecord>&, float logLow, float logHigh);

// The first member with the strictly largest level; when no level beats the
// lowest finite float (all not-a-number or minus infinity) the first member;
// -1 for an empty row.
int rowWinner (const std::vector<soundstageRecord>&, const std::vector<int>& members);

// The column at the record's stereo position, or -1 when the position is not a number.
int litColumn (const soundstageRecord&, int width);

// A lit cell's colour: the record's colour blended toward the background by its transparency.
juce::Colour litCellColour (const soundstageRecord&);

float decayedBrightness (float brightness);

// Each byte, alpha included, keeps only its upper four bits.
juce::Colour quantisedColour (juce::Colour);

// What a cell of this colour and brightness is drawn in, quantised.
juce::Colour cellDrawColour (juce::Colour cellColour, float brightness);

// Rows per worker: one worker per hardware thread (4 when the platform does not
// say), each taking gridRows / workers rows and the last also the rest.
std::vector<WorkRange> gridRowSplit (unsigned int hardwareThreads);
} // namespace soundstageGrid
