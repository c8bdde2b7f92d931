#include "EditorHarness.h"
#include "SyntheticPointer.h"
#include "support/ProcessorHarness.h"

#include <chrono>
#include <functional>
#include <thread>

namespace
{
using namespace ParameterIDs;
using namespace syntheticPointer;

// Polls a condition, doing the window's work between looks, until it holds or time runs out.
bool keepTickingUntil (const std::function<bool()>& done, const std::function<void()>& work, int timeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    while (! done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        work();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

// The window's tick, paint and pointer handlers on this (message) thread while a
// real audio thread runs blocks: the hand-over flag, the activity fields, the
// gain factors and the bypass all cross between them.
TEST (TickWithAudioThread, WindowAndAudioThreadShareTheEngineSafely)
{
    ORVANTEAUAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    OpenEditor open (processor);
    auto& editor = *open.editor;
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);

    const auto tick = [&] { editor.timerCallback (1); };
    const auto tickAndPaint = [&] { tick(); editor.paint (g); };

    // The audio thread can be held between blocks, so that a check of the
    // hand-over flag is not raced by the next publication.
    std::atomic<bool> stop { false }, hold { false }, held { false };
    std::thread audio ([&]
    {
        const auto source = harness::noise (2, 512, 3, 0.1f);
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            if (hold.load())
            {
                held.store (true);
                std::this_thread::yield();
                continue;
            }

            held.store (false);
            block.makeCopyOf (source, true);
            processor.processBlock (block, midi);
        }
    });

    EXPECT_TRUE (keepTickingUntil ([&] { return processor.audioRunning.load(); }, tickAndPaint));

    // Each frame the audio thread publishes is taken by the next tick and handed back.
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_TRUE (keepTickingUntil ([&] { return processor.analysisFrameReady.load(); }, [] {}));
        hold = true;
        ASSERT_TRUE (keepTickingUntil ([&] { return held.load(); }, [] {}));
        tick();
        EXPECT_FALSE (processor.analysisFrameReady.load());
        hold = false;
    }

    // The option buttons: a new pair is heard, and its latency reported, once it is up to date.
    const auto masterLatency = processor.latencyForQuality (true);
    click (open.qualityButton());
    click (open.voicingButton());
    EXPECT_TRUE (keepTickingUntil ([&] { return processor.latencyOfHeardPair() == 0; }, tickAndPaint));
    click (open.qualityButton());
    EXPECT_TRUE (keepTickingUntil ([&] { return processor.latencyOfHeardPair() == masterLatency; }, tickAndPaint));

    // Bypass, and the output handle to its right end: the output is the input times two.
    const juce::Point<float> onDisc { 44.0f, 42.0f }, outputHandle { 267.0f, 69.0f };
    editor.mouseDown (pressAt (editor, onDisc));
    editor.mouseUp (releaseAt (editor, onDisc, onDisc));
    editor.mouseDown (pressAt (editor, outputHandle));
    editor.mouseDrag (dragTo (editor, outputHandle, { 299.0f, 69.0f }));
    editor.mouseUp (releaseAt (editor, outputHandle, { 299.0f, 69.0f }));

    const auto outputIsTwiceTheInput = [&]
    {
        const auto in = processor.inputRms[0].load();
        const auto out = processor.outputRms[0].load();
        return in > 0.0f && std::abs (out - 2.0f * in) < 1.0e-4f * in;
    };
    EXPECT_TRUE (keepTickingUntil (outputIsTwiceTheInput, tickAndPaint));
    EXPECT_TRUE (flag (processor, bypassProcessing));

    stop = true;
    audio.join();

    // The first tick sees the last blocks; the fourth empty one after it finds the audio idle.
    tick();
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_TRUE (processor.audioRunning.load());
    tick();
    EXPECT_FALSE (processor.audioRunning.load());
}
} // namespace
