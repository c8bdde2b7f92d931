/*
 * Loads the built plug-in as a host would and renders a left impulse at 44100 and 96000 Hz. It
 * checks that the latency the host sees matches where the direct peak comes out, and that the
 * crossfeed peak follows about 22 samples later at 44100 Hz, scaled with rate. At 44100 Hz the
 * output must also match the embedded responses.
 */
#include "support/EmbeddedResponses.h"
#include "support/HostedPlugin.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>


namespace
{
int peakIndex (const float* samples, int n)
{
    // Returns the first largest sample, not the largest magnitude, so a negative dip cannot count
    // as the peak.
    return (int) (std::max_element (samples, samples + n) - samples);
}
} // namespace

// What a host renders: the default pair is Neutral Master Quality, and the
// latency it is told is where the direct impulse comes out.
TEST (HostedCrossfeed, RendersTheDefaultPairAtTheReportedLatency)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        constexpr int blockSize = 512;
        auto plugin = hosted::load (rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (rate, blockSize);

        harness::settle (*plugin, rate, blockSize);

        // The host may see the latency only later, so the test waits until it turns nonzero rather
        // than reading it once.
        ASSERT_TRUE (hosted::pumpUntil ([&] { return plugin->getLatencySamples() > 0; }));
        const int latency = plugin->getLatencySamples();

        juce::AudioBuffer<float> out (2, 8192);
        out.clear();
        out.setSample (0, 0, 1.0f);
        harness::render (*plugin, out, blockSize);

        const int impulseAt = peakIndex (out.getReadPointer (0), out.getNumSamples());
        EXPECT_LE (std::abs (plugin->getLatencySamples() - impulseAt), 1) << "latency " << latency;

        const int crossfeedAt = peakIndex (out.getReadPointer (1), out.getNumSamples());
        EXPECT_NEAR (crossfeedAt - impulseAt, 22.0 * rate / 44100.0, 2.0);

        if (rate == 44100.0)
        {
            const auto direct = irm::samplesOf ("Direct_LR_Trimmed_FRC_wav");
            const auto crossfeed = irm::samplesOf ("XF_LR_Trimmed_FRC_wav");
            // The embedded responses are 2400 samples long and already hold the 977-sample delay,
            // so the output is compared from sample 0 on.
            ASSERT_EQ (direct.size(), 2400u);
            for (int i = 0; i < 2400; ++i)
            {
                ASSERT_NEAR (out.getSample (0, i), direct[(size_t) i], 2.0e-6f) << i;
                ASSERT_NEAR (out.getSample (1, i), crossfeed[(size_t) i], 2.0e-6f) << i;
            }
            EXPECT_EQ (plugin->getLatencySamples(), 977);
        }

        plugin->releaseResources();
    }
}
