#include "editor/soundstage/SoundstageRows.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using soundstageRows::rgb;

const rgb red { 255, 0, 0 };
const rgb cyan { 0, 255, 255 };

// The window's fixed 300 x 300 size with the accents at full colour.
soundstageRows::settings displaySettings()
{
    return { 210, 299, std::log10 (20.0f), std::log10 (20480.0f), -51.0f, 0.0027621f, 0.5f, red, cyan };
}

// Synthetic spectra in, records out. Everything starts at 0.
struct RowStage
{
    std::unique_ptr<analysisStorage::spectra> spectra = std::make_unique<analysisStorage::spectra>();
    std::unique_ptr<analysisStorage::rows> rows = std::make_unique<analysisStorage::rows>();
    std::vector<soundstageRecord> records;

    bool run (double sampleRate, const soundstageRows::settings& s = displaySettings())
    {
        return soundstageRows::buildRecords (*spectra, sampleRate, s, *rows, records);
    }

    std::vector<int> interpolatedRows() const
    {
        std::vector<int> found;
        for (int r = 0; r < (int) records.size(); ++r)
            if (! records[(size_t) r].hasBin)
                found.push_back (r);
        return found;
    }
};

bool transparent (const soundstageRecord& r)
{
    return r.red == 0 && r.green == 0 && r.blue == 0 && r.alpha == 0;
}

// The lowest rows are narrower than a bin. A spike at bin 7 shows which bin the
// last row reads: its own at 48000 Hz; at 44100 Hz its start bin 8 equals the
// peak of row 207 (which holds bin 8 alone), so it steps down to 7, and row 208
// lies halfway between, at bin position 7.5.
TEST (SoundstageRows, RowsTooNarrowForABinAreInterpolatedAndTheLastRowReadsBin7)
{
    const struct
    {
        double sampleRate;
        int interpolated, first, last;
        float row208Left;
    } cases[] = {
        { 48000.0, 21, 172, 208, -1.0f },
        { 44100.0, 19, 171, 208, 626.1994f }, // 1000 x sinc (0.5) x sinc (0.1)
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        RowStage stage;
        stage.spectra->leftMagnitudes[7] = 1000.0f;
        stage.records.reserve (500);
        const auto capacity = stage.records.capacity();

        ASSERT_TRUE (stage.run (c.sampleRate));
        ASSERT_EQ (stage.records.size(), 210u);
        EXPECT_EQ (stage.records.capacity(), capacity);

        const auto interpolated = stage.interpolatedRows();
        ASSERT_EQ ((int) interpolated.size(), c.interpolated);
        EXPECT_EQ (interpolated.front(), c.first);
        EXPECT_EQ (interpolated.back(), c.last);
        EXPECT_TRUE (stage.records.front().hasBin && stage.records.back().hasBin);

        EXPECT_EQ (stage.rows->rowLeftMagnitude[209], 1000.0f);
        if (c.row208Left > 0.0f)
        {
            EXPECT_NEAR (stage.rows->rowLeftMagnitude[208], c.row208Left, 0.01f);
        }
    }
}

// Row 208 at 44100 Hz sits at bin position 7.5 in both channels: a spike one
// and a half bins away weighs in negatively, and a non-positive value becomes 0.001.
TEST (SoundstageRows, AnInterpolatedValueAtOrBelowZeroBecomesAThousandth)
{
    RowStage stage;
    stage.spectra->rightMagnitudes[9] = 1000.0f;
    ASSERT_TRUE (stage.run (44100.0));
    EXPECT_EQ (stage.rows->rowRightMagnitude[208], 0.001f);
}

TEST (SoundstageRows, InterpolationWeighsNineTapsWithAWindowedSinc)
{
    const struct { float position; int spike; float weight; } cases[] = {
        { 7.0f, 7, 1.0f },
        { 7.5f, 7, 0.6261994f },
        { 7.5f, 9, -0.1821568f },
        { 7.5f, 3, 0.0077309f },   // taps 3 to 11 around position 7.5
        { 7.5f, 11, -0.0334574f },
        { 7.5f, 2, 0.0f },
        { 7.5f, 12, 0.0f },
        { 0.25f, 0, 0.8966185f },  // taps clipped at bin 0
        { 32767.0f, 32767, 1.0f }, // and at the last stored entry
    };

    for (const auto& c : cases)
    {
        std::vector<float> magnitudes (analysisStorage::entries, 0.0f);
        magnitudes[(size_t) c.spike] = 2.0f;
        EXPECT_NEAR (soundstageRows::interpolatedMagnitude (magnitudes.data(), analysisStorage::entries, c.position),
                     2.0f * c.weight, 2.0e-6f)
            << c.position << " / " << c.spike;
    }
}

// At 32000 Hz the seven top bands lie above half the rate, where the spectra
// are never written: they read 0 there, while row 7 reaches down into signal.
TEST (SoundstageRows, BandsAboveHalfTheRateAreSilent)
{
    RowStage stage;
    std::fill_n (stage.spectra->leftMagnitudes.begin(), 8193, 1.0f);
    std::fill_n (stage.spectra->rightMagnitudes.begin(), 8193, 1.0f);

    ASSERT_TRUE (stage.run (32000.0));
    for (int r = 0; r < 7; ++r)
    {
        EXPECT_EQ (stage.records[(size_t) r].level, 0.0f) << r;
        EXPECT_TRUE (transparent (stage.records[(size_t) r])) << r;
    }
    EXPECT_GT (stage.records[7].level, 0.0f);
}

// Stopped audio: rows with a bin are silent, interpolated rows carry the
// thousandth per channel, and nothing is visible.
TEST (SoundstageRows, SilenceGivesTransparentRecords)
{
    RowStage stage;
    ASSERT_TRUE (stage.run (48000.0));

    for (const auto& record : stage.records)
    {
        EXPECT_TRUE (transparent (record));
        const float expected = record.hasBin ? 0.0f : 1.5887e-7f;
        EXPECT_NEAR (record.level, expected, 1.0e-11f) << record.frequency;
    }
}

TEST (SoundstageRows, LevelMapsToAColourBetweenTheAccentsAndAnAlpha)
{
    const struct { float level; std::uint8_t red, green, blue, alpha; } cases[] = {
        { 1.0f, 255, 0, 0, 255 },
        { 7.0f, 255, 0, 0, 255 },
        { std::nextafter (1.0f, 0.0f), 254, 0, 0, 254 },
        { 0.5f, 127, 127, 127, 180 },
        { 0.00282f, 0, 254, 254, 1 },    // -50.995 dB
        { 0.00281f, 0, 0, 0, 0 },        // -51.03 dB
        { 0.0f, 0, 0, 0, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        soundstageRecord record;
        soundstageRows::colourForLevel (c.level, displaySettings(), record);
        EXPECT_EQ ((int) record.red, c.red) << c.level;
        EXPECT_EQ ((int) record.green, c.green) << c.level;
        EXPECT_EQ ((int) record.blue, c.blue) << c.level;
        EXPECT_EQ ((int) record.alpha, c.alpha) << c.level;
    }
}

// Both phases of a row come from one bin: the peak of the louder channel, the
// right channel's on equal magnitudes. Within a channel the first of equal
// maxima is its peak.
TEST (SoundstageRows, PhasesComeFromTheLouderChannelsPeakAndTheRightOnATie)
{
    const auto top = soundstageRows::binsOfBand (soundstageRows::rowFrequency (1, displaySettings()),
                                                 soundstageRows::rowFrequency (0, displaySettings()), 48000.0);
    const auto a = (size_t) top.start + 2, b = (size_t) top.start + 5;
    ASSERT_LT ((std::int64_t) b, top.end - 2);

    const struct { float leftA, leftB, rightA, rightB; size_t phaseBin; const char* what; } cases[] = {
        { 5.0f, 0.0f, 0.0f, 5.0f, b, "equal: right's peak" },
        { 6.0f, 0.0f, 0.0f, 5.0f, a, "left louder" },
        { 4.0f, 0.0f, 0.0f, 5.0f, b, "right louder" },
        { 5.0f, 5.0f, 0.0f, 4.0f, a, "left tie: first bin" },
        { 4.0f, 0.0f, 5.0f, 5.0f, a, "right tie: first bin" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RowStage stage;
        auto& s = *stage.spectra;
        s.leftMagnitudes[a] = c.leftA;
        s.leftMagnitudes[b] = c.leftB;
        s.rightMagnitudes[a] = c.rightA;
        s.rightMagnitudes[b] = c.rightB;
        s.leftPhases[a] = 10.0f;
        s.leftPhases[b] = 20.0f;
        s.rightPhases[a] = 30.0f;
        s.rightPhases[b] = 40.0f;

        ASSERT_TRUE (stage.run (48000.0));
        EXPECT_EQ (stage.rows->rowLeftPhase[0], s.leftPhases[c.phaseBin]);
        EXPECT_EQ (stage.rows->rowRightPhase[0], s.rightPhases[c.phaseBin]);
    }
}

// Positions come from the placement rule for rows with a bin and from the
// straight line between their neighbours for the others.
TEST (SoundstageRows, InterpolatedRowsLieBetweenTheirNeighboursPositions)
{
    RowStage stage;
    ASSERT_TRUE (stage.run (48000.0));

    // The longest run of rows without a bin, between the rows above and below.
    int above = 0, below = 0;
    for (int r = 0, lastWithBin = 0; r < 210; ++r)
    {
        if (! stage.records[(size_t) r].hasBin)
            continue;
        if (r - lastWithBin > below - above)
            std::tie (above, below) = std::make_pair (lastWithBin, r);
        lastWithBin = r;
    }
    ASSERT_GE (below - above, 3);

    // Right-only energy in the row above the run, left-only in the row below
    // it: the run goes from the right edge to the left one.
    const auto binOf = [] (int row)
    {
        return (size_t) soundstageRows::binsOfBand (soundstageRows::rowFrequency (row + 1, displaySettings()),
                                                    soundstageRows::rowFrequency (row, displaySettings()), 48000.0).start;
    };
    stage.spectra->rightMagnitudes[binOf (above)] = 1.0f;
    stage.spectra->leftMagnitudes[binOf (below)] = 1.0f;

    ASSERT_TRUE (stage.run (48000.0));
    const auto& records = stage.records;
    EXPECT_EQ (records[(size_t) above].xStart, 299.0f);
    EXPECT_EQ (records[(size_t) below].xStart, 0.0f);

    for (int r = above + 1; r < below; ++r)
    {
        const float expected = 299.0f * (float) (below - r) / (float) (below - above);
        EXPECT_NEAR (records[(size_t) r].xStart, expected, 1.0e-3f) << r;
        EXPECT_EQ (records[(size_t) r].xEnd, records[(size_t) r].xStart) << r;
    }
}

TEST (SoundstageRows, RowFrequenciesFallByAConstantRatioFrom20480Hz)
{
    RowStage stage;
    ASSERT_TRUE (stage.run (48000.0));
    const auto& records = stage.records;
    const double ratio = std::pow (1024.0, 1.0 / 210.0);

    EXPECT_NEAR (records.front().frequency, 20480.0f, 0.01f);
    for (size_t r = 0; r + 1 < records.size(); ++r)
        EXPECT_NEAR (records[r].frequency / records[r + 1].frequency, ratio, 2.0e-6) << r;
    EXPECT_NEAR (records.back().frequency, 20.0 * ratio, 1.0e-4);
}

// Before preparation, and below 10240 Hz, the top bands would reach past the
// stored spectra: such an update changes neither the records nor the rows.
TEST (SoundstageRows, RatesTheBandsDoNotFitLeaveEverythingAsItWas)
{
    const struct { double sampleRate; bool fits; } cases[] = {
        { 0.0, false }, { 8000.0, false }, { 10239.0, false }, { 10240.0, true }, { 11025.0, true },
        { 48000.0, true }, { -48000.0, false },
        { std::numeric_limits<double>::quiet_NaN(), false }, { std::numeric_limits<double>::infinity(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        EXPECT_EQ (soundstageRows::bandsFitSpectra (c.sampleRate, displaySettings()), c.fits);
        if (c.fits)
            continue;

        RowStage stage;
        stage.records.assign (3, soundstageRecord { 1.0f, 2.0f, 3, 4, 5, 6, 7.0f, true, 8.0f });
        std::fill (stage.rows->rowLeftMagnitude.begin(), stage.rows->rowLeftMagnitude.end(), 9.0f);
        std::fill_n (stage.spectra->leftMagnitudes.begin(), 8193, 1.0f);

        EXPECT_FALSE (stage.run (c.sampleRate));
        ASSERT_EQ (stage.records.size(), 3u);
        EXPECT_EQ (stage.records[2].xEnd, 2.0f);
        EXPECT_EQ (stage.records[2].frequency, 8.0f);
        EXPECT_EQ (std::count (stage.rows->rowLeftMagnitude.begin(), stage.rows->rowLeftMagnitude.end(), 9.0f),
                   analysisStorage::entries);
    }
}

// Any rate the bands fit, with any spectrum: every row is placed on the axis
// and gets a number for its level (out-of-range reads show under the sanitizers).
TEST (SoundstageRows, EveryRateTheBandsFitGivesAWholeDisplay)
{
    RowStage stage;
    juce::Random random (7);
    for (int k = 0; k < analysisStorage::entries; ++k)
    {
        stage.spectra->leftMagnitudes[(size_t) k] = random.nextFloat() * 1000.0f;
        stage.spectra->rightMagnitudes[(size_t) k] = random.nextFloat() * 1000.0f;
        stage.spectra->leftPhases[(size_t) k] = random.nextFloat() * 360.0f - 180.0f;
        stage.spectra->rightPhases[(size_t) k] = random.nextFloat() * 360.0f - 180.0f;
    }

    for (const double rate : { 10240.0, 11025.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0, 768000.0, 1.0e7 })
    {
        SCOPED_TRACE (rate);
        ASSERT_TRUE (stage.run (rate));
        ASSERT_EQ (stage.records.size(), 210u);
        for (const auto& record : stage.records)
        {
            EXPECT_TRUE (record.xStart >= 0.0f && record.xStart <= 299.0f) << record.xStart;
            EXPECT_TRUE (record.xEnd >= 0.0f && record.xEnd <= 299.0f) << record.xEnd;
            EXPECT_TRUE (std::isfinite (record.level) && record.level > 0.0f);
        }
    }
}

TEST (SoundstageRows, RowCountsTheRowStorageCannotHoldAreRefused)
{
    for (const int rows : { 0, -5, analysisStorage::entries + 1 })
    {
        auto s = displaySettings();
        s.rows = rows;
        RowStage stage;
        EXPECT_FALSE (stage.run (48000.0, s)) << rows;
        EXPECT_TRUE (stage.records.empty());
    }
}
} // namespace
