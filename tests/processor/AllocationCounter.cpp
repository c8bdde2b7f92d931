/*
 * Replaces global new and delete so that each new, and each new[] (which routes through it), adds
 * one to a per-thread counter, backed by malloc and free. AllocationCounter snapshots that
 * counter, and allocations() returns the calling thread's growth since the snapshot.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local long allocationsOnThisThread = 0;
}

void* operator new (std::size_t size)
{
    ++allocationsOnThisThread;
    // A zero-size request asks malloc for one byte, so new still returns a usable non-null
    // pointer.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

AllocationCounter::AllocationCounter() : startCount (allocationsOnThisThread) {}
AllocationCounter::~AllocationCounter() = default;
long AllocationCounter::allocations() const { return allocationsOnThisThread - startCount; }
