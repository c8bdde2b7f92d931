#pragma once

#include <juce_graphics/juce_graphics.h>

// Resizes an ARGB, RGB or single-channel image to 300 x 300 (a non-square
// source is stretched) with a windowed-sinc resampler that filters every
// channel alike on the stored bytes, premultiplied ARGB included; colours are
// kept at or below alpha so the result stays valid premultiplied data. The
// result is a native image of the source's format; the source is not touched.
// A null source or another pixel format gives a null image.
juce::Image resizeImageTo300 (const juce::Image& source);
