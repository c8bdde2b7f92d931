#include "ClipLight.h"

#include "EditorColours.h"

namespace
{
constexpr double glowTop = 0.99;
constexpr double climbPerPaint = 0.09;
constexpr double dimPerPaint = 0.01;
constexpr int quietPaintsBeforeDimming = 100;
} // namespace

bool stepClipLight (clipLightState& light, float peakDb)
{
    const auto clipped = peakDb > 0.0f;
    const auto climbing = clipped || light.glowRising;

    if (climbing)
    {
        light.glowRising = true;

        // Float sums of the step stay just below the top for eleven paints, so
        // the climb takes twelve and tops out at 1.08.
        if ((double) light.glow < glowTop)
            light.glow = (float) ((double) light.glow + climbPerPaint);
        else
            light.glowRising = false;
    }

    if (clipped)
    {
        light.quietPaints = 0;
    }
    else
    {
        ++light.quietPaints;

        if (light.quietPaints >= quietPaintsBeforeDimming && light.glow > 0.0f)
            light.glow = juce::jmax (0.0f, (float) ((double) light.glow - dimPerPaint));
    }

    return climbing;
}

juce::Colour clipLightColour (float glow)
{
    return juce::Colours::white.interpolatedWith (unlitGrey, 1.0f - glow);
}
