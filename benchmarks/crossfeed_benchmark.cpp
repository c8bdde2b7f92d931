// processBlock in each mode against the bare cost of the two convolutions it runs.
#include "engine/PluginProcessor.h"
#include "support/ProcessorHarness.h"

#include <BinaryData.h>
#include <benchmark/benchmark.h>

namespace
{
struct Mode
{
    bool natural, zeroLatency;
    const char* direct;
    const char* crossfeed;
    size_t sizeCap;
};

const Mode modes[] = {
    { false, false, "Direct_LR_Trimmed_FRC_wav", "XF_LR_Trimmed_FRC_wav", 3900 },
    { true, false, "Direct_LR_Trimmed_wav", "XF_LR_Trimmed_wav", 3900 },
    { false, true, "Zero_Latency_Direct_LR_Trimmed_FRC_wav", "Zero_Latency_XF_LR_Trimmed_FRC_wav", 1423 },
    { true, true, "Zero_Latency_Direct_LR_Trimmed_wav", "Zero_Latency_XF_LR_Trimmed_wav", 1423 },
};

void load (juce::dsp::Convolution& engine, const char* name, size_t sizeCap)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (name, size);
    engine.loadImpulseResponse (data, (size_t) size, juce::dsp::Convolution::Stereo::no,
                                juce::dsp::Convolution::Trim::no, sizeCap, juce::dsp::Convolution::Normalise::no);
}

// args: mode, sample rate, block size
void processBlockPerMode (benchmark::State& state)
{
    const auto& mode = modes[state.range (0)];
    const double rate = (double) state.range (1);
    const int blockSize = (int) state.range (2);

    auto p = std::make_unique<ORVANTEAUAudioProcessor>();
    p->naturalSelected = mode.natural;
    p->zeroLatencySelected = mode.zeroLatency;
    harness::prepareAndSettle (*p, rate, blockSize);

    const auto input = harness::noise (2, blockSize, 1, 0.25f);
    auto buffer = input;
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        p->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetLabel (juce::String (mode.direct).upToFirstOccurrenceOf ("_wav", false, false).toStdString());
}

void bareConvolutions (benchmark::State& state)
{
    const auto& mode = modes[state.range (0)];
    const double rate = (double) state.range (1);
    const int blockSize = (int) state.range (2);

    juce::dsp::Convolution direct, crossfeed;
    const juce::dsp::ProcessSpec spec { rate, (juce::uint32) blockSize, 2 };
    direct.prepare (spec);
    crossfeed.prepare (spec);
    load (direct, mode.direct, mode.sizeCap);
    load (crossfeed, mode.crossfeed, mode.sizeCap);

    const auto input = harness::noise (2, blockSize, 1, 0.25f);
    auto buffer = input;
    auto work = input;
    const auto processOneTenth = [&]
    {
        for (int i = 0; i < (int) (rate * 0.1) / blockSize; ++i)
        {
            juce::dsp::AudioBlock<float> a (buffer), b (work);
            direct.process (juce::dsp::ProcessContextReplacing<float> (a));
            crossfeed.process (juce::dsp::ProcessContextReplacing<float> (b));
        }
    };
    harness::processUntilLoaded (direct, crossfeed, processOneTenth);
    processOneTenth(); // the crossfade the installation started

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        work.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> a (buffer), b (work);
        crossfeed.process (juce::dsp::ProcessContextReplacing<float> (b));
        direct.process (juce::dsp::ProcessContextReplacing<float> (a));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetLabel (juce::String (mode.direct).upToFirstOccurrenceOf ("_wav", false, false).toStdString());
}

void modeArguments (benchmark::internal::Benchmark* b)
{
    for (int mode = 0; mode < 4; ++mode)
        for (int rate : { 44100, 96000 })
            for (int block : { 64, 512, 2048 })
                b->Args ({ mode, rate, block });
}
} // namespace

BENCHMARK (processBlockPerMode)->Apply (modeArguments)->Unit (benchmark::kMicrosecond);
BENCHMARK (bareConvolutions)->Apply (modeArguments)->Unit (benchmark::kMicrosecond);
