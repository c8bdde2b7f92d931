#pragma once

#include <juce_graphics/juce_graphics.h>

// Shrinks (or stretches) any ARGB, RGB or single-channel image to 300 x 300
// with a windowed-sinc resampler; every channel alike, on the stored values.
// A null source or another pixel format gives a null image.
juce::Image resizeImageTo300 (const juce::Image& source);
