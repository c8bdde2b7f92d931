#pragma once

#include "editor/PluginEditor.h"

#include <vector>

// The level meters' private state, for tests.
struct MeterTestAccess
{
    using Editor = ORVANTEAUAudioProcessorEditor;

    static levelMeterState& meters (Editor& e) { return e.meters; }
    static int warmUpPaints (const Editor& e) { return e.warmUpPaints; }
    static juce::Colour trackFadeColour (const Editor& e) { return e.trackFadeColour; }
    static const measuredFont& valueLabelFont (const Editor& e) { return e.valueLabelFont; }

    static void meterPainter (Editor& e, juce::Graphics& g) { e.meterPainter (g); }

    // The accents start grey and only the timer's fade colours them.
    static void setAccents (Editor& e, std::vector<juce::uint8> hot, std::vector<juce::uint8> cold)
    {
        e.currentAccentA = std::move (hot);
        e.currentAccentB = std::move (cold);
    }
};
