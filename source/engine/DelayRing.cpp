/*
 * A two-channel ring buffer. write appends a stretch at writePosition, wrapping at most once. read
 * finds that same stretch shifted back by delay samples. Sizing the capacity to maxDelay +
 * maxStretch keeps the oldest sample a read needs from being overwritten.
 */
#include "DelayRing.h"

#include <algorithm>

void DelayRing::prepare (int maxDelay, int maxStretch)
{
    capacity = std::max (1, maxDelay + maxStretch);
    for (auto& channel : samples)
        channel.assign ((size_t) capacity, 0.0f);
    writePosition = 0;
}

void DelayRing::write (const float* left, const float* right, int numSamples) noexcept
{
    // The part that fits before the ring's end goes there and the rest wraps to index 0, so
    // numSamples must not exceed capacity.
    const int firstPart = std::min (numSamples, capacity - writePosition);

    for (int c = 0; c < 2; ++c)
    {
        const float* source = c == 0 ? left : right;
        float* ring = samples[c].data();
        std::copy (source, source + firstPart, ring + writePosition);
        std::copy (source + firstPart, source + numSamples, ring);
    }

    writePosition = (writePosition + numSamples) % capacity;
}

void DelayRing::read (int channel, int delay, float* dest, int numSamples) const noexcept
{
    const float* ring = samples[channel].data();
    // The double modulo brings a negative difference into 0 ... capacity - 1: with capacity 10,
    // writePosition 2, numSamples 3 and delay 4, the value -5 becomes 5.
    const int start = ((writePosition - numSamples - delay) % capacity + capacity) % capacity;
    const int firstPart = std::min (numSamples, capacity - start);

    std::copy (ring + start, ring + start + firstPart, dest);
    std::copy (ring, ring + (numSamples - firstPart), dest + firstPart);
}
