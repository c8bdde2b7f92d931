#pragma once

#include <cmath>

// The soundstage's frequency axis: ten octaves from 20 Hz to 20480 Hz on a
// logarithmic scale, shared by the analysis rows and the grid's octave bands.
namespace frequencyAxis
{
inline const float logLowest = std::log10 (20.0f);
inline const float logHighest = std::log10 (20480.0f);
} // namespace frequencyAxis
