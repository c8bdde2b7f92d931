#pragma once

#include "AnalysisStorage.h"
#include "SoundstageRecord.h"

#include <array>
#include <cstdint>
#include <vector>

// Second stage of a soundstage analysis update: one record per display row,
// each row a logarithmic band between 20 Hz and 20480 Hz (row 0 the highest),
// placed between left and right by its peak bins and coloured by its level.
namespace soundstageRows
{
using rgb = std::array<std::uint8_t, 3>;

struct settings
{
    int rows;              // display rows below the header
    int positionWidth;     // extent of the position axis: the window's width - 1
    float logLowFrequency;
    float logHighFrequency;
    float levelDbFloor;
    float levelLinearFloor;
    float levelAlphaExponent;
    rgb accentA;           // full level
    rgb accentB;           // at the floor
};

// Bins k with lower < k * sampleRate / 16384 <= upper: [start, end). The rate
// must be positive and finite.
struct binRange
{
    std::int64_t start;
    std::int64_t end;
};

binRange binsOfBand (float lowerEdge, float upperEdge, double sampleRate) noexcept;

// Upper edge of row r's band, in Hz.
float rowFrequency (int row, const settings&) noexcept;

// Sum of the magnitudes around a fractional bin position, weighted by a
// nine-tap sinc with a wider sinc window (not normalised).
float interpolatedMagnitude (const float* magnitudes, int size, float binPosition) noexcept;

// Level of a row from its two magnitudes: their sum scaled by -82 dB.
float rowLevel (float leftMagnitude, float rightMagnitude) noexcept;

// Colour and alpha of a record at the given level.
void colourForLevel (float level, const settings&, soundstageRecord&) noexcept;

// Whether every band of the display falls inside the stored spectra at this
// rate: not before preparation (rate 0), nor below 10240 Hz, where the top
// bands would reach past the stored entries.
bool bandsFitSpectra (double sampleRate, const settings&) noexcept;

// Rebuilds records (cleared, keeping their capacity, then one per row) from the
// spectra, through the row storage. Leaves records and row storage untouched
// and returns false when the bands do not fit the spectra (see bandsFitSpectra)
// or the row count does not fit the row storage.
bool buildRecords (const analysisStorage::spectra&, double sampleRate, const settings&,
                   analysisStorage::rows&, std::vector<soundstageRecord>& records);
} // namespace soundstageRows
