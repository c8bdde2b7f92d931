/*
 * Maps each gain slider's handle x to a linear gain, a label, a wheel step and a drawing, and
 * steps the shared fade of handles and labels between paints. The geometry functions fix a
 * slider's range, track, hit area and zone for a handle row. The gain maps use fixed breakpoints:
 * 98, 121 and 190 for input, and 198, 267 and 290 for output. Only the fade state carries anything
 * from one call to the next.
 */
#include "GainSliders.h"

#include "EditorColours.h"

#include <cmath>

namespace
{
    constexpr float trackWidth = 94.0f;
    constexpr float zoneWidth = 105.0f;
    constexpr float zoneTop = 34.0f;
    constexpr int wheelPositions = 54;

    juce::Rectangle<float> trackAt (float left, float handleY)
    {
        return { left, handleY - 2.0f, trackWidth, 4.0f };
    }

    juce::Rectangle<float> hitAreaAt (float left, float handleY, float handleRadius)
    {
        return { left, handleY - handleRadius, trackWidth, 2.0f * handleRadius };
    }

    juce::Rectangle<float> zoneAt (float left, float handleRadius)
    {
        return { left, zoneTop, zoneWidth, 2.0f * handleRadius + 46.0f };
    }

    float limitGain (float gain)
    {
        return juce::jlimit (0.0f, 2.0f, gain);
    }
} // namespace

gainSliderGeometry inputSliderGeometry (float handleY, float handleRadius)
{
    return { 98.0f, 190.0f, 121.0f,
             trackAt (95.0f, handleY), hitAreaAt (95.0f, handleY, handleRadius), zoneAt (90.0f, handleRadius),
             95.0f, 190.0f };
}

gainSliderGeometry outputSliderGeometry (float handleY, float handleRadius, int margin)
{
    const auto m = (float) margin;
    return { 198.0f, 290.0f, 267.0f,
             trackAt (m + 189.0f, handleY), hitAreaAt (m + 189.0f, handleY, handleRadius), zoneAt (m + 184.0f, handleRadius),
             m + 188.0f, 293.0f };
}

float inputGainAt (float x)
{
    // The input gain falls to the right: x 98 gives 2, x 121 gives 1, x 190 gives 0, and x 144
    // gives 1 - 23/69, about 0.667.
    return limitGain (x <= 121.0f ? 2.0f - (x - 98.0f) / 23.0f
                                  : 1.0f - (x - 121.0f) / 69.0f);
}

float outputGainAt (float x)
{
    // The output mirrors the input: x 198 gives 0, 267 gives 1, 290 gives 2, and values beyond are
    // clamped to 0..2.
    return limitGain (x <= 267.0f ? (x - 198.0f) / 69.0f
                                  : 1.0f + (x - 267.0f) / 23.0f);
}

float clampToSlider (float x, const gainSliderGeometry& slider)
{
    return x < slider.lowestX ? slider.lowestX : juce::jmin (x, slider.highestX);
}

bool gainNeedsPush (float gain, float lastPushed)
{
    return ! (gain == lastPushed);
}

float wheelSnappedX (float x, float deltaY, const gainSliderGeometry& slider)
{
    // The move scales with x, so a wheel delta of 0.1 at x 190 shifts the handle by 4.75 pixels
    // before clamping.
    const auto moved = clampToSlider (x + x * deltaY * 0.25f, slider);
    const auto step = (slider.highestX - slider.lowestX) / (float) (wheelPositions - 1);
    // The input range 98..190 splits into 53 steps of about 1.736 pixels, and rounding picks the
    // nearest step index within 0..53.
    const auto k = juce::jlimit (0.0f, (float) (wheelPositions - 1), std::round ((moved - slider.lowestX) / step));
    return slider.lowestX + k * step;
}

juce::String dBLabelText (float gain)
{
    auto dB = gain > 0.0f ? 20.0f * std::log10 (gain) : -60.0f;

    // Readings within 0.01 dB of zero become exactly 0, so tiny negative results print as 0.0dB.
    if (dB - 0.01f <= 0.0f && dB + 0.01f > 0.0f)
        dB = 0.0f;

    // A zero gain was mapped to -60 above, so only positive gains below about 1.6e-5 reach this
    // branch.
    if (dB < -96.0f)
        return "-inf dB";

    return juce::String (dB, 1) + "dB";
}

juce::Rectangle<int> dBLabelBox (float handleX, float handleY, float handleRadius, float labelWidth,
                                 float fontHeight, const gainSliderGeometry& slider)
{
    // The label is placed left of the handle by half a label width less half a radius, then pushed
    // right of the left limit; the right limit is checked last, so it wins if both cannot hold.
    auto left = juce::jmax (handleX - handleRadius - labelWidth / 2.0f + handleRadius / 2.0f, slider.labelLeftLimit);

    if (left + labelWidth > slider.labelRightLimit)
        left = slider.labelRightLimit - labelWidth;

    return { (int) left, (int) (handleY + handleRadius + 5.0f), (int) labelWidth, (int) fontHeight };
}

handleFadeState nextHandleFade (handleFadeState state, bool pointerInAZone)
{
    constexpr float step = 0.05f;
    constexpr int holdPaints = 120;

    // Alpha rises 0.05 per paint, so a fade-in from zero takes 20 paints.
    if (pointerInAZone || state.handleFadeIn)
    {
        state.handleAlpha = juce::jmin (1.0f, juce::jmax (0.0f, state.handleAlpha + step));
        state.handleFadeIn = state.handleAlpha != 1.0f;
        state.handleIdlePaints = 0;
    }
    else if (state.handleIdlePaints == holdPaints)
    {
        state.handleAlpha = juce::jmin (1.0f, juce::jmax (0.0f, state.handleAlpha - step));
        if (state.handleAlpha == 0.0f)
            state.handleIdlePaints = 0;
    }
    else
    {
        state.handleIdlePaints = juce::jmin (state.handleIdlePaints + 1, holdPaints);
    }

    return state;
}

juce::Colour handleColour (float handleAlpha)
{
    const auto level = (juce::uint8) (int) (handleAlpha * 255.0f);
    return juce::Colour (level, level, level, level);
}

juce::Colour gainTrackColour (int warmUpPaints, juce::Colour trackFadeColour)
{
    return warmUpPaints < 100 ? trackFadeColour : unlitGrey;
}

void paintGainTracks (juce::Graphics& g, juce::Colour colour, const gainSliderGeometry& input,
                      const gainSliderGeometry& output)
{
    g.setColour (colour);
    g.fillRoundedRectangle (input.track, 2.0f);
    g.fillRoundedRectangle (output.track, 2.0f);
}

void paintGainHandle (juce::Graphics& g, const gainHandle& handle, float handleRadius)
{
    g.fillEllipse (handle.x - handleRadius, handle.y - handleRadius, 2.0f * handleRadius, 2.0f * handleRadius);
}
