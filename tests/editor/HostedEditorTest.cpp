/*
 * Runs the built plugin in a VST3 host through the HostedEditor fixture, checks the window's size,
 * and clicks the shown window with XTest pointer events. The clicks must reach the host as
 * parameter and latency changes. The last test renders an impulse to show that the clicked options
 * pick the impulse-response pair that is heard.
 */
#include "HostedEditorFixture.h"
#include "support/EmbeddedResponses.h"

namespace
{
using hostedEditor::HostedEditor;
using hosted::pumpUntil;

TEST_F (HostedEditor, OpensAtThreeHundredSquare)
{
    EXPECT_EQ (editor->getWidth(), 300);
    EXPECT_EQ (editor->getHeight(), 300);
}

TEST_F (HostedEditor, ClicksOnTheOptionButtonsReachTheHost)
{
    ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
    ASSERT_NE (hosted::parameter (*plugin, "masterQuality"), nullptr);
    ASSERT_TRUE (switchedOn ("masterQuality"));
    ASSERT_FALSE (switchedOn ("crossfeedSelection"));
    ASSERT_FALSE (switchedOn ("altMetersActive"));
    // This is the latency the host must report while masterQuality is on; pumpUntil keeps polling
    // until the host reports it or time runs out.
    const auto masterLatency = 977;
    ASSERT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == masterLatency; }))
        << "host sees latency " << plugin->getLatencySamples();

    showOnScreen();

    // The quality button sits at (170, 10, 95, 20), the gear at (275, 11, 18, 18).
    clickAt (217, 20);
    EXPECT_TRUE (pumpUntil ([&] { return ! switchedOn ("masterQuality"); }));
    EXPECT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == 0; }));

    clickAt (217, 20);
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("masterQuality"); }));
    EXPECT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == masterLatency; }));

    // The gear switches altMetersActive, which changes what the button at 217 shows.
    clickAt (284, 20);
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("altMetersActive"); }));

    // The voicing button now shows where the quality button was.
    clickAt (217, 20);
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("crossfeedSelection"); }));
    // The voicing click leaves quality and its latency untouched.
    EXPECT_TRUE (switchedOn ("masterQuality"));
    EXPECT_EQ (plugin->getLatencySamples(), masterLatency);
}
// After switching to Zero Latency and Natural in the window, an impulse on the
// left comes out of the Natural Zero Latency pair: direct on the left, crossfeed
// on the right.
TEST_F (HostedEditor, TheClickedPairIsTheOneHeard)
{
    ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
    showOnScreen();

    // These are the same three clicks as above, each awaited before the next, ending with zero
    // latency and crossfeedSelection on.
    clickAt (217, 20);
    ASSERT_TRUE (pumpUntil ([&] { return ! switchedOn ("masterQuality"); }));
    clickAt (284, 20);
    ASSERT_TRUE (pumpUntil ([&] { return switchedOn ("altMetersActive"); }));
    clickAt (217, 20);
    ASSERT_TRUE (pumpUntil ([&] { return switchedOn ("crossfeedSelection"); }));

    harness::settle (*plugin, 44100.0, 512);

    juce::AudioBuffer<float> out (2, 2048);
    out.clear();
    // The impulse is on the left channel alone at sample 0, so the left output is the direct
    // response and the right the crossfeed.
    out.setSample (0, 0, 1.0f);
    harness::render (*plugin, out, 512);

    const auto direct = irm::samplesOf ("Zero_Latency_Direct_LR_Trimmed_wav");
    const auto crossfeed = irm::samplesOf ("Zero_Latency_XF_LR_Trimmed_wav");
    ASSERT_EQ (direct.size(), 1423u);
    ASSERT_EQ (crossfeed.size(), 1000u);
    for (int i = 0; i < 2048; ++i)
    {
        // Past the lengths checked above, 1423 and 1000 samples, each channel must stay silent.
        ASSERT_NEAR (out.getSample (0, i), i < 1423 ? direct[(size_t) i] : 0.0f, 2.0e-6f) << i;
        ASSERT_NEAR (out.getSample (1, i), i < 1000 ? crossfeed[(size_t) i] : 0.0f, 2.0e-6f) << i;
    }
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}
} // namespace
