#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A short synthesized stereo mix that loops seamlessly: chords with their notes
// spread across the stage, a bass, kick, snare and hi-hats, and an arpeggio
// bouncing between the channels: enough of everything to light the picture.
juce::AudioBuffer<float> makeMusicMix (double sampleRate);
