/*
 * Checks how the processor turns pushed samples into analysis frames for the editor. Each push
 * adds one sample to four queues: processed left and right, and raw left and right. At fixed call
 * intervals the most recent frame is copied out and analysisFrameReady is set. Processed frames
 * come windowed in the lower half of arrays twice the frame size, with the upper half zeroed; raw
 * frames are copied without the window. An offer made while the flag is still set is dropped, and
 * processBlock must fill the same queues after the input gain.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int frameSize = ORVANTEAUAudioProcessor::analysisSize;
// Call frameSize + 1 publishes first, and its frame holds values 0 .. frameSize - 1, not the value
// it pushes itself. In general call c publishes values from c - firstOfferCall.
constexpr int firstOfferCall = frameSize + 1;
// Calls between offers. Offers stay on the grid firstOfferCall + 46 m whether or not the editor
// took the previous frame.
constexpr int hop = 46;

// The four inputs get distinct values so that a mixed-up queue shows.
float leftValue (int v) { return (float) v; }
float rightValue (int v) { return -(float) v; }
// Raw values end in .5 so a processed value can never pass for a raw one, and the sign tells left
// from right.
float rawLeftValue (int v) { return (float) v + 0.5f; }
float rawRightValue (int v) { return -(float) v - 0.5f; }

class AnalysisFeed : public ::testing::Test
{
protected:
    std::unique_ptr<ORVANTEAUAudioProcessor> processor = std::make_unique<ORVANTEAUAudioProcessor>();
    // Pushes made so far. This is also the ramp value the next push carries.
    int calls = 0;

    bool ready() const { return processor->analysisFrameReady.load(); }
    // Clearing the flag plays the editor's part; only then can a later offer publish.
    void release() { processor->analysisFrameReady.store (false); }

    // Call number c (from 1) pushes the ramp value c - 1.
    void pushRamp (int count)
    {
        for (int i = 0; i < count; ++i, ++calls)
            processor->pushAnalysisSample (leftValue (calls), rightValue (calls),
                                           rawLeftValue (calls), rawRightValue (calls));
    }

    // True when the published frames hold the ramp values first .. first + 16383.
    bool framesHoldRampFrom (int first) const
    {
        const auto& p = *processor;
        for (int i = 0; i < frameSize; ++i)
        {
            const float w = p.analysisWindow[(size_t) i];
            // Equality is exact, so each processed entry must be precisely the ramp value times
            // the window entry, with no other scaling.
            if (p.analysisFrameLeft[i] != leftValue (first + i) * w
                || p.analysisFrameRight[i] != rightValue (first + i) * w
                || p.analysisRawLeft[i] != rawLeftValue (first + i)
                || p.analysisRawRight[i] != rawRightValue (first + i))
                return false;
        }
        // The upper halves must read zero even after an editor wrote into them.
        return upperHalvesAreZero();
    }

    bool upperHalvesAreZero() const
    {
        // Only the processed frames have an upper half; the raw frames are frameSize long.
        for (int i = frameSize; i < 2 * frameSize; ++i)
            if (processor->analysisFrameLeft[i] != 0.0f || processor->analysisFrameRight[i] != 0.0f)
                return false;
        return true;
    }
};

TEST_F (AnalysisFeed, FirstOfferComesWithCall16385AndHoldsTheFirst16384Samples)
{
    pushRamp (frameSize);
    EXPECT_FALSE (ready());
    // 0 is no raw ramp value, since those all end in .5, so this shows that nothing has been
    // copied yet.
    EXPECT_EQ (processor->analysisRawLeft[frameSize - 1], 0.0f);

    pushRamp (1);
    ASSERT_TRUE (ready());
    EXPECT_TRUE (framesHoldRampFrom (0));
}

// With the editor taking every frame, offers come every 46 calls, each one a
// hop later, also once the queues have wrapped around several times.
TEST_F (AnalysisFeed, EveryOfferPublishesTheLatestSamplesWhileTheFlagIsCleared)
{
    // 1200 offers run 55200 calls past the first offer, wrapping the queues many times.
    const int offers = 1200;
    std::vector<int> expectedCalls, publishedCalls;
    for (int m = 0; m < offers; ++m)
        expectedCalls.push_back (firstOfferCall + hop * m);

    bool contentsMatch = true;
    while (calls < expectedCalls.back())
    {
        pushRamp (1);
        if (ready())
        {
            publishedCalls.push_back (calls);
            // For example, call 16431 (the second offer) must hold a frame starting at value 46.
            contentsMatch = contentsMatch && framesHoldRampFrom (calls - firstOfferCall);
            release();
        }
    }
    EXPECT_EQ (publishedCalls, expectedCalls);
    EXPECT_TRUE (contentsMatch);
}

TEST_F (AnalysisFeed, WhileTheEditorHoldsAFrameNothingIsPublishedButTheQueuesMoveOn)
{
    // The first offer and the 500 after it all fall while the flag is set, so the first frame must
    // still be untouched.
    pushRamp (frameSize + 1 + hop * 500);
    ASSERT_TRUE (ready());
    EXPECT_TRUE (framesHoldRampFrom (0));

    release();
    pushRamp (hop - 1);
    EXPECT_FALSE (ready());
    pushRamp (1);
    ASSERT_TRUE (ready());
    // The grid kept running, so the next offer is call firstOfferCall + 46 × 501, and its frame
    // starts at 46 × 501 = 23046.
    EXPECT_TRUE (framesHoldRampFrom (hop * 501));
}

TEST_F (AnalysisFeed, ConstantOneGivesTheWindowAndUnitRawFrames)
{
    // frameSize + 1 pushes reach the first offer.
    for (int i = 0; i <= frameSize; ++i)
        processor->pushAnalysisSample (1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE (ready());

    // With all inputs at 1, the processed frames show the window itself and the raw frames stay at
    // 1.
    bool matches = true;
    for (int i = 0; i < frameSize; ++i)
        matches = matches && processor->analysisFrameLeft[i] == processor->analysisWindow[(size_t) i]
                  && processor->analysisFrameRight[i] == processor->analysisWindow[(size_t) i]
                  && processor->analysisRawLeft[i] == 1.0f && processor->analysisRawRight[i] == 1.0f;
    EXPECT_TRUE (matches);
    EXPECT_TRUE (upperHalvesAreZero());
}

// The editor transforms in place; the next publication must wipe its work space.
TEST_F (AnalysisFeed, PublicationClearsWhatTheEditorLeftInTheUpperHalves)
{
    pushRamp (firstOfferCall);
    ASSERT_TRUE (ready());

    // Fills both processed arrays across their full doubled length, as an in-place transform
    // would.
    std::fill (std::begin (processor->analysisFrameLeft), std::end (processor->analysisFrameLeft), 7.0f);
    std::fill (std::begin (processor->analysisFrameRight), std::end (processor->analysisFrameRight), -7.0f);
    release();
    // 46 more calls reach the second offer, whose frame starts at value 46.
    pushRamp (hop);

    ASSERT_TRUE (ready());
    EXPECT_TRUE (framesHoldRampFrom (hop));
}

// An editor thread that takes frames as they come only ever sees whole frames:
// 16384 consecutive samples, windowed, with a clean work space.
TEST_F (AnalysisFeed, AnEditorOnAnotherThreadOnlySeesCompleteFrames)
{
    std::atomic<bool> audioDone { false };
    std::atomic<int> framesTaken { 0 };
    // Written only by the editor thread and read after join, which orders the two accesses.
    bool allComplete = true;

    std::thread editor ([&]
    {
        const auto& p = *processor;
        for (;;)
        {
            // finished is read before the flag, so a frame published before the audio loop stopped
            // is still taken before the thread leaves.
            const bool finished = audioDone.load();
            if (! p.analysisFrameReady.load (std::memory_order_acquire))
            {
                if (finished)
                    break;
                std::this_thread::yield();
                continue;
            }
            // Truncating value + 0.5 gives the ramp value that starts the frame; for example,
            // 23046.5 gives 23046.
            const int first = (int) p.analysisRawLeft[0]; // raw left holds value + 0.5
            allComplete = allComplete && framesHoldRampFrom (first);
            ++framesTaken;
            // The release store keeps the frame reads above from moving past the clear that lets
            // the audio side publish again.
            processor->analysisFrameReady.store (false, std::memory_order_release);
        }
    });

    // Ramp values stay exact in float (with the raw offset of 0.5) below 2^23.
    // Like a real audio callback, leave the editor some time between blocks, or
    // a busy machine may not schedule it before the ramp runs out.
    while (framesTaken.load() < 50 && calls < (1 << 22))
    {
        // Blocks of 512 pushes, with the flag checked between blocks as a real callback would see
        // it.
        pushRamp (512);
        if (processor->analysisFrameReady.load (std::memory_order_acquire))
            std::this_thread::sleep_for (std::chrono::microseconds (200));
    }
    audioDone.store (true);
    editor.join();

    EXPECT_GE (framesTaken.load(), 50);
    EXPECT_TRUE (allComplete);
}

// processBlock feeds the samples after the input gain, in blocks of any size,
// with the same results as pushing them one by one.
TEST_F (AnalysisFeed, ProcessBlockFeedsTheGainedSamplesLikeSinglePushes)
{
    // The reference gets the same samples one by one, already doubled in all four inputs, so
    // processBlock must feed the gained signal to both the processed and the raw queues.
    auto reference = std::make_unique<ORVANTEAUAudioProcessor>();
    processor->inputGainLinear.store (2.0f);

    // Sizes include 0, 1, sizes either side of the 46-call hop and of frameSize, and one larger
    // than a frame. One round is 66048 samples; three rounds stay far below 2^21, so values and
    // their quarter offsets remain exact in float.
    const int blockSizes[] = { 512, 0, 1, 45, 46, 47, 4096, 16384, 16385, 333, 20000, 7, 8192 };
    juce::MidiBuffer midi;
    int value = 0;
    int publications = 0;

    for (int round = 0; round < 3; ++round)
    {
        for (const int blockSize : blockSizes)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int i = 0; i < blockSize; ++i, ++value)
            {
                buffer.setSample (0, i, (float) value);
                buffer.setSample (1, i, -(float) value - 0.25f);
                reference->pushAnalysisSample (2.0f * (float) value, 2.0f * (-(float) value - 0.25f),
                                               2.0f * (float) value, 2.0f * (-(float) value - 0.25f));
            }
            processor->processBlock (buffer, midi);

            ASSERT_EQ (ready(), reference->analysisFrameReady.load()) << "after " << value << " samples";
            if (! ready())
                continue;

            ++publications;
            const auto sameArray = [] (const float* a, const float* b, int n) { return std::equal (a, a + n, b); };
            // Compared over 2 × frameSize, so the zeroed upper halves must match too.
            EXPECT_TRUE (sameArray (processor->analysisFrameLeft, reference->analysisFrameLeft, 2 * frameSize));
            EXPECT_TRUE (sameArray (processor->analysisFrameRight, reference->analysisFrameRight, 2 * frameSize));
            EXPECT_TRUE (sameArray (processor->analysisRawLeft, reference->analysisRawLeft, frameSize));
            EXPECT_TRUE (sameArray (processor->analysisRawRight, reference->analysisRawRight, frameSize));
            release();
            // Both flags are cleared together so the two processors keep taking the same offers.
            reference->analysisFrameReady.store (false);
        }
    }
    EXPECT_GT (publications, 10);
}

TEST_F (AnalysisFeed, FirstPublishedRawFrameHoldsTheInputTimesTheInputGain)
{
    processor->inputGainLinear.store (2.0f);
    juce::AudioBuffer<float> buffer (2, firstOfferCall);
    for (int i = 0; i < firstOfferCall; ++i)
    {
        // After doubling, every input and expected value here is exact in float, so equality can
        // be tested directly.
        buffer.setSample (0, i, 0.25f + (float) (i % 100));
        buffer.setSample (1, i, -0.5f);
    }
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    ASSERT_TRUE (ready());

    bool doubled = true;
    for (int i = 0; i < frameSize; ++i)
        doubled = doubled && processor->analysisRawLeft[i] == 2.0f * (0.25f + (float) (i % 100))
                  && processor->analysisRawRight[i] == -1.0f;
    EXPECT_TRUE (doubled);
}
} // namespace
