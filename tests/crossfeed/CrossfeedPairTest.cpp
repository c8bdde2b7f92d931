#include "support/EmbeddedResponses.h"
#include "engine/ImpulseResponses.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
int peakIndex (const float* samples, int n)
{
    return (int) (std::max_element (samples, samples + n, [] (float a, float b) { return std::abs (a) < std::abs (b); }) - samples);
}

void expectMatches (const float* output, const std::vector<float>& response, int numSamples, const char* what)
{
    ASSERT_FALSE (response.empty()) << what;
    for (int i = 0; i < numSamples; ++i)
    {
        const float expected = i < (int) response.size() ? response[(size_t) i] : 0.0f;
        ASSERT_NEAR (output[i], expected, 2.0e-6f) << what << " at " << i;
    }
}
} // namespace

// A unit impulse on the left alone: the left output is the selected pair's
// direct response, the right output its crossfeed response.
TEST (CrossfeedPair, EachSelectionPlaysItsOwnPair)
{
    struct Case
    {
        bool natural, zeroLatency;
        const char* direct;
        const char* crossfeed;
        int directPeak;
        float directValue;
        int crossfeedPeak;
    };
    const Case cases[] = {
        { false, false, "Direct_LR_Trimmed_FRC_wav", "XF_LR_Trimmed_FRC_wav", 977, 0.915589f, 999 },
        { true, false, "Direct_LR_Trimmed_wav", "XF_LR_Trimmed_wav", 977, 0.922471f, 999 },
        { true, true, "Zero_Latency_Direct_LR_Trimmed_wav", "Zero_Latency_XF_LR_Trimmed_wav", 0, 0.922471f, 22 },
        { false, true, "Zero_Latency_Direct_LR_Trimmed_FRC_wav", "Zero_Latency_XF_LR_Trimmed_FRC_wav", 0, 0.915589f, 20 },
    };

    for (const auto& c : cases)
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

        const int n = (int) (rate * 0.1);
        const auto out = harness::leftImpulseResponse (p, n, 512);
        const int impulseAt = peakIndex (out.getReadPointer (0), n);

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
