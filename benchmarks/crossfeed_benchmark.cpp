// processBlock in each mode against the bare cost of the two convolutions it
// runs, and the blocks around a switch of pair against a steady block.
#include "engine/ImpulseResponses.h"
#include "engine/PluginProcessor.h"
#include "support/ProcessorHarness.h"

#include <BinaryData.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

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

// The host rates and block sizes measured: two common ones and the heaviest.
const int rateAndBlocks[][2] { { 44100, 512 }, { 48000, 64 }, { 192000, 64 }, { 96000, 64 }, { 96000, 2048 } };

void modeArguments (benchmark::internal::Benchmark* b)
{
    for (int mode = 0; mode < 4; ++mode)
        for (const auto& [rate, block] : rateAndBlocks)
            b->Args ({ mode, rate, block });
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

// One switch from Neutral to Natural Master Quality per iteration, timed block
// by block from the flag's change until the old pair has faded out, then as
// many steady blocks. Reports medians over the iterations of: a steady block,
// a block of the switch (two pairs run), the switch's most expensive block and,
// for scale, the most expensive of as many steady blocks. args: sample rate,
// block size, and whether the new pair is first used since preparation (each
// iteration then prepares afresh) or was used before.
void blocksAroundASwitch (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const int blockSize = (int) state.range (1);
    const bool firstUse = state.range (2) != 0;

    auto p = std::make_unique<ORVANTEAUAudioProcessor>();
    const auto input = harness::noise (2, blockSize, 1, 0.25f);
    auto buffer = input;
    juce::MidiBuffer midi;

    const auto timeBlock = [&]
    {
        buffer.makeCopyOf (input, true);
        const auto start = std::chrono::steady_clock::now();
        p->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        return std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count();
    };

    const auto settleOn = [&] (bool natural)
    {
        p->naturalSelected = natural;
        harness::settle (*p, rate, blockSize);
    };

    const auto fade = (int) std::lround (0.02 * rate);
    const int switchBlocks = (warmUpLengthAt (false, rate, blockSize) + fade + 2 * blockSize - 1) / blockSize;
    std::vector<double> steady, twoPairs, switchMax, steadyMax;
    bool natural = false;

    if (! firstUse)
    {
        harness::prepareAndSettle (*p, rate, blockSize);
        settleOn (true);
        settleOn (false);
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        if (firstUse)
        {
            natural = false;
            p->naturalSelected = false;
            harness::prepareAndSettle (*p, rate, blockSize);
        }
        state.ResumeTiming();

        natural = ! natural;
        p->naturalSelected = natural;
        std::vector<double> times;
        for (int i = 0; i < switchBlocks; ++i)
            times.push_back (timeBlock());
        switchMax.push_back (*std::max_element (times.begin(), times.end()));
        twoPairs.push_back (median (times));

        times.clear();
        for (int i = 0; i < switchBlocks; ++i)
            times.push_back (timeBlock());
        steadyMax.push_back (*std::max_element (times.begin(), times.end()));
        steady.push_back (median (times));
    }

    const auto steadyBlock = median (steady);
    state.counters["steady_us"] = steadyBlock;
    state.counters["switch_block_per_steady"] = median (twoPairs) / steadyBlock;
    state.counters["switch_max_per_steady"] = median (switchMax) / steadyBlock;
    state.counters["steady_max_per_steady"] = median (steadyMax) / steadyBlock;
    state.SetLabel (firstUse ? "new pair first used since preparation" : "new pair used before");
}

void switchArguments (benchmark::internal::Benchmark* b)
{
    for (const auto& [rate, block] : rateAndBlocks)
        for (int firstUse : { 0, 1 })
            b->Args ({ rate, block, firstUse });
}
} // namespace

BENCHMARK (processBlockPerMode)->Apply (modeArguments)->Unit (benchmark::kMicrosecond);
BENCHMARK (bareConvolutions)->Apply (modeArguments)->Unit (benchmark::kMicrosecond);
BENCHMARK (blocksAroundASwitch)->Apply (switchArguments)->Iterations (15)->Unit (benchmark::kMillisecond);
