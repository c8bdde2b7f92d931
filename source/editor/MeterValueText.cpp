/*
 * Produces the level figure printed beside each meter indicator. shownLevel picks the value, a
 * running mean while it is above 0 dB. meterValueText chooses how many decimals fit before the
 * limit, and valueTextAnchor and placeValueText place the text's box and a drawn minus line.
 * drawMeterValueText paints both. The text carries only the magnitude behind two spaces, and the
 * sign is the separate line drawn over them.
 */
#include "MeterValueText.h"

#include <cmath>
#include <numeric>

namespace
{
struct candidate
{
    int decimals;
    float allowance;
};

juce::String levelText (float magnitude, int decimals)
{
    // For example, magnitude 3.5 with one decimal gives "  3.5dB".
    return "  " + juce::String::formatted ("%." + juce::String (decimals) + "f", (double) magnitude) + "dB";
}

// On the output side the text's right edge may reach limit + allowance. On the input side its left
// edge, 4 pixels further out, must stay at or beyond limit + allowance. The 3-pixel allowance
// therefore loosens the output test and tightens the input one.
bool fits (float anchor, float width, float limit, float allowance, meterSide side)
{
    return side == meterSide::output ? anchor + width <= limit + allowance
                                     : anchor - width - 4.0f >= limit + allowance;
}

void addPositiveLevel (positiveAverage& average, float levelDb, int averageWindow)
{
    auto& history = average.history;

    // The first positive level fills the whole window with itself, so the mean starts at that
    // level rather than at a partial average. Nothing here clears the history when the level falls
    // back to 0 dB or below, so a later overload averages in the earlier one's values.
    if (history.empty())
    {
        history.assign ((size_t) averageWindow, levelDb);
    }
    else
    {
        history.push_back (levelDb);
        if ((int) history.size() > averageWindow)
            history.erase (history.begin());
    }

    average.mean = std::accumulate (history.begin(), history.end(), 0.0f) / (float) history.size();
}
} // namespace

// For example, with window 4, a first hold of +2 gives [2,2,2,2] with mean 2; a next hold of +6
// gives [2,2,2,6] with mean 3.
float shownLevel (float holdDb, float limitedDb, positiveAverage& average, int averageWindow)
{
    if (holdDb > 0.0f)
    {
        addPositiveLevel (average, holdDb, averageWindow);
        return average.mean;
    }

    return limitedDb;
}

meterText meterValueText (float shown, float anchor, float limit, meterSide side, const measuredFont& font)
{
    const auto magnitude = std::abs (shown);

    // Two decimals never fit the width of a level of -10 dB or below.
    static constexpr candidate fromTwoDecimals[] { { 2, 0.0f }, { 1, 3.0f }, { 0, 0.0f } };
    static constexpr candidate fromOneDecimal[] { { 1, 3.0f }, { 0, 0.0f } };

    const auto tryCandidates = [&] (const auto& candidates) -> meterText
    {
        for (const auto& c : candidates)
        {
            auto text = levelText (magnitude, c.decimals);
            const auto width = measureText (text, font);
            if (fits (anchor, width, limit, c.allowance, side))
                return { text, width };
        }

        // Nothing fits: the shortest text is drawn anyway, past the limit.
        auto text = levelText (magnitude, 0);
        return { text, measureText (text, font) };
    };

    // Levels of -10 dB or below start from one decimal.
    return shown <= -10.0f ? tryCandidates (fromOneDecimal) : tryCandidates (fromTwoDecimals);
}

float valueTextAnchor (float indicatorX, meterSide side)
{
    return side == meterSide::output ? indicatorX + 3.0f : indicatorX - 3.0f;
}

valueTextPlacement placeValueText (float shown, float anchor, float textWidth, int row, meterSide side)
{
    valueTextPlacement placement;
    const auto y = (float) row;

    if (side == meterSide::output)
    {
        placement.box = { (int) anchor, row - 10, (int) textWidth, 20 };
        // A 2-pixel line on the row, just inside the text's leading spaces on either side.
        placement.minusLine = { (float) (int) (anchor + 2.0f), y, (float) (int) (anchor + 4.0f), y };
    }
    else
    {
        placement.box = { (int) (anchor - textWidth - 4.0f), row - 10, (int) textWidth, 20 };
        placement.minusLine = { (float) (int) (anchor - textWidth), y, (float) (int) (anchor - textWidth - 2.0f), y };
    }

    placement.hasMinusLine = shown < 0.0f;
    return placement;
}

void drawMeterValueText (juce::Graphics& g, const meterText& text, const valueTextPlacement& placement,
                         float alpha, const juce::Font& font)
{
    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.setFont (font);

    if (placement.hasMinusLine)
        g.drawLine (placement.minusLine);

    g.drawText (text.text, placement.box, juce::Justification::centredLeft, true);
}
