#pragma once

#include <juce_graphics/juce_graphics.h>

struct PlayingShotOptions
{
    double seconds = 6.0;                  // music before the grab
    juce::Point<int> hover { 140, 60 };    // pointer position in the window (the input slider's zone)
};

// Loads the built module through JUCE's VST3 hosting, shows its window on the
// X display, plays a synthesized mix through it from an audio thread at the
// host's pace and grabs what the screen shows. Null image on failure, with a
// reason in `error`.
juce::Image playingShot (const PlayingShotOptions&, juce::String& error);
