#pragma once

#include <atomic>

// Keeps the audio thread from publishing into the analysis frames for the
// lifetime of one editor update, without the audio thread ever waiting.
//
// When the frames are already handed over (frameReady set) the update simply
// owns them, and whoever handed them over clears the flag afterwards. When they
// are not, the update claims them by setting frameReady itself, lets an offer
// that is already writing finish (that frame is then this update's), and hands
// them back on destruction.
class analysisFrameClaim
{
public:
    analysisFrameClaim (std::atomic<bool>& frameReady, const std::atomic<bool>& framePublishing) noexcept;
    ~analysisFrameClaim();

    analysisFrameClaim (const analysisFrameClaim&) = delete;
    analysisFrameClaim& operator= (const analysisFrameClaim&) = delete;

private:
    std::atomic<bool>& frameReady;
    bool claimed = false;
};
