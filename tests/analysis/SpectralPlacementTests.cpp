/*
 * Tests SpectralPlacement. stereoPositionForBin maps a bin's left and right magnitudes and phases
 * to a span x0 .. x1 on an axis of the given width. spectrumTiltGain weights a frequency by a
 * slope. The table pins where levels, phase differences, silence and undefined input place a bin,
 * and how the phase effect fades with frequency. The processor's members must give the same values
 * as the free functions.
 */
#include <gtest/gtest.h>

#include "engine/PluginProcessor.h"
#include "engine/SpectralPlacement.h"

#include <limits>
#include <ostream>

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Inputs in argument order with phases in degrees, then the expected span.
struct PlacementCase
{
    const char* name;
    float magnitudeLeft, magnitudeRight, phaseLeft, phaseRight;
    int width;
    float frequency;
    float x0, x1;
};

// Printing the name lets a failing parameter be identified in the test output.
std::ostream& operator<< (std::ostream& os, const PlacementCase& c) { return os << c.name; }

class StereoPosition : public ::testing::TestWithParam<PlacementCase> {};

TEST_P (StereoPosition, PlacesTheBand)
{
    const auto& c = GetParam();
    const auto [x0, x1] = SpectralPlacement::stereoPositionForBin (c.magnitudeLeft, c.magnitudeRight,
                                                                     c.phaseLeft, c.phaseRight,
                                                                     c.width, c.frequency);
    // EXPECT_FLOAT_EQ allows only a few ulps, so each position must come out at these exact
    // values.
    EXPECT_FLOAT_EQ (x0, c.x0);
    EXPECT_FLOAT_EQ (x1, c.x1);
}

INSTANTIATE_TEST_SUITE_P (Cases, StereoPosition, ::testing::Values (
    // Centre: an odd width centres on the truncated half, below and above the fade.
    PlacementCase { "equal, odd width, 500 Hz",       1.0f, 1.0f, 30.0f, 30.0f, 101, 500.0f, 50.0f, 50.0f },
    PlacementCase { "equal, odd width, 3000 Hz",      1.0f, 1.0f, 30.0f, 30.0f, 101, 3000.0f, 50.0f, 50.0f },
    PlacementCase { "equal, even width",              1.0f, 1.0f, 0.0f, 0.0f, 100, 500.0f, 50.0f, 50.0f },
    // Phase leads: full below 1280 Hz, half way through the fade at 1920 Hz, none from 2560 Hz.
    PlacementCase { "left leads 90, 500 Hz",          1.0f, 1.0f, 90.0f, 0.0f, 100, 500.0f, 25.0f, 25.0f },
    PlacementCase { "left leads 90, 1280 Hz",         1.0f, 1.0f, 90.0f, 0.0f, 100, 1280.0f, 25.0f, 25.0f },
    PlacementCase { "left leads 90, 1920 Hz",         1.0f, 1.0f, 90.0f, 0.0f, 100, 1920.0f, 37.5f, 37.5f },
    PlacementCase { "left leads 90, 2560 Hz",         1.0f, 1.0f, 90.0f, 0.0f, 100, 2560.0f, 50.0f, 50.0f },
    PlacementCase { "left leads 90, 3000 Hz",         1.0f, 1.0f, 90.0f, 0.0f, 100, 3000.0f, 50.0f, 50.0f },
    PlacementCase { "right leads 90, 500 Hz",         1.0f, 1.0f, -90.0f, 0.0f, 100, 500.0f, 75.0f, 75.0f },
    PlacementCase { "difference wraps past 180",      1.0f, 1.0f, 171.0f, -171.0f, 100, 500.0f, 55.0f, 55.0f },
    PlacementCase { "negative frequency counts fully", 1.0f, 1.0f, 90.0f, 0.0f, 100, -10.0f, 25.0f, 25.0f },
    // Antiphase spreads over the axis, narrowing through the fade.
    PlacementCase { "antiphase, 500 Hz",              1.0f, 1.0f, 180.0f, 0.0f, 100, 500.0f, 0.0f, 100.0f },
    PlacementCase { "antiphase, 1920 Hz",             1.0f, 1.0f, 180.0f, 0.0f, 100, 1920.0f, 25.0f, 75.0f },
    PlacementCase { "antiphase, 3000 Hz",             1.0f, 1.0f, 180.0f, 0.0f, 100, 3000.0f, 50.0f, 50.0f },
    PlacementCase { "antiphase, odd width, 500 Hz",   1.0f, 1.0f, 0.0f, 180.0f, 101, 500.0f, 0.0f, 101.0f },
    // Level ratios, alone and with phase.
    PlacementCase { "left louder",                    1.0f, 0.5f, 0.0f, 0.0f, 100, 500.0f, 25.0f, 25.0f },
    PlacementCase { "right louder",                   0.5f, 1.0f, 0.0f, 0.0f, 100, 500.0f, 75.0f, 75.0f },
    PlacementCase { "left louder, left leads",        1.0f, 0.5f, 90.0f, 0.0f, 100, 500.0f, 12.5f, 12.5f },
    PlacementCase { "left louder, right leads",       1.0f, 0.5f, -90.0f, 0.0f, 100, 500.0f, 37.5f, 37.5f },
    PlacementCase { "right louder, left leads",       0.5f, 1.0f, 90.0f, 0.0f, 100, 500.0f, 62.5f, 62.5f },
    PlacementCase { "right louder, right leads",      0.5f, 1.0f, -90.0f, 0.0f, 100, 500.0f, 87.5f, 87.5f },
    PlacementCase { "left louder, 3000 Hz",           1.0f, 0.5f, 90.0f, 0.0f, 100, 3000.0f, 25.0f, 25.0f },
    PlacementCase { "right louder, 3000 Hz",          0.5f, 1.0f, 90.0f, 0.0f, 100, 3000.0f, 75.0f, 75.0f },
    // Silent channels.
    PlacementCase { "right silent",                   1.0f, 0.0f, 0.0f, 0.0f, 100, 500.0f, 0.0f, 0.0f },
    PlacementCase { "left silent",                    0.0f, 1.0f, 0.0f, 0.0f, 100, 500.0f, 100.0f, 100.0f },
    PlacementCase { "right silent, 3000 Hz",          1.0f, 0.0f, 0.0f, 0.0f, 100, 3000.0f, 0.0f, 0.0f },
    PlacementCase { "left silent, 3000 Hz",           0.0f, 1.0f, 0.0f, 0.0f, 100, 3000.0f, 100.0f, 100.0f },
    PlacementCase { "both silent",                    0.0f, 0.0f, 0.0f, 0.0f, 100, 500.0f, 0.0f, 0.0f },
    PlacementCase { "both silent, 3000 Hz",           0.0f, 0.0f, 0.0f, 0.0f, 100, 3000.0f, 0.0f, 0.0f },
    // Near-equal levels snap to equal.
    PlacementCase { "near-equal levels",              1.0f, 0.99985f, 0.0f, 0.0f, 100, 500.0f, 50.0f, 50.0f },
    PlacementCase { "near-equal levels, 3000 Hz",     0.99985f, 1.0f, 0.0f, 0.0f, 100, 3000.0f, 50.0f, 50.0f },
    // Undefined inputs land at the left end.
    PlacementCase { "frequency not a number",         1.0f, 1.0f, 0.0f, 0.0f, 100, nan, 0.0f, 0.0f },
    PlacementCase { "phase not a number",             1.0f, 1.0f, nan, 0.0f, 100, 500.0f, 0.0f, 0.0f },
    PlacementCase { "phase not a number, louder",     1.0f, 0.5f, nan, 0.0f, 100, 500.0f, 0.0f, 0.0f }));

TEST (StereoPosition, ProcessorMemberGivesTheSameResult)
{
    ORVANTEAUAudioProcessor processor;
    // Uses the same inputs as the "right louder, left leads" case and the 40 Hz, slope 4.5 tilt
    // case.
    const auto [x0, x1] = processor.stereoPositionForBin (0.5f, 1.0f, 90.0f, 0.0f, 100, 500.0f);
    EXPECT_FLOAT_EQ (x0, 62.5f);
    EXPECT_FLOAT_EQ (x1, 62.5f);
    EXPECT_FLOAT_EQ (processor.spectrumTiltGain (40.0f, 4.5f), 4.7315126f);
}

struct TiltCase
{
    float frequency, slope, gain;
};

std::ostream& operator<< (std::ostream& os, const TiltCase& c)
{
    return os << c.frequency << " Hz, slope " << c.slope;
}

class TiltGain : public ::testing::TestWithParam<TiltCase> {};

TEST_P (TiltGain, WeightsByOctavesAbove20Hz)
{
    const auto& c = GetParam();
    // The tolerance is relative, 2e-6 of the expected gain, which is about 0.001 at 501.
    EXPECT_NEAR (SpectralPlacement::spectrumTiltGain (c.frequency, c.slope), c.gain, c.gain * 2.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (Cases, TiltGain, ::testing::Values (
    TiltCase { 0.0f, 4.5f, 1.0f },
    TiltCase { -100.0f, 4.5f, 1.0f },
    TiltCase { 20.0f, 4.5f, 2.8183829f },
    TiltCase { 40.0f, 4.5f, 4.7315126f },
    TiltCase { 1000.0f, 4.5f, 52.464754f },
    TiltCase { 20480.0f, 4.5f, 501.18723f },
    TiltCase { 0.0f, 3.0f, 1.0f },
    TiltCase { 20.0f, 3.0f, 7.9432823f },
    TiltCase { 40.0f, 3.0f, 11.220185f },
    TiltCase { 1000.0f, 3.0f, 55.792835f },
    TiltCase { 20480.0f, 3.0f, 251.18864f }));
} // namespace
