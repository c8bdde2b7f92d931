#include "PluginProcessor.h"

void ORVANTEAUAudioProcessor::feedAnalysis (const float*, const float*, int) noexcept
{
    // Not connected yet: the analysis queue receives nothing.
}
