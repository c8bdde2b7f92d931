#pragma once

#include "WorkSplit.h"

#include <cstdint>
#include <optional>
#include <vector>

// Keeps the outlines steady from one frame to the next, like an oscilloscope's
// trigger: the new right-channel frame is searched for the lag whose evenly
// spaced samples correlate best with what was shown last time.
namespace outlineSearch
{
constexpr int frameLength = 16384;    // samples per raw frame; past it a frame reads as 0
constexpr int windowLength = 8192;    // samples one outline covers
constexpr int referenceLength = 128;  // samples compared per lag
constexpr int lagCount = 1024;        // lags 0 ... 1023

// `count` samples taken evenly from source[offset ... offset + length - 1]
// (source holds frameLength samples).
std::vector<float> resampleEvenly (int count, const float* source, std::uint64_t offset, int length);

// Pearson correlation accumulated in single precision: 0 for different sizes,
// empty input or zero variance; not a number when rounding makes the variance
// product negative.
float pearsonCorrelation (const std::vector<float>& a, const std::vector<float>& b);

// The first lag with the strictly largest correlation above -1 (0 when none):
// ties go to the smaller lag and a correlation that is not a number never wins.
int firstBestLag (const std::vector<float>& correlations);

// Lags per worker: one worker per hardware thread (2 when the platform does not
// say), the first lagCount % workers of them taking one lag more.
std::vector<WorkRange> lagSplit (unsigned int hardwareThreads);

// The candidates of the lags in `lags`, resampled from the right-channel frame.
void outlineResampleWorker (WorkRange lags, const float* rightFrame, std::vector<std::vector<float>>& candidates);

// Searches every lag on worker threads. Nothing when a worker could not be
// started: a search short of some candidates has no answer.
std::optional<int> searchLag (const std::vector<float>& reference, const float* rightFrame);
} // namespace outlineSearch
