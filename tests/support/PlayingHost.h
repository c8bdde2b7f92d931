/*
 * Runs a processor from its own thread the way a host's audio callback does. It fills stereo
 * blocks from a sample-indexed signal and waits between blocks to keep real-time pace. The
 * destructor sets the stop flag, the loop ends after its current block, and the thread is joined.
 */
#pragma once

#include "ProcessorHarness.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace harness
{
// A host's audio thread: plays (left, right) = signal (sample index) through a
// processor in blocks at real-time pace, from construction until destruction.
class PlayingHost
{
public:
    using Signal = std::function<std::pair<float, float> (std::int64_t)>;

    PlayingHost (juce::AudioProcessor& p, double sampleRate, int blockSize, Signal s)
        : plugin (p), rate (sampleRate), size (blockSize), signal (std::move (s)), thread ([this] { run(); })
    {
    }

    ~PlayingHost()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> block (2, size);
        // The block length in time, e.g. 512 samples at 44100 Hz gives 11609 microseconds after
        // truncation.
        const auto blockTime = std::chrono::microseconds ((std::int64_t) (1.0e6 * size / rate));
        auto due = std::chrono::steady_clock::now();
        std::int64_t position = 0;

        while (! stop)
        {
            for (int i = 0; i < size; ++i)
            {
                const auto [left, right] = signal (position + i);
                block.setSample (0, i, left);
                block.setSample (1, i, right);
            }
            position += size;
            process (plugin, block);

            // Each deadline is counted from the previous deadline rather than from now, so the
            // time spent processing does not add up into drift.
            due += blockTime;
            std::this_thread::sleep_until (due);
        }
    }

    juce::AudioProcessor& plugin;
    double rate;
    int size;
    Signal signal;
    std::atomic<bool> stop { false };
    // Declared last, so the thread starts only after every member it reads has been initialised.
    std::thread thread;
};
} // namespace harness
