/*
 * Measures a response straight from its float samples in double precision. It takes a direct
 * Fourier sum at one frequency, that sum's level in dB, the plain sum of the samples, the largest
 * sample, and the index spans of samples passing a threshold.
 */
#include "ResponseMeasures.h"

#include <cmath>

namespace irm
{
std::complex<double> responseAt (const std::vector<float>& h, double hz)
{
    // Angular step in radians per sample; at 441 Hz it is 2π/100, so the phase turns once every
    // 100 samples.
    const double w = 2.0 * 3.14159265358979323846 * hz / sampleRate;
    std::complex<double> acc = 0.0;
    for (std::size_t n = 0; n < h.size(); ++n)
        acc += static_cast<double> (h[n]) * std::polar (1.0, -w * static_cast<double> (n));
    return acc;
}

double toDb (double gain)
{
    // A gain of 0.5 gives about -6.02 dB; a gain of 0 gives minus infinity.
    return 20.0 * std::log10 (gain);
}

double levelDb (const std::vector<float>& h, double hz)
{
    return toDb (std::abs (responseAt (h, hz)));
}

// Equals responseAt at 0 Hz, where every phase term is 1.
double sum (const std::vector<float>& h)
{
    double s = 0.0;
    for (float v : h)
        s += static_cast<double> (v);
    return s;
}

Peak mainPeak (const std::vector<float>& h)
{
    Peak p;
    for (std::size_t i = 0; i < h.size(); ++i)
        if (p.index < 0 || static_cast<double> (h[i]) > p.value)
            p = { static_cast<int> (i), static_cast<double> (h[i]) };
    return p;
}

Span halfHeightSpan (const std::vector<float>& h)
{
    // Compares signed samples against half the peak, whereas spanAbove compares magnitudes.
    const double half = mainPeak (h).value / 2.0;
    Span s;
    for (std::size_t i = 0; i < h.size(); ++i)
        if (static_cast<double> (h[i]) >= half)
        {
            if (s.first < 0)
                s.first = static_cast<int> (i);
            s.last = static_cast<int> (i);
        }
    return s;
}

Span spanAbove (const std::vector<float>& h, double threshold)
{
    Span s;
    for (std::size_t i = 0; i < h.size(); ++i)
        if (std::abs (static_cast<double> (h[i])) > threshold)
        {
            if (s.first < 0)
                s.first = static_cast<int> (i);
            s.last = static_cast<int> (i);
        }
    return s;
}

int countNonZero (const std::vector<float>& h)
{
    int n = 0;
    for (float v : h)
        n += v != 0.0f ? 1 : 0;
    return n;
}
} // namespace irm
