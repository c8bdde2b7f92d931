#include "ImpulseResponseDesign.h"

#include <cmath>
#include <cstddef>

// Design of the eight responses.
//
// Crossfeed prototype P(z): a smooth low-pass with DC gain 1, the cascade of
//   - a one-pole low-pass at 351.45 Hz, which sets the bass roll-off (-0.34 dB
//     at 100 Hz relative to DC) and the slowly decaying outer part of the
//     pulse (how far it stays above 1e-6), and
//   - two all-pole second-order low-passes, 1598.7 Hz / Q 0.7018 and
//     8860 Hz / Q 0.641, which make the slope steep above 1 kHz (about
//     -10.2 dB at 1 kHz, -43 dB at 5 kHz relative to DC) and shape the top of
//     the pulse (its width, and in the minimum-phase form its rise time).
// All sections are impulse-invariant maps of analog poles, so P is minimum
// phase. One magnitude serves both qualities:
//   - Master Quality crossfeed: the zero-phase response with magnitude |P|
//     (inverse DFT of |P| on a 65536-point grid, as a cosine sum), centred on index 999 =
//     22 samples after the direct impulse at 977, scaled to the tabled sum.
//   - Zero Latency crossfeed: the minimum-phase response P itself, starting
//     at index 10, scaled to the tabled sum (1.5046 dB above the Master one).
//
// Neutral direct shelf D(z) = g (1 + b1/z + b2/z^2) / (1 + a1/z + a2/z^2):
//   - g = 0.915589, the impulse;
//   - the poles: impulse-invariant map of an analog pair at 446.6 Hz,
//     Q 0.6357;
//   - b1 so that the first tail sample is -0.0262, b2 so that the DC gain
//     (the sum) is 0.465581.
// A second-order low shelf: about -6.5 dB in the bass, flat above about
// 1 kHz with a slight overshoot (-0.94 dB at 1 kHz, -0.65 dB at 5 kHz, the
// impulse alone being -0.77 dB). Its tail is negative for its first 51
// samples, then overshoots by at most 2.3 % of its first value, and stays
// above 1e-6 up to 195 samples after the impulse.
//
// Natural direct: the single impulse 0.922471 (-0.7 dB).
// Neutral crossfeeds: the Natural crossfeeds convolved with D / 0.922471,
// so that each Neutral pair is its Natural pair passed through the shelf
// relative to the Natural direct gain (sums and levels as tabled).
//
// The seven constants of the two filters (below) were fitted once, jointly,
// so that every entry of the characteristics table holds at the same time
// (peak indices and half-height spans exactly, the 1e-6 extents exactly);
// everything else follows from the tabled gains and timing.
namespace ird
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double sampleRate = 44100.0;

constexpr int masterLength = 2400;
constexpr int zeroLatencyDirectLength = 1423; // = masterLength - directIndex
constexpr int zeroLatencyCrossfeedLength = 1000;
constexpr int directIndex = 977;              // the reported latency
constexpr int masterCrossfeedCentre = 999;    // 22 samples after the impulse
constexpr int zeroLatencyCrossfeedStart = 10; // zero up to index 9

constexpr double naturalDirectGain = 0.922471;
constexpr double neutralDirectGain = 0.915589;
constexpr double neutralDirectSum = 0.465581;
constexpr double neutralTailFirst = -0.0262;
constexpr double naturalMasterCrossfeedSum = 0.922253;
constexpr double naturalZeroLatencyCrossfeedSum = 1.096674;

constexpr double crossfeedPoleHz = 351.45;
constexpr double crossfeedLowerPairHz = 1598.7;
constexpr double crossfeedLowerPairQ = 0.7018;
constexpr double crossfeedUpperPairHz = 8860.0;
constexpr double crossfeedUpperPairQ = 0.641;
constexpr double shelfPairHz = 446.6;
constexpr double shelfPairQ = 0.6357;

constexpr int zeroPhaseGridSize = 1 << 16;

// Samples whose magnitude is below this are written as exact zeros: they are
// round-off of the transforms, some 200 dB below the pulses.
constexpr double flushBelow = 1.0e-12;

struct SecondOrder
{
    double a1, a2; // denominator 1 + a1/z + a2/z^2
};

// Impulse-invariant map of the analog pole pair with natural frequency
// `hz` and quality `q` (q > 0.5: complex poles).
SecondOrder polePair (double hz, double q)
{
    const double w = 2.0 * pi * hz / sampleRate;
    const double radius = std::exp (-w / (2.0 * q));
    const double angle = w * std::sqrt (1.0 - 1.0 / (4.0 * q * q));
    return { -2.0 * radius * std::cos (angle), radius * radius };
}

// Unity-DC all-pole section, direct form.
struct AllPoleSecondOrder
{
    SecondOrder c;
    double y1 = 0.0, y2 = 0.0;

    double process (double x)
    {
        const double y = (1.0 + c.a1 + c.a2) * x - c.a1 * y1 - c.a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

double onePole (double hz)
{
    return std::exp (-2.0 * pi * hz / sampleRate);
}

std::vector<double> scaledToSum (std::vector<double> x, double sum)
{
    double s = 0.0;
    for (double v : x)
        s += v;
    for (double& v : x)
        v *= sum / s;
    return x;
}

// y[n] = sum over k <= n of x[n - k] h[k], for n < x.size().
std::vector<double> convolveTruncated (const std::vector<double>& x, const std::vector<double>& h)
{
    std::vector<double> y (x.size(), 0.0);
    for (std::size_t n = 0; n < x.size(); ++n)
    {
        double acc = 0.0;
        for (std::size_t k = 0; k <= n && k < h.size(); ++k)
            acc += x[n - k] * h[k];
        y[n] = acc;
    }
    return y;
}

std::vector<float> toFloat (const std::vector<double>& x)
{
    std::vector<float> out (x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        out[i] = std::fabs (x[i]) < flushBelow ? 0.0f : static_cast<float> (x[i]);
    return out;
}

std::vector<double> delayed (const std::vector<double>& x, int delay, int length)
{
    std::vector<double> out (static_cast<std::size_t> (length), 0.0);
    for (int i = 0; i + delay < length && i < static_cast<int> (x.size()); ++i)
        out[static_cast<std::size_t> (i + delay)] = x[static_cast<std::size_t> (i)];
    return out;
}

// cos (2 pi i / n) for i = 0 .. n-1: every angle that the zero-phase
// transform needs, computed once.
std::vector<double> cosineTable (std::size_t n)
{
    std::vector<double> table (n);
    for (std::size_t i = 0; i < n; ++i)
        table[i] = std::cos (2.0 * pi * static_cast<double> (i) / static_cast<double> (n));
    return table;
}

// |P| at the angle 2 pi k / n, from the table (sin x = cos (x - pi/2)).
double prototypeMagnitudeAtBin (const std::vector<double>& cosines, std::size_t k)
{
    const std::size_t n = cosines.size();
    const double c1 = cosines[k % n], c2 = cosines[(2 * k) % n];
    const double s1 = cosines[(k + n - n / 4) % n], s2 = cosines[(2 * k + n - n / 4) % n];

    const double p = onePole (crossfeedPoleHz);
    double magnitude = (1.0 - p) / std::sqrt (1.0 - 2.0 * p * c1 + p * p);
    for (const auto pair : { polePair (crossfeedLowerPairHz, crossfeedLowerPairQ),
                             polePair (crossfeedUpperPairHz, crossfeedUpperPairQ) })
    {
        const double re = 1.0 + pair.a1 * c1 + pair.a2 * c2;
        const double im = pair.a1 * s1 + pair.a2 * s2;
        magnitude *= (1.0 + pair.a1 + pair.a2) / std::sqrt (re * re + im * im);
    }
    return magnitude;
}

// The zero-phase response with magnitude |P|: the inverse DFT of |P| sampled
// on an n-point grid (a plain cosine sum, in a fixed order, since |P| is real
// and even). Returns samples centre - before ... centre - before + length - 1.
std::vector<double> crossfeedZeroPhase (int before, int length)
{
    const std::size_t n = zeroPhaseGridSize;
    const auto cosines = cosineTable (n);
    std::vector<double> magnitude (n / 2 + 1);
    for (std::size_t k = 0; k <= n / 2; ++k)
        magnitude[k] = prototypeMagnitudeAtBin (cosines, k);

    const auto at = [&] (std::size_t m)
    {
        double acc = 0.0;
        for (std::size_t k = 1; k < n / 2; ++k)
            acc += magnitude[k] * cosines[(k * m) % n];
        const double nyquist = (m % 2 == 0 ? 1.0 : -1.0) * magnitude[n / 2];
        return (magnitude[0] + nyquist + 2.0 * acc) / static_cast<double> (n);
    };

    std::vector<double> out (static_cast<std::size_t> (length));
    for (int i = 0; i < length; ++i)
        out[static_cast<std::size_t> (i)] = at (static_cast<std::size_t> (std::abs (i - before)));
    return out;
}
} // namespace

std::vector<double> crossfeedPrototypeImpulse (int length)
{
    const double p = onePole (crossfeedPoleHz);
    const auto lower = polePair (crossfeedLowerPairHz, crossfeedLowerPairQ);
    const auto upper = polePair (crossfeedUpperPairHz, crossfeedUpperPairQ);

    std::vector<double> y (static_cast<std::size_t> (length));
    double first = 0.0;
    AllPoleSecondOrder lowerSection { lower }, upperSection { upper };
    for (int n = 0; n < length; ++n)
    {
        const double x = n == 0 ? 1.0 : 0.0;
        first = (1.0 - p) * x + p * first;
        y[static_cast<std::size_t> (n)] = upperSection.process (lowerSection.process (first));
    }
    return y;
}

double crossfeedPrototypeMagnitude (double w)
{
    const double p = onePole (crossfeedPoleHz);
    double magnitude = (1.0 - p) / std::sqrt (1.0 - 2.0 * p * std::cos (w) + p * p);
    for (const auto pair : { polePair (crossfeedLowerPairHz, crossfeedLowerPairQ),
                             polePair (crossfeedUpperPairHz, crossfeedUpperPairQ) })
    {
        const double re = 1.0 + pair.a1 * std::cos (w) + pair.a2 * std::cos (2.0 * w);
        const double im = pair.a1 * std::sin (w) + pair.a2 * std::sin (2.0 * w);
        magnitude *= (1.0 + pair.a1 + pair.a2) / std::sqrt (re * re + im * im);
    }
    return magnitude;
}

std::vector<double> neutralDirectShelf (int length)
{
    const auto pair = polePair (shelfPairHz, shelfPairQ);
    const double g = neutralDirectGain;
    // First tail sample: g (b1 - a1) = neutralTailFirst.
    const double b1 = neutralTailFirst / g + pair.a1;
    // DC gain: g (1 + b1 + b2) / (1 + a1 + a2) = neutralDirectSum.
    const double b2 = neutralDirectSum * (1.0 + pair.a1 + pair.a2) / g - 1.0 - b1;

    std::vector<double> y (static_cast<std::size_t> (length));
    double y1 = 0.0, y2 = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const double x = n == 0 ? g : n == 1 ? g * b1 : n == 2 ? g * b2 : 0.0;
        const double v = x - pair.a1 * y1 - pair.a2 * y2;
        y2 = y1;
        y1 = v;
        y[static_cast<std::size_t> (n)] = v;
    }
    return y;
}

std::vector<DesignedResponse> designAllResponses()
{
    // Natural direct: one impulse.
    std::vector<double> naturalDirect (zeroLatencyDirectLength, 0.0);
    naturalDirect[0] = naturalDirectGain;

    // Neutral direct: the shelf; its tail has decayed to ~1e-20 by the end.
    const auto neutralDirect = neutralDirectShelf (zeroLatencyDirectLength);

    // Natural crossfeeds from the one prototype magnitude.
    const auto naturalMasterCrossfeed = scaledToSum (crossfeedZeroPhase (masterCrossfeedCentre, masterLength),
                                                     naturalMasterCrossfeedSum);
    const auto naturalZeroLatencyCrossfeed =
        scaledToSum (delayed (crossfeedPrototypeImpulse (zeroLatencyCrossfeedLength - zeroLatencyCrossfeedStart),
                              zeroLatencyCrossfeedStart,
                              zeroLatencyCrossfeedLength),
                     naturalZeroLatencyCrossfeedSum);

    // Neutral crossfeeds: the Natural ones through the shelf, relative to the
    // Natural direct gain.
    std::vector<double> shelfRelative (neutralDirect);
    for (double& v : shelfRelative)
        v /= naturalDirectGain;
    const auto neutralMasterCrossfeed = convolveTruncated (naturalMasterCrossfeed, shelfRelative);
    const auto neutralZeroLatencyCrossfeed = convolveTruncated (naturalZeroLatencyCrossfeed, shelfRelative);

    const auto master = [] (const std::vector<double>& fromImpulse)
    { return delayed (fromImpulse, directIndex, masterLength); };

    return {
        { "Direct_LR_Trimmed.wav", toFloat (master (naturalDirect)) },
        { "XF_LR_Trimmed.wav", toFloat (naturalMasterCrossfeed) },
        { "Zero_Latency_Direct_LR_Trimmed.wav", toFloat (naturalDirect) },
        { "Zero_Latency_XF_LR_Trimmed.wav", toFloat (naturalZeroLatencyCrossfeed) },
        { "Direct_LR_Trimmed_FRC.wav", toFloat (master (neutralDirect)) },
        { "XF_LR_Trimmed_FRC.wav", toFloat (neutralMasterCrossfeed) },
        { "Zero_Latency_Direct_LR_Trimmed_FRC.wav", toFloat (neutralDirect) },
        { "Zero_Latency_XF_LR_Trimmed_FRC.wav", toFloat (neutralZeroLatencyCrossfeed) },
    };
}
} // namespace ird
