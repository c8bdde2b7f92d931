/*
 * Builds a gear path of six closed trapezoid teeth, each running from radius 11 in to radius 7,
 * around the given centre, with no hub or rim.
 */
#include "GearShape.h"

juce::Path makeGearShape (float centreX, float centreY)
{
    constexpr float outerRadius = 11.0f;
    constexpr float innerRadius = 7.0f;
    const auto pi = juce::MathConstants<float>::pi;

    const auto pointAt = [&] (float radius, float angle)
    {
        return juce::Point<float> (centreX + radius * std::cos (angle), centreY + radius * std::sin (angle));
    };

    juce::Path gear;

    for (int k = 0; k < 6; ++k)
    {
        // Teeth sit every 60 degrees, offset by 30, so the first is centred at pi/6.
        const auto a = (float) k * pi / 3.0f + pi / 6.0f;
        gear.startNewSubPath (pointAt (outerRadius, a - 0.25f));
        gear.lineTo (pointAt (innerRadius, a - 0.15f));
        gear.lineTo (pointAt (innerRadius, a + 0.15f));
        gear.lineTo (pointAt (outerRadius, a + 0.25f));
        gear.closeSubPath();
    }

    return gear;
}
