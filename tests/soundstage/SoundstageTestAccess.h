#pragma once

#include "editor/PluginEditor.h"

#include <vector>

// The soundstage analysis state of an editor, for tests.
struct SoundstageTestAccess
{
    using Editor = ORVANTEAUAudioProcessorEditor;

    static void analysisUpdate (Editor& e) { e.analysisUpdate(); }
    static std::vector<soundstageRecord>& records (Editor& e) { return e.soundstageRecords; }
    static void setInputGain (Editor& e, float gain) { e.currentInputGain = gain; }

    // The accents the window reaches once its fade to colour has run.
    static void showFullColours (Editor& e)
    {
        e.currentAccentA = e.accentColourA;
        e.currentAccentB = e.accentColourB;
    }
};
