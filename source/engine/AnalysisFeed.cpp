#include "PluginProcessor.h"

#include <algorithm>

// The queues are rings rather than arrays shifted down by the hop: the frames
// come out the same, but an offer no longer moves 4 x 16338 floats on the audio
// thread.

namespace
{
constexpr int analysisSize = ORVANTEAUAudioProcessor::analysisSize;

// Copies a ring into dest oldest first, weighting by window when there is one.
void readRingInOrder (float* dest, const float* ring, int oldest, const float* window) noexcept
{
    const int firstPart = analysisSize - oldest;

    if (window != nullptr)
    {
        juce::FloatVectorOperations::multiply (dest, ring + oldest, window, firstPart);
        juce::FloatVectorOperations::multiply (dest + firstPart, ring, window + firstPart, oldest);
    }
    else
    {
        juce::FloatVectorOperations::copy (dest, ring + oldest, firstPart);
        juce::FloatVectorOperations::copy (dest + firstPart, ring, oldest);
    }
}

// The editor may also claim the frames while they are not published, by setting
// analysisFrameReady itself (an update while audio seems stopped). Announcing
// the offer before reading the flag, both sequentially consistent, means that
// either this read sees the claim and nothing is written, or the editor's
// check of analysisFramePublishing, which comes after its claim, sees this
// offer and waits for it to end. The audio thread itself never waits.
void offerAnalysisFrame (ORVANTEAUAudioProcessor& p) noexcept
{
    p.analysisFramePublishing.store (true, std::memory_order_seq_cst);

    // While the editor still owns the last frame this offer publishes nothing.
    if (! p.analysisFrameReady.load (std::memory_order_seq_cst))
    {
        const int oldest = p.analysisRingPosition;
        const float* window = p.analysisWindow.data();

        readRingInOrder (p.analysisFrameLeft, p.analysisFifoLeft, oldest, window);
        readRingInOrder (p.analysisFrameRight, p.analysisFifoRight, oldest, window);
        readRingInOrder (p.analysisRawLeft, p.analysisRawFifoLeft, oldest, nullptr);
        readRingInOrder (p.analysisRawRight, p.analysisRawFifoRight, oldest, nullptr);

        // The editor's in-place transform leaves its work space dirty.
        juce::FloatVectorOperations::clear (p.analysisFrameLeft + analysisSize, analysisSize);
        juce::FloatVectorOperations::clear (p.analysisFrameRight + analysisSize, analysisSize);

        p.analysisFrameReady.store (true, std::memory_order_release);
    }

    p.analysisFramePublishing.store (false, std::memory_order_release);

    p.analysisFifoIndex -= p.analysisHop;
}

// Same result as pushing the samples one by one, but copied in runs that stop
// at the ring's end and at the next offer.
void appendAnalysisSamples (ORVANTEAUAudioProcessor& p, const float* left, const float* right,
                            const float* rawLeft, const float* rawRight, int numSamples) noexcept
{
    jassert (p.analysisHop > 0 && p.analysisHop <= analysisSize);

    for (int done = 0; done < numSamples;)
    {
        if (p.analysisFifoIndex == analysisSize)
            offerAnalysisFrame (p);

        const int position = p.analysisRingPosition;
        const int run = std::min ({ numSamples - done, analysisSize - p.analysisFifoIndex, analysisSize - position });

        std::copy_n (left + done, run, p.analysisFifoLeft + position);
        std::copy_n (right + done, run, p.analysisFifoRight + position);
        std::copy_n (rawLeft + done, run, p.analysisRawFifoLeft + position);
        std::copy_n (rawRight + done, run, p.analysisRawFifoRight + position);

        done += run;
        p.analysisFifoIndex += run;
        p.analysisRingPosition = position + run == analysisSize ? 0 : position + run;
    }
}
} // namespace

void ORVANTEAUAudioProcessor::pushAnalysisSample (float left, float right, float rawLeft, float rawRight) noexcept
{
    appendAnalysisSamples (*this, &left, &right, &rawLeft, &rawRight, 1);
}

void ORVANTEAUAudioProcessor::feedAnalysis (const float* left, const float* right, int numSamples) noexcept
{
    appendAnalysisSamples (*this, left, right, left, right, numSamples);
}
