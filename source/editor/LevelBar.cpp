#include "LevelBar.h"

#include "EditorColours.h"

float levelBarFill (float linearPeak)
{
    if (! (linearPeak > 0.0f)) // silence, and a value that is not a number, leave it dark
        return 0.0f;

    return juce::jmin (1.0f, 256.0f * linearPeak);
}

juce::Colour levelBarColour (float fill, juce::Colour hue)
{
    return unlitGrey.interpolatedWith (hue, fill);
}
