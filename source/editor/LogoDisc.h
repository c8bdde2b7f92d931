#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The logo disc in the header's top-left corner: the plug-in's processing
// switch. It is drawn smaller while held down.

struct logoDiscGeometry
{
    juce::Rectangle<float> disc;
    juce::Point<float> gradientCentre; // accent A, the disc's centre
    juce::Point<float> gradientCorner; // accent B, the disc's bounding square's top-left corner
    juce::Rectangle<int> imageBox;
};

logoDiscGeometry logoDiscGeometryFor (bool pressed);

// The hit circle reaches one pixel beyond the drawn disc and does not shrink
// while held, so a press at its edge cannot slip off it.
bool logoDiscHit (juce::Point<int> press);

// Paints disc and logo in the accent colours as they stand (red, green, blue bytes).
void drawLogoDisc (juce::Graphics&, bool pressed, const std::vector<juce::uint8>& accentA,
                   const std::vector<juce::uint8>& accentB, const juce::Image& logo);

// What a click on the disc writes, from the bypass it found.
struct logoClickWrites
{
    bool fadeToGrey;
    bool fadeToColour;
    bool pluginBypassed;
    bool bypassProcessing;
    bool orvanteauProcessingActive;
};

logoClickWrites logoClickFrom (bool bypassProcessingBefore);
