#pragma once

// Where the Master Quality direct impulse comes out at the given host rate,
// in samples: the latency a host must compensate for in that quality.
int masterDirectLatencyAt (double sampleRate);

// How many samples a pair must be fed before its output owes nothing to input
// from before: its response at the host rate (or the 50 ms crossfade an engine
// runs after taking over a response, when that is longer), plus what the engine
// buffers for blocks of blockSize.
int warmUpLengthAt (bool zeroLatency, double sampleRate, int blockSize);
