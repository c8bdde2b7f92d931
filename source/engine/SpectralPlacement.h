#pragma once

#include <utility>

// Numeric routines behind the soundstage display. Everything is evaluated in
// float with exact comparisons, because the display's band and centre
// decisions depend on exact hits (equal levels, equal phases, antiphase).
namespace SpectralPlacement
{
// Linear weight for a magnitude at the given frequency: slope dB per octave
// referred to 20 Hz, plus an offset of 18 - 6 (slope - 3) dB. 1 at 0 Hz and below.
float spectrumTiltGain (float frequency, float slope) noexcept;

// Position (x0, x1) on an axis from 0 (left) to width (right) for one band's
// magnitudes and phases in degrees; x0 != x1 only for equal levels in antiphase.
std::pair<float, float> stereoPositionForBin (float magnitudeLeft, float magnitudeRight,
                                              float phaseLeft, float phaseRight,
                                              int width, float frequency) noexcept;
} // namespace SpectralPlacement
