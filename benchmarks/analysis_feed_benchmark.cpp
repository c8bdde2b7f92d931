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

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int impulseLength = 8192; // stand-in responses at 44.1 kHz until the real ones are embedded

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

juce::AudioBuffer<float> makeNoise (int channels, int length, float decayPerSample)
{
    juce::Random random (1234);
    juce::AudioBuffer<float> buffer (channels, length);
    for (int c = 0; c < channels; ++c)
    {
        float envelope = 0.5f;
        for (int i = 0; i < length; ++i, envelope *= decayPerSample)
            buffer.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * envelope);
    }
    return buffer;
}

std::unique_ptr<ORVANTEAUAudioProcessor> makePreparedProcessor()
{
    auto processor = std::make_unique<ORVANTEAUAudioProcessor>();
    processor->prepareToPlay (sampleRate, blockSize);

    // The default pair (Neutral, Master Quality) is the one processBlock uses.
    for (auto* engine : { &processor->neutralMasterDirect, &processor->neutralMasterCrossfeed })
        engine->loadImpulseResponse (makeNoise (1, impulseLength, 0.9995f), 44100.0,
                                     juce::dsp::Convolution::Stereo::no, juce::dsp::Convolution::Trim::no,
                                     juce::dsp::Convolution::Normalise::yes);

    // Loading happens on the engines' own threads; blocks pick the result up.
    auto buffer = makeNoise (2, blockSize, 1.0f);
    juce::MidiBuffer midi;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while ((processor->neutralMasterDirect.getCurrentIRSize() == 0 || processor->neutralMasterCrossfeed.getCurrentIRSize() == 0)
           && std::chrono::steady_clock::now() < deadline)
    {
        processor->processBlock (buffer, midi);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    for (int i = 0; i < 200; ++i) // past the engines' crossfade and the first offer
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
    const auto input = makeNoise (2, blockSize, 1.0f);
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
    const auto input = makeNoise (2, blockSize, 1.0f);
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
    const auto input = makeNoise (2, blockSize, 1.0f);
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
