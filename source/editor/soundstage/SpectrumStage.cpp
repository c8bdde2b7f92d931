/*
 * Turns each channel's time-domain frame into per-bin magnitudes and phases. runSpectrumWorkers
 * starts one thread per channel, each running spectrumWorker, which either transforms its frame in
 * place or clears it, then hands the interleaved re/im result to magnitudesAndPhases. The outputs
 * are only usable when runSpectrumWorkers returns true.
 */
#include "SpectrumStage.h"

#include "WorkerThreads.h"
#include "engine/SpectralPlacement.h"

#include <cmath>

namespace spectrumStage
{
float gainFactor (float inputGain) noexcept
{
    return std::pow (10.0f, inputGain / 20.0f);
}

void magnitudesAndPhases (const float* spectrum, double sampleRate, float gainFactor, float tiltSlope,
                          float* magnitudes, float* phases) noexcept
{
    // 180 over the float value of pi, not over pi itself.
    constexpr double degreesPerRadian = 57.29577791868205;

    for (int k = 0; k < binCount; ++k)
    {
        const float re = spectrum[2 * k];
        const float im = spectrum[2 * k + 1];
        // Bin k sits at k * sampleRate / transformSize: at 48000 Hz bin 1 is about 2.93 Hz and bin
        // 8192 is 24000 Hz, the Nyquist frequency.
        const auto frequency = (float) ((double) k * sampleRate * (1.0 / transformSize));
        const float tilt = SpectralPlacement::spectrumTiltGain (frequency, tiltSlope);

        magnitudes[k] = tilt * (std::sqrt (re * re + im * im) * gainFactor);
        phases[k] = (float) ((double) std::atan2 (im, re) * degreesPerRadian);
    }
}

void spectrumWorker (float* frame, const juce::dsp::FFT& fft, bool audioRunning, double sampleRate,
                     float gainFactor, float tiltSlope, float* magnitudes, float* phases) noexcept
{
    jassert (fft.getSize() == transformSize);

    // A cleared frame gives every bin re = im = 0, so every magnitude is 0 and atan2 (0, 0) yields
    // a phase of 0.
    if (audioRunning)
        fft.performRealOnlyForwardTransform (frame, false);
    else
        juce::FloatVectorOperations::clear (frame, 2 * transformSize);

    magnitudesAndPhases (frame, sampleRate, gainFactor, tiltSlope, magnitudes, phases);
}

bool runSpectrumWorkers (channel right, channel left, const juce::dsp::FFT& fft,
                         const std::atomic<bool>& audioRunning, double sampleRate,
                         float gainFactor, float tiltSlope)
{
    return workerThreads::runEach (2, [&] (int index)
    {
        // Index 0 is the right channel and index 1 the left; both threads use the same fft through
        // a const reference.
        const auto& c = index == 0 ? right : left;
        spectrumWorker (c.frame, fft, audioRunning.load(), sampleRate, gainFactor, tiltSlope,
                        c.magnitudes, c.phases);
    });
}
} // namespace spectrumStage
