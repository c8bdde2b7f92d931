#pragma once

#include <complex>
#include <vector>

// Measurements of a response, written for the tests and independent of the
// generator's design code: what the target tables state, measured directly
// on the samples.
namespace irm
{
constexpr double sampleRate = 44100.0;

// Sum over n of h[n] e^{-j 2 pi f n / 44100}: the response at frequency f,
// index 0 being time 0 (so two responses of a pair share their time origin).
std::complex<double> responseAt (const std::vector<float>& h, double hz);

double toDb (double gain);
double levelDb (const std::vector<float>& h, double hz); // 20 log10 |H(f)|
double sum (const std::vector<float>& h);

struct Peak
{
    int index = -1;
    double value = 0.0;
};
Peak mainPeak (const std::vector<float>& h); // the largest sample (first if tied)

struct Span
{
    int first = -1, last = -1; // -1 when no sample qualifies
};
// First and last index whose sample is at least half the main peak's value.
Span halfHeightSpan (const std::vector<float>& h);
// First and last index whose sample's magnitude is above the threshold.
Span spanAbove (const std::vector<float>& h, double threshold);

int countNonZero (const std::vector<float>& h);
} // namespace irm
