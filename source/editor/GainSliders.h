#pragma once

#include <juce_graphics/juce_graphics.h>

// The two gain sliders in the header band. A handle's x is the slider's whole
// state; both gains rise as their handle moves outward (input to the left,
// output to the right), with 23 pixels for the factor range 1 to 2 and 69
// pixels for 0 to 1.

struct gainHandle
{
    float x = 0.0f;
    float y = 0.0f;
    juce::Rectangle<float> hitArea; // a press in here grabs the handle
    bool dragging = false;          // grabbed by the latest press
};

// The fixed places of one slider.
struct gainSliderGeometry
{
    float lowestX, highestX, unityX;  // the handle's range and its 0 dB position
    juce::Rectangle<float> track;     // drawn, corner size 2
    juce::Rectangle<float> hitArea;
    juce::Rectangle<float> zone;      // shows the handles, takes the wheel and double-clicks
    float labelLeftLimit, labelRightLimit;
};

gainSliderGeometry inputSliderGeometry (float handleY, float handleRadius);
gainSliderGeometry outputSliderGeometry (float handleY, float handleRadius, int margin);

// Linear gains, 0 to 2, of a handle position.
float inputGainAt (float handleX);
float outputGainAt (float handleX);

// A press or drag leaves the handle at the pointer, kept within the range.
float clampToSlider (float x, const gainSliderGeometry&);

// A gain must be stored again when it differs from the one stored last; a NaN
// on either side counts as different.
bool gainNeedsPush (float gain, float lastPushed);

// The wheel moves a handle in proportion to its position, then snaps it to one
// of 54 evenly spaced positions of its range.
float wheelSnappedX (float x, float deltaY, const gainSliderGeometry&);

// "6.0dB", "-60.0dB" for a zero gain, "-inf dB" below -96 dB.
juce::String dBLabelText (float gain);

// Where a label of the given width goes under its handle, pushed inside the
// slider's label limits.
juce::Rectangle<int> dBLabelBox (float handleX, float handleY, float handleRadius, float labelWidth,
                                 float fontHeight, const gainSliderGeometry&);

// Handles and labels fade in while the pointer is near a slider (a fade-in
// always completes), stay for 120 paints after it has left, then fade out.
struct handleFadeState
{
    float handleAlpha = 0.0f;
    bool handleFadeIn = false;
    int handleIdlePaints = 0;
};

handleFadeState nextHandleFade (handleFadeState, bool pointerInAZone);

// A grey whose brightness equals its opacity.
juce::Colour handleColour (float handleAlpha);

// The tracks take the meters' warm-up colour until the warm-up is over.
juce::Colour gainTrackColour (int warmUpPaints, juce::Colour trackFadeColour);

void paintGainTracks (juce::Graphics&, juce::Colour, const gainSliderGeometry& input, const gainSliderGeometry& output);
void paintGainHandle (juce::Graphics&, const gainHandle&, float handleRadius);
