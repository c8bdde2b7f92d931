#include "HostedEditorFixture.h"
#include "MeterPixels.h"
#include "editor/MeterGeometry.h"
#include "editor/MeterValueText.h"

#include <cmath>

namespace
{
using hostedEditor::HostedEditor;
using hosted::pumpUntil;

// A 441 Hz sine of amplitude 0.5 at 44.1 kHz: every period of 100 samples
// peaks at exactly -6.02 dBFS, so every block holds that peak.
struct Sine
{
    void fill (juce::AudioBuffer<float>& block)
    {
        for (int i = 0; i < block.getNumSamples(); ++i, ++n)
        {
            const auto x = (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * (double) (n % 100) / 100.0));
            block.setSample (0, i, x);
            block.setSample (1, i, x);
        }
    }

    long n = 0;
};

void saveForInspection (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    std::cout << "screenshot: " << file.getFullPathName() << "\n";
}

// -6.02 dBFS through the plug-in with its crossfeed bypassed at Zero Latency
// (the gains stay at unity): on screen, both meters' indicators stand at
// -6.02 dB and the output texts read that level with the minus line.
TEST_F (HostedEditor, ASteadySineShowsItsLevelOnTheMeters)
{
    ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
    auto* bypass = hosted::parameter (*plugin, "bypassProcessing");
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);
    hosted::parameter (*plugin, "masterQuality")->setValueNotifyingHost (0.0f);
    showOnScreen();

    Sine sine;
    juce::AudioBuffer<float> block (2, 512), in (2, 512);
    juce::MidiBuffer midi;

    // The engine hears the bypass with the next block: from then on the output is the input.
    ASSERT_TRUE (pumpUntil ([&]
    {
        sine.fill (block);
        in.makeCopyOf (block);
        plugin->processBlock (block, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                if (block.getSample (c, i) != in.getSample (c, i))
                    return false;
        return true;
    }));

    const measuredFont font (juce::Font (9.0f, juce::Font::bold));
    const auto level = 20.0f * std::log10 (0.5f);
    const auto outputX = 198.0f + 69.0f * (level + 48.0f) / 48.0f;
    const auto inputX = 310.0f - (121.0f + 68.0f * (level + 48.0f) / 48.0f);
    const auto anchor = valueTextAnchor (outputX, meterSide::output);
    const auto text = meterValueText (level, anchor, 292.0f, meterSide::output, font);
    ASSERT_TRUE (text.text.startsWith ("  6.0")) << text.text;

    struct Reading
    {
        float output[2] {}, input[2] {};
        int textMismatch[2] {};
    };

    const auto read = [&] (const juce::Image& shot)
    {
        Reading r;
        const int rows[] { 38, 58 };
        for (int i = 0; i < 2; ++i)
        {
            r.output[i] = meterPixels::dotCentreX (shot, rows[i], 250, 264);
            r.input[i] = meterPixels::dotCentreX (shot, rows[i], 123, 137);

            const auto placed = placeValueText (level, anchor, text.width, rows[i], meterSide::output);
            const auto expected = meterPixels::expectedValueText (shot, placed.box, text.text, true, placed.minusLine);
            const juce::Rectangle<int> area ((int) anchor + 1, rows[i] - 8, 40, 16);
            r.textMismatch[i] = meterPixels::differingPixels (shot, expected, area);
        }
        return r;
    };

    const auto steady = [&] (const Reading& r)
    {
        for (int i = 0; i < 2; ++i)
            if (std::abs (r.output[i] - 258.0f) > 1.0f || std::abs (r.input[i] - 129.5f) > 1.0f || r.textMismatch[i] != 0)
                return false;
        return true;
    };

    // Blocks keep coming while the window's timer repaints; wait until the
    // screen shows the settled meters.
    juce::Image shot;
    Reading last;
    const auto settled = pumpUntil ([&]
    {
        sine.fill (block);
        plugin->processBlock (block, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        shot = screenshot();
        last = read (shot);
        return steady (last);
    }, 20000);

    if (! settled)
        saveForInspection (shot, "orvanteau-meters.png");

    EXPECT_TRUE (settled);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR (last.output[i], 258.35f, 1.0f) << "output channel " << i;
        EXPECT_NEAR (last.input[i], inputX, 1.0f) << "input channel " << i;
        EXPECT_EQ (last.textMismatch[i], 0) << "output channel " << i << " should read" << text.text;
    }
}
} // namespace
