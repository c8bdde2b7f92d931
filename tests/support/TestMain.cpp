#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE's message manager must exist on the test thread: the parameter tree
// and the editor start timers, and hosting posts messages.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
