/*
 * String identifiers of the processor's parameters, used by the layout that creates them, by the
 * processor's lookups of their atomics and, through paramID, by the state restore that matches
 * saved PARAM children; renaming one orphans saved automation and projects.
 */
#pragma once

// Parameter identifiers: hosts key automation and saved projects on these.
namespace ParameterIDs
{
    inline constexpr const char* altMetersActive = "altMetersActive";
    inline constexpr const char* masterQuality = "masterQuality";
    inline constexpr const char* bypassProcessing = "bypassProcessing";
    inline constexpr const char* pluginBypassed = "pluginBypassed";
    inline constexpr const char* orvanteauProcessingActive = "orvanteauProcessingActive";
    inline constexpr const char* inputGain = "inputGain";
    inline constexpr const char* outputGain = "outputGain";
    inline constexpr const char* inputGainSlider_X = "inputGainSlider_X";
    inline constexpr const char* outputGainSlider_X = "outputGainSlider_X";
    inline constexpr const char* crossfeedSelection = "crossfeedSelection";
} // namespace ParameterIDs
