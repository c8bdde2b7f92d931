#include "EditorHarness.h"
#include "soundstage/SoundstageTestAccess.h"
#include "editor/soundstage/OutlineSearch.h"
#include "editor/soundstage/WorkerThreads.h"
#include "support/ProcessorHarness.h"
#include "support/SoundstageRecords.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using Access = SoundstageTestAccess;

using soundstageTesting::cellCentre;
using soundstageTesting::cellPixel;
using soundstageTesting::recordAt;

// Raw frames as the engine publishes them: a slow wave on the left, a faster one on the right.
void publishWaves (ORVANTEAUAudioProcessor& processor, float leftAmplitude)
{
    for (int i = 0; i < ORVANTEAUAudioProcessor::analysisSize; ++i)
    {
        processor.analysisRawLeft[i] = leftAmplitude * std::sin (juce::MathConstants<float>::twoPi * (float) i / 8100.0f);
        processor.analysisRawRight[i] = 0.3f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 2700.0f);
    }
}

class SoundstagePicture : public ::testing::Test
{
protected:
    ORVANTEAUAudioProcessor processor;
    OpenEditor open { processor };
    ORVANTEAUAudioProcessorEditor& editor = *open.editor;
};

// Rows 1 to 8 lie clear of the header and footer shadows.
TEST_F (SoundstagePicture, LitCellsShowWhereTheRecordsPutThem)
{
    Access::records (editor) = {
        recordAt (4000.0f, 0.0f, 0.8f, juce::Colour (255, 0, 0)),    // row 2, left edge
        recordAt (4500.0f, 150.0f, 0.3f, juce::Colour (255, 255, 0)), // row 2, quieter: dark
        recordAt (200.0f, 299.0f, 0.5f, juce::Colour (0, 255, 255)),  // row 6, right edge
    };

    const auto image = paintEditorOnly (editor);

    // Alpha 240 over black: 240 -> 226 and 16 -> 15.
    for (int row = 1; row <= 8; ++row)
        for (int column = 0; column < 15; ++column)
        {
            const auto c = cellPixel (image, row, column);
            juce::Colour expected (15, 15, 15);
            if (row == 2 && column == 0) expected = juce::Colour (226, 0, 0);
            if (row == 6 && column == 14) expected = juce::Colour (0, 226, 226);

            EXPECT_NEAR (c.getRed(), expected.getRed(), 1) << row << "," << column;
            EXPECT_NEAR (c.getGreen(), expected.getGreen(), 1) << row << "," << column;
            EXPECT_NEAR (c.getBlue(), expected.getBlue(), 1) << row << "," << column;
        }

    // Gaps between the cells stay black.
    EXPECT_EQ (image.getPixelAt (2, cellCentre (4, 0).y), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (cellCentre (4, 0).x, 114), juce::Colours::black);
}

// Everything the outlines change lies in the footer, and they draw where the waves are.
TEST_F (SoundstagePicture, OutlinesFillShapesInsideTheFooterOnly)
{
    ORVANTEAUAudioProcessor silentProcessor;
    OpenEditor silentOpen { silentProcessor };
    auto& silentEditor = *silentOpen.editor;

    publishWaves (processor, 0.5f);
    Access::channelOutlines (editor);
    Access::channelOutlines (editor);
    Access::showFullAccents (editor);
    Access::showFullAccents (silentEditor);

    juce::Image withOutlines, without;
    for (int paint = 0; paint < 20; ++paint)
    {
        withOutlines = paintEditorOnly (editor);
        without = paintEditorOnly (silentEditor);
    }

    int changed = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (withOutlines.getPixelAt (x, y) != without.getPixelAt (x, y))
            {
                ++changed;
                ASSERT_GE (y, 213) << x;
                ASSERT_LE (y, 295) << x;
            }
    EXPECT_GT (changed, 2000);

    // Under the left wave's crest (x 75, y 235) the left fill shows red; the
    // right wave's cyan lies over it near the centre line.
    const auto red = withOutlines.getPixelAt (75, 240);
    EXPECT_GT (red.getRed(), 150);
    EXPECT_LT (red.getGreen(), 60);
    const auto cyan = withOutlines.getPixelAt (22, 250);
    EXPECT_LT (cyan.getRed(), 60);
    EXPECT_GT (cyan.getGreen(), 150);
}

// A worker that cannot start, in the trigger search or in the grid, leaves the
// picture below the header as it was.
TEST_F (SoundstagePicture, ARefusedWorkerKeepsThePicture)
{
    struct Disarm { ~Disarm() { workerThreads::refuseStartForTesting (-1); } } disarm;

    publishWaves (processor, 0.5f);
    Access::channelOutlines (editor);
    Access::channelOutlines (editor);
    Access::records (editor) = { recordAt (1000.0f, 150.0f, 1.0f, juce::Colours::red) };

    juce::Image before;
    for (int paint = 0; paint < 21; ++paint)
        before = paintEditorOnly (editor);

    // The last worker of each is refused, after the others have started.
    publishWaves (processor, -0.9f);
    workerThreads::refuseStartForTesting ((int) outlineSearch::lagSplit (workerThreads::hardwareThreads()).size() - 1);
    Access::channelOutlines (editor);
    Access::records (editor) = { recordAt (100.0f, 0.0f, 1.0f, juce::Colours::white) };
    workerThreads::refuseStartForTesting ((int) soundstageGrid::gridRowSplit (workerThreads::hardwareThreads()).size() - 1);
    const auto after = paintEditorOnly (editor);

    for (int y = 100; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ (after.getPixelAt (x, y), before.getPixelAt (x, y)) << x << "," << y;

    // With threads back, the next paint moves on.
    workerThreads::refuseStartForTesting (-1);
    const auto next = paintEditorOnly (editor);
    EXPECT_GT (cellPixel (next, 7, 0).getBlue(), 200);
}

// Under ThreadSanitizer: the trigger search's and the grid's workers read and
// draw while the audio thread keeps publishing frames.
TEST_F (SoundstagePicture, WorkersRunBesideTheAudioThread)
{
    harness::prepareAndSettle (processor, 48000.0, 256);

    std::atomic<bool> stop { false };
    std::thread audio ([&]
    {
        auto block = harness::noise (2, 256, 11, 0.5f);
        while (! stop.load())
        {
            harness::process (processor, block);
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });

    // The timer's hand-over: frames belong to the editor only while the flag is set.
    int framesTaken = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    while (framesTaken < 12 && juce::Time::getMillisecondCounter() < deadline)
    {
        if (processor.analysisFrameReady.load (std::memory_order_acquire))
        {
            Access::channelOutlines (editor);
            Access::records (editor) = { recordAt (1000.0f, (float) (framesTaken * 20), 1.0f, juce::Colours::red) };
            processor.analysisFrameReady.store (false, std::memory_order_release);
            ++framesTaken;
        }

        paintEditorOnly (editor);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    stop = true;
    audio.join();

    EXPECT_EQ (framesTaken, 12);
    EXPECT_FALSE (Access::outlines (editor).leftOutlinePath.isEmpty());
    EXPECT_TRUE (Access::outlines (editor).leftOutlineDeflected);
    EXPECT_EQ (Access::grid (editor).gridBrightness[4][(size_t) soundstageGrid::litColumn (Access::records (editor)[0], 300)], 1.0f);
}
} // namespace
