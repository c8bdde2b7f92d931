#include "PluginProcessor.h"
#include "ImpulseResponses.h"

#include <cmath>

// The crossfeed stage with its switches. Only the heard pair runs in steady
// state. A newly selected pair runs beside it, unheard, until it has seen as
// much input as it remembers; then the two crossfade. A pair is heard only
// while it is up to date, so a switch never plays audio an engine kept from
// earlier and never leaves a hole. The bypasses fade to the raw input delayed
// by the heard pair's latency, so the host's delay compensation still holds.

namespace
{
// Short enough to follow a click at once, long enough not to click itself.
constexpr double switchFadeSeconds = 0.02;

// A NaN or infinity reaching a convolution stays in its history and turns
// every later output into NaN; such samples are silenced before the engines.
void silenceNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}
} // namespace

int ORVANTEAUAudioProcessor::pairIndex (bool natural, bool zeroLatency) noexcept
{
    return (natural ? 1 : 0) + (zeroLatency ? 2 : 0);
}

bool ORVANTEAUAudioProcessor::isZeroLatencyPair (int pair) noexcept
{
    return pair >= 2;
}

int ORVANTEAUAudioProcessor::selectedPairIndex() const noexcept
{
    return pairIndex (naturalSelected.load (std::memory_order_relaxed),
                      zeroLatencySelected.load (std::memory_order_relaxed));
}

ORVANTEAUAudioProcessor::EnginePair ORVANTEAUAudioProcessor::enginesOf (int pair) noexcept
{
    switch (pair)
    {
        case 1: return { naturalMasterDirect, naturalMasterCrossfeed };
        case 2: return { neutralZeroLatencyDirect, neutralZeroLatencyCrossfeed };
        case 3: return { naturalZeroLatencyDirect, naturalZeroLatencyCrossfeed };
        default: return { neutralMasterDirect, neutralMasterCrossfeed };
    }
}

ORVANTEAUAudioProcessor::EnginePair ORVANTEAUAudioProcessor::selectedEngines() noexcept
{
    return enginesOf (selectedPairIndex());
}

int ORVANTEAUAudioProcessor::latencyOfPair (int pair) const noexcept
{
    return latencyForQuality (! isZeroLatencyPair (pair));
}

int ORVANTEAUAudioProcessor::latencyOfHeardPair() const noexcept
{
    if (nothingHeardSincePreparation.load (std::memory_order_relaxed))
        return latencyOfSelectedPair();

    return latencyOfPair (heardPairNow.load (std::memory_order_relaxed));
}

// The framework keeps the latency in a plain field. Passing on only changes
// means the audio thread writes it only at a switch, and the message thread
// only for a click or a restore made before any audio: never both at once.
void ORVANTEAUAudioProcessor::reportLatency (int samples) noexcept
{
    if (reportedLatency.exchange (samples, std::memory_order_acq_rel) != samples)
        setLatencySamples (samples);
}

void ORVANTEAUAudioProcessor::reportLatencyOfHeardPair() noexcept
{
    reportLatency (latencyOfHeardPair());
}

void ORVANTEAUAudioProcessor::prepareSwitching (double sampleRate, int maximumBlockSize)
{
    dryDelay.prepare (latencyForQuality (true), maximumBlockSize);
    companionBuffer.setSize (2, maximumBlockSize);
    dryBuffer.setSize (2, maximumBlockSize);

    std::array<int, SwitchSchedule::pairCount> warmUp {};
    for (int pair = 0; pair < SwitchSchedule::pairCount; ++pair)
        warmUp[(size_t) pair] = warmUpLengthAt (isZeroLatencyPair (pair), sampleRate, maximumBlockSize);

    pairRunSincePreparation.fill (false);

    const int selected = selectedPairIndex();
    switchSchedule.prepare (warmUp, juce::roundToInt (switchFadeSeconds * sampleRate), selected);
    heardPairNow.store (selected, std::memory_order_relaxed);
    nothingHeardSincePreparation.store (true, std::memory_order_relaxed);
}

// Decides the block's pairs and fades, and reports the heard pair's latency.
void ORVANTEAUAudioProcessor::beginBlock (bool bypassOn) noexcept
{
    if (preparedBlockSize <= 0)
    {
        reportLatency (latencyOfSelectedPair());
        return;
    }

    switchSchedule.begin (selectedPairIndex(), bypassOn);
    heardPairNow.store (switchSchedule.heard(), std::memory_order_relaxed);
    reportLatency (latencyOfPair (switchSchedule.heard()));
}

void ORVANTEAUAudioProcessor::endBlock() noexcept
{
    nothingHeardSincePreparation.store (switchSchedule.nothingHeardYet(), std::memory_order_relaxed);
}

// Never-prepared engines pass their input through, so each side is L + R.
void ORVANTEAUAudioProcessor::passBothChannelsThrough (float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float l = left[i];
        left[i] += right[i];
        right[i] += l;
    }
}

// One pair on one stretch, in place: left = D(L) + X(R), right = D(R) + X(L).
void ORVANTEAUAudioProcessor::runPair (int pair, float* left, float* right, int numSamples) noexcept
{
    auto [direct, crossfeed] = enginesOf (pair);

    crossfeedWorkBuffer.copyFrom (0, 0, right, numSamples);
    crossfeedWorkBuffer.copyFrom (1, 0, left, numSamples);

    juce::dsp::AudioBlock<float> swapped (crossfeedWorkBuffer.getArrayOfWritePointers(), 2, (size_t) numSamples);
    crossfeed.process (juce::dsp::ProcessContextReplacing<float> (swapped));

    float* io[] = { left, right };
    juce::dsp::AudioBlock<float> host (io, 2, (size_t) numSamples);
    direct.process (juce::dsp::ProcessContextReplacing<float> (host));

    juce::FloatVectorOperations::add (left, crossfeedWorkBuffer.getReadPointer (0), numSamples);
    juce::FloatVectorOperations::add (right, crossfeedWorkBuffer.getReadPointer (1), numSamples);
}

// Preparation queues every response again, and an engine takes its load over
// only at its next block, through the framework's own 50 ms crossfade: for a
// pair brought up to date beside the heard one, a third pair's work. An empty
// block takes the load over and clearing the engines ends that crossfade at
// once; the pair's warm-up is only starting, so its history does not matter.
void ORVANTEAUAudioProcessor::takeOverWaitingResponses (int pair) noexcept
{
    auto [direct, crossfeed] = enginesOf (pair);
    juce::dsp::AudioBlock<float> empty (crossfeedWorkBuffer.getArrayOfWritePointers(), 2, 0);

    for (auto* engine : { &direct, &crossfeed })
    {
        engine->process (juce::dsp::ProcessContextReplacing<float> (empty));
        engine->reset();
    }
}

// The heard pair in place; the companion, if any, on its own copy of the input.
void ORVANTEAUAudioProcessor::runPairs (float* left, float* right, int numSamples) noexcept
{
    silenceNonFinite (left, numSamples);
    silenceNonFinite (right, numSamples);

    const int heard = switchSchedule.heard();
    const int companion = switchSchedule.companion();
    if (companion != SwitchSchedule::noPair)
    {
        companionBuffer.copyFrom (0, 0, left, numSamples);
        companionBuffer.copyFrom (1, 0, right, numSamples);
    }

    runPair (heard, left, right, numSamples);
    pairRunSincePreparation[(size_t) heard] = true;

    if (companion != SwitchSchedule::noPair)
    {
        if (! pairRunSincePreparation[(size_t) companion])
        {
            takeOverWaitingResponses (companion);
            pairRunSincePreparation[(size_t) companion] = true;
        }

        auto engines = enginesOf (companion);
        const int directSize = engines.direct.getCurrentIRSize();
        const int crossfeedSize = engines.crossfeed.getCurrentIRSize();

        runPair (companion, companionBuffer.getWritePointer (0), companionBuffer.getWritePointer (1), numSamples);

        if (engines.direct.getCurrentIRSize() != directSize || engines.crossfeed.getCurrentIRSize() != crossfeedSize)
            switchSchedule.companionReplaced();
    }
}

// io holds a pair's crossfeed; the bypass fade blends it with the gained input
// delayed by that pair's latency.
void ORVANTEAUAudioProcessor::mixInDelayedDry (float* const* io, int pair, int numSamples, float inputGain) noexcept
{
    const auto& share = switchSchedule.crossfeedShareRamp();
    const float first = share.valueAt (0);
    const float last = share.valueAt (numSamples - 1);

    if (first == 1.0f && last == 1.0f)
        return;

    const int delay = latencyOfPair (pair);

    for (int c = 0; c < 2; ++c)
    {
        float* dry = dryBuffer.getWritePointer (c);
        dryDelay.read (c, delay, dry, numSamples);

        if (first == 0.0f && last == 0.0f)
        {
            juce::FloatVectorOperations::multiply (io[c], dry, inputGain, numSamples);
            continue;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            const float wet = share.valueAt (i);
            io[c][i] = wet * io[c][i] + (1.0f - wet) * (dry[i] * inputGain);
        }
    }
}

// left, right: the gained input of one stretch, which the raw input was
// written to the delay before. Leaves what is heard.
void ORVANTEAUAudioProcessor::renderStretch (float* left, float* right, int numSamples, float inputGain) noexcept
{
    runPairs (left, right, numSamples);

    float* io[] = { left, right };
    mixInDelayedDry (io, switchSchedule.heard(), numSamples, inputGain);

    if (switchSchedule.companionIsHeard())
    {
        float* fading[] = { companionBuffer.getWritePointer (0), companionBuffer.getWritePointer (1) };
        mixInDelayedDry (fading, switchSchedule.companion(), numSamples, inputGain);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
            {
                const float share = switchSchedule.heardShareAt (i);
                io[c][i] = share * io[c][i] + (1.0f - share) * fading[c][i];
            }
    }

    switchSchedule.advance (numSamples);
}

// left, right: the gained input of one stretch, whose raw input was written to
// the delay before. The pairs hear it as usual; what comes out is the raw
// input delayed by the heard pair's latency.
void ORVANTEAUAudioProcessor::renderBypassedStretch (float* left, float* right, int numSamples) noexcept
{
    runPairs (left, right, numSamples);

    const int delay = latencyOfPair (switchSchedule.heard());
    dryDelay.read (0, delay, left, numSamples);
    dryDelay.read (1, delay, right, numSamples);

    switchSchedule.advance (numSamples);
}
