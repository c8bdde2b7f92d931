#pragma once

#include <atomic>
#include <cmath>

// Peak and RMS of one block on one side (input or output), plus the running
// peak hold that only the editor lowers. Audio thread; no allocation.
namespace LevelMeter
{
inline void measureSide (const float* const* channels, int numChannels, int numSamples,
                         std::atomic<float> (&rms)[2], std::atomic<float> (&peak)[2],
                         std::atomic<float> (&hold)[2]) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        if (c < numChannels)
        {
            const float* x = channels[c];
            float p = 0.0f;
            float sum = 0.0f;

            for (int i = 0; i < numSamples; ++i)
            {
                const float magnitude = std::abs (x[i]);
                if (magnitude > p)   // a NaN never compares greater, so it never becomes the peak
                    p = magnitude;
                sum += x[i] * x[i];
            }

            peak[c].store (p, std::memory_order_relaxed);
            rms[c].store (numSamples > 0 ? std::sqrt (sum / (float) numSamples) : 0.0f,
                          std::memory_order_relaxed);
        }
        else
        {
            // A missing channel keeps its last peak but has no energy.
            rms[c].store (0.0f, std::memory_order_relaxed);
        }

        const float p = peak[c].load (std::memory_order_relaxed);
        if (p > hold[c].load (std::memory_order_relaxed))
            hold[c].store (p, std::memory_order_relaxed);
    }
}
} // namespace LevelMeter
