#pragma once

#include "ClipLight.h"
#include "ColourAverager.h"
#include "MeasuredFont.h"
#include "MeterChannel.h"
#include "MeterGeometry.h"
#include "MeterValueText.h"

#include <array>
#include <vector>

class ORVANTEAUAudioProcessor;

// What the level meters carry from one paint to the next, besides the colour
// rings and the warm-up that the editor holds itself.
struct levelMeterState
{
    clipLightState inputClipLight, outputClipLight;
    int segmentCountBase = 255;
    // In paint order.
    meterState outputLeftMeter, outputRightMeter, inputLeftMeter, inputRightMeter;
    int valueAverageWindow = 100;
    // Output left, output right, input left, input right, as the meters above.
    std::array<positiveAverage, 4> meterPositiveAverages;
};

// The editor's colour rings that steady the meters' colours.
struct meterRings
{
    colourAverager& inputWarmUpRing;
    colourAverager& inputBarColdRing;
    colourAverager& inputBarHotRing;
    colourAverager& outputWarmUpRing;
    colourAverager& outputBarColdRing;
    colourAverager& outputBarHotRing;
    colourAverager& inputClipRing;
    colourAverager& outputClipRing;
};

// Everything one paint of the meters reads from, or hands back to, the editor.
struct meterPaintContext
{
    meterGeometry geometry;
    const std::vector<juce::uint8>& accentA; // R, G, B: the hue at the 0 dB ends
    const std::vector<juce::uint8>& accentB; // R, G, B: the hue at the -48 dB ends
    float inputGain = 1.0f;
    const measuredFont& valueLabelFont;
    meterRings rings;
    int& warmUpPaints;             // counted up to 100; an output clip ends it early
    juce::Colour& trackFadeColour; // the slider tracks fade in with the meters
};

// Draws both meters from the engine's levels and lowers the engine's peak hold
// of every channel whose indicator has caught up with it.
void paintLevelMeters (juce::Graphics& g, meterPaintContext& context, levelMeterState& meters,
                       ORVANTEAUAudioProcessor& engine);

void fillCentredRect (juce::Graphics& g, float cx, float cy, float w, float h);
void fillCentredRoundedRect (juce::Graphics& g, float cx, float cy, float w, float h, float corner);
