#pragma once

#include <vector>

// The latest input of two channels, kept so that a bypass can play it back
// delayed by the latency the host compensates for. Sized once in preparation;
// writing and reading allocate nothing.
class DelayRing
{
public:
    // Room for any delay up to maxDelay behind a stretch of up to maxStretch samples.
    void prepare (int maxDelay, int maxStretch);

    // Appends a stretch of at most maxStretch samples per channel.
    void write (const float* left, const float* right, int numSamples) noexcept;

    // The stretch just written, delayed by delay samples (0 ... maxDelay):
    // dest[i] is what was written delay samples before its i-th sample.
    void read (int channel, int delay, float* dest, int numSamples) const noexcept;

private:
    std::vector<float> samples[2];
    int capacity = 0;
    int writePosition = 0;
};
