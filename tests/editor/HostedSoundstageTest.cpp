#include "HostedEditorFixture.h"
#include "support/ProcessorHarness.h"

#include "editor/soundstage/GridCells.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

// The built module's window on screen while a host's audio thread plays
// through it: what the grid shows for known signals.
namespace
{
using hostedEditor::HostedEditor;
using hosted::pumpUntil;

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// A host's audio thread: plays (left, right) = signal (sample index) through
// the plug-in in blocks, at about real-time pace, until it is destroyed.
class PlayingHost
{
public:
    PlayingHost (juce::AudioProcessor& p, std::function<std::pair<float, float> (int64_t)> s)
        : plugin (p), signal (std::move (s)), thread ([this] { run(); })
    {
    }

    ~PlayingHost()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> block (2, blockSize);
        const auto blockTime = std::chrono::microseconds ((int64_t) (1.0e6 * blockSize / sampleRate));
        auto due = std::chrono::steady_clock::now();

        while (! stop)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto [left, right] = signal (position + i);
                block.setSample (0, i, left);
                block.setSample (1, i, right);
            }
            position += blockSize;
            harness::process (plugin, block);

            due += blockTime;
            std::this_thread::sleep_until (due);
        }
    }

    juce::AudioProcessor& plugin;
    std::function<std::pair<float, float> (int64_t)> signal;
    std::atomic<bool> stop { false };
    int64_t position = 0;
    std::thread thread;
};

std::pair<float, float> tone (int64_t n, float frequency, bool left)
{
    const auto s = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (double) n / sampleRate);
    return left ? std::pair (s, 0.0f) : std::pair (0.0f, s);
}

juce::Point<int> cellCentre (int row, int column)
{
    return soundstageGrid::gridGeometry (300, 300, 90).cell (row, column).getCentre().toInt();
}

// The grid's unlit cells: the quantised background (alpha 240, 16) over black.
bool isDarkCell (juce::Colour c)
{
    return std::abs (c.getRed() - 15) <= 2 && std::abs (c.getGreen() - 15) <= 2 && std::abs (c.getBlue() - 15) <= 2;
}

// Brighter than an unlit cell, in any colour.
bool isLitCell (juce::Colour c)
{
    return juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) > 60;
}

class HostedSoundstage : public HostedEditor
{
protected:
    void SetUp() override
    {
        HostedEditor::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
        harness::settle (*plugin, sampleRate, blockSize);
        showOnScreen();
    }

    // Pumps the window's messages until the screen shows what `shows` wants.
    bool screenShows (const std::function<bool (const juce::Image&)>& shows, int timeoutMs = 10000)
    {
        return pumpUntil ([&] { return shows (screenshot()); }, timeoutMs);
    }
};

// The screen grab itself: the window's known, still parts where the fixture says they are.
TEST_F (HostedSoundstage, ScreenshotShowsTheWindowInItsOwnCoordinates)
{
    ASSERT_TRUE (screenShows ([] (const juce::Image& shot)
    {
        return shot.getWidth() == 300 && shot.getHeight() == 300 && isDarkCell (shot.getPixelAt (cellCentre (4, 7).x, cellCentre (4, 7).y));
    }));

    const auto shot = screenshot();
    // Header band: 0x28 grey at the top edge, black from y 50; gaps between cells black.
    EXPECT_NEAR (shot.getPixelAt (88, 0).getGreen(), 0x28, 2);
    EXPECT_EQ (shot.getPixelAt (88, 60), juce::Colours::black);
    EXPECT_EQ (shot.getPixelAt (2, cellCentre (4, 0).y), juce::Colours::black);
    for (int row = 1; row <= 8; ++row)
        for (int column : { 0, 7, 14 })
            EXPECT_TRUE (isDarkCell (shot.getPixelAt (cellCentre (row, column).x, cellCentre (row, column).y))) << row << "," << column;

    // The white title inside its box (86, 10, 120, 20).
    int white = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 86; x < 206; ++x)
            white += shot.getPixelAt (x, y) == juce::Colours::white ? 1 : 0;
    EXPECT_GT (white, 50);
}

// 1000 Hz lies in the octave from 640 to 1280 Hz: grid row 4.
TEST_F (HostedSoundstage, ALeftOnlyToneLightsTheLeftColumnOfItsOctave)
{
    GTEST_SKIP() << "needs the analysis update and the editor timer, which land with the merge";

    PlayingHost host (*plugin, [] (int64_t n) { return tone (n, 1000.0f, true); });
    EXPECT_TRUE (screenShows ([] (const juce::Image& shot)
    {
        return isLitCell (shot.getPixelAt (cellCentre (4, 0).x, cellCentre (4, 0).y));
    }));

    const auto shot = screenshot();
    for (int column = 3; column < 15; ++column)
        EXPECT_FALSE (isLitCell (shot.getPixelAt (cellCentre (4, column).x, cellCentre (4, column).y))) << column;
}

// 5000 Hz: the octave from 2560 to 5120 Hz, grid row 2.
TEST_F (HostedSoundstage, ARightOnlyToneLightsTheRightColumnOfItsOctave)
{
    GTEST_SKIP() << "needs the analysis update and the editor timer, which land with the merge";

    PlayingHost host (*plugin, [] (int64_t n) { return tone (n, 5000.0f, false); });
    EXPECT_TRUE (screenShows ([] (const juce::Image& shot)
    {
        return isLitCell (shot.getPixelAt (cellCentre (2, 14).x, cellCentre (2, 14).y));
    }));

    const auto shot = screenshot();
    for (int column = 0; column < 12; ++column)
        EXPECT_FALSE (isLitCell (shot.getPixelAt (cellCentre (2, column).x, cellCentre (2, column).y))) << column;
}

// After a tone, silence: every cell fades back to the background.
TEST_F (HostedSoundstage, SilenceFadesTheGridToTheBackground)
{
    GTEST_SKIP() << "needs the analysis update and the editor timer, which land with the merge";

    const auto allDark = [] (const juce::Image& shot)
    {
        for (int row = 1; row <= 8; ++row)
            for (int column = 0; column < 15; ++column)
                if (! isDarkCell (shot.getPixelAt (cellCentre (row, column).x, cellCentre (row, column).y)))
                    return false;
        return true;
    };

    {
        PlayingHost host (*plugin, [] (int64_t n) { return tone (n, 1000.0f, true); });
        ASSERT_TRUE (screenShows ([] (const juce::Image& shot)
        {
            return isLitCell (shot.getPixelAt (cellCentre (4, 0).x, cellCentre (4, 0).y));
        }));
    }

    PlayingHost host (*plugin, [] (int64_t) { return std::pair (0.0f, 0.0f); });
    EXPECT_TRUE (screenShows (allDark, 20000));
}
} // namespace
