// Cost of painting the window with both level meters busy: all four channels
// visible with their value texts, every light segment lit, the bars and clip
// lights lit, at steady state (after the warm-up and the indicators' approach).
//
// "Paint" is the editor's whole paint into a 300 x 300 image; "MeterPainter"
// is the meters' layer alone.

#include <benchmark/benchmark.h>

#include "editor/MeterTestAccess.h"
#include "engine/PluginProcessor.h"

#include <cmath>
#include <memory>

namespace
{
struct BusyMeters
{
    BusyMeters()
    {
        editor.reset (dynamic_cast<ORVANTEAUAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        MeterTestAccess::setAccents (*editor, { 255, 0, 0 }, { 0, 255, 255 });

        // Sweep the RMS over the scale once so that every segment has been lit.
        for (int i = 0; i < 300; ++i)
            paintOnce ([this] (juce::Graphics& g) { editor->paint (g); });
    }

    ~BusyMeters() { processor.editorBeingDeleted (editor.get()); }

    // The engine's levels as a block leaves them: holds are raised again after
    // every reset, and the RMS walks up and down the scale.
    void feed()
    {
        const auto rmsDb = -48.0f + 48.0f * (float) std::abs ((paints % 60) - 30) / 30.0f;
        const auto rms = std::pow (10.0f, rmsDb / 20.0f);
        for (int c = 0; c < 2; ++c)
        {
            processor.inputPeak[c] = 1.2f;
            processor.inputPeakHold[c] = c == 0 ? 0.25f : 0.8f;
            processor.inputRms[c] = rms;
            processor.outputPeak[c] = 1.2f;
            processor.outputPeakHold[c] = c == 0 ? 0.5f : 1.5f;
            processor.outputRms[c] = rms;
        }
    }

    template <typename Paint>
    void paintOnce (Paint&& paint)
    {
        feed();
        juce::Graphics g (image);
        paint (g);
        ++paints;
    }

    ORVANTEAUAudioProcessor processor;
    std::unique_ptr<ORVANTEAUAudioProcessorEditor> editor;
    juce::Image image { juce::Image::ARGB, 300, 300, true };
    int paints = 0;
};

void Paint (benchmark::State& state)
{
    BusyMeters busy;
    for (auto _ : state)
        busy.paintOnce ([&] (juce::Graphics& g) { busy.editor->paint (g); });
}

void MeterPainter (benchmark::State& state)
{
    BusyMeters busy;
    for (auto _ : state)
        busy.paintOnce ([&] (juce::Graphics& g) { MeterTestAccess::meterPainter (*busy.editor, g); });
}
} // namespace

BENCHMARK (Paint)->Unit (benchmark::kMicrosecond);
BENCHMARK (MeterPainter)->Unit (benchmark::kMicrosecond);
