// What the window's 8 ms timer costs while no audio flows: every tick runs the
// idle display and asks for a repaint, so each tick brings one paint of the
// whole 300 x 300 window. The goal is well under a millisecond for the pair.

#include <benchmark/benchmark.h>

#include "editor/PluginEditor.h"

#include <memory>

namespace
{
void EditorTickAndPaint (benchmark::State& state)
{
    ORVANTEAUAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditorIfNeeded());
    auto& editor = dynamic_cast<ORVANTEAUAudioProcessorEditor&> (*window);

    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);

    for (auto _ : state)
    {
        editor.timerCallback (1);
        editor.paint (g);
    }

    benchmark::DoNotOptimize (image.getPixelAt (150, 150));
    processor.editorBeingDeleted (window.get());
}
} // namespace

BENCHMARK (EditorTickAndPaint)->Unit (benchmark::kMicrosecond);
