// Cost of the soundstage picture at 48 kHz: one channelOutlines call (the
// trigger search over 1024 lags on worker threads) and one full editor paint
// (the grid's row workers included), against what starting and joining the
// same number of empty threads costs, and the same work done on the calling
// thread alone.
//
// Wall-clock times (UseRealTime): the work is spread over threads.

#include <benchmark/benchmark.h>

#include "soundstage/SoundstageTestAccess.h"
#include "editor/soundstage/OutlineSearch.h"
#include "editor/soundstage/WorkerThreads.h"
#include "support/ProcessorHarness.h"

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct OpenWindow
{
    OpenWindow()
    {
        harness::prepareAndSettle (processor, sampleRate, blockSize);

        // Frames as the feed publishes them for noise.
        auto buffer = harness::noise (2, 20000, 77, 0.5f);
        for (int i = 0; i < ORVANTEAUAudioProcessor::analysisSize; ++i)
        {
            processor.analysisRawLeft[i] = buffer.getSample (0, i);
            processor.analysisRawRight[i] = buffer.getSample (1, i);
        }

        editor.reset (dynamic_cast<ORVANTEAUAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        SoundstageTestAccess::channelOutlines (*editor); // the first frame only stores the reference
        SoundstageTestAccess::channelOutlines (*editor);

        // A full set of rows as the analysis makes them at this size: 210 records,
        // 20480 Hz down to 20 Hz, spread over the stage in varied colours.
        auto& records = SoundstageTestAccess::records (*editor);
        for (int r = 0; r < 210; ++r)
        {
            soundstageRecord record;
            record.frequency = std::pow (10.0f, std::log10 (20.0f) + (1.0f - (float) r / 210.0f) * std::log10 (1024.0f));
            record.xStart = record.xEnd = (float) ((r * 37) % 300);
            record.level = (float) ((r * 13) % 29) / 29.0f;
            record.red = (juce::uint8) (r * 5);
            record.green = (juce::uint8) (255 - r);
            record.blue = (juce::uint8) (r * 11);
            record.alpha = (juce::uint8) (128 + r % 128);
            records.push_back (record);
        }
    }

    ~OpenWindow()
    {
        processor.editorBeingDeleted (editor.get());
    }

    ORVANTEAUAudioProcessor processor;
    std::unique_ptr<ORVANTEAUAudioProcessorEditor> editor;
};

// Never destroyed: JUCE shuts down before static objects would be.
OpenWindow& window()
{
    static auto* w = new OpenWindow();
    return *w;
}

void ChannelOutlines (benchmark::State& state)
{
    auto& w = window();
    for (auto _ : state)
        SoundstageTestAccess::channelOutlines (*w.editor);
}

void FullPaint (benchmark::State& state)
{
    auto& w = window();
    juce::Image image (juce::Image::RGB, 300, 300, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        w.editor->paint (g);
    }
}

// The grid step alone, as the paint runs it.
void GridStep (benchmark::State& state)
{
    auto& w = window();
    juce::Image image (juce::Image::RGB, 300, 300, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        paintGrid (g, SoundstageTestAccess::grid (*w.editor), SoundstageTestAccess::records (*w.editor),
                   frequencyAxis::logLowest, frequencyAxis::logHighest, {});
    }
}

// What the thread starts cost: as many empty workers as each step starts here,
// and as one or two hardware threads would start.
void EmptyWorkers (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    for (auto _ : state)
        workerThreads::runEach (count, [] (int) {});
}

// The search's work without threads: every candidate and correlation on the calling thread.
void LagSearchOnOneThread (benchmark::State& state)
{
    auto& w = window();
    const auto& reference = SoundstageTestAccess::outlines (*w.editor).outlineReference;
    std::vector<std::vector<float>> candidates ((size_t) outlineSearch::lagCount);

    for (auto _ : state)
    {
        outlineSearch::outlineResampleWorker ({ 0, outlineSearch::lagCount }, w.processor.analysisRawRight, candidates);
        std::vector<float> correlations;
        for (const auto& candidate : candidates)
            correlations.push_back (outlineSearch::pearsonCorrelation (reference, candidate));
        benchmark::DoNotOptimize (outlineSearch::firstBestLag (correlations));
    }
}

// The grid's cell work without threads.
void GridRowsOnOneThread (benchmark::State& state)
{
    auto& w = window();
    auto grid = SoundstageTestAccess::grid (*w.editor);
    const auto plan = planGrid (SoundstageTestAccess::records (*w.editor), frequencyAxis::logLowest,
                                frequencyAxis::logHighest, {});

    for (auto _ : state)
    {
        GridColourMap colours;
        gridRowWorker (plan, grid, { 0, soundstageGrid::gridRows }, colours);
        benchmark::DoNotOptimize (colours.size());
    }
}

const auto lagWorkers = (int64_t) outlineSearch::lagSplit (workerThreads::hardwareThreads()).size();
const auto gridWorkers = (int64_t) soundstageGrid::gridRowSplit (workerThreads::hardwareThreads()).size();
} // namespace

BENCHMARK (ChannelOutlines)->UseRealTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (FullPaint)->UseRealTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (GridStep)->UseRealTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (EmptyWorkers)->Arg (1)->Arg (2)->Arg (lagWorkers)->Arg (gridWorkers)->UseRealTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (LagSearchOnOneThread)->UseRealTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (GridRowsOnOneThread)->UseRealTime()->Unit (benchmark::kMicrosecond);
