#include "LevelBar.h"

float levelBarFill (float linearPeak)
{
    if (! (linearPeak > 0.0f)) // silence, and a value that is not a number, leave it dark
        return 0.0f;

    return juce::jmin (1.0f, 256.0f * linearPeak);
}

juce::Colour levelBarColour (float fill, juce::Colour hue)
{
    return juce::Colour (0xff141414).interpolatedWith (hue, fill);
}
