#pragma once

#include <functional>

// Short-lived worker threads for the editor: started and joined inside one
// timer tick or one paint, never pooled.
namespace workerThreads
{
// Runs body (i) for i = 0 ... count - 1, each on a thread of its own, started in
// index order and joined in index order. Returns false when a thread could not
// be started: no further thread is started, every thread that did start is
// joined before returning, and the caller must treat the work as not done.
bool runEach (int count, const std::function<void (int)>& body);

// The number of concurrent hardware threads the platform reports (0 when it
// does not know), as the work splits expect it.
unsigned int hardwareThreads();

// Tests only: after `successfulStarts` more thread starts (in any call), the
// next start fails as if the system had refused it. A negative value disarms it.
void refuseStartForTesting (int successfulStarts);
} // namespace workerThreads
