// Cost of one soundstage analysis update at 48 kHz, as the window's timer runs
// it: both spectrum workers (started and joined), then the row stage. The
// channel outlines are not part of it.
//
// "AnalysisUpdate/handedOver": a frame is waiting while audio flows (the timer's
// hand-over). "AnalysisUpdate/idle": audio has stopped and no frame waits; the
// update claims the frames and clears them instead of transforming them.
// The frames are restored before every timed update.
//
// The parts: both channels' spectra on the calling thread, one after the other
// (no threads), and of one channel the transform and the magnitudes and phases;
// the row stage alone; and starting and joining two threads that do nothing,
// the price the update pays for its workers.

#include <benchmark/benchmark.h>

#include "editor/soundstage/AnalysisStorage.h"
#include "editor/soundstage/SoundstageRows.h"
#include "editor/soundstage/SpectrumStage.h"
#include "editor/soundstage/WorkerThreads.h"
#include "soundstage/SoundstageTestAccess.h"
#include "support/ProcessorHarness.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct OpenWindow
{
    OpenWindow()
    {
        processor->prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<ORVANTEAUAudioProcessorEditor*> (processor->createEditorIfNeeded()));
        editor->stopTimer (1);
        SoundstageTestAccess::showFullAccents (*editor);

        // Noise until a frame is published; keep a copy to restore.
        auto block = harness::noise (2, blockSize, 99, 0.5f);
        for (int i = 0; i < 100 && ! processor->analysisFrameReady.load(); ++i)
        {
            auto work = block;
            harness::process (*processor, work);
        }
        published.emplace (*processor);
    }

    ~OpenWindow()
    {
        processor->editorBeingDeleted (editor.get());
    }

    void restoreFrames()
    {
        published->restoreInto (*processor);
    }

    std::unique_ptr<ORVANTEAUAudioProcessor> processor = std::make_unique<ORVANTEAUAudioProcessor>();
    std::unique_ptr<ORVANTEAUAudioProcessorEditor> editor;
    std::optional<SavedFrames> published;
};

void AnalysisUpdate (benchmark::State& state)
{
    const bool handedOver = state.range (0) != 0;
    OpenWindow window;
    auto& p = *window.processor;
    p.audioRunning.store (handedOver);

    for (auto _ : state)
    {
        state.PauseTiming();
        window.restoreFrames();
        p.analysisFrameReady.store (handedOver);
        state.ResumeTiming();

        SoundstageTestAccess::analysisUpdate (*window.editor);
        benchmark::DoNotOptimize (SoundstageTestAccess::records (*window.editor).data());
    }
}

void SpectraOnTheCallingThread (benchmark::State& state)
{
    OpenWindow window;
    auto& p = *window.processor;
    auto& spectra = analysisStorage::sharedSpectra();
    const float gain = spectrumStage::gainFactor (1.0f);

    for (auto _ : state)
    {
        state.PauseTiming();
        window.restoreFrames();
        state.ResumeTiming();

        spectrumStage::spectrumWorker (p.analysisFrameRight, p.analysisFft, true, sampleRate, gain, 4.5f,
                                       spectra.rightMagnitudes.data(), spectra.rightPhases.data());
        spectrumStage::spectrumWorker (p.analysisFrameLeft, p.analysisFft, true, sampleRate, gain, 4.5f,
                                       spectra.leftMagnitudes.data(), spectra.leftPhases.data());
        benchmark::ClobberMemory();
    }
}

void TransformOneFrame (benchmark::State& state)
{
    OpenWindow window;
    auto& p = *window.processor;

    for (auto _ : state)
    {
        state.PauseTiming();
        window.restoreFrames();
        state.ResumeTiming();

        p.analysisFft.performRealOnlyForwardTransform (p.analysisFrameLeft, false);
        benchmark::ClobberMemory();
    }
}

void MagnitudesAndPhasesOfOneChannel (benchmark::State& state)
{
    OpenWindow window;
    auto& p = *window.processor;
    p.analysisFft.performRealOnlyForwardTransform (p.analysisFrameLeft, false);
    auto& spectra = analysisStorage::sharedSpectra();

    for (auto _ : state)
    {
        spectrumStage::magnitudesAndPhases (p.analysisFrameLeft, sampleRate, 1.122f, 4.5f,
                                            spectra.leftMagnitudes.data(), spectra.leftPhases.data());
        benchmark::ClobberMemory();
    }
}

void RowStage (benchmark::State& state)
{
    auto spectra = std::make_unique<analysisStorage::spectra>();
    auto rows = std::make_unique<analysisStorage::rows>();
    juce::Random random (5);
    for (int k = 0; k < 8193; ++k)
    {
        spectra->leftMagnitudes[(size_t) k] = random.nextFloat() * 1.0e4f;
        spectra->rightMagnitudes[(size_t) k] = random.nextFloat() * 1.0e4f;
        spectra->leftPhases[(size_t) k] = random.nextFloat() * 360.0f - 180.0f;
        spectra->rightPhases[(size_t) k] = random.nextFloat() * 360.0f - 180.0f;
    }
    const soundstageRows::settings settings { 210, 299, std::log10 (20.0f), std::log10 (20480.0f),
                                              -51.0f, 0.0027621f, 0.5f, { 255, 0, 0 }, { 0, 255, 255 } };
    std::vector<soundstageRecord> records;

    for (auto _ : state)
    {
        soundstageRows::buildRecords (*spectra, sampleRate, settings, *rows, records);
        benchmark::DoNotOptimize (records.data());
    }
}

void StartAndJoinTwoThreads (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (workerThreads::runEach (2, [] (int) {}));
}
} // namespace

BENCHMARK (AnalysisUpdate)->ArgName ("handedOver")->Arg (1)->Arg (0)->Unit (benchmark::kMicrosecond);
BENCHMARK (SpectraOnTheCallingThread)->Unit (benchmark::kMicrosecond);
BENCHMARK (TransformOneFrame)->Unit (benchmark::kMicrosecond);
BENCHMARK (MagnitudesAndPhasesOfOneChannel)->Unit (benchmark::kMicrosecond);
BENCHMARK (RowStage)->Unit (benchmark::kMicrosecond);
BENCHMARK (StartAndJoinTwoThreads)->Unit (benchmark::kMicrosecond);
