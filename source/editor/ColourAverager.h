#pragma once

#include <juce_graphics/juce_graphics.h>

// The last N colours pushed; their opaque mean steadies a colour that changes
// on every paint. A new ring is all black, so its mean also fades in.
struct colourAverager
{
    explicit colourAverager (int ringSize);

    juce::Array<float> redValues;
    juce::Array<float> greenValues;
    juce::Array<float> blueValues;
    int writeIndex = 0;
};

// Alpha is dropped: only the colour is averaged.
void pushColour (colourAverager& ring, juce::Colour colour);
juce::Colour meanColour (const colourAverager& ring);
