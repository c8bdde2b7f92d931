#pragma once

// Where the Master Quality direct impulse comes out at the given host rate,
// in samples: the latency a host must compensate for in that quality.
int masterDirectLatencyAt (double sampleRate);
