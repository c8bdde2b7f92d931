#include "AnalysisFrameClaim.h"

#include <thread>

// The audio thread's offer stores framePublishing true, then reads frameReady;
// the claim sets frameReady, then reads framePublishing. All four accesses are
// sequentially consistent, so they fall into one total order: if the offer's
// read comes first, its announcement does too and the claim sees it and waits;
// otherwise the offer sees the claim and writes nothing. (An acquire-only read
// of framePublishing would not be bound by that order, hence seq_cst here.)
// Reading false after a wait synchronises with the offer's release store, so
// the frames it wrote are visible to this update.
analysisFrameClaim::analysisFrameClaim (std::atomic<bool>& ready, const std::atomic<bool>& framePublishing) noexcept
    : frameReady (ready)
{
    bool expected = false;
    claimed = frameReady.compare_exchange_strong (expected, true, std::memory_order_seq_cst);

    if (claimed)
        while (framePublishing.load (std::memory_order_seq_cst))
            std::this_thread::yield(); // a publication copies four frames: short
}

analysisFrameClaim::~analysisFrameClaim()
{
    // Our last access to the frames comes before the audio thread's next write.
    if (claimed)
        frameReady.store (false, std::memory_order_release);
}
