/*
 * Rules for the editor's periodic tick: a one-unit accent fade, audio-activity detection against
 * the engine's block counter, and the choice of start-up action. The activity fields are
 * references into the engine, so their counts survive across windows.
 */
#include "EditorTimer.h"

#include "engine/PluginProcessor.h"

void accentFade (std::vector<juce::uint8>& current, const std::vector<juce::uint8>& target)
{
    for (size_t channel = 0; channel < 3; ++channel)
    {
        // After an increment, a channel can at most equal its target, so the second test never
        // undoes the first.
        if (current[channel] < target[channel])
            ++current[channel];
        if (current[channel] > target[channel])
            --current[channel];
    }
}

audioFlowFields audioFlowFieldsOf (ORVANTEAUAudioProcessor& p)
{
    return { p.processedBlockCount, p.audioRunning, p.lastSeenBlockCount, p.idleTicks, p.idleTickLimit };
}

void detectAudioFlow (const audioFlowFields& fields)
{
    if (fields.processedBlockCount.load() == fields.lastSeenBlockCount)
    {
        // Stops counting past the limit: an idle window left open for months must not overflow.
        if (fields.idleTicks <= fields.idleTickLimit)
            ++fields.idleTicks;

        if (fields.idleTicks > fields.idleTickLimit)
            fields.audioRunning.store (false);
    }
    else
    {
        fields.idleTicks = 0;
        fields.audioRunning.store (true);
    }

    // Taken after the comparison, so the next tick counts only blocks processed since this one.
    fields.lastSeenBlockCount = fields.processedBlockCount.load();
}

startUpSync startUpSyncFor (bool stateRestored, bool bypassProcessing)
{
    if (stateRestored)
        return startUpSync::followRestoredState;

    return bypassProcessing ? startUpSync::keepWaiting : startUpSync::fadeToColour;
}
