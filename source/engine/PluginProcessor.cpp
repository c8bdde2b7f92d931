/*
 * Runs a stereo crossfeed effect through eight convolution engines: master-quality and
 * zero-latency sets, each with natural and neutral variants of a direct and a crossfeed engine.
 * prepareToPlay reports latency, resets and prepares every engine, sizes the buffers and
 * switching, then queues the impulse response loads; until it has run, processBlock only passes or
 * gains audio. Each block copies changed selection parameters into the flags, lets the switch
 * schedule decide what is heard, then, per stretch, stores the dry input, applies input gain,
 * feeds analysis, renders and applies output gain, metering before and after.
 */
#include "PluginProcessor.h"
#include "AnalysisWindow.h"
#include "ImpulseResponses.h"
#include "LevelMeter.h"
#include "ParameterIDs.h"
#include "editor/PluginEditor.h"

ORVANTEAUAudioProcessor::ORVANTEAUAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    // Cached once so the audio thread reads these atomics without looking anything up in the tree;
    // the assertion only fires in debug builds.
    masterQualityValue = parameters.getRawParameterValue (ParameterIDs::masterQuality);
    bypassProcessingValue = parameters.getRawParameterValue (ParameterIDs::bypassProcessing);
    crossfeedSelectionValue = parameters.getRawParameterValue (ParameterIDs::crossfeedSelection);
    jassert (masterQualityValue != nullptr && bypassProcessingValue != nullptr && crossfeedSelectionValue != nullptr);

    // Built once here for the fixed analysisSize of 16384, so preparation never reallocates it.
    analysisWindow = makeAnalysisWindow (analysisSize);
}

ORVANTEAUAudioProcessor::~ORVANTEAUAudioProcessor() = default;

const juce::String ORVANTEAUAudioProcessor::getName() const { return "ORVANTEAU"; }
double ORVANTEAUAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool ORVANTEAUAudioProcessor::acceptsMidi() const { return false; }
bool ORVANTEAUAudioProcessor::producesMidi() const { return false; }
bool ORVANTEAUAudioProcessor::isMidiEffect() const { return false; }
bool ORVANTEAUAudioProcessor::hasEditor() const { return true; }
int ORVANTEAUAudioProcessor::getNumPrograms() { return 1; }
int ORVANTEAUAudioProcessor::getCurrentProgram() { return 0; }
void ORVANTEAUAudioProcessor::setCurrentProgram (int) {}
const juce::String ORVANTEAUAudioProcessor::getProgramName (int) { return {}; }
void ORVANTEAUAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorEditor* ORVANTEAUAudioProcessor::createEditor()
{
    return new ORVANTEAUAudioProcessorEditor (*this);
}

// Only stereo in to stereo out is offered; mono, surround or a mismatched pair is refused, which
// is what lets processing assume two channels.
bool ORVANTEAUAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    const auto input = layouts.getMainInputChannelSet();
    return output == juce::AudioChannelSet::stereo() && input == output;
}

int ORVANTEAUAudioProcessor::latencyForQuality (bool masterQualityOn) const noexcept
{
    // The master latency is the one computed for the prepared rate; the zero-latency pairs add
    // none, so 0 is reported for them.
    return masterQualityOn ? masterLatencySamples.load (std::memory_order_relaxed) : 0;
}

int ORVANTEAUAudioProcessor::latencyOfSelectedPair() const noexcept
{
    return latencyOfPair (selectedPairIndex());
}

//==============================================================================
void ORVANTEAUAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // The tree holds each gain's plain value as a double inside a var, hence the double-then-float
    // cast; with a range of 0 to 2 it is already the linear factor.
    inputGainLinear.store ((float) (double) parameters.getParameterAsValue (ParameterIDs::inputGain).getValue(),
                           std::memory_order_relaxed);
    outputGainLinear.store ((float) (double) parameters.getParameterAsValue (ParameterIDs::outputGain).getValue(),
                            std::memory_order_relaxed);

    currentSampleRate.store (sampleRate, std::memory_order_relaxed);

    // A host passing 0 or a negative maximum still gets a one-sample spec and buffers, rather than
    // a zero size that would mark the processor unprepared.
    const auto maximumBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumBlockSize,
                                        (juce::uint32) juce::jmax (1, getTotalNumOutputChannels()) };

    // Computed before the report below, so the latency handed to the host belongs to the new
    // sample rate.
    masterLatencySamples.store (masterDirectLatencyAt (sampleRate), std::memory_order_relaxed);
    const bool masterQualityOn = (bool) parameters.getParameterAsValue (ParameterIDs::masterQuality).getValue();
    // No audio runs during preparation, and hosts expect the latency now.
    const int latency = latencyForQuality (masterQualityOn);
    reportedLatency.store (latency, std::memory_order_relaxed);
    setLatencySamples (latency);

    // All engines are reset before any is prepared, for the master set here and the zero-latency
    // set below: eight engines in all, each given the same spec.
    for (auto* engine : { &naturalMasterDirect, &naturalMasterCrossfeed, &neutralMasterDirect, &neutralMasterCrossfeed })
        engine->reset();
    for (auto* engine : { &naturalMasterDirect, &naturalMasterCrossfeed, &neutralMasterDirect, &neutralMasterCrossfeed })
        engine->prepare (spec);

    for (auto* engine : { &naturalZeroLatencyDirect, &naturalZeroLatencyCrossfeed, &neutralZeroLatencyDirect, &neutralZeroLatencyCrossfeed })
        engine->reset();
    for (auto* engine : { &naturalZeroLatencyDirect, &naturalZeroLatencyCrossfeed, &neutralZeroLatencyDirect, &neutralZeroLatencyCrossfeed })
        engine->prepare (spec);

    crossfeedWorkBuffer.setSize (2, maximumBlockSize);
    // A positive value marks the processor prepared; processBlock uses it both as that flag and as
    // the longest stretch the engines may see.
    preparedBlockSize = maximumBlockSize;
    prepareSwitching (sampleRate, maximumBlockSize);

    // Queued last, once every engine has its spec for the current rate.
    queueImpulseResponseLoads();
}

// Buffers and engines stay allocated until the next preparation or destruction.
void ORVANTEAUAudioProcessor::releaseResources() {}

//==============================================================================
namespace
{
// Always multiplies, even by 1: with denormals flushed that is what turns a
// denormal input into 0 (AudioBuffer::applyGain skips unity).
void applyGain (float* left, float* right, int numSamples, float gain) noexcept
{
    juce::FloatVectorOperations::multiply (left, gain, numSamples);
    juce::FloatVectorOperations::multiply (right, gain, numSamples);
}
} // namespace

void ORVANTEAUAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numSamples = buffer.getNumSamples();
    // A switch parameter's float is 0 or 1; 0.5 splits them.
    const bool bypassOn = bypassProcessingValue->load (std::memory_order_relaxed) >= 0.5f;

    // Selection is followed before beginBlock so that the schedule decides with this block's
    // flags.
    followSelectionParameters();
    beginBlock (bypassOn);

    // Input is metered raw, before input gain and before the channel check, so the meters also
    // move on buffers that are not processed.
    LevelMeter::measureSide (buffer.getArrayOfReadPointers(), buffer.getNumChannels(), numSamples,
                             inputRms, inputPeak, inputPeakHold);

    // Counted on every call, including blocks the channel check below leaves untouched.
    ++processedBlockCount;

    juce::ScopedNoDenormals noDenormals;

    // A buffer without exactly two channels is returned as it came, and the output meters keep
    // their last values.
    if (getTotalNumInputChannels() != 2 || getTotalNumOutputChannels() != 2 || buffer.getNumChannels() != 2)
        return;

    const float inputGain = inputGainLinear.load (std::memory_order_relaxed);
    const float outputGain = outputGainLinear.load (std::memory_order_relaxed);
    const bool prepared = preparedBlockSize > 0;

    // The convolution engines must never see more than the prepared block size
    // (they write past their buffers during a response crossfade), so a longer
    // host block is processed in pieces.
    const int stretch = prepared ? preparedBlockSize : juce::jmax (1, numSamples);

    // Example: prepared 512 and a host block of 1200 run as stretches of 512, 512 and 176 samples.
    for (int start = 0; start < numSamples; start += stretch)
    {
        const int length = juce::jmin (stretch, numSamples - start);
        float* left = buffer.getWritePointer (0, start);
        float* right = buffer.getWritePointer (1, start);

        // The dry signal is stored before input gain, so the delayed dry path holds the raw input.
        if (prepared)
            dryDelay.write (left, right, length);

        applyGain (left, right, length, inputGain);
        // Analysis sees the gained input, before any convolution.
        feedAnalysis (left, right, length);

        // Unprepared, bypass chooses between passing both channels through and leaving the gained
        // input as it is; only a prepared processor renders.
        if (prepared)
            renderStretch (left, right, length, inputGain);
        else if (! bypassOn)
            passBothChannelsThrough (left, right, length);

        applyGain (left, right, length, outputGain);
    }

    // Closes the schedule once, after all stretches, not per stretch.
    endBlock();

    // Output is metered after output gain, over the whole host block.
    LevelMeter::measureSide (buffer.getArrayOfReadPointers(), buffer.getNumChannels(), numSamples,
                             outputRms, outputPeak, outputPeakHold);
}

// The host's bypass leaves meters, analysis and the block count alone, as it
// always has; the pairs are still fed, so that its release plays nothing old.
void ORVANTEAUAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Selection and bypass are still tracked, so a release of the host's bypass starts from the
    // current flags.
    followSelectionParameters();
    beginBlock (bypassProcessingValue->load (std::memory_order_relaxed) >= 0.5f);
    switchSchedule.holdDry();

    // Unprepared or non-stereo input is returned unchanged, with no gain applied.
    if (preparedBlockSize <= 0 || getTotalNumInputChannels() != 2 || getTotalNumOutputChannels() != 2
        || buffer.getNumChannels() != 2)
        return;

    juce::ScopedNoDenormals noDenormals;
    const float inputGain = inputGainLinear.load (std::memory_order_relaxed);
    const int numSamples = buffer.getNumSamples();

    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        const int length = juce::jmin (preparedBlockSize, numSamples - start);
        float* left = buffer.getWritePointer (0, start);
        float* right = buffer.getWritePointer (1, start);

        // Raw input enters the dry delay before gain, as in processBlock, so both paths keep the
        // same delayed history.
        dryDelay.write (left, right, length);
        applyGain (left, right, length, inputGain);
        renderBypassedStretch (left, right, length);
    }

    endBlock();
}

// Host automation and recalled presets change the two selection parameters
// without an editor to copy them into the flags; a change seen here is copied,
// so the pair heard (and the latency reported with it) is always the one the
// parameters name. Only changes are copied: the option buttons write the flags
// themselves, together with the parameters.
void ORVANTEAUAudioProcessor::followSelectionParameters() noexcept
{
    // Example: automation moves masterQuality to 0 while seenMasterQuality is true, so
    // zeroLatencySelected becomes true once; later blocks see no change and leave whatever the
    // editor writes.
    const bool masterQualityOn = masterQualityValue->load (std::memory_order_relaxed) >= 0.5f;
    const bool naturalOn = crossfeedSelectionValue->load (std::memory_order_relaxed) >= 0.5f;

    if (masterQualityOn != seenMasterQuality)
    {
        seenMasterQuality = masterQualityOn;
        zeroLatencySelected.store (! masterQualityOn, std::memory_order_relaxed);
    }

    if (naturalOn != seenCrossfeedSelection)
    {
        seenCrossfeedSelection = naturalOn;
        naturalSelected.store (naturalOn, std::memory_order_relaxed);
    }
}

// The wrappers' only way to create the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Each call creates a separate instance, which the caller then owns.
    return new ORVANTEAUAudioProcessor();
}
