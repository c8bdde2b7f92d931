#pragma once

#include <juce_graphics/juce_graphics.h>

// How far a level-bar piece is lit by a linear block peak: fully from 1/256
// (-48.16 dB) upward, proportionally below.
float levelBarFill (float linearPeak);

// A bar piece's colour for its fill, from the dark meter grey toward its hue.
juce::Colour levelBarColour (float fill, juce::Colour hue);
