#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>

// First stage of a soundstage analysis update: each channel's windowed frame is
// transformed in place and reduced to a tilted, gain-scaled magnitude and a
// phase in degrees for bins 0 to 8192.
namespace spectrumStage
{
constexpr int transformSize = 16384;
constexpr int binCount = transformSize / 2 + 1;

// 10^(inputGain / 20): the linear input gain taken as a dB figure, on top of
// the gain the frames already carry (unity gain gives 1.122, not 1).
float gainFactor (float inputGain) noexcept;

// From an interleaved complex spectrum (re, im per bin): magnitude times the
// tilt at the bin's frequency times gainFactor, and the phase in degrees.
void magnitudesAndPhases (const float* spectrum, double sampleRate, float gainFactor, float tiltSlope,
                          float* magnitudes, float* phases) noexcept;

// One channel: transforms the frame (2 * transformSize floats) in place with
// full complex output, or clears it when audio is not running, then writes
// bins 0 to 8192 of magnitudes and phases.
void spectrumWorker (float* frame, const juce::dsp::FFT& fft, bool audioRunning, double sampleRate,
                     float gainFactor, float tiltSlope, float* magnitudes, float* phases) noexcept;

struct channel
{
    float* frame;
    float* magnitudes;
    float* phases;
};

// Runs the right channel's worker, then the left's, each on a thread of its
// own, and joins both. Each reads audioRunning when it starts. False when a
// thread could not be started: the spectra are then incomplete and must not be
// used (every thread that did start has been joined).
bool runSpectrumWorkers (channel right, channel left, const juce::dsp::FFT& fft,
                         const std::atomic<bool>& audioRunning, double sampleRate,
                         float gainFactor, float tiltSlope);
} // namespace spectrumStage
