/*
 * Maps spectrum bins to values for the soundstage display, and lets the processor expose them.
 * spectrumTiltGain weights a magnitude by a slope per octave from 20 Hz plus a fixed offset.
 * stereoPositionForBin places a band between 0 and width from its level balance and, below 2560
 * Hz, its phase difference, whose influence fades out between 1280 and 2560 Hz.
 */
#include "SpectralPlacement.h"
#include "PluginProcessor.h"

#include <cmath>

namespace SpectralPlacement
{
float spectrumTiltGain (float frequency, float slope) noexcept
{
    if (frequency <= 0.0f)
        return 1.0f;

    // Example: slope 3 at 40 Hz gives about 1.413 per octave over one octave and an offset of 18
    // dB (about 7.94), so about 11.2, or 21 dB.
    const float perOctave = std::pow (10.0f, slope / 20.0f);
    const float octavesAbove20Hz = std::log2 (frequency / 20.0f);
    const float tilt = std::pow (perOctave, octavesAbove20Hz);
    const float offset = std::pow (10.0f, (18.0f - (slope - 3.0f) * 6.0f) / 20.0f);
    return tilt * offset;
}

std::pair<float, float> stereoPositionForBin (float magnitudeLeft, float magnitudeRight,
                                              float phaseLeft, float phaseRight,
                                              int width, float frequency) noexcept
{
    constexpr float phaseFadeStart = 1280.0f;
    constexpr float phaseFadeEnd = 2560.0f;

    // A NaN frequency fails every comparison below, so it is answered at the left edge up front.
    if (std::isnan (frequency))
        return { 0.0f, 0.0f };

    const float wf = (float) width;
    const float wh = wf * 0.5f;
    const float wd = (float) (width / 2); // an odd width centres half a unit left of wh

    // h is the level balance: 1 when the right is silent, -1 when the left is, 0 for equal levels;
    // both silent gives NaN, which misses every test and ends at 0.
    float h = (magnitudeLeft - magnitudeRight) / (magnitudeLeft + magnitudeRight);
    // Nearly equal levels snap to exactly 0 so the centre cases can match.
    if (std::abs (h) < 0.0001f)
        h = 0.0f;

    // The ratios are only taken where h guarantees a non-zero divisor.
    const auto r = [&] { return magnitudeRight / magnitudeLeft; };
    const auto q = [&] { return magnitudeLeft / magnitudeRight; };
    const auto at = [] (float x) { return std::pair<float, float> { x, x }; };

    // Above the fade, phase is ignored. Example: width 100, left 1, right 0.5 gives h about 0.33,
    // r 0.5 and x 25; swapping the levels gives q 0.5 and x 75.
    if (frequency >= phaseFadeEnd)
    {
        if (h == 0.0f)                 return at (wd);
        if (h == 1.0f)                 return at (0.0f);
        if (h == -1.0f)                return at (wf);
        if (h > 0.0f && h < 1.0f)      return at (r() * wh);
        if (h > -1.0f && h < 0.0f)     return at ((1.0f - q()) * wh + wh);
        return at (0.0f);
    }

    // g is the phase difference wrapped into -1 to 1. Example: left 10 and right 350 degrees give
    // 200 after fmod, so 20 degrees and g about 0.11.
    const float g = (std::fmod (phaseLeft - phaseRight + 540.0f, 360.0f) - 180.0f) / 180.0f;
    // fade is 0 up to 1280 Hz and 1 at 2560 Hz; 1920 Hz gives 0.5.
    const float fade = frequency >= phaseFadeStart ? (frequency - phaseFadeStart) / phaseFadeStart : 0.0f;
    // Example: g 0.5, width 100 and fade 0 shift the position by 25 from centre.
    const float shift = std::abs (g) * wf * (1.0f - fade) * 0.5f;

    if (h == 0.0f)
    {
        if (g > 0.0f && g < 1.0f)      return at (wh - shift);
        if (g > -1.0f && g < 0.0f)     return at (shift + wh);
        // Equal levels in antiphase spread to both edges (0 and width) at low frequencies and
        // close toward wd as fade rises.
        if (g == -1.0f || g == 1.0f)
        {
            const float x0 = wd * fade;
            return { x0, wf - x0 };
        }
        if (g == 0.0f)                 return at (wd);
        return at (0.0f);
    }

    // One silent channel pins the band to that side's opposite edge whatever the phase.
    if (h == 1.0f)                     return at (0.0f);
    if (h == -1.0f)                    return at (wf);

    if (h > 0.0f && h < 1.0f)
    {
        if (g == 0.0f)                 return at (r() * wh);
        // Phase first moves the centre point, then the level ratio scales it toward the louder
        // left side.
        if (g > 0.0f)                  return at ((wh - shift) * r());
        if (g < 0.0f)                  return at ((shift + wh) * r());
        return at (0.0f);
    }

    if (h > -1.0f && h < 0.0f)
    {
        if (g == 0.0f)                 return at ((1.0f - q()) * wh + wh);
        if (g > 0.0f)                  return at (wf - (shift + wh) * q());
        if (g < 0.0f)                  return at (wf - (wh - shift) * q());
        return at (0.0f);
    }

    return at (0.0f);
}
} // namespace SpectralPlacement

// The members forward to the free functions so the editor can call them through the processor.
float ORVANTEAUAudioProcessor::spectrumTiltGain (float frequency, float slope) const noexcept
{
    return SpectralPlacement::spectrumTiltGain (frequency, slope);
}

std::pair<float, float> ORVANTEAUAudioProcessor::stereoPositionForBin (float magnitudeLeft, float magnitudeRight,
                                                                       float phaseLeft, float phaseRight,
                                                                       int width, float frequency) const noexcept
{
    return SpectralPlacement::stereoPositionForBin (magnitudeLeft, magnitudeRight, phaseLeft, phaseRight,
                                                     width, frequency);
}
