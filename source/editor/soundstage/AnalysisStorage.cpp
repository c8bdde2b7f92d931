#include "AnalysisStorage.h"

#include <cstddef>

namespace analysisStorage
{
spectra::spectra()
    : leftMagnitudes ((std::size_t) entries), rightMagnitudes ((std::size_t) entries),
      leftPhases ((std::size_t) entries), rightPhases ((std::size_t) entries)
{
}

rows::rows()
    : rowLeftMagnitude ((std::size_t) entries), rowRightMagnitude ((std::size_t) entries),
      rowLeftPhase ((std::size_t) entries), rowRightPhase ((std::size_t) entries)
{
}

// Function-local statics: built once, on first use, safely from any thread.
spectra& sharedSpectra()
{
    static spectra instance;
    return instance;
}

rows& sharedRows()
{
    static rows instance;
    return instance;
}
} // namespace analysisStorage
