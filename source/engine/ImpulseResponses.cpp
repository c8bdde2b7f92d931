#include "ImpulseResponses.h"
#include "PluginProcessor.h"

int masterDirectLatencyAt (double)
{
    return 977;
}

void ORVANTEAUAudioProcessor::queueImpulseResponseLoads()
{
}
