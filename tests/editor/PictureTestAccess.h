#pragma once

#include "editor/PluginEditor.h"

// The editor's outline and grid state, for tests.
struct PictureTestAccess
{
    using Editor = ORVANTEAUAudioProcessorEditor;

    static void channelOutlines (Editor& e) { e.channelOutlines(); }
    static ChannelOutlineState& outlines (Editor& e) { return e.outlines; }
    static SoundstageGridState& grid (Editor& e) { return e.grid; }
    static std::vector<soundstageRecord>& records (Editor& e) { return e.soundstageRecords; }

    // The window opens grey; the timer fades it to these over time.
    static void showFullAccents (Editor& e)
    {
        e.currentAccentA = e.accentColourA;
        e.currentAccentB = e.accentColourB;
    }
};
