#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing of the header's text buttons: flat and almost invisible at rest,
// dark grey under the pointer, half transparent while held down.

juce::Font optionButtonFont (int buttonHeight);

struct OptionButtonShading
{
    juce::Colour top;
    juce::Colour bottom;
};

OptionButtonShading optionButtonShading (juce::Colour background, bool hasFocus, bool enabled,
                                         bool highlighted, bool down);

void drawOptionButtonBackground (juce::Graphics& g, juce::Button& button, juce::Colour background,
                                 bool highlighted, bool down);

// Where the text goes inside a button of the given size; empty when it has no room.
juce::Rectangle<int> optionButtonTextArea (int width, int height, bool connectedOnLeft, bool connectedOnRight);

// Expects the button's font to be set on g already.
void drawOptionButtonText (juce::Graphics& g, juce::TextButton& button);
