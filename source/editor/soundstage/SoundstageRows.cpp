/*
 * Turns one update's left and right magnitude and phase spectra into one soundstageRecord per
 * display row. Each row's logarithmic band is mapped to transform bins. Rows that hold a bin take
 * their peak bins' magnitudes and phases, while rows too narrow for one get magnitudes
 * interpolated between the nearest rows that do. Positions come from SpectralPlacement for rows
 * with bins and are interpolated for the rest, then every row gets a level and colour.
 * Intermediate per-row values go into the caller's analysisStorage::rows, overwritten on each
 * successful call.
 */
#include "SoundstageRows.h"

#include "SpectrumStage.h"
#include "engine/SpectralPlacement.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace soundstageRows
{
namespace
{
constexpr int lastStoredBin = analysisStorage::entries - 1;

struct bandEdges
{
    float lower;
    float upper;
};

// Row r spans step r + 1 counted down from the top of the axis.
bandEdges edgesOfRow (int row, const settings& s) noexcept
{
    // Each row spans one equal step of log frequency, and row 0 is the top step.
    const float step = (s.logHighFrequency - s.logLowFrequency) / (float) s.rows;
    // With 100 rows, row 0 has u = 100 and spans steps 99 to 100, the highest band.
    const int u = s.rows - row;
    return { std::pow (10.0f, s.logLowFrequency + (float) (u - 1) * step),
             std::pow (10.0f, s.logLowFrequency + (float) u * step) };
}

double binBoundary (float frequency, double sampleRate) noexcept
{
    // floor(f · transformSize / rate) + 1 is the first bin whose frequency lies strictly above f.
    // Adjacent bands therefore share no bin, and a band narrower than the bin spacing can get
    // start equal to end.
    return std::floor ((double) (frequency * (float) spectrumStage::transformSize) / sampleRate) + 1.0;
}

// First bin holding the largest magnitude; the start bin when none is above 0.
std::int64_t peakBin (const float* magnitudes, binRange bins) noexcept
{
    // Starting at 0 keeps the start bin when every magnitude is zero or below.
    float best = 0.0f;
    auto bestBin = bins.start;
    for (auto k = bins.start; k < bins.end; ++k)
    {
        if (magnitudes[k] > best)
        {
            best = magnitudes[k];
            bestBin = k;
        }
    }
    return bestBin;
}

float sinc (float y) noexcept
{
    constexpr float pi = 3.1415927f;
    // Zero is special-cased because sin(0) / 0 would be not-a-number.
    return y == 0.0f ? 1.0f : std::sin (pi * y) / (pi * y);
}

// Nearest rows above and below r for which hasAnchor holds (both exist: the
// first and the last row always qualify).
template <typename HasAnchor>
std::pair<int, int> anchorsAround (int row, HasAnchor&& hasAnchor) noexcept
{
    // Both searches stop only because the end rows qualify; without them they would run past the
    // row range.
    int previous = row - 1;
    while (! hasAnchor (previous))
        --previous;

    int next = row + 1;
    while (! hasAnchor (next))
        ++next;

    return { previous, next };
}

float fractionBetween (int row, int previous, int next) noexcept
{
    // Row 5 between anchors 3 and 7 gives 0.5.
    return (float) (row - previous) / (float) (next - previous);
}
} // namespace

binRange binsOfBand (float lowerEdge, float upperEdge, double sampleRate) noexcept
{
    return { (std::int64_t) binBoundary (lowerEdge, sampleRate), (std::int64_t) binBoundary (upperEdge, sampleRate) };
}

float rowFrequency (int row, const settings& s) noexcept
{
    const float span = s.logHighFrequency - s.logLowFrequency;
    // This equals the upper edge that edgesOfRow gives: row 0 is the top of the axis,
    // logHighFrequency.
    return std::pow (10.0f, s.logLowFrequency + (1.0f - (float) row / (float) s.rows) * span);
}

float interpolatedMagnitude (const float* magnitudes, int size, float binPosition) noexcept
{
    // Nine taps, centre - 4 to centre + 4, trimmed to the array, so fewer are summed near either
    // end.
    const auto centre = (std::int64_t) std::floor (binPosition);
    const auto first = std::max<std::int64_t> (centre - 4, 0);
    const auto last = std::min<std::int64_t> (centre + 4, size - 1);

    float sum = 0.0f;
    for (auto k = first; k <= last; ++k)
    {
        const float x = binPosition - (float) k;
        // sinc(x / 5) tapers the taps further from the position; the weights are not normalised
        // and can be negative.
        sum += sinc (x) * sinc (x / 5.0f) * magnitudes[k];
    }
    return sum;
}

float rowLevel (float leftMagnitude, float rightMagnitude) noexcept
{
    // This equals (left + right) · 10^(-82/20), about (left + right) · 7.94e-5; a sum of 0 gives
    // log10 of 0, minus infinity, and a level of 0.
    return std::pow (10.0f, (20.0f * std::log10 (leftMagnitude + rightMagnitude) - 82.0f) / 20.0f);
}

void colourForLevel (float level, const settings& s, soundstageRecord& record) noexcept
{
    // The clamp keeps dB between -100 and 0, so dB reaches 0 only at a level of 1 or more.
    const float dB = 20.0f * std::log10 (std::clamp (level, 1.0e-5f, 1.0f));
    // t runs from 0 at the linear floor to 1 at full level.
    const float t = (level - s.levelLinearFloor) / (1.0f - s.levelLinearFloor);

    if (dB >= 0.0f)
    {
        record.red = s.accentA[0];
        record.green = s.accentA[1];
        record.blue = s.accentA[2];
        record.alpha = 255;
    }
    else if (dB >= s.levelDbFloor)
    {
        const auto blend = [t] (std::uint8_t a, std::uint8_t b)
        {
            // t = 1 gives accentA and t = 0 gives accentB.
            return (std::uint8_t) (int) ((float) b + ((float) a - (float) b) * t);
        };
        record.red = blend (s.accentA[0], s.accentB[0]);
        record.green = blend (s.accentA[1], s.accentB[1]);
        record.blue = blend (s.accentA[2], s.accentB[2]);
        record.alpha = (std::uint8_t) (int) (std::pow (t, s.levelAlphaExponent) * 255.0f);
    }
    else
    {
        // Below the dB floor the record is transparent black.
        record.red = record.green = record.blue = record.alpha = 0;
    }
}

bool bandsFitSpectra (double sampleRate, const settings& s) noexcept
{
    // Written as a negation so a not-a-number rate also fails.
    if (! (std::isfinite (sampleRate) && sampleRate > 0.0) || s.rows < 1)
        return false;

    for (int r = 0; r < s.rows; ++r)
        if (! (binBoundary (edgesOfRow (r, s).upper, sampleRate) <= (double) analysisStorage::entries))
            return false;

    return true;
}

bool buildRecords (const analysisStorage::spectra& spectra, double sampleRate, const settings& s,
                   analysisStorage::rows& rowValues, std::vector<soundstageRecord>& records)
{
    if (s.rows > analysisStorage::entries || ! bandsFitSpectra (sampleRate, s))
        return false;

    const int n = s.rows;
    const float* leftMagnitudes = spectra.leftMagnitudes.data();
    const float* rightMagnitudes = spectra.rightMagnitudes.data();

    std::vector<int> rowBinCount ((size_t) n);
    std::vector<std::int64_t> rowLeftPeakBin ((size_t) n), rowRightPeakBin ((size_t) n);

    for (int r = 0; r < n; ++r)
    {
        const auto edges = edgesOfRow (r, s);
        const auto bins = binsOfBand (edges.lower, edges.upper, sampleRate);
        // A count of 0 marks a band narrower than the bin spacing.
        rowBinCount[(size_t) r] = (int) (bins.end - bins.start);
        rowLeftPeakBin[(size_t) r] = peakBin (leftMagnitudes, bins);
        rowRightPeakBin[(size_t) r] = peakBin (rightMagnitudes, bins);
    }

    // The end rows always anchor the interpolation, on their start bin if empty.
    rowBinCount.front() = 1;
    rowBinCount.back() = 1;

    const auto holdsBin = [&] (int r) { return rowBinCount[(size_t) r] != 0; };

    for (int r = 0; r < n; ++r)
    {
        const auto i = (size_t) r;

        if (holdsBin (r))
        {
            const auto leftPeak = rowLeftPeakBin[i];
            const auto rightPeak = rowRightPeakBin[i];
            // Each channel takes its own peak bin's magnitude.
            rowValues.rowLeftMagnitude[i] = leftMagnitudes[leftPeak];
            rowValues.rowRightMagnitude[i] = rightMagnitudes[rightPeak];

            // Both phases from the louder channel's peak; the right one on a tie.
            const auto phaseBin = rowValues.rowLeftMagnitude[i] > rowValues.rowRightMagnitude[i] ? leftPeak : rightPeak;
            rowValues.rowLeftPhase[i] = spectra.leftPhases[(size_t) phaseBin];
            rowValues.rowRightPhase[i] = spectra.rightPhases[(size_t) phaseBin];
            continue;
        }

        // Reached only by rows without a bin, which are never the first or last row.
        const auto [previous, next] = anchorsAround (r, holdsBin);
        const auto p = (size_t) previous, q = (size_t) next;

        // Two anchors on the same bin would interpolate nothing; the lower one
        // steps down a bin, and keeps that bin for the rest of this update.
        for (auto* peaks : { &rowLeftPeakBin, &rowRightPeakBin })
            if ((*peaks)[p] == (*peaks)[q])
                (*peaks)[q] -= 1;

        const float t = fractionBetween (r, previous, next);
        // Halfway between anchors on bins 10 and 12 the position is 11.
        const float leftPosition = (float) rowLeftPeakBin[p] * (1.0f - t) + (float) rowLeftPeakBin[q] * t;
        const float rightPosition = (float) rowRightPeakBin[p] * (1.0f - t) + (float) rowRightPeakBin[q] * t;

        // Non-positive results, possible from negative sinc lobes, become 0.001.
        const auto audible = [] (float magnitude) { return magnitude <= 0.0f ? 0.001f : magnitude; };
        rowValues.rowLeftMagnitude[i] = audible (interpolatedMagnitude (leftMagnitudes, analysisStorage::entries, leftPosition));
        rowValues.rowRightMagnitude[i] = audible (interpolatedMagnitude (rightMagnitudes, analysisStorage::entries, rightPosition));
    }

    // Records are cleared only here, after every check has passed.
    records.clear();
    for (int r = 0; r < n; ++r)
    {
        const auto i = (size_t) r;
        soundstageRecord record;
        record.frequency = rowFrequency (r, s);
        record.hasBin = holdsBin (r);

        // Rows without a bin keep zero positions until the interpolation loop below.
        if (record.hasBin)
            std::tie (record.xStart, record.xEnd) = SpectralPlacement::stereoPositionForBin (
                rowValues.rowLeftMagnitude[i], rowValues.rowRightMagnitude[i],
                rowValues.rowLeftPhase[i], rowValues.rowRightPhase[i], s.positionWidth, record.frequency);

        records.push_back (record);
    }

    // Interpolated rows sit on the line between the rows that hold a bin.
    for (int r = 0; r < n; ++r)
    {
        auto& record = records[(size_t) r];
        if (record.hasBin)
            continue;

        // The end rows always have hasBin set, as their bin count was forced to 1, so both anchors
        // exist.
        const auto [previous, next] = anchorsAround (r, [&] (int a) { return records[(size_t) a].hasBin; });
        const float t = fractionBetween (r, previous, next);
        const auto& above = records[(size_t) previous];
        const auto& below = records[(size_t) next];
        record.xStart = (1.0f - t) * above.xStart + t * below.xStart;
        record.xEnd = (1.0f - t) * above.xEnd + t * below.xEnd;
    }

    for (int r = 0; r < n; ++r)
    {
        auto& record = records[(size_t) r];
        // Each level comes from the row's peak or interpolated magnitudes alike.
        record.level = rowLevel (rowValues.rowLeftMagnitude[(size_t) r], rowValues.rowRightMagnitude[(size_t) r]);
        colourForLevel (record.level, s, record);
    }

    return true;
}
} // namespace soundstageRows
