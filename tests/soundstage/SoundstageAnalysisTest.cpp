#include "SoundstageTestAccess.h"
#include "editor/EditorHarness.h"
#include "editor/soundstage/AnalysisStorage.h"
#include "editor/soundstage/WorkerThreads.h"
#include "support/ProcessorHarness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
using Access = SoundstageTestAccess;
constexpr int frameFloats = 2 * ORVANTEAUAudioProcessor::analysisSize;
constexpr int blockSize = 512;

struct Tone
{
    float leftAmplitude, rightAmplitude, frequency;
};

// One processor with its window open, driven the way a host and the window's
// timer drive them. The timer itself is stopped: the test decides when the
// analysis runs.
struct AnalysedWindow
{
    explicit AnalysedWindow (double sampleRate)
    {
        if (sampleRate > 0.0)
            processor->prepareToPlay (sampleRate, blockSize);
        open = std::make_unique<OpenEditor> (*processor);
        editor().stopTimer (1);
        Access::showFullAccents (editor());
    }

    ORVANTEAUAudioProcessorEditor& editor() { return *open->editor; }
    std::vector<soundstageRecord>& records() { return Access::records (editor()); }

    void publishTone (Tone tone)
    {
        const double rate = processor->currentSampleRate.load() > 0.0 ? processor->currentSampleRate.load() : 48000.0;
        feedUntilPublished ([&] (juce::AudioBuffer<float>& block)
        {
            for (int i = 0; i < block.getNumSamples(); ++i, ++samplesFed)
            {
                const auto s = (float) std::sin (2.0 * juce::MathConstants<double>::pi * tone.frequency * (double) samplesFed / rate);
                block.setSample (0, i, tone.leftAmplitude * s);
                block.setSample (1, i, tone.rightAmplitude * s);
            }
        });
    }

    void publishNoise()
    {
        feedUntilPublished ([&] (juce::AudioBuffer<float>& block) { block = harness::noise (2, blockSize, ++seed, 0.5f); });
    }

    // Host blocks until a frame holding nothing but the new signal is published.
    template <typename Fill>
    void feedUntilPublished (Fill&& fill)
    {
        juce::AudioBuffer<float> block (2, blockSize);
        for (int fed = 0; fed < ORVANTEAUAudioProcessor::analysisSize; fed += blockSize)
        {
            fill (block);
            harness::process (*processor, block);
        }

        processor->analysisFrameReady.store (false);
        for (int i = 0; i < 100 && ! processor->analysisFrameReady.load(); ++i)
        {
            fill (block);
            harness::process (*processor, block);
        }
        ASSERT_TRUE (processor->analysisFrameReady.load());
    }

    // The timer's hand-over: audio flows, a frame waits; it is analysed and handed back.
    void handOver()
    {
        processor->audioRunning.store (true);
        Access::analysisUpdate (editor());
        processor->analysisFrameReady.store (false);
    }

    std::unique_ptr<ORVANTEAUAudioProcessor> processor = std::make_unique<ORVANTEAUAudioProcessor>();
    std::unique_ptr<OpenEditor> open;
    long long samplesFed = 0;
    int seed = 0;
};

// The display row whose band (lower edge excluded) holds a frequency.
int rowHolding (double frequency)
{
    const double u = std::ceil (210.0 * std::log (frequency / 20.0) / std::log (1024.0));
    return 210 - (int) u;
}

size_t loudestRecord (const std::vector<soundstageRecord>& records)
{
    return (size_t) (std::max_element (records.begin(), records.end(),
                                       [] (const auto& a, const auto& b) { return a.level < b.level; })
                     - records.begin());
}

bool sameRecords (const std::vector<soundstageRecord>& a, const std::vector<soundstageRecord>& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const auto& x, const auto& y)
    {
        return x.xStart == y.xStart && x.xEnd == y.xEnd && x.red == y.red && x.green == y.green && x.blue == y.blue
               && x.alpha == y.alpha && x.level == y.level && x.hasBin == y.hasBin && x.frequency == y.frequency;
    });
}

bool allZero (const float* values, int count)
{
    return std::all_of (values, values + count, [] (float v) { return v == 0.0f; });
}

// A tone through processBlock shows in the row of its band, placed by its
// channel balance, in a colour on the way from accent B to accent A.
TEST (SoundstageAnalysis, ATonePlaysInTheRowOfItsBandWhereItsChannelsPutIt)
{
    const struct { const char* what; Tone tone; float xStart, xEnd; } cases[] = {
        { "left only, 1 kHz", { 0.03f, 0.0f, 1000.0f }, 0.0f, 0.0f },
        { "centred, 1 kHz", { 0.03f, 0.03f, 1000.0f }, 149.0f, 149.0f },
        { "antiphase, 500 Hz", { 0.03f, -0.03f, 500.0f }, 0.0f, 299.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AnalysedWindow window (48000.0);
        window.publishTone (c.tone);
        window.handOver();

        const auto& records = window.records();
        ASSERT_EQ (records.size(), 210u);
        const auto row = loudestRecord (records);
        EXPECT_EQ ((int) row, rowHolding (c.tone.frequency));

        const auto& record = records[row];
        EXPECT_TRUE (record.hasBin);
        EXPECT_EQ (record.xStart, c.xStart);
        EXPECT_EQ (record.xEnd, c.xEnd);

        // Accent A is red, accent B cyan: a blend keeps green = blue = 255 - red.
        EXPECT_LT (record.level, 1.0f);
        EXPECT_GT ((int) record.alpha, 0);
        EXPECT_LT ((int) record.alpha, 255);
        EXPECT_EQ (record.green, record.blue);
        EXPECT_NEAR ((int) record.red + (int) record.green, 255, 1);
        EXPECT_GT ((int) record.red, 0);
        EXPECT_GT ((int) record.green, 0);
    }
}

// With audio stopped the windowed frames are wiped, not transformed; the raw
// frames are the outlines' and stay as published.
TEST (SoundstageAnalysis, StoppedAudioClearsTheFramesAndTheSpectra)
{
    AnalysedWindow window (48000.0);
    window.publishNoise();
    const std::vector<float> rawLeft (std::begin (window.processor->analysisRawLeft), std::end (window.processor->analysisRawLeft));

    window.processor->audioRunning.store (false);
    Access::analysisUpdate (window.editor());

    const auto& p = *window.processor;
    EXPECT_TRUE (allZero (p.analysisFrameLeft, frameFloats));
    EXPECT_TRUE (allZero (p.analysisFrameRight, frameFloats));
    EXPECT_TRUE (std::equal (rawLeft.begin(), rawLeft.end(), p.analysisRawLeft));

    const auto& spectra = analysisStorage::sharedSpectra();
    for (const auto* v : { &spectra.leftMagnitudes, &spectra.rightMagnitudes, &spectra.leftPhases, &spectra.rightPhases })
        EXPECT_TRUE (allZero (v->data(), analysisStorage::entries));

    ASSERT_EQ (window.records().size(), 210u);
    for (const auto& record : window.records())
        EXPECT_EQ (record.alpha, 0);
}

// The window's input gain, taken as dB, scales the spectrum of the very same frame.
TEST (SoundstageAnalysis, TheInputGainScalesTheSpectrumOnTopOfTheFrame)
{
    AnalysedWindow window (48000.0);
    window.publishTone ({ 0.5f, 0.25f, 1000.0f });
    window.processor->audioRunning.store (true);

    auto& p = *window.processor;
    const SavedFrames frames (p);
    const auto& spectra = analysisStorage::sharedSpectra();

    const struct { float inputGain, factor; } cases[] = { { 0.0f, 1.0f }, { 1.0f, 1.1220185f }, { 2.0f, 1.2589254f } };
    std::vector<float> unscaled;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.inputGain);
        frames.restoreInto (p);
        Access::setInputGain (window.editor(), c.inputGain);
        Access::analysisUpdate (window.editor());

        std::vector<float> magnitudes (spectra.leftMagnitudes.begin(), spectra.leftMagnitudes.begin() + 8193);
        magnitudes.insert (magnitudes.end(), spectra.rightMagnitudes.begin(), spectra.rightMagnitudes.begin() + 8193);
        if (unscaled.empty())
            unscaled = magnitudes;

        for (size_t k : { (size_t) 341, (size_t) 8193 + 341, (size_t) 100, (size_t) 8192 })
            EXPECT_NEAR (magnitudes[k], unscaled[k] * c.factor, unscaled[k] * c.factor * 1.0e-6f) << k;
    }
}

// Every window of the process works in the same storage, and every update
// rewrites what it reads: what one window left behind never shows in another's records.
TEST (SoundstageAnalysis, WindowsShareTheStorageWithoutSeeingEachOthersSpectra)
{
    AnalysedWindow first (48000.0), second (44100.0);
    first.publishTone ({ 0.8f, 0.0f, 3000.0f });
    second.publishTone ({ 0.02f, 0.02f, 200.0f });

    auto& p = *second.processor;
    const SavedFrames frames (p);
    second.processor->audioRunning.store (true);
    Access::analysisUpdate (second.editor());
    const auto alone = second.records();

    first.handOver();
    const auto& spectra = analysisStorage::sharedSpectra();
    const auto toneBin = (size_t) std::lround (3000.0 * 16384.0 / 48000.0);
    EXPECT_GT (spectra.leftMagnitudes[toneBin], 1.0e5f);
    EXPECT_EQ (spectra.rightMagnitudes[toneBin], 0.0f);

    frames.restoreInto (p);
    Access::analysisUpdate (second.editor());
    EXPECT_TRUE (sameRecords (second.records(), alone));

    for (const auto* v : { &spectra.leftMagnitudes, &spectra.rightMagnitudes, &spectra.leftPhases, &spectra.rightPhases })
        EXPECT_TRUE (allZero (v->data() + 8193, analysisStorage::entries - 8193));
}

// Never prepared (rate 0), or a rate too low for the display's bands: the
// records stay as they were.
TEST (SoundstageAnalysis, RatesTheDisplayCannotShowKeepTheRecords)
{
    for (const double rate : { 0.0, 8000.0 })
    {
        SCOPED_TRACE (rate);
        AnalysedWindow window (rate);
        window.records().assign (2, soundstageRecord { 5.0f, 6.0f, 1, 2, 3, 4, 0.5f, true, 123.0f });

        window.publishTone ({ 0.5f, 0.5f, 440.0f });
        window.handOver();
        ASSERT_EQ (window.records().size(), 2u);
        EXPECT_EQ (window.records()[1].frequency, 123.0f);
        EXPECT_EQ (window.records()[1].xEnd, 6.0f);

        window.processor->audioRunning.store (false);
        Access::analysisUpdate (window.editor());
        EXPECT_EQ (window.records().size(), 2u);
    }
}

// A worker that cannot be started: the picture keeps the last complete update,
// the started worker has finished, the refused one never ran, and frames
// claimed by the update are handed back to the audio thread.
TEST (SoundstageAnalysis, AWorkerThatCannotStartKeepsThePreviousRecords)
{
    struct Disarm { ~Disarm() { workerThreads::refuseStartForTesting (-1); } } disarm;

    for (const int startsBeforeRefusal : { 0, 1 })
    {
        SCOPED_TRACE (startsBeforeRefusal);
        AnalysedWindow window (48000.0);
        window.publishTone ({ 0.03f, 0.0f, 1000.0f });
        window.handOver();
        const auto before = window.records();

        window.publishNoise();
        window.processor->analysisFrameReady.store (false); // as after the timer's hand-over
        window.processor->audioRunning.store (false);
        const auto& p = *window.processor;
        const SavedFrames frames (p);

        workerThreads::refuseStartForTesting (startsBeforeRefusal);
        Access::analysisUpdate (window.editor());

        EXPECT_TRUE (sameRecords (window.records(), before));
        EXPECT_EQ (allZero (p.analysisFrameRight, frameFloats), startsBeforeRefusal == 1);
        EXPECT_TRUE (std::equal (frames.left.begin(), frames.left.end(), p.analysisFrameLeft));
        EXPECT_FALSE (p.analysisFrameReady.load());

        // The refusal was a one-off: the next update completes.
        Access::analysisUpdate (window.editor());
        EXPECT_FALSE (sameRecords (window.records(), before));
    }
}

// An update with no frame waiting claims the frames. If the audio thread is
// just then publishing, the update waits for it and analyses that frame, and
// hands the frames back when it ends. A frame that was already waiting stays
// marked for the timer to hand back.
TEST (SoundstageAnalysis, AnUpdateWaitsForAPublicationUnderWayAndTakesItsFrame)
{
    AnalysedWindow window (48000.0);
    window.publishTone ({ 0.03f, 0.0f, 1000.0f });
    auto& p = *window.processor;
    const SavedFrames published (p);

    std::fill (std::begin (p.analysisFrameLeft), std::end (p.analysisFrameLeft), 0.0f);
    std::fill (std::begin (p.analysisFrameRight), std::end (p.analysisFrameRight), 0.0f);
    p.analysisFrameReady.store (false);
    p.audioRunning.store (true);

    // An offer that announced itself before the update's claim: it saw the flag
    // clear, so it goes on writing once the claim has been made.
    p.analysisFramePublishing.store (true);
    std::thread audio ([&]
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        while (! p.analysisFrameReady.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        published.restoreInto (p);
        p.analysisFrameReady.store (true, std::memory_order_release);
        p.analysisFramePublishing.store (false, std::memory_order_release);
    });

    Access::analysisUpdate (window.editor());
    audio.join();

    EXPECT_EQ ((int) loudestRecord (window.records()), rowHolding (1000.0));
    EXPECT_EQ (window.records()[loudestRecord (window.records())].xStart, 0.0f);
    EXPECT_FALSE (p.analysisFrameReady.load());

    // Already waiting: taken as it is, and left marked.
    window.publishTone ({ 0.0f, 0.03f, 1000.0f });
    Access::analysisUpdate (window.editor());
    EXPECT_TRUE (p.analysisFrameReady.load());
    EXPECT_EQ (window.records()[loudestRecord (window.records())].xStart, 299.0f);
}

// Audio starting and stopping on its own thread while the window analyses, both
// on frames handed over and while it sees no audio. The sanitizer build is the
// judge of the frames' ownership; here every kind of update must have run
// while audio was being processed.
TEST (SoundstageAnalysis, AudioStartingAndStoppingDuringUpdatesNeverSharesAFrame)
{
    AnalysedWindow window (48000.0);
    auto& p = *window.processor;

    std::atomic<bool> finished { false }, playing { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::Random random (11);
        auto block = harness::noise (2, blockSize, 3, 0.5f);
        auto work = block;
        while (! finished.load())
        {
            playing.store (true);
            for (int n = random.nextInt ({ 1, 40 }); n > 0; --n)
            {
                work.makeCopyOf (block, true);
                harness::process (p, work);
                ++blocks;
            }
            playing.store (false);
            std::this_thread::sleep_for (std::chrono::microseconds (random.nextInt ({ 0, 3000 })));
        }
    });

    // Like the timer: a waiting frame is handed over; otherwise an update runs
    // as if audio had stopped, every other time at once, else once audio has
    // paused (a frame arriving first is handed over instead).
    int handedOver = 0, idle = 0, idleDuringAudio = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes (2);
    for (int tick = 0; (handedOver < 60 || idle < 60 || idleDuringAudio < 20) && std::chrono::steady_clock::now() < deadline; ++tick)
    {
        if (p.analysisFrameReady.load())
        {
            window.handOver();
            ++handedOver;
            continue;
        }

        if (tick % 2 != 0)
        {
            while (playing.load() && ! p.analysisFrameReady.load())
                std::this_thread::yield();
            if (p.analysisFrameReady.load())
                continue;
        }

        const int blocksBefore = blocks.load();
        p.audioRunning.store (false);
        Access::analysisUpdate (window.editor());
        ++idle;
        idleDuringAudio += blocks.load() != blocksBefore ? 1 : 0;
        EXPECT_EQ (window.records().size(), 210u);
    }

    finished.store (true);
    audio.join();

    EXPECT_GE (handedOver, 60);
    EXPECT_GE (idle, 60);
    EXPECT_GE (idleDuringAudio, 20);
    EXPECT_FALSE (p.analysisFramePublishing.load());
}
} // namespace
