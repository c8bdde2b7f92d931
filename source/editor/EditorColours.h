#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The dark grey of everything unlit: meter lights and bars, slider tracks once
// warmed up, and the soundstage grid's background.
const juce::Colour unlitGrey { 0xff141414 };

// An accent as the editor keeps it (red, green and blue bytes), opaque.
inline juce::Colour accentColour (const std::vector<juce::uint8>& rgb)
{
    return juce::Colour (rgb[0], rgb[1], rgb[2]);
}
