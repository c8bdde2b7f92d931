#pragma once

#include <juce_graphics/juce_graphics.h>

// A light beyond a meter's 0 dB end that flares white when a block peak goes
// above 0 dB and dims again slowly once the level has stayed at or below it.
struct clipLightState
{
    bool glowRising = false;
    float glow = 0.0f;     // 0 dark ... about 1.08 at the top, where it is pure white
    int quietPaints = 0;
};

// One paint with the side's louder block peak in dB. Returns true while the
// light is climbing (or was just lit), which on the output side ends the warm-up.
bool stepClipLight (clipLightState& light, float peakDb);

// The light's colour for its glow, from the dark meter grey to white.
juce::Colour clipLightColour (float glow);
