#include "EditorHarness.h"
#include "MeterPixels.h"
#include "MeterTestAccess.h"
#include "support/ProcessorHarness.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using meterPixels::differingPixels;
using meterPixels::dotCentreX;
using meterPixels::expectedValueText;
using meterPixels::standingOut;

const std::vector<juce::uint8> red { 255, 0, 0 };
const std::vector<juce::uint8> cyan { 0, 255, 255 };

void store (std::atomic<float> (&values)[2], float value)
{
    values[0] = value;
    values[1] = value;
}

// One side's levels as the engine leaves them after a block.
struct SideLevels
{
    float peak = 0.0f, hold = 0.0f, rms = 0.0f;
};

class MeterPaint : public ::testing::Test
{
protected:
    // The input gain is set before the window opens, as a host would restore it.
    void open (float inputGain = 1.0f)
    {
        processor.parameters.getParameterAsValue (ParameterIDs::inputGain) = inputGain;
        processor.parameters.getParameterAsValue (ParameterIDs::inputGainSlider_X) = inputGain == 2.0f ? 98.0f : 121.0f;
        window = std::make_unique<OpenEditor> (processor);
    }

    ORVANTEAUAudioProcessorEditor& editor() { return *window->editor; }
    levelMeterState& meters() { return MeterTestAccess::meters (editor()); }

    // Paints n times, the engine holding these levels at every paint.
    juce::Image paintHolding (int n, SideLevels input, SideLevels output)
    {
        juce::Image image;
        for (int i = 0; i < n; ++i)
        {
            store (processor.inputPeak, input.peak);
            store (processor.inputPeakHold, input.hold);
            store (processor.inputRms, input.rms);
            store (processor.outputPeak, output.peak);
            store (processor.outputPeakHold, output.hold);
            store (processor.outputRms, output.rms);
            image = paintEditorOnly (editor());
        }
        return image;
    }

    ORVANTEAUAudioProcessor processor;
    std::unique_ptr<OpenEditor> window;
};

//==============================================================================
// -6.02 dB on every channel: the output hold 0.5, the input hold 0.25 doubled
// by the input gain. Dots, texts and minus lines stand where the levels put them.
TEST_F (MeterPaint, IndicatorsAndValueTextsStandAtTheirLevels)
{
    open (2.0f);
    MeterTestAccess::setAccents (editor(), red, cyan);
    const auto image = paintHolding (60, { 0.25f, 0.25f, 0.0f }, { 0.5f, 0.5f, 0.0f });
    const auto& font = MeterTestAccess::valueLabelFont (editor());

    const auto level = 20.0f * std::log10 (0.5f);
    const auto u = (level + 48.0f) / 48.0f;
    const auto dotColour = juce::Colours::cyan.interpolatedWith (juce::Colours::red, u);

    struct Channel { const char* name; int row; float x; meterSide side; float limit; };
    const Channel channels[] {
        { "output left", 38, 258.35f, meterSide::output, 292.0f },
        { "output right", 58, 258.35f, meterSide::output, 292.0f },
        { "input left", 38, 129.53f, meterSide::input, 96.0f },
        { "input right", 58, 129.53f, meterSide::input, 96.0f },
    };

    for (const auto& c : channels)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (dotCentreX (image, c.row, (int) c.x - 6, (int) c.x + 6), c.x, 0.25f);
        EXPECT_LE (meterPixels::difference (image.getPixelAt ((int) c.x, c.row), dotColour), 2);

        const auto anchor = valueTextAnchor (c.x, c.side);
        const auto text = meterValueText (level, anchor, c.limit, c.side, font);
        EXPECT_TRUE (text.text.startsWith ("  6") && text.text.endsWith ("dB")) << text.text;
        const auto placed = placeValueText (level, anchor, text.width, c.row, c.side);
        ASSERT_TRUE (placed.hasMinusLine);

        // The texts' rows, clear of the dot, the bars and the clip lights.
        const auto area = (c.side == meterSide::output ? juce::Rectangle<int> ((int) anchor + 1, c.row - 8, 40, 16)
                                                       : juce::Rectangle<int> ((int) anchor - 40, c.row - 8, 40, 16));
        const auto expected = expectedValueText (image, placed.box, text.text, true, placed.minusLine);
        EXPECT_GT (standingOut (expected, area), 20) << "the expected text shows";
        EXPECT_EQ (differingPixels (image, expected, area), 0) << text.text;

        // The minus line itself, over the two leading spaces.
        const auto lineX = (int) juce::jmin (placed.minusLine.getStartX(), placed.minusLine.getEndX()) + 1;
        EXPECT_GT (meterPixels::difference (image.getPixelAt (lineX, c.row), meterPixels::backdrop().getPixelAt (lineX, c.row)), 40);
    }

}

TEST_F (MeterPaint, ZeroDbReadsWithoutAMinusLine)
{
    open();
    const auto image = paintHolding (60, {}, { 1.0f, 1.0f, 0.0f });
    const auto& font = MeterTestAccess::valueLabelFont (editor());

    const auto anchor = valueTextAnchor (267.0f, meterSide::output);
    const auto text = meterValueText (0.0f, anchor, 292.0f, meterSide::output, font);
    const auto placed = placeValueText (0.0f, anchor, text.width, 38, meterSide::output);
    ASSERT_FALSE (placed.hasMinusLine);

    const juce::Rectangle<int> area ((int) anchor + 1, 30, 30, 16);
    EXPECT_EQ (differingPixels (image, expectedValueText (image, placed.box, text.text, false, {}), area), 0) << text.text;
    EXPECT_EQ (standingOut (image, { (int) anchor + 2, 36, 3, 4 }), 0) << "no minus line";
}

//==============================================================================
// In silence nothing but the bars and clip lights shows, and they, with the
// slider tracks, fade in from black to the meter grey over 100 paints.
TEST_F (MeterPaint, AFreshWindowInSilenceFadesInFromBlack)
{
    open();

    struct Step { int paints; int grey; };
    int painted = 0;
    juce::Image image;
    for (const auto& step : { Step { 1, 0 }, Step { 3, 1 }, Step { 50, 10 }, Step { 98, 20 }, Step { 100, 20 } })
    {
        image = paintHolding (step.paints - painted, {}, {});
        painted = step.paints;
        SCOPED_TRACE (step.paints);

        const auto grey = juce::Colour::greyLevel ((float) step.grey / 255.0f);
        EXPECT_EQ (MeterTestAccess::trackFadeColour (editor()), juce::Colour ((juce::uint8) step.grey, (juce::uint8) step.grey, (juce::uint8) step.grey));
        EXPECT_EQ (MeterTestAccess::warmUpPaints (editor()), step.paints);

        for (const auto& p : { juce::Point<int> (104, 47), juce::Point<int> (284, 47),      // clip lights
                               juce::Point<int> (135, 47), juce::Point<int> (175, 47),      // input bar
                               juce::Point<int> (213, 47), juce::Point<int> (252, 47) })   // output bar
            EXPECT_LE (meterPixels::difference (image.getPixelAt (p.x, p.y), grey), 1) << p.toString();
    }

    // Dots and texts stay invisible at the -48 dB ends.
    EXPECT_EQ (standingOut (image, { 96, 28, 200, 16 }), 0);
    EXPECT_EQ (standingOut (image, { 96, 52, 200, 14 }), 0);
    EXPECT_FLOAT_EQ (meters().outputLeftMeter.position, 198.0f);
    EXPECT_FLOAT_EQ (mirroredX (meters().inputRightMeter.position, { 121, 189 }), 189.0f);

    paintHolding (1, {}, {});
    EXPECT_EQ (MeterTestAccess::warmUpPaints (editor()), 100);
}

TEST_F (MeterPaint, AnOutputClipEndsTheWarmUpInThatVeryPaint)
{
    open();
    paintHolding (1, { 2.0f, 0.0f, 0.0f }, {});
    EXPECT_EQ (MeterTestAccess::warmUpPaints (editor()), 1) << "an input clip does not end it";

    paintHolding (1, {}, { 2.0f, 0.0f, 0.0f });
    EXPECT_EQ (MeterTestAccess::warmUpPaints (editor()), 100);
}

TEST_F (MeterPaint, ClipLightsAreWhiteAtTheTopOfTheirClimb)
{
    open();
    const auto image = paintHolding (20, { 2.0f, 0.0f, 0.0f }, { 2.0f, 0.0f, 0.0f });

    EXPECT_EQ (image.getPixelAt (104, 47), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (284, 47), juce::Colours::white);
}

TEST_F (MeterPaint, BarsGlowInTheAccentColours)
{
    open();
    MeterTestAccess::setAccents (editor(), red, cyan);

    // A peak from 1/256 up lights every piece fully in its hue.
    auto image = paintHolding (100, { 0.5f, 0.0f, 0.0f }, { 0.5f, 0.0f, 0.0f });
    EXPECT_EQ (image.getPixelAt (135, 47), juce::Colours::red) << "input 0 dB piece";
    EXPECT_EQ (image.getPixelAt (175, 47), juce::Colours::cyan) << "input -48 dB piece";
    EXPECT_EQ (image.getPixelAt (213, 47), juce::Colours::cyan) << "output -48 dB piece";
    EXPECT_EQ (image.getPixelAt (252, 47), juce::Colours::red) << "output 0 dB piece";

    // An input peak of 0.002 lights the input pieces 0.512 of the way.
    image = paintHolding (100, { 0.002f, 0.0f, 0.0f }, { 0.5f, 0.0f, 0.0f });
    const auto grey = juce::Colour (0xff141414);
    EXPECT_LE (meterPixels::difference (image.getPixelAt (135, 47), grey.interpolatedWith (juce::Colours::red, 0.512f)), 1);
    EXPECT_LE (meterPixels::difference (image.getPixelAt (175, 47), grey.interpolatedWith (juce::Colours::cyan, 0.512f)), 1);
}

// The RMS lights the segment nearest its level, mirrored on the input meter.
TEST_F (MeterPaint, LightSegmentsMarkTheRms)
{
    open();
    MeterTestAccess::setAccents (editor(), red, cyan);
    const auto rms = std::pow (10.0f, -24.0f / 20.0f);
    const auto image = paintHolding (60, { 1.0f, 1.0f, rms }, { 1.0f, 1.0f, rms });

    const auto outputCentre = segmentCentre (12, 26, { 198, 267 });
    const auto inputCentre = 310.0f - segmentCentre (12, 26, { 121, 189 });

    for (const auto row : { 38, 58 })
    {
        for (const auto x : { outputCentre, inputCentre })
        {
            EXPECT_GT (standingOut (image, { (int) x - 1, row - 1, 2, 2 }, 60), 2) << x << "," << row;
        }

        // Nothing on the rows between the bottom ends and the lit segments.
        EXPECT_EQ (standingOut (image, { 201, row - 2, (int) outputCentre - 204, 4 }), 0) << row;
        EXPECT_EQ (standingOut (image, { (int) inputCentre + 3, row - 2, 186 - (int) inputCentre - 3, 4 }), 0) << row;
    }
}

//==============================================================================
// The catch-up lowers the engine's hold, and the next block sets it again.
TEST_F (MeterPaint, TheHoldResetReachesTheEngine)
{
    // Bypassed at Zero Latency, the output is the input itself, with no delay.
    processor.parameters.getParameterAsValue (ParameterIDs::bypassProcessing) = true;
    processor.parameters.getParameterAsValue (ParameterIDs::masterQuality) = false;
    processor.prepareToPlay (44100.0, 512);
    open();

    juce::AudioBuffer<float> loud (2, 512);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (loud.getWritePointer (c), 0.5f, 512);
    harness::process (processor, loud);
    ASSERT_FLOAT_EQ (processor.inputPeakHold[0], 0.5f);
    ASSERT_FLOAT_EQ (processor.outputPeakHold[1], 0.5f);

    // The first paint only brings each indicator to its -48 dB end; 29 rising
    // paints later it is within 0.1 pixel, and the 31st paint resets the holds.
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    int paints = 0;
    while (processor.inputPeakHold[0] != 0.0f && paints < 100)
    {
        ASSERT_FLOAT_EQ (processor.outputPeakHold[0], 0.5f) << "reset before catching up, paint " << paints;
        juce::Graphics g (image);
        editor().paint (g);
        ++paints;
    }

    EXPECT_EQ (paints, 31);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (processor.inputPeakHold[c], 0.0f) << c;
        EXPECT_EQ (processor.outputPeakHold[c], 0.0f) << c;
    }
    EXPECT_NEAR (meters().outputLeftMeter.position, 258.35f, 0.01f);

    auto quieter = harness::noise (2, 512, 7, 0.3f);
    harness::process (processor, quieter);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (processor.inputPeakHold[c].load(), processor.inputPeak[c].load()) << c;
        EXPECT_EQ (processor.outputPeakHold[c].load(), processor.outputPeak[c].load()) << c;
        EXPECT_GT (processor.inputPeakHold[c].load(), 0.25f) << c;
    }
}

//==============================================================================
// An audio thread runs blocks while the window paints and lowers the holds.
TEST (MeterConcurrency, AudioRunsWhileTheWindowPaintsAndResetsHolds)
{
    ORVANTEAUAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    OpenEditor window (processor);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        auto block = harness::noise (2, 256, 3, 0.5f);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            auto copy = block;
            processor.processBlock (copy, midi);
            ++blocks;
        }
    });

    juce::Image image (juce::Image::ARGB, 300, 300, true);
    for (int paint = 0; paint < 400 || (blocks.load() < 50 && paint < 100000); ++paint)
    {
        juce::Graphics g (image);
        window.editor->paint (g);
    }

    stop = true;
    audio.join();

    const auto& meters = MeterTestAccess::meters (*window.editor);
    for (const auto* meter : { &meters.outputLeftMeter, &meters.outputRightMeter })
    {
        EXPECT_GE (meter->position, 198.0f);
        EXPECT_LE (meter->position, 267.0f);
        EXPECT_GT (meter->presenceAlpha, 0.0f);
    }
    for (const auto* meter : { &meters.inputLeftMeter, &meters.inputRightMeter })
    {
        EXPECT_GE (meter->position, 121.0f);
        EXPECT_LE (meter->position, 189.0f);
        EXPECT_GT (meter->presenceAlpha, 0.0f);
    }
    EXPECT_GE (blocks.load(), 50);
}
} // namespace
