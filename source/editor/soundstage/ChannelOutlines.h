#pragma once

#include "editor/EditorLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The footer's two filled shapes tracing the left and right channel's recent
// waveform, drawn from the lag that the trigger search picked.

// The editor's outline members, grouped.
struct ChannelOutlineState
{
    juce::Path leftOutlinePath;
    juce::Path rightOutlinePath;
    std::vector<float> outlineReference; // right channel at the last chosen lag; empty until the first frame
    bool leftOutlineDeflected = false;   // some point lies 0.5 px or more off the centre line
    bool rightOutlineDeflected = false;
    float leftOutlineAlpha = 0.0f;
    float rightOutlineAlpha = 0.0f;
};

struct OutlinePoints
{
    std::vector<juce::Point<float>> points;
    std::vector<float> values;   // the sample value each point stands for
    float maxDeviation = 0.0f;   // largest distance of a point from the centre line
};

// One point per column: with at least as many samples as points, each point is
// the midpoint of its block's extremes (the last count % pointCount samples take
// no part); with fewer, one point per sample spread over the span.
OutlinePoints buildOutlinePoints (const float* samples, size_t count, int pointCount,
                                  float centre, float swing, float xOffset, float xSpan);

struct OutlineGeometry
{
    int pointCount = 0;
    float xSpan = 0.0f;
    float centre = 0.0f; // y of silence
    float swing = 0.0f;  // full scale, -1 ... 1, covers this many pixels
};

OutlineGeometry outlineGeometry (const EditorLayout&);

// Rebuilds both outlines from a pair of raw frames (frameLength samples each).
// The first frame only becomes the reference. Returns false when the lag search
// could not run its workers: the state then stays exactly as it was.
bool updateChannelOutlines (ChannelOutlineState&, const float* rawLeft, const float* rawRight, const EditorLayout&);

// One paint's step of a fill's fade: in over 20 paints while deflected, out otherwise.
float nextOutlineAlpha (float alpha, bool deflected);

// Fades and fills both outlines, the right over the left, and darkens the
// footer's edges. Draws nothing, and fades nothing, while an outline is empty.
void paintChannelOutlines (juce::Graphics&, ChannelOutlineState&, juce::Colour accentA, juce::Colour accentB,
                           const EditorLayout&);
