#pragma once

#include <array>

// What a host must see, in order: identifiers, names, ranges and defaults.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    bool isSwitch;
    float minimum, maximum, defaultValue, hostDefault;
};

inline constexpr std::array<ExpectedParameter, 10> expectedParameters { {
    { "altMetersActive", "Settings Toggle", true, 0, 1, 0, 0 },
    { "masterQuality", "Master Quality", true, 0, 1, 1, 1 },
    { "bypassProcessing", "Bypass Processing", true, 0, 1, 0, 0 },
    { "pluginBypassed", "Plugin Bypassed", true, 0, 1, 0, 0 },
    { "orvanteauProcessingActive", "Orvanteau Processing", true, 0, 1, 1, 1 },
    { "inputGain", "Input Gain", false, 0, 2, 1, 0.5f },
    { "outputGain", "Output Gain", false, 0, 2, 1, 0.5f },
    { "inputGainSlider_X", "Input Gain", false, 98, 190, 121, 0.25f },
    { "outputGainSlider_X", "Output Gain", false, 198, 290, 267, 0.75f },
    { "crossfeedSelection", "Natural Processing", true, 0, 1, 0, 0 },
} };

// How VST3 numbers a parameter: Java-style string hash with the top bit cleared.
inline unsigned int vst3ParameterNumber (const char* id)
{
    unsigned int h = 0;
    for (const char* c = id; *c != 0; ++c)
        h = h * 31u + (unsigned char) *c;
    return h & 0x7fffffffu;
}
