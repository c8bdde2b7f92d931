#pragma once

#include <cstdint>

// Where the loudest component of one display row sits between left (0) and
// right (width - 1), how loud it is and in which colour. Row 0 is the highest band.
struct soundstageRecord
{
    float xStart = 0.0f;
    float xEnd = 0.0f;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    float level = 0.0f;
    bool hasBin = false;
    float frequency = 0.0f;
};
