/*
 * Runs a unit impulse through a prepared processor for each selectable pair and compares the
 * outputs with that pair's embedded direct and crossfeed responses. It also checks that the
 * reported latency is where the direct impulse appears at each rate, that zero-latency quality
 * reports 0, and that convolution, meters and the analysis queue survive releaseResources and a
 * new preparation.
 */
#include "support/EmbeddedResponses.h"
#include "engine/ImpulseResponses.h"
#include "support/ProcessorHarness.h"
#include "support/SelectedPairs.h"

#include <gtest/gtest.h>

using pairs::expectMatches;
using pairs::peakIndex;

// A unit impulse on the left alone: the left output is the selected pair's
// direct response, the right output its crossfeed response.
TEST (CrossfeedPair, EachSelectionPlaysItsOwnPair)
{
    for (const auto& c : pairs::all)
    {
        SCOPED_TRACE (c.direct);
        ORVANTEAUAudioProcessor p;
        p.naturalSelected = c.natural;
        p.zeroLatencySelected = c.zeroLatency;
        harness::prepareAndSettle (p, 44100.0, 512);

        const auto out = harness::leftImpulseResponse (p, 4096, 512);
        expectMatches (out.getReadPointer (0), irm::samplesOf (c.direct), 4096, "direct");
        expectMatches (out.getReadPointer (1), irm::samplesOf (c.crossfeed), 4096, "crossfeed");

        EXPECT_EQ (peakIndex (out.getReadPointer (0), 4096), c.directPeak);
        EXPECT_NEAR (out.getSample (0, c.directPeak), c.directValue, 1.0e-5f);
        EXPECT_EQ (peakIndex (out.getReadPointer (1), 4096), c.crossfeedPeak);
    }
}

TEST (CrossfeedPair, ReportedLatencyIsWhereTheDirectImpulseComesOut)
{
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        ORVANTEAUAudioProcessor p;
        harness::prepareAndSettle (p, rate, 512);

        // 0.1 s at each rate holds the impulse, which arrives at about 977 × 192000 / 44100 ≈ 4254
        // samples at the highest rate.
        const int n = (int) (rate * 0.1);
        const auto out = harness::leftImpulseResponse (p, n, 512);
        const int impulseAt = peakIndex (out.getReadPointer (0), n);

        // The reported latency is within one sample of the peak and equals the Master Quality
        // latency, which scales with rate from 977 at 44100 Hz.
        EXPECT_LE (std::abs (p.getLatencySamples() - impulseAt), 1) << "impulse at " << impulseAt;
        EXPECT_EQ (p.getLatencySamples(), p.latencyForQuality (true));
        EXPECT_NEAR (impulseAt, 977.0 * rate / 44100.0, 3.0);
    }

    EXPECT_EQ (masterDirectLatencyAt (44100.0), 977);
}

TEST (CrossfeedPair, ZeroLatencyReportsNothingAtAnyRate)
{
    ORVANTEAUAudioProcessor p;
    harness::setParameter (p, "masterQuality", 0.0f);
    p.prepareToPlay (96000.0, 256);
    harness::processSilence (p, 256, 256);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.latencyForQuality (false), 0);
}

TEST (CrossfeedPair, KeepsConvolvingAfterReleaseAndAcrossPreparations)
{
    ORVANTEAUAudioProcessor p;
    harness::prepareAndSettle (p, 44100.0, 256);
    p.releaseResources();

    // There is no new prepareToPlay after release, yet the 44100 Hz response must still come out:
    // the direct peak at 977 and the crossfeed 22 samples later.
    auto out = harness::leftImpulseResponse (p, 2048, 256);
    EXPECT_NEAR (out.getSample (0, 977), 0.915589f, 1.0e-5f);
    EXPECT_GT (out.getSample (1, 999), 0.02f);

    // A second preparation keeps meters and the analysis queue.
    const float hold = p.outputPeakHold[0];
    const int fifoIndex = p.analysisFifoIndex;
    p.prepareToPlay (44100.0, 128);
    EXPECT_EQ (p.outputPeakHold[0].load(), hold);
    EXPECT_EQ (p.analysisFifoIndex, fifoIndex);
}
