#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

class ORVANTEAUAudioProcessor;

// The rules the window's 8 ms tick runs by.

// Moves each of red, green and blue one unit toward its target.
void accentFade (std::vector<juce::uint8>& current, const std::vector<juce::uint8>& target);

// The engine's audio-activity fields, which outlive any one window.
struct audioFlowFields
{
    const std::atomic<int>& processedBlockCount;
    std::atomic<bool>& audioRunning;
    int& lastSeenBlockCount;
    int& idleTicks;
    int idleTickLimit;
};

audioFlowFields audioFlowFieldsOf (ORVANTEAUAudioProcessor&);

// Audio counts as running from the first tick that sees a new block until the
// (limit + 1)th consecutive tick that sees none.
void detectAudioFlow (const audioFlowFields&);

// What the one-time start-up sync does at a tick.
enum class startUpSync
{
    followRestoredState, // buttons, engine flags and accents from the restored parameters
    fadeToColour,        // nothing restored and processing: wake up in colour
    keepWaiting          // nothing restored and bypassed: stay grey, try again next tick
};

startUpSync startUpSyncFor (bool stateRestored, bool bypassProcessing);
