#include "editor/soundstage/SpectrumStage.h"
#include "engine/AnalysisWindow.h"
#include "engine/SpectralPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int size = spectrumStage::transformSize;
constexpr int bins = spectrumStage::binCount;
constexpr float slope = 4.5f;

TEST (SpectrumStage, GainFactorTakesTheLinearInputGainAsDecibels)
{
    const struct { float inputGain, factor; } cases[] = { { 0.0f, 1.0f }, { 1.0f, 1.1220185f }, { 2.0f, 1.2589254f } };

    for (const auto& c : cases)
        EXPECT_NEAR (spectrumStage::gainFactor (c.inputGain), c.factor, 1.0e-6f) << c.inputGain;
}

// A stopped stream leaves nothing of the old frame: the work space, the
// magnitudes and the phases all read 0.
TEST (SpectrumStage, StoppedAudioClearsTheFrameAndGivesZeroSpectra)
{
    juce::dsp::FFT fft (14);
    std::vector<float> frame (2 * size, 0.75f);
    std::vector<float> magnitudes (bins, 9.0f), phases (bins, 9.0f);

    spectrumStage::spectrumWorker (frame.data(), fft, false, 48000.0, 1.2589254f, slope,
                                   magnitudes.data(), phases.data());

    EXPECT_EQ (frame, std::vector<float> (2 * size, 0.0f));
    EXPECT_EQ (magnitudes, std::vector<float> (bins, 0.0f));
    EXPECT_EQ (phases, std::vector<float> (bins, 0.0f));
}

// The constant term is never tilted, whatever the slope, and the magnitude is
// the plain length of the complex value times the gain factor.
TEST (SpectrumStage, BinZeroIsTiltedByOne)
{
    std::vector<float> spectrum (2 * size, 0.0f);
    spectrum[0] = 3.0f;
    spectrum[1] = 4.0f;
    std::vector<float> magnitudes (bins), phases (bins);

    for (const float s : { 4.5f, -6.0f, 12.0f })
    {
        spectrumStage::magnitudesAndPhases (spectrum.data(), 44100.0, 2.0f, s, magnitudes.data(), phases.data());
        EXPECT_FLOAT_EQ (magnitudes[0], 10.0f) << s;
        EXPECT_NEAR (phases[0], 53.130102f, 1.0e-4f) << s;
    }
}

// A windowed sine centred on bin k peaks at k with half the window's sum times
// its amplitude (tilted and scaled), at its starting phase minus 90 degrees
// (a sine is a cosine delayed by a quarter turn).
TEST (SpectrumStage, ASineAtABinCentreLandsOnThatBinWithItsAmplitudeAndPhase)
{
    const struct { int bin; double sampleRate; float amplitude; double startDegrees; } cases[] = {
        { 341, 48000.0, 0.5f, 0.0 },
        { 1000, 44100.0, 0.25f, 30.0 },
        { 40, 96000.0, 1.0f, -120.0 },
    };

    juce::dsp::FFT fft (14);
    const auto window = makeAnalysisWindow (size);
    double windowSum = 0.0;
    for (const float w : window)
        windowSum += w;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bin);
        std::vector<float> frame (2 * size, 0.0f);
        const double start = c.startDegrees * juce::MathConstants<double>::pi / 180.0;
        for (int n = 0; n < size; ++n)
            frame[(size_t) n] = (float) (c.amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * c.bin * n / size + start))
                                * window[(size_t) n];

        const float gain = 1.1220185f;
        std::vector<float> magnitudes (bins), phases (bins);
        spectrumStage::spectrumWorker (frame.data(), fft, true, c.sampleRate, gain, slope, magnitudes.data(), phases.data());

        int peak = 0;
        for (int k = 1; k < bins; ++k)
            if (magnitudes[(size_t) k] > magnitudes[(size_t) peak])
                peak = k;
        EXPECT_EQ (peak, c.bin);

        const float frequency = (float) (c.bin * c.sampleRate / size);
        const double expected = c.amplitude * 0.5 * windowSum * gain * SpectralPlacement::spectrumTiltGain (frequency, slope);
        EXPECT_NEAR (magnitudes[(size_t) c.bin], expected, expected * 1.0e-4);

        double expectedPhase = c.startDegrees - 90.0;
        if (expectedPhase <= -180.0)
            expectedPhase += 360.0;
        EXPECT_NEAR (phases[(size_t) c.bin], expectedPhase, 0.01);
    }
}
} // namespace
