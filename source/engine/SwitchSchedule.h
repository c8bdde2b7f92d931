#pragma once

#include "LinearRamp.h"

#include <array>

// Decides, block by block, what the engine lets through, so that no switch
// plays audio an engine kept from earlier and none leaves a hole:
// - which response pair is heard (its latency is the one reported);
// - which pair runs beside it: either the newly selected pair, fed silently
//   until it has seen as much input as it can remember, or the pair it
//   replaced, fading out;
// - how far the crossfeed is faded toward the delayed dry signal of a bypass.
// Pairs are numbered 0 ... pairCount - 1. Audio thread; no allocation.
class SwitchSchedule
{
public:
    static constexpr int pairCount = 4;
    static constexpr int noPair = -1;

    // After the engines were cleared: nothing is remembered, so until audio
    // arrives any pair and either bypass state can be taken at once.
    void prepare (const std::array<int, pairCount>& warmUpSamples, int fadeSamples, int pair) noexcept;

    // At the start of every block, with the pair the selection names and the
    // engine's own bypass.
    void begin (int selectedPair, bool bypassOn) noexcept;

    // The host's bypass: only the dry signal is heard, from this block on.
    void holdDry() noexcept { crossfeedShare.jumpTo (false); }

    int heard() const noexcept { return heardPair; }
    int companion() const noexcept { return companionPair; }
    bool companionIsHeard() const noexcept { return fadingOut; }
    bool nothingHeardYet() const noexcept { return fresh; }

    // The companion took over a new response while warming up: it remembers
    // nothing from before, so its warm-up starts again.
    void companionReplaced() noexcept { companionFed = 0; }

    // Share of the heard pair against the fading companion, and of the
    // crossfeed against the dry signal, offset samples into the current stretch.
    float heardShareAt (int offset) const noexcept { return fadingOut ? pairFade.valueAt (offset) : 1.0f; }
    const LinearRamp& crossfeedShareRamp() const noexcept { return crossfeedShare; }

    // After a stretch of numSamples has been rendered.
    void advance (int numSamples) noexcept;

private:
    std::array<int, pairCount> warmUp {};
    int heardPair = 0;
    int companionPair = noPair;
    int companionFed = 0;
    bool fadingOut = false;
    bool fresh = true;
    LinearRamp pairFade;
    LinearRamp crossfeedShare;
};
