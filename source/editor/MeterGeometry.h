#pragma once

#include <juce_graphics/juce_graphics.h>

// One meter's ends in its unmirrored frame: left is -48 dB, right 0 dB.
struct meterEnds
{
    int left = 0;
    int right = 0;
};

// Where the two meters sit in the header band. The input meter mirrors its
// frame (x drawn at left + right - x) so both meters grow outward from the middle.
struct meterGeometry
{
    int windowWidth = 300;
    float rowTop = 0.0f;
    float pieceLength = 0.0f;

    juce::Rectangle<float> inputClipLight, outputClipLight;
    juce::Rectangle<float> inputHotPiece, inputColdPiece, outputColdPiece, outputHotPiece;

    meterEnds inputEnds, outputEnds;
    int leftRow = 0;
    int rightRow = 0;

    float outputTextLimit = 0.0f;
    float inputTextLimit = 0.0f;
};

meterGeometry makeMeterGeometry (int windowWidth, juce::Rectangle<int> gearBounds, int margin,
                                 float handleRadius, float sliderOffset);

// The input meter is drawn mirrored in its own ends.
inline float mirroredX (float x, meterEnds ends) { return (float) (ends.left + ends.right) - x; }
