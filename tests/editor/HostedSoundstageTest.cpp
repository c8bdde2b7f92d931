#include "HostedEditorFixture.h"
#include "support/PlayingHost.h"
#include "support/SoundstageRecords.h"

#include <cmath>
#include <functional>

// The built module's window on screen while a host's audio thread plays
// through it: what the grid shows for known signals.
namespace
{
using hostedEditor::HostedEditor;
using harness::PlayingHost;
using hosted::pumpUntil;
using soundstageTesting::cellCentre;
using soundstageTesting::cellPixel;

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

std::pair<float, float> tone (std::int64_t n, float frequency, bool left)
{
    const auto s = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (double) n / sampleRate);
    return left ? std::pair (s, 0.0f) : std::pair (0.0f, s);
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
};

// The screen grab itself: the window's known, still parts where the fixture says they are.
TEST_F (HostedSoundstage, ScreenshotShowsTheWindowInItsOwnCoordinates)
{
    ASSERT_TRUE (screenShows ([] (const juce::Image& shot)
    {
        return shot.getWidth() == 300 && shot.getHeight() == 300 && isDarkCell (cellPixel (shot, 4, 7));
    }));

    const auto shot = screenshot();
    // Header band: 0x28 grey at the top edge, black from y 50; gaps between cells black.
    EXPECT_NEAR (shot.getPixelAt (88, 0).getGreen(), 0x28, 2);
    EXPECT_EQ (shot.getPixelAt (88, 60), juce::Colours::black);
    EXPECT_EQ (shot.getPixelAt (2, cellCentre (4, 0).y), juce::Colours::black);
    for (int row = 1; row <= 8; ++row)
        for (int column : { 0, 7, 14 })
            EXPECT_TRUE (isDarkCell (cellPixel (shot, row, column))) << row << "," << column;

    // The white title inside its box (86, 10, 120, 20).
    int white = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 86; x < 206; ++x)
            white += shot.getPixelAt (x, y) == juce::Colours::white ? 1 : 0;
    EXPECT_GT (white, 50);
}

// A tone on one channel only sits at that channel's edge, in its octave's row:
// 1000 Hz in the octave from 640 to 1280 Hz (row 4), 3600 Hz in 2560 to 5120 Hz (row 2).
// Both lie well inside their octaves: an analysis row whose upper edge is an
// octave's edge (5000 Hz sits in the row ending at 5120 Hz) falls on either side
// of it by the last bit of its float.
TEST_F (HostedSoundstage, AOneSidedToneLightsItsEdgeColumnInItsOctave)
{
    struct Case { const char* name; float frequency; bool left; int row; int column; };
    const Case cases[] { { "left 1000 Hz", 1000.0f, true, 4, 0 }, { "right 3600 Hz", 3600.0f, false, 2, 14 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayingHost host (*plugin, sampleRate, blockSize, [c] (std::int64_t n) { return tone (n, c.frequency, c.left); });

        EXPECT_TRUE (screenShows ([c] (const juce::Image& shot)
        {
            return isLitCell (cellPixel (shot, c.row, c.column));
        }));

        // Nothing lights the row's far side.
        const auto shot = screenshot();
        for (int column = 0; column < 15; ++column)
        {
            if (std::abs (column - c.column) > 2)
            {
                EXPECT_FALSE (isLitCell (cellPixel (shot, c.row, column))) << column;
            }
        }
    }
}

// After a tone, silence: every cell fades back to the background.
TEST_F (HostedSoundstage, SilenceFadesTheGridToTheBackground)
{
    const auto allDark = [] (const juce::Image& shot)
    {
        for (int row = 1; row <= 8; ++row)
            for (int column = 0; column < 15; ++column)
                if (! isDarkCell (cellPixel (shot, row, column)))
                    return false;
        return true;
    };

    {
        PlayingHost host (*plugin, sampleRate, blockSize, [] (std::int64_t n) { return tone (n, 1000.0f, true); });
        ASSERT_TRUE (screenShows ([] (const juce::Image& shot)
        {
            return isLitCell (cellPixel (shot, 4, 0));
        }));
    }

    PlayingHost host (*plugin, sampleRate, blockSize, [] (std::int64_t) { return std::pair (0.0f, 0.0f); });
    EXPECT_TRUE (screenShows (allDark, 20000));
}
} // namespace
