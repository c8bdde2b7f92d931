#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ird
{
// A mono IEEE-float WAV file at 44100 Hz: "RIFF" .. "WAVE", a 16-byte "fmt "
// chunk (format tag 3, 1 channel, 44100 Hz, 176400 bytes/s, block align 4,
// 32 bits), a "fact" chunk with the sample count and a "data" chunk of
// little-endian float32 samples. Nothing else.
std::vector<std::uint8_t> encodeFloatWav (const std::vector<float>& samples);

// Writes the bytes to the path; false if the file cannot be written.
bool writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes);
} // namespace ird
