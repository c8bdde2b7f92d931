#pragma once

#include <vector>

// The soundstage analysis keeps its spectra and per-row values in storage that
// every editor of the process shares: created zero-filled by the first update,
// kept until the module unloads. Updates run one at a time on the message
// thread and rewrite every entry they read.
namespace analysisStorage
{
// Entries per vector: one per float of a transformed analysis frame.
constexpr int entries = 32768;

struct spectra
{
    spectra();

    // Bins 0 to 8192 hold the latest update; the entries above are never written.
    std::vector<float> leftMagnitudes, rightMagnitudes, leftPhases, rightPhases;
};

struct rows
{
    rows();

    // Entry r belongs to display row r; phases only for rows that hold a bin.
    std::vector<float> rowLeftMagnitude, rowRightMagnitude, rowLeftPhase, rowRightPhase;
};

spectra& sharedSpectra();
rows& sharedRows();
} // namespace analysisStorage
