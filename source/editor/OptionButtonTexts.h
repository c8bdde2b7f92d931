/*
 * Labels for the two option buttons, one for each state of their flags.
 */
#pragma once

#include <juce_core/juce_core.h>

inline juce::String qualityButtonText (bool masterQualityOn)
{
    return masterQualityOn ? "Master Quality" : "Zero Latency";
}

inline juce::String voicingButtonText (bool naturalOn)
{
    return naturalOn ? "Natural" : "Neutral";
}
