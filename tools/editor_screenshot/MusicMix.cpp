/*
 * Synthesizes a four-bar stereo loop at 112 beats per minute from short generated voices. Each
 * voice is rendered into its own vector and added into the mix by the Mixer at a sample offset
 * derived from its beat, with an equal-power pan. Writes wrap past the buffer's end, so the tails
 * of late notes fold onto the start and the loop repeats without a gap. The random generator has a
 * fixed seed, so the noise hits, and with them the whole mix, come out the same on every run.
 */
#include "MusicMix.h"

#include <cmath>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
// At 112 bpm one beat lasts 60/112, about 0.536 s.
constexpr double beatsPerSecond = 112.0 / 60.0;
constexpr int bars = 4;

double midiToHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

struct Mixer
{
    juce::AudioBuffer<float>& out;
    double rate;

    // Equal-power pan: -1 left ... 1 right.
    void add (int start, const std::vector<float>& voice, float pan, float gain)
    {
        // A pan of -1 maps to angle 0 (all left), 0 maps to pi/4 (both gains about 0.707 times
        // gain), and 1 maps to pi/2 (all right), so l² + r² equals gain² across the whole range.
        const auto angle = (pan + 1.0f) * 0.25f * juce::MathConstants<float>::pi;
        const float l = std::cos (angle) * gain, r = std::sin (angle) * gain;
        const int length = out.getNumSamples();

        for (size_t i = 0; i < voice.size(); ++i)
        {
            const int at = (start + (int) i) % length; // wraps, so the loop is seamless
            out.addSample (0, at, voice[i] * l);
            out.addSample (1, at, voice[i] * r);
        }
    }

    // For example, beat 4 at 44100 Hz gives 4 / 1.8667 × 44100 = 94500 samples.
    int samplesAtBeat (double beat) const { return (int) (beat / beatsPerSecond * rate); }
};

// A few harmonics with a soft attack and a long release: a pad note.
std::vector<float> padNote (double hz, double seconds, double rate, double detune)
{
    std::vector<float> v ((size_t) (seconds * rate));
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double t = (double) i / rate;
        // The envelope rises linearly over the first quarter second while decaying by a factor of
        // e^-0.6 per second.
        const double envelope = std::min (1.0, t / 0.25) * std::exp (-t * 0.6);
        double s = 0.0;
        for (int h = 1; h <= 5; ++h)
            s += std::sin (2.0 * pi * hz * h * (1.0 + detune) * t) / (h * h);
        v[i] = (float) (s * envelope);
    }
    return v;
}

std::vector<float> bassNote (double hz, double seconds, double rate)
{
    std::vector<float> v ((size_t) (seconds * rate));
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double t = (double) i / rate;
        // A 5 ms attack, then a decay by a factor of e^-3 per second.
        const double envelope = std::min (1.0, t / 0.005) * std::exp (-t * 3.0);
        v[i] = (float) ((std::sin (2.0 * pi * hz * t) + 0.4 * std::sin (4.0 * pi * hz * t)) * envelope);
    }
    return v;
}

std::vector<float> kick (double rate)
{
    std::vector<float> v ((size_t) (0.35 * rate));
    double phase = 0.0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double t = (double) i / rate;
        // The pitch sweeps from 155 Hz down toward 45 Hz; the phase is accumulated sample by
        // sample because the frequency keeps changing.
        phase += 2.0 * pi * (45.0 + 110.0 * std::exp (-t * 30.0)) / rate;
        v[i] = (float) (std::sin (phase) * std::exp (-t * 9.0));
    }
    return v;
}

std::vector<float> noiseHit (double seconds, double decay, bool bright, double toneHz, double rate, juce::Random& random)
{
    std::vector<float> v ((size_t) (seconds * rate));
    float previous = 0.0f;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double t = (double) i / rate;
        const float n = random.nextFloat() * 2.0f - 1.0f;
        const float noise = bright ? n - previous : n; // a first difference tilts it toward the highs
        previous = n;
        v[i] = (float) ((noise + (toneHz > 0.0 ? 0.5 * std::sin (2.0 * pi * toneHz * t) : 0.0)) * std::exp (-t * decay));
    }
    return v;
}

std::vector<float> pluck (double hz, double rate)
{
    std::vector<float> v ((size_t) (0.4 * rate));
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double t = (double) i / rate;
        // The arcsine of a sine gives a triangle wave in [-1, 1] at the same frequency.
        const double tri = 2.0 / pi * std::asin (std::sin (2.0 * pi * hz * t));
        v[i] = (float) (tri * std::exp (-t * 8.0));
    }
    return v;
}
} // namespace

juce::AudioBuffer<float> makeMusicMix (double sampleRate)
{
    const int beats = bars * 4;
    // 16 beats at 44100 Hz: 16 / 1.8667 × 44100 = 378000 samples.
    juce::AudioBuffer<float> mix (2, (int) (beats / beatsPerSecond * sampleRate));
    mix.clear();
    Mixer m { mix, sampleRate };
    juce::Random random (20261213);

    // Am - F - C - G, a bar each.
    const int roots[bars] { 57, 53, 60, 55 };
    const int thirds[bars] { 60, 57, 64, 59 };
    const int fifths[bars] { 64, 60, 67, 62 };

    for (int bar = 0; bar < bars; ++bar)
    {
        const int start = m.samplesAtBeat (bar * 4);
        // Each pad note lasts four and a half beats, so it rings half a beat into the next bar,
        // and the last bar's tail wraps onto the first.
        const double length = 4.5 / beatsPerSecond;

        // The chord's notes sit at different places on the stage; a detuned
        // double of the top note on the far side widens it.
        m.add (start, padNote (midiToHz (roots[bar]), length, sampleRate, 0.0), -0.7f, 0.08f);
        m.add (start, padNote (midiToHz (thirds[bar]), length, sampleRate, 0.0), 0.6f, 0.07f);
        m.add (start, padNote (midiToHz (fifths[bar]), length, sampleRate, 0.002), -0.2f, 0.06f);
        m.add (start, padNote (midiToHz (fifths[bar] + 12), length, sampleRate, -0.003), 0.9f, 0.035f);

        for (int beat = 0; beat < 4; ++beat)
        {
            const double at = bar * 4 + beat;
            // A bass note two octaves below the root on each beat, and one an octave below on the
            // off-beat.
            m.add (m.samplesAtBeat (at), bassNote (midiToHz (roots[bar] - 24), 0.5, sampleRate), 0.0f, 0.22f);
            m.add (m.samplesAtBeat (at + 0.5), bassNote (midiToHz (roots[bar] - 12), 0.25, sampleRate), 0.05f, 0.12f);

            // The kick falls on beat indices 0 and 2 of each bar, and the tonal noise hit on 1 and
            // 3.
            if (beat % 2 == 0)
                m.add (m.samplesAtBeat (at), kick (sampleRate), 0.0f, 0.45f);
            else
                m.add (m.samplesAtBeat (at), noiseHit (0.25, 18.0, false, 190.0, sampleRate, random), 0.1f, 0.18f);

            for (double eighth : { 0.0, 0.5 })
                m.add (m.samplesAtBeat (at + eighth), noiseHit (0.06, 60.0, true, 0.0, sampleRate, random), 0.55f, 0.06f);

            // An arpeggio in sixteenths bouncing from side to side.
            const int arpeggio[4] { roots[bar] + 12, thirds[bar] + 12, fifths[bar] + 12, thirds[bar] + 24 };
            for (int step = 0; step < 4; ++step)
                m.add (m.samplesAtBeat (at + step * 0.25), pluck (midiToHz (arpeggio[step]), sampleRate),
                       step % 2 == 0 ? -0.85f : 0.85f, 0.05f);
        }
    }

    // Mastered music peaks just under full scale (-1 dBFS).
    if (const auto peak = mix.getMagnitude (0, mix.getNumSamples()); peak > 0.0f)
        mix.applyGain (0.891f / peak);

    return mix;
}
