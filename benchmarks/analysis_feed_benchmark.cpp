// Cost of the analysis feed inside processBlock at 48 kHz with 512-sample blocks.
//
// "Editor closed": the first frame is never taken, so the feed only queues.
// "Editor open": the frame is handed back after every block, so every block
// publishes one frame (the real editor takes one per 8 ms tick, about one per
// 384 samples at 48 kHz, so this is the busy case).
//
// processBlock has no switch for the feed; its share is timed by calling the
// same private block path directly (FeedAnalysis), and processBlock without the
// feed is the difference. ShiftingQueue is the straightforward layout that moves
// every queue down by the hop, for comparison with the rings.

#include <benchmark/benchmark.h>

#include "engine/PluginProcessor.h"
#include "support/ProcessorHarness.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// feedAnalysis is private. An explicit instantiation may name a private member
// (access is not checked there), which lets the benchmark time exactly the path
// that processBlock takes.
struct FeedTag
{
    using type = void (ORVANTEAUAudioProcessor::*) (const float*, const float*, int) noexcept;
    friend type feedMember (FeedTag);
};

template <typename Tag, typename Tag::type member>
struct ExposeMember
{
    friend typename Tag::type feedMember (Tag) { return member; }
};

template struct ExposeMember<FeedTag, &ORVANTEAUAudioProcessor::feedAnalysis>;

std::unique_ptr<ORVANTEAUAudioProcessor> makePreparedProcessor()
{
    auto processor = std::make_unique<ORVANTEAUAudioProcessor>();
    harness::prepareAndSettle (*processor, sampleRate, blockSize);

    auto buffer = harness::noise (2, blockSize, 1234);
    juce::MidiBuffer midi;
    for (int i = 0; i < 40; ++i) // past the first offer
        processor->processBlock (buffer, midi);

    return processor;
}

void handBackIfOpen (ORVANTEAUAudioProcessor& processor, bool editorOpen)
{
    if (editorOpen)
        processor.analysisFrameReady.store (false, std::memory_order_release);
}

void ProcessBlock (benchmark::State& state)
{
    const bool editorOpen = state.range (0) != 0;
    auto processor = makePreparedProcessor();
    const auto input = harness::noise (2, blockSize, 1234);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        state.PauseTiming();
        buffer.makeCopyOf (input, true);
        handBackIfOpen (*processor, editorOpen);
        state.ResumeTiming();

        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void FeedAnalysis (benchmark::State& state)
{
    const bool editorOpen = state.range (0) != 0;
    auto processor = makePreparedProcessor();
    const auto input = harness::noise (2, blockSize, 1234);
    const auto feed = feedMember (FeedTag {});

    for (auto _ : state)
    {
        if (editorOpen)
        {
            state.PauseTiming();
            handBackIfOpen (*processor, editorOpen);
            state.ResumeTiming();
        }

        ((*processor).*feed) (input.getReadPointer (0), input.getReadPointer (1), blockSize);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

// The queues as arrays moved down by the hop at every offer.
struct ShiftingQueue
{
    static constexpr int size = ORVANTEAUAudioProcessor::analysisSize;
    static constexpr int hop = 46;

    std::vector<float> window = std::vector<float> ((size_t) size, 0.5f);
    float fifo[4][size] {};
    float frames[2][2 * size] {};
    float raws[2][size] {};
    int index = 0;
    bool ready = false;

    void push (const float (&values)[4]) noexcept
    {
        if (index == size)
        {
            if (! ready)
            {
                for (int i = 0; i < size; ++i)
                {
                    frames[0][i] = fifo[0][i] * window[(size_t) i];
                    frames[1][i] = fifo[1][i] * window[(size_t) i];
                    raws[0][i] = fifo[2][i];
                    raws[1][i] = fifo[3][i];
                }
                std::memset (frames[0] + size, 0, sizeof (float) * size);
                std::memset (frames[1] + size, 0, sizeof (float) * size);
                ready = true;
            }
            for (auto& queue : fifo)
                std::memmove (queue, queue + hop, sizeof (float) * (size - hop));
            index = size - hop;
        }
        for (int q = 0; q < 4; ++q)
            fifo[q][index] = values[q];
        ++index;
    }
};

void ShiftingQueueFeed (benchmark::State& state)
{
    const bool editorOpen = state.range (0) != 0;
    auto queue = std::make_unique<ShiftingQueue>();
    const auto input = harness::noise (2, blockSize, 1234);
    const float* left = input.getReadPointer (0);
    const float* right = input.getReadPointer (1);

    for (auto _ : state)
    {
        queue->ready = queue->ready && ! editorOpen;
        for (int i = 0; i < blockSize; ++i)
            queue->push ({ left[i], right[i], left[i], right[i] });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

BENCHMARK (ProcessBlock)->ArgName ("editorOpen")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (FeedAnalysis)->ArgName ("editorOpen")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (ShiftingQueueFeed)->ArgName ("editorOpen")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
