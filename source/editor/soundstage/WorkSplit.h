#pragma once

// A contiguous share of some indexed work: indices first up to but excluding end.
struct WorkRange
{
    int first = 0;
    int end = 0;

    int size() const noexcept { return end - first; }
    bool operator== (const WorkRange& other) const noexcept { return first == other.first && end == other.end; }
};
