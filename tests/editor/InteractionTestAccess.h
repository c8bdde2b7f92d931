/*
 * Exposes the editor's private gain handles, logo state, fade flags, accent colour vectors and
 * timer counters to tests through static functions. Using it requires the editor to grant this
 * struct access to those members. Most accessors return values or const references for checking.
 * The handle, warm-up and fade-colour accessors return mutable references, so a test can also set
 * them.
 */
#pragma once

#include "editor/PluginEditor.h"

// The window's private pointer, slider, logo and timer state, for tests.
struct InteractionTestAccess
{
    using Editor = ORVANTEAUAudioProcessorEditor;

    static gainHandle& inputHandle (Editor& e) { return e.inputHandle; }
    static gainHandle& outputHandle (Editor& e) { return e.outputHandle; }
    static float currentInputGain (Editor& e) { return e.currentInputGain; }
    static float currentOutputGain (Editor& e) { return e.currentOutputGain; }

    static bool logoPressed (Editor& e) { return e.logoPressed; }
    static bool fadeToGrey (Editor& e) { return e.fadeToGrey; }
    static bool fadeToColour (Editor& e) { return e.fadeToColour; }
    static bool paramsInitialised (Editor& e) { return e.paramsInitialised; }
    static const std::vector<juce::uint8>& currentAccentA (Editor& e) { return e.currentAccentA; }
    static const std::vector<juce::uint8>& currentAccentB (Editor& e) { return e.currentAccentB; }
    static const std::vector<juce::uint8>& accentColourA (Editor& e) { return e.accentColourA; }
    static const std::vector<juce::uint8>& accentColourB (Editor& e) { return e.accentColourB; }
    static const std::vector<juce::uint8>& greyAccentA (Editor& e) { return e.greyAccentA; }

    // Mutable, so a test can change how many warm-up paints remain.
    static int& warmUpPaints (Editor& e) { return e.warmUpPaints; }
    static juce::Colour& trackFadeColour (Editor& e) { return e.trackFadeColour; }
};
