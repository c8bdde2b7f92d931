/*
 * Builds a mono 32-bit float WAV in memory and writes such bytes to disk. Small helpers append
 * four-character tags and little-endian integers. encodeFloatWav lays out the RIFF header and the
 * fmt, fact and data chunks in that fixed order, and writeFile stores the bytes unchanged.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>

namespace ird
{
namespace
{
void putTag (std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back (static_cast<std::uint8_t> (tag[i]));
}

void putU16 (std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back (static_cast<std::uint8_t> (v & 0xffu));
    out.push_back (static_cast<std::uint8_t> (v >> 8));
}

void putU32 (std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Least significant byte first, as RIFF requires, whatever the host's byte order.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back (static_cast<std::uint8_t> ((v >> shift) & 0xffu));
}
} // namespace

std::vector<std::uint8_t> encodeFloatWav (const std::vector<float>& samples)
{
    constexpr std::uint32_t sampleRate = 44100;
    constexpr std::uint16_t channels = 1, bitsPerSample = 32, formatIeeeFloat = 3;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;

    const auto count = static_cast<std::uint32_t> (samples.size());
    const std::uint32_t dataBytes = count * blockAlign;
    // Counts everything after the RIFF size field: "WAVE", then each chunk's 8-byte header plus
    // body. For 2400 samples: 4 + 24 + 12 + 9608 = 9648, so the file is 9656 bytes.
    const std::uint32_t riffSize = 4 + (8 + 16) + (8 + 4) + (8 + dataBytes);

    std::vector<std::uint8_t> out;
    out.reserve (8 + riffSize);
    putTag (out, "RIFF");
    putU32 (out, riffSize);
    putTag (out, "WAVE");

    putTag (out, "fmt ");
    putU32 (out, 16);
    putU16 (out, formatIeeeFloat);
    putU16 (out, channels);
    putU32 (out, sampleRate);
    putU32 (out, sampleRate * blockAlign);
    putU16 (out, blockAlign);
    putU16 (out, bitsPerSample);

    putTag (out, "fact");
    putU32 (out, 4);
    putU32 (out, count);

    putTag (out, "data");
    putU32 (out, dataBytes);
    for (float s : samples)
    {
        static_assert (sizeof (float) == sizeof (std::uint32_t), "float must be 32 bits");
        std::uint32_t bits = 0;
        // The float's bit pattern is copied into an integer so putU32 writes it little-endian.
        std::memcpy (&bits, &s, sizeof bits);
        putU32 (out, bits);
    }
    return out;
}

bool writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    if (! file)
        return false;
    file.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    // Reports false if the write failed partway.
    return static_cast<bool> (file);
}
} // namespace ird
