#include "AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using harness::noise;

bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

// Blocks of silence until the reported latency differs from `from`; the number
// of samples it took, or -1 after a second (which fails the callers).
int samplesUntilLatencyLeaves (ORVANTEAUAudioProcessor& p, int from, int blockSize)
{
    for (int processed = 0; processed < 44100; processed += blockSize)
    {
        if (p.getLatencySamples() != from)
            return processed;
        harness::processSilence (p, blockSize, blockSize);
    }
    return -1;
}
} // namespace

TEST (BlockProcessing, LatencyFollowsThePairHeard)
{
    ORVANTEAUAudioProcessor p;
    p.prepareToPlay (44100.0, 128);
    EXPECT_EQ (p.getLatencySamples(), 977);
    EXPECT_EQ (p.currentSampleRate.load(), 44100.0);

    // Nothing has been heard since preparation: the next block takes the new pair at once.
    harness::setParameter (p, "masterQuality", 0.0f);
    EXPECT_EQ (p.getLatencySamples(), 977) << "only the next block reports the change";
    harness::processSilence (p, 128, 128);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_TRUE (p.zeroLatencySelected.load());

    // Once audio runs, the Master Quality pair is heard (and its latency
    // reported) only after it has been fed at least its whole response; the
    // flag follows the parameter at once.
    harness::setParameter (p, "masterQuality", 1.0f);
    const int toMaster = samplesUntilLatencyLeaves (p, 0, 128);
    EXPECT_FALSE (p.zeroLatencySelected.load());
    EXPECT_EQ (p.getLatencySamples(), 977);
    EXPECT_GE (toMaster, 2400);

    // A flag written on its own (as the quality button does, with its parameter)
    // still picks the pair, and the latency reported is that pair's.
    p.zeroLatencySelected = true;
    EXPECT_GT (samplesUntilLatencyLeaves (p, 977, 128), 0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_TRUE (p.zeroLatencySelected.load()) << "an unchanged parameter does not overwrite the flag";

    juce::MessageManager::getInstance()->runDispatchLoopUntil (700); // preparation reads the flushed tree
    p.prepareToPlay (44100.0, 128);
    EXPECT_EQ (p.getLatencySamples(), 977);
}

// Host automation reaches the pair heard without any editor: every change of
// either selection parameter is copied into its flag at the next block, and
// the pair is heard once it is up to date.
TEST (BlockProcessing, SelectionFlagsFollowTheParametersWithoutAnEditor)
{
    struct Case { float masterQuality, crossfeedSelection; bool zeroLatency, natural; int latency; };
    const Case cases[] { { 0, 1, true, true, 0 }, { 1, 1, false, true, 977 }, { 0, 0, true, false, 0 },
                         { 1, 0, false, false, 977 } };

    ORVANTEAUAudioProcessor p;
    p.prepareToPlay (44100.0, 128);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "masterQuality " << c.masterQuality << ", crossfeedSelection " << c.crossfeedSelection);
        harness::setParameter (p, "masterQuality", c.masterQuality);
        harness::setParameter (p, "crossfeedSelection", c.crossfeedSelection);
        harness::processSilence (p, 128, 128);
        EXPECT_EQ (p.zeroLatencySelected.load(), c.zeroLatency);
        EXPECT_EQ (p.naturalSelected.load(), c.natural);

        harness::processSilence (p, 44100 / 4, 128);
        EXPECT_EQ (p.getLatencySamples(), c.latency);
    }
}

TEST (BlockProcessing, PreparationTakesTheGainsFromTheParameters)
{
    ORVANTEAUAudioProcessor p;
    p.inputGainLinear = 1.7f;
    harness::setParameter (p, "inputGain", 0.5f);
    harness::setParameter (p, "outputGain", 1.25f);
    EXPECT_EQ (p.inputGainLinear.load(), 1.7f) << "a host change waits for the next preparation";

    juce::MessageManager::getInstance()->runDispatchLoopUntil (700); // the tree's flush
    p.prepareToPlay (48000.0, 256);
    EXPECT_FLOAT_EQ (p.inputGainLinear.load(), 0.5f);
    EXPECT_FLOAT_EQ (p.outputGainLinear.load(), 1.25f);
    EXPECT_EQ (p.currentSampleRate.load(), 48000.0);
}

// At Zero Latency the bypassed output is the input itself, times the gains.
TEST (BlockProcessing, BypassKeepsGainsAndMetersButSkipsTheCrossfeed)
{
    ORVANTEAUAudioProcessor p;
    harness::setParameter (p, "masterQuality", 0.0f);
    harness::setParameter (p, "bypassProcessing", 1.0f);
    harness::prepareAndSettle (p, 44100.0, 256);
    ASSERT_EQ (p.getLatencySamples(), 0);

    auto input = noise (2, 256, 1);
    input.setSample (0, 10, std::numeric_limits<float>::denorm_min());
    input.setSample (1, 20, -1.0e-40f);
    auto buffer = input;
    harness::process (p, buffer);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
        {
            const float x = input.getSample (c, i);
            const float expected = std::fpclassify (x) == FP_SUBNORMAL ? 0.0f : x;
            ASSERT_EQ (buffer.getSample (c, i), expected) << c << ":" << i;
        }

    // Gains still apply while bypassed: input measured before, output after them.
    p.inputGainLinear = 2.0f;
    p.outputGainLinear = 0.5f;
    juce::AudioBuffer<float> half (2, 64);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (half.getWritePointer (c), 0.5f, 64);
    harness::process (p, half);
    EXPECT_FLOAT_EQ (p.inputPeak[0], 0.5f);
    EXPECT_FLOAT_EQ (p.outputPeak[1], 0.5f);
    EXPECT_FLOAT_EQ (half.getSample (1, 63), 0.5f);

    p.inputGainLinear = 0.25f;
    p.outputGainLinear = 2.0f;
    auto quiet = input;
    harness::process (p, quiet);
    EXPECT_FLOAT_EQ (quiet.getSample (0, 5), input.getSample (0, 5) * 0.25f * 2.0f);
}

TEST (BlockProcessing, BuffersOtherThanTwoChannelsPassUntouched)
{
    for (int channels : { 1, 6 })
    {
        ORVANTEAUAudioProcessor p;
        p.prepareToPlay (44100.0, 128);
        p.outputPeak[0] = 0.123f;

        const auto input = noise (channels, 128, channels);
        auto buffer = input;
        harness::process (p, buffer);

        EXPECT_TRUE (identical (buffer, input)) << channels << " channels";
        EXPECT_EQ (p.processedBlockCount.load(), 1);
        EXPECT_GT (p.inputPeak[0].load(), 0.0f) << "input meters still run";
        EXPECT_EQ (p.outputPeak[0].load(), 0.123f) << "output meters do not";
    }
}

TEST (BlockProcessing, EmptyBlockCountsAndZeroesTheMeters)
{
    ORVANTEAUAudioProcessor p;
    p.prepareToPlay (44100.0, 128);

    juce::AudioBuffer<float> loud (2, 32);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (loud.getWritePointer (c), 0.8f, 32);
    harness::process (p, loud);

    juce::AudioBuffer<float> empty (2, 0);
    harness::process (p, empty);

    EXPECT_EQ (p.processedBlockCount.load(), 1 + 1);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (p.inputPeak[c].load(), 0.0f);
        EXPECT_EQ (p.inputRms[c].load(), 0.0f);
        EXPECT_EQ (p.outputPeak[c].load(), 0.0f);
        EXPECT_GT (p.outputPeakHold[c].load(), 0.7f);
    }
}

TEST (BlockProcessing, UnpreparedEnginesPassBothChannelsThrough)
{
    ORVANTEAUAudioProcessor p;
    juce::AudioBuffer<float> buffer (2, 4);
    const float left[] = { 1, 0, 0.5f, 0 }, right[] = { 0, 0.25f, 0.5f, 0 };
    buffer.copyFrom (0, 0, left, 4);
    buffer.copyFrom (1, 0, right, 4);
    harness::process (p, buffer);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (buffer.getSample (0, i), left[i] + right[i]);
        EXPECT_EQ (buffer.getSample (1, i), left[i] + right[i]);
    }
}

TEST (BlockProcessing, NonFiniteInputDoesNotPoisonTheEngine)
{
    ORVANTEAUAudioProcessor p;
    harness::prepareAndSettle (p, 44100.0, 256);

    juce::AudioBuffer<float> bad (2, 256);
    bad.clear();
    bad.setSample (0, 3, std::numeric_limits<float>::quiet_NaN());
    bad.setSample (1, 7, std::numeric_limits<float>::infinity());
    harness::process (p, bad);
    EXPECT_TRUE (std::isinf (p.inputPeak[1].load()));

    harness::processSilence (p, 44100, 256);
    juce::AudioBuffer<float> after (2, 256);
    after.clear();
    harness::process (p, after);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (after.getSample (c, i), 0.0f);
}

// A host block longer than prepared is cut into prepared-size pieces: the
// result must be what the same audio gives in prepared-size blocks.
TEST (BlockProcessing, BlocksLongerThanPreparedMatchPreparedSizeBlocks)
{
    for (const auto& [zeroLatency, bypass] : { std::pair { false, false }, { true, false }, { false, true } })
    {
        ORVANTEAUAudioProcessor longBlocks, shortBlocks;
        for (auto* p : { &longBlocks, &shortBlocks })
        {
            p->zeroLatencySelected = zeroLatency;
            harness::setParameter (*p, "bypassProcessing", bypass ? 1.0f : 0.0f);
            harness::prepareAndSettle (*p, 44100.0, 64);
        }

        const auto input = noise (2, 1000, 3);
        auto viaLong = input;
        harness::process (longBlocks, viaLong);

        auto viaShort = input;
        for (int start = 0; start < 1000; start += 64)
        {
            juce::AudioBuffer<float> piece (viaShort.getArrayOfWritePointers(), 2, start, juce::jmin (64, 1000 - start));
            harness::process (shortBlocks, piece);
        }

        EXPECT_TRUE (identical (viaLong, viaShort)) << "zeroLatency " << zeroLatency << ", bypass " << bypass;
    }
}

TEST (BlockProcessing, AllocatesNothingInAnyMode)
{
    ORVANTEAUAudioProcessor p;
    harness::prepareAndSettle (p, 48000.0, 128);
    auto buffer = noise (2, 512, 4); // longer than prepared on purpose
    juce::MidiBuffer midi;

    // Each change starts a switch (a pair brought up to date, then a crossfade,
    // or the fade to or from the delayed dry signal) that the counted blocks
    // run from its first block to well past its end; 5 is the host's bypass.
    for (int mode = 0; mode < 6; ++mode)
    {
        harness::setParameter (p, "bypassProcessing", mode == 4 ? 1.0f : 0.0f);
        harness::setParameter (p, "masterQuality", (mode & 2) != 0 ? 0.0f : 1.0f);
        harness::setParameter (p, "crossfeedSelection", (mode & 1) != 0 ? 1.0f : 0.0f);

        AllocationCounter counter;
        for (int i = 0; i < 40; ++i)
            if (mode == 5)
                p.processBlockBypassed (buffer, midi);
            else
                p.processBlock (buffer, midi);
        EXPECT_EQ (counter.allocations(), 0) << "mode " << mode;
    }
}

TEST (BlockProcessing, SecondPreparationKeepsMetersAndCounters)
{
    ORVANTEAUAudioProcessor p;
    p.prepareToPlay (44100.0, 128);
    auto buffer = noise (2, 128, 5);
    harness::process (p, buffer);
    const float hold = p.inputPeakHold[0];
    p.naturalSelected = true;

    p.prepareToPlay (96000.0, 512);
    EXPECT_EQ (p.inputPeakHold[0].load(), hold);
    EXPECT_EQ (p.processedBlockCount.load(), 1);
    EXPECT_TRUE (p.naturalSelected.load());
}
