#pragma once

#include "editor/PluginEditor.h"

#include <algorithm>
#include <iterator>
#include <vector>

// A copy of the processor's published frames, to put back after an update has
// transformed them in place.
struct SavedFrames
{
    explicit SavedFrames (const ORVANTEAUAudioProcessor& p)
        : left (std::begin (p.analysisFrameLeft), std::end (p.analysisFrameLeft)),
          right (std::begin (p.analysisFrameRight), std::end (p.analysisFrameRight))
    {
    }

    void restoreInto (ORVANTEAUAudioProcessor& p) const
    {
        std::copy (left.begin(), left.end(), p.analysisFrameLeft);
        std::copy (right.begin(), right.end(), p.analysisFrameRight);
    }

    std::vector<float> left, right;
};

// The soundstage analysis, outline and grid state of an editor, for tests.
struct SoundstageTestAccess
{
    using Editor = ORVANTEAUAudioProcessorEditor;

    static void analysisUpdate (Editor& e) { e.analysisUpdate(); }
    static std::vector<soundstageRecord>& records (Editor& e) { return e.soundstageRecords; }
    static void setInputGain (Editor& e, float gain) { e.currentInputGain = gain; }

    static void channelOutlines (Editor& e) { e.channelOutlines(); }
    static ChannelOutlineState& outlines (Editor& e) { return e.outlines; }
    static SoundstageGridState& grid (Editor& e) { return e.grid; }

    // The accents the window reaches once its fade to colour has run.
    static void showFullAccents (Editor& e)
    {
        e.currentAccentA = e.accentColourA;
        e.currentAccentB = e.accentColourB;
    }
};
