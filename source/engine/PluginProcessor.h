#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "DelayRing.h"
#include "SwitchSchedule.h"

#include <atomic>
#include <utility>
#include <vector>

// The crossfeed engine. Members the editor touches are public: it reads meters
// and analysis frames and writes the selection flags and gain factors directly.
class ORVANTEAUAudioProcessor : public juce::AudioProcessor
{
public:
    ORVANTEAUAudioProcessor();
    ~ORVANTEAUAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    // The host's own bypass: the input untouched, delayed by the reported latency.
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Latency the host must compensate for in the given quality, at the prepared rate.
    int latencyForQuality (bool masterQualityOn) const noexcept;

    // The latency of the pair the selection flags name.
    int latencyOfSelectedPair() const noexcept;

    // The latency of the pair the next block is heard through: a newly selected
    // pair is heard only once it is up to date, except before any audio has
    // arrived since preparation.
    int latencyOfHeardPair() const noexcept;

    // Tells the host the latency of the pair the next block is heard through;
    // the window's quality button and a state restore call it.
    void reportLatencyOfHeardPair() noexcept;

    struct EnginePair
    {
        juce::dsp::Convolution& direct;
        juce::dsp::Convolution& crossfeed;
    };

    // The pair the selection flags name.
    EnginePair selectedEngines() noexcept;

    void pushAnalysisSample (float left, float right, float rawLeft, float rawRight) noexcept;

    float spectrumTiltGain (float frequency, float slope) const noexcept;
    std::pair<float, float> stereoPositionForBin (float magnitudeLeft, float magnitudeRight,
                                                  float phaseLeft, float phaseRight,
                                                  int width, float frequency) const noexcept;

    //==============================================================================
    std::atomic<double> currentSampleRate { 0.0 };

    juce::dsp::Convolution naturalMasterDirect;
    juce::dsp::Convolution naturalMasterCrossfeed;
    juce::dsp::Convolution naturalZeroLatencyDirect;
    juce::dsp::Convolution naturalZeroLatencyCrossfeed;
    juce::dsp::Convolution neutralMasterDirect;
    juce::dsp::Convolution neutralMasterCrossfeed;
    juce::dsp::Convolution neutralZeroLatencyDirect;
    juce::dsp::Convolution neutralZeroLatencyCrossfeed;

    // Written by the editor on the message thread, read by the audio thread.
    std::atomic<bool> zeroLatencySelected { false };
    std::atomic<bool> naturalSelected { false };
    std::atomic<float> inputGainLinear { 1.0f };
    std::atomic<float> outputGainLinear { 1.0f };

    juce::AudioProcessorValueTreeState parameters;

    bool stateRestored = false;
    // Counts restores, so that an open window can tell a new one from the last it saw.
    std::atomic<int> stateRestoreCount { 0 };

    // Linear levels per channel, written by the audio thread; the editor lowers the holds.
    std::atomic<float> inputRms[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> inputPeak[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> inputPeakHold[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> outputRms[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> outputPeak[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> outputPeakHold[2] { { 0.0f }, { 0.0f } };

    //==============================================================================
    // Analysis feed. The queues belong to the audio thread; the published frames
    // belong to whoever analysisFrameReady says (false: audio thread, true: editor).
    static constexpr int analysisSize = 16384;

    // Queue fill level: an offer is due at analysisSize and moves it back by analysisHop.
    int analysisFifoIndex = 0;
    std::atomic<bool> analysisFrameReady { false };
    // True while an offer is deciding whether to publish and writing the frames;
    // an editor update that claims the frames waits for it to fall.
    std::atomic<bool> analysisFramePublishing { false };
    float analysisFrameLeft[2 * analysisSize] {};
    float analysisFrameRight[2 * analysisSize] {};
    float analysisRawLeft[analysisSize] {};
    float analysisRawRight[analysisSize] {};
    // The queues are rings holding the latest analysisSize samples; the oldest
    // sits at analysisRingPosition, which is also the next write position.
    int analysisRingPosition = 0;
    float analysisFifoLeft[analysisSize] {};
    float analysisFifoRight[analysisSize] {};
    float analysisRawFifoLeft[analysisSize] {};
    float analysisRawFifoRight[analysisSize] {};
    std::vector<float> analysisWindow;
    int analysisHop = 46;
    juce::dsp::FFT analysisFft { 14 };

    //==============================================================================
    std::atomic<int> processedBlockCount { 0 };
    std::atomic<bool> audioRunning { false };
    int lastSeenBlockCount = 0;
    int idleTicks = 0;
    int idleTickLimit = 3;

private:
    void feedAnalysis (const float* left, const float* right, int numSamples) noexcept;
    void queueImpulseResponseLoads();
    void prepareSwitching (double sampleRate, int maximumBlockSize);
    void beginBlock (bool bypassOn) noexcept;
    void endBlock() noexcept;
    static void passBothChannelsThrough (float* left, float* right, int numSamples) noexcept;
    void renderStretch (float* left, float* right, int numSamples, float inputGain) noexcept;
    void renderBypassedStretch (float* left, float* right, int numSamples) noexcept;
    void runPairs (float* left, float* right, int numSamples) noexcept;
    void runPair (int pair, float* left, float* right, int numSamples) noexcept;
    void takeOverWaitingResponses (int pair) noexcept;
    void mixInDelayedDry (float* const* io, int pair, int numSamples, float inputGain) noexcept;
    static int pairIndex (bool natural, bool zeroLatency) noexcept;
    static bool isZeroLatencyPair (int pair) noexcept;
    int selectedPairIndex() const noexcept;
    EnginePair enginesOf (int pair) noexcept;
    int latencyOfPair (int pair) const noexcept;
    void reportLatency (int samples) noexcept;
    void followSelectionParameters() noexcept;
    void applyRestoredSettings();

    // Cached parameter atomics for the audio thread (no tree access there).
    std::atomic<float>* masterQualityValue = nullptr;
    std::atomic<float>* bypassProcessingValue = nullptr;
    std::atomic<float>* crossfeedSelectionValue = nullptr;

    // The selection parameters as the audio thread last saw them. They start at
    // the defaults, which agree with the flags' initial values.
    bool seenMasterQuality = true;
    bool seenCrossfeedSelection = false;

    // Channel-swapped copy of the gained input, sized in prepareToPlay.
    juce::AudioBuffer<float> crossfeedWorkBuffer;
    int preparedBlockSize = 0;
    std::atomic<int> masterLatencySamples { 977 };

    // Seamless switching: what each block hears, the raw input kept for the
    // bypasses, the input and output of the pair run beside the heard one, and
    // one pair's delayed dry signal. All sized in prepareToPlay.
    SwitchSchedule switchSchedule;
    DelayRing dryDelay;
    juce::AudioBuffer<float> companionBuffer;
    juce::AudioBuffer<float> dryBuffer;
    // What the audio thread decided, for latency reports from the message thread.
    std::atomic<int> heardPairNow { 0 };
    std::atomic<bool> nothingHeardSincePreparation { true };
    // Pairs that have run since preparation, so hold no response load waiting
    // for their first block. Audio thread; cleared by preparation.
    std::array<bool, SwitchSchedule::pairCount> pairRunSincePreparation {};
    // The latency last passed to the framework, which starts at 0.
    std::atomic<int> reportedLatency { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ORVANTEAUAudioProcessor)
};
