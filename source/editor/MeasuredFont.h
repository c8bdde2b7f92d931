#pragma once

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>

// A font with the widths of the printable ASCII characters measured once, so
// that placing value texts during painting costs table look-ups only.
struct measuredFont
{
    explicit measuredFont (const juce::Font& fontToMeasure);

    measuredFont (const measuredFont&) = delete;
    measuredFont& operator= (const measuredFont&) = delete;

    juce::Font font;
    std::unordered_map<juce::juce_wchar, float> advanceCache;
    float height;
};

// Sum of the single-character widths (no pair kerning), plus one pixel.
float measureText (const juce::String& text, const measuredFont& measured);
