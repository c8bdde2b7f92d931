/*
 * Fills a width table for characters 32 to 126 when a measuredFont is built. Text widths are
 * summed from that table. A character outside the table is measured directly instead.
 */
#include "MeasuredFont.h"

namespace
{
    constexpr juce::juce_wchar firstCachedCharacter = 32;
    constexpr juce::juce_wchar lastCachedCharacter = 126;

    float singleCharacterWidth (const juce::Font& font, juce::juce_wchar character)
    {
        return font.getStringWidthFloat (juce::String::charToString (character));
    }
} // namespace

measuredFont::measuredFont (const juce::Font& fontToMeasure)
    : font (fontToMeasure), height (fontToMeasure.getHeight())
{
    for (auto c = firstCachedCharacter; c <= lastCachedCharacter; ++c)
        advanceCache[c] = singleCharacterWidth (font, c);
}

float measureText (const juce::String& text, const measuredFont& measured)
{
    float sum = 0.0f;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto cached = measured.advanceCache.find (c);

        // Anything outside the table is rare enough to measure afresh each time.
        sum += cached != measured.advanceCache.end() ? cached->second
                                                     : singleCharacterWidth (measured.font, c);
    }

    // For "ab" with widths 6 and 7, the result is 14.
    return sum + 1.0f;
}
