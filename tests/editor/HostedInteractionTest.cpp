/*
 * Drives the hosted plug-in window with real pointer events and checks three things: what the host
 * reads from the parameters, what the engine renders, and what the screen shows. Each test needs a
 * usable XTest pointer, shows the window and settles the engine. It then renders a fixed noise
 * buffer for a baseline and acts on the window. It waits with pumpUntil until the host sees the
 * change, then renders the same noise again.
 */
#include "HostedEditorFixture.h"

#include <cmath>

namespace
{
using hostedEditor::HostedEditor;
using hosted::pumpUntil;

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// Mean square over every channel and sample, turned into dB with 10·log10 because it is a power;
// an all-zero buffer gives minus infinity.
float rmsDb (const juce::AudioBuffer<float>& b)
{
    double sum = 0.0;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            sum += (double) b.getSample (c, i) * b.getSample (c, i);
    return (float) (10.0 * std::log10 (sum / (b.getNumChannels() * b.getNumSamples())));
}

// The input rendered after the same stretch of silence, so the engines start alike.
juce::AudioBuffer<float> renderAfterSilence (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input)
{
    // 16 blocks of 512 samples, 8192 in all, so each render starts from the same settled state.
    harness::processSilence (plugin, 16 * blockSize, blockSize);
    juce::AudioBuffer<float> buffer;
    // Works on a copy, so the caller's noise stays intact for the second render.
    buffer.makeCopyOf (input);
    harness::render (plugin, buffer, blockSize);
    return buffer;
}

TEST_F (HostedEditor, DraggingTheOutputHandleToTheRightEndRaisesTheOutputBy6dB)
{
    ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
    showOnScreen();
    harness::settle (*plugin, sampleRate, blockSize);
    const auto noise = harness::noise (2, 32 * blockSize, 7, 0.25f);
    const auto before = rmsDb (renderAfterSilence (*plugin, noise));

    // The press lands on the handle at x 267, and stepwise moves deliver several drags that end
    // past the track's end at 299.
    pointer.moveTo (onScreen (267, 69));
    pointer.button (true);
    for (const auto x : { 272, 280, 288, 296, 299 })
        pointer.moveTo (onScreen (x, 69));
    pointer.button (false);

    auto* outputPosition = hosted::parameter (*plugin, "outputGainSlider_X");
    auto* outputGain = hosted::parameter (*plugin, "outputGain");
    // Both the handle position and the gain must reach normalised 1.0 before the audio is
    // compared.
    ASSERT_TRUE (pumpUntil ([&] { return outputPosition->getValue() == 1.0f && outputGain->getValue() == 1.0f; }))
        << "host sees position " << outputPosition->getValue() << ", gain " << outputGain->getValue();
    EXPECT_FLOAT_EQ (hosted::parameter (*plugin, "inputGain")->getValue(), 0.5f); // unity, untouched

    const auto after = rmsDb (renderAfterSilence (*plugin, noise));
    // 6.0206 dB is 20·log10 (2), an output amplitude doubled.
    EXPECT_NEAR (after - before, 6.0206f, 0.01f);

    // The screen shows the handle at the end of its track once the timer's repaints have faded it in.
    EXPECT_TRUE (screenShows ([] (const juce::Image& shot) { return shot.getPixelAt (290, 69).getBrightness() > 0.9f; }));
    // The handle's starting spot has gone dark once the handle has moved away.
    EXPECT_LT (screenshot().getPixelAt (267, 69).getBrightness(), 0.2f);
}

TEST_F (HostedEditor, AClickOnTheLogoBypassesTheCrossfeedAndFlipsTheThreeParameters)
{
    ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
    showOnScreen();
    harness::settle (*plugin, sampleRate, blockSize);

    const auto input = harness::noise (2, 32 * blockSize, 11, 0.25f);
    const auto renderInput = [&] { return renderAfterSilence (*plugin, input); };

    const auto crossfed = renderInput();
    // Proof that the crossfeed alters the signal before the bypass is tested.
    EXPECT_GT (std::abs (crossfed.getSample (0, 4000) - input.getSample (0, 4000)), 1.0e-4f);

    ASSERT_FALSE (switchedOn ("bypassProcessing"));
    ASSERT_TRUE (switchedOn ("orvanteauProcessingActive"));
    // (44, 42) is the logo disc's centre.
    clickAt (44, 42);
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("bypassProcessing"); }));
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("pluginBypassed"); }));
    EXPECT_TRUE (pumpUntil ([&] { return ! switchedOn ("orvanteauProcessingActive"); }));

    // Both gains at unity: what goes in comes out, as late as the latency the host compensates.
    ASSERT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == 977; }));
    const auto bypassed = renderInput();
    // The first 977 samples are silent, and every later sample equals the input 977 samples
    // earlier.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (bypassed.getSample (c, i), i < 977 ? 0.0f : input.getSample (c, i - 977)) << c << ", " << i;

    // A second click must restore all three parameters.
    clickAt (44, 42);
    EXPECT_TRUE (pumpUntil ([&] { return ! switchedOn ("bypassProcessing"); }));
    EXPECT_TRUE (pumpUntil ([&] { return ! switchedOn ("pluginBypassed"); }));
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("orvanteauProcessingActive"); }));
}
} // namespace
