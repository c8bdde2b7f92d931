#pragma once

// Counts heap allocations made by the calling thread while a scope is open.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    long allocations() const;

private:
    long startCount;
};
