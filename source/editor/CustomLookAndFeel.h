#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window is not resizable, so the corner resizer must never show.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawCornerResizer (juce::Graphics&, int, int, bool, bool) override {}
};
