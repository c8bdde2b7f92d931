#include "support/EmbeddedResponses.h"
#include "support/HostedPlugin.h"
#include "support/ProcessorHarness.h"
#include "support/SelectedPairs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// What a host hears from the built module after restoring a project or
// automating the quality, with no window ever opened.
namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;

using harness::restore;
using hosted::savedProject;

// After the engines have settled, the host is told the pair's latency and an
// impulse comes out through that pair.
void expectHeardAtItsLatency (juce::AudioPluginInstance& plugin, const pairs::SelectedPair& pair)
{
    harness::settle (plugin, rate, blockSize);

    const int latency = pair.zeroLatency ? 0 : 977;
    EXPECT_TRUE (hosted::pumpUntil ([&] { return plugin.getLatencySamples() == latency; }))
        << "host sees latency " << plugin.getLatencySamples();

    const auto out = harness::leftImpulseResponse (plugin, 4096, blockSize);
    pairs::expectMatches (out.getReadPointer (0), irm::samplesOf (pair.direct), 4096, "direct");
    pairs::expectMatches (out.getReadPointer (1), irm::samplesOf (pair.crossfeed), 4096, "crossfeed");
    EXPECT_NEAR (out.getSample (0, pair.directPeak), pair.directValue, 1.0e-5f);
}
} // namespace

TEST (HostedRestore, AProjectPlaysItsSavedPairAtItsLatency)
{
    for (const auto& pair : pairs::all)
    {
        SCOPED_TRACE (pair.direct);
        const auto project = savedProject ({ { "masterQuality", pair.zeroLatency ? 0.0f : 1.0f },
                                             { "crossfeedSelection", pair.natural ? 1.0f : 0.0f } });
        ASSERT_GT (project.getSize(), 0u);

        auto plugin = hosted::load (rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (rate, blockSize);
        restore (*plugin, project);
        expectHeardAtItsLatency (*plugin, pair);
        plugin->releaseResources();
    }
}

// Host automation of the quality while audio runs: the impulse and the latency
// the host compensates for move together.
TEST (HostedRestore, AutomatedQualityMovesTheImpulseAndTheLatencyTogether)
{
    auto plugin = hosted::load (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (rate, blockSize);
    auto* quality = hosted::parameter (*plugin, "masterQuality");

    for (const auto& pair : { pairs::all[0], pairs::all[3], pairs::all[0] })
    {
        SCOPED_TRACE (pair.direct);
        quality->setValueNotifyingHost (pair.zeroLatency ? 0.0f : 1.0f);
        expectHeardAtItsLatency (*plugin, pair);
    }

    plugin->releaseResources();
}

// Gains restored after preparation apply at once: the engine no longer waits
// for a window or a new preparation to take them.
TEST (HostedRestore, RestoredInputGainHalvesTheOutput)
{
    auto plugin = hosted::load (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (rate, blockSize);
    harness::settle (*plugin, rate, blockSize);

    const auto before = harness::leftImpulseResponse (*plugin, 8192, blockSize);

    restore (*plugin, savedProject ({ { "inputGain", 0.25f } })); // host value of a gain of 0.5
    const auto after = harness::leftImpulseResponse (*plugin, 8192, blockSize);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 8192; ++i)
            ASSERT_NEAR (after.getSample (c, i), 0.5f * before.getSample (c, i), 1.0e-6f) << c << ", " << i;
    EXPECT_NEAR (after.getSample (0, 977), 0.5f * 0.915589f, 1.0e-5f);
}
