#pragma once

#include "MeasuredFont.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The recent levels above 0 dB of one channel, so that an overload reads as a
// steady figure rather than a flicker.
struct positiveAverage
{
    std::vector<float> history; // oldest first
    float mean = 0.0f;
};

// The level a channel's text shows: above 0 dB the mean of its recent positive
// levels (this one included), otherwise the level limited to the scale.
float shownLevel (float holdDb, float limitedDb, positiveAverage& average, int averageWindow);

// Output texts run right from the indicator, input texts left of it: toward
// each meter's 0 dB end.
enum class meterSide
{
    output,
    input
};

struct meterText
{
    juce::String text;
    float width = 0.0f;
};

// The level's magnitude with as many decimals (2, 1 or 0) as fit between the
// anchor and the limit; the zero-decimal text when none does.
meterText meterValueText (float shown, float anchor, float limit, meterSide side, const measuredFont& font);

// Where a text starts (output) or ends 4 pixels before (input), beside the indicator.
float valueTextAnchor (float indicatorX, meterSide side);

// The box a text is drawn in, centred on its row, and the short line that
// stands for a minus sign over the text's two leading spaces.
struct valueTextPlacement
{
    juce::Rectangle<int> box;
    bool hasMinusLine = false;
    juce::Line<float> minusLine;
};

valueTextPlacement placeValueText (float shown, float anchor, float textWidth, int row, meterSide side);

void drawMeterValueText (juce::Graphics& g, const meterText& text, const valueTextPlacement& placement,
                         float alpha, const juce::Font& font);
