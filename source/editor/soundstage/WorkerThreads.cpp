#include "WorkerThreads.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace workerThreads
{
namespace
{
    // Starts left before a refusal; negative while no refusal is armed.
    std::atomic<int> startsBeforeRefusal { -1 };

    bool refusalDue()
    {
        auto remaining = startsBeforeRefusal.load();
        while (remaining >= 0)
            if (startsBeforeRefusal.compare_exchange_weak (remaining, remaining == 0 ? -1 : remaining - 1))
                return remaining == 0;
        return false;
    }
} // namespace

bool runEach (int count, const std::function<void (int)>& body)
{
    std::vector<std::thread> threads;
    threads.reserve ((size_t) (count > 0 ? count : 0));

    bool allStarted = true;
    for (int i = 0; i < count; ++i)
    {
        if (refusalDue())
        {
            allStarted = false;
            break;
        }

        try
        {
            threads.emplace_back (std::cref (body), i);
        }
        catch (const std::system_error&)
        {
            // The system refused a thread (resource limits): the threads that
            // did start still finish their share before anyone reads results.
            allStarted = false;
            break;
        }
    }

    for (auto& thread : threads)
        thread.join();

    return allStarted;
}

unsigned int hardwareThreads()
{
    return std::thread::hardware_concurrency();
}

void refuseStartForTesting (int successfulStarts)
{
    startsBeforeRefusal.store (successfulStarts < 0 ? -1 : successfulStarts);
}
} // namespace workerThreads
