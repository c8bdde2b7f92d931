/*
 * Decides which pair is heard and which runs beside it. prepare sets per-pair warm-up lengths, the
 * fade length and the starting pair; each block calls begin with the selection, then advance with
 * the samples processed. A new selection is fed as the companion until its warm-up is met, then
 * swapped in with a crossfade while the old pair keeps running; crossfeedShare ramps toward the
 * bypass state.
 */
#include "SwitchSchedule.h"

#include <limits>

void SwitchSchedule::prepare (const std::array<int, pairCount>& warmUpSamples, int fadeSamples, int pair) noexcept
{
    warmUp = warmUpSamples;
    heardPair = pair;
    companionPair = noPair;
    companionFed = 0;
    fadingOut = false;
    fresh = true;
    pairFade.setLength (fadeSamples);
    crossfeedShare.setLength (fadeSamples);
}

void SwitchSchedule::begin (int selectedPair, bool bypassOn) noexcept
{
    // Until a block with samples has been advanced, a selection or bypass takes effect at once,
    // with no warm-up or ramp.
    if (fresh)
    {
        heardPair = selectedPair;
        crossfeedShare.jumpTo (! bypassOn);
        return;
    }

    crossfeedShare.moveTo (! bypassOn);

    // A crossfade under way always finishes before the next switch begins.
    if (fadingOut)
    {
        if (! pairFade.isUp())
            return;

        fadingOut = false;
        companionPair = noPair;
    }

    if (selectedPair == heardPair)
    {
        companionPair = noPair;
        return;
    }

    // Changing the selection mid warm-up restarts the count for the new pair.
    if (companionPair != selectedPair)
    {
        companionPair = selectedPair;
        companionFed = 0;
        return;
    }

    // Example: warm-up 1024 in 512-sample blocks swaps on the third block's begin, after two
    // advances.
    if (companionFed >= warmUp[(size_t) companionPair])
    {
        companionPair = heardPair;
        heardPair = selectedPair;
        fadingOut = true;
        pairFade.jumpTo (false);
        pairFade.moveTo (true);
    }
}

void SwitchSchedule::advance (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    fresh = false;
    crossfeedShare.advance (numSamples);

    if (fadingOut)
        pairFade.advance (numSamples);
    else if (companionPair != noPair)
        companionFed = companionFed > std::numeric_limits<int>::max() - numSamples ? std::numeric_limits<int>::max()
                                                                                  : companionFed + numSamples;
}
