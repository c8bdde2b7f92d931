#pragma once

#include <juce_graphics/juce_graphics.h>

// Six teeth around a centre; the button scales the path to its own bounds.
juce::Path makeGearShape (float centreX, float centreY);
