#pragma once

#include "MeterGeometry.h"

#include <vector>

// One channel of one meter, carried from paint to paint. Positions are in the
// meter's unmirrored frame.
struct meterState
{
    float valueDb = 0.0f;
    float rmsDb = 0.0f;
    float position = 0.0f;
    float target = 0.0f;
    float rate = 0.2f;
    double acceleration = 0.0;
    float maxRate = 1.0f;
    bool falling = false;
    bool rising = false;
    bool holdResetPending = false;
    float presenceAlpha = 0.0f;
    float presenceStep = 1.0e-7f;
    float colourPosition = 0.0f;
    float colourTarget = 0.0f;
    float colourStep = 0.0f;
    int colourStepsLeft = 0;
    std::vector<float> segmentBrightness;
    std::vector<bool> segmentTriggered;
};

// A linear level in dB, shifted by a gain in dB; 0 gives -infinity.
float levelInDb (float linear, float gainDb = 0.0f);

// A level limited to the meters' scale, -48 ... 0 dB; not-a-number counts as below it.
float limitToScale (float db);

// How many light segments a channel has in a window of this width.
int segmentCount (int segmentCountBase, int windowWidth);

// Centre of segment i, evenly spread over the meter's ends.
float segmentCentre (int i, int count, meterEnds ends);

// One paint's worth of a channel: presence, target, ballistics, colour glide and
// light segments, from this paint's hold and RMS in dB. Pass the state in by
// move to keep the segment lists' storage.
meterState stepMeterState (meterState state, float holdDb, float rmsDb, meterEnds ends, int segments);

// Where the indicator is drawn: the input meter mirrors its frame.
float indicatorX (const meterState& state, meterEnds ends, bool mirrored);

// The indicator's colour, gliding from the cold hue at -48 dB to the hot one at 0 dB.
juce::Colour indicatorColour (const meterState& state, juce::Colour coldColour, juce::Colour hotColour);

// One light segment as drawn.
struct segmentMark
{
    int index = 0;
    juce::Point<float> centre;
    float size = 0.0f; // a square this wide
    bool rounded = false;
    float cornerSize = 0.0f;
    juce::Colour colour;
};

// The segments worth drawing, lit by their brightness; the two end segments never are.
std::vector<segmentMark> segmentMarks (const meterState& state, meterEnds ends, bool mirrored, int row,
                                       juce::Colour coldColour, juce::Colour hotColour);
