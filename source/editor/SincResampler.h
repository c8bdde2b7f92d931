#pragma once

#include <cstdint>

// Separable Lanczos-3 resampler for packed 8-bit pixels (rows without gaps,
// channels interleaved). Shrinking widens the kernel by the shrink ratio so
// detail finer than the result can hold is filtered out rather than aliased.
// Every channel is filtered alike; if alphaChannel names one of them, the
// others are limited to it after rounding so premultiplied pixels stay valid
// (pass -1 for none). Sizes must be positive and the buffers hold
// width * height * channels bytes each.
void resampleSinc (const std::uint8_t* source, int sourceWidth, int sourceHeight,
                   std::uint8_t* result, int resultWidth, int resultHeight,
                   int channels, int alphaChannel);
