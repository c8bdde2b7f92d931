// The committed impulse responses under resources/ are exactly what the
// generator (tools/impulse_response_designer) writes, and every file -- the
// committed, the regenerated and the embedded one -- has the header that
// the engine expects: RIFF "WAVE", a 16-byte "fmt " chunk with format tag 3
// (IEEE float), 1 channel, 44100 Hz, 176400 bytes/s, block align 4, 32 bits,
// a "fact" chunk with the sample count and a "data" chunk of float32.
#include "support/EmbeddedResponses.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// Every test here reads the committed files from the "resources" folder under the directory named
// by the ORVANTEAU_SOURCE_DIR macro.
const juce::File resourcesDirectory()
{
    return juce::File (ORVANTEAU_SOURCE_DIR).getChildFile ("resources");
}

// Picks the sample count a file must declare from its name alone. A name not starting with
// "Zero_Latency" has 2400 samples. Among the rest, one containing "_XF_" has 1000 and any other
// has 1423, so "Zero_Latency_XF_LR_Trimmed_wav" gives 1000 and
// "Zero_Latency_Direct_LR_Trimmed_wav" gives 1423.
int expectedLength (const char* fileName)
{
    const juce::String name (fileName);
    if (! name.startsWith ("Zero_Latency"))
        return 2400;
    return name.contains ("_XF_") ? 1000 : 1423;
}

// Assembles a little-endian 32-bit value byte by byte, so the result does not depend on the host's
// byte order or on p being aligned; the bytes 44 AC 00 00 give 44100.
std::uint32_t u32 (const std::uint8_t* p)
{
    return static_cast<std::uint32_t> (p[0]) | static_cast<std::uint32_t> (p[1]) << 8
           | static_cast<std::uint32_t> (p[2]) << 16 | static_cast<std::uint32_t> (p[3]) << 24;
}

// Same little-endian read for 16 bits; the shift happens in int before narrowing, so nothing is
// lost.
std::uint16_t u16 (const std::uint8_t* p)
{
    return static_cast<std::uint16_t> (p[0] | p[1] << 8);
}

// Compares exactly four bytes and no terminator, which is why "fmt " must keep its trailing space.
bool tagIs (const std::uint8_t* p, const char* tag)
{
    return std::memcmp (p, tag, 4) == 0;
}

// Checks the exact layout of the header: 56 bytes, then the samples.
void expectFloatWavHeader (const void* data, size_t size, int samples)
{
    // In a void helper a failed ASSERT returns only from this function, so the calling test goes
    // on to its byte comparison.
    ASSERT_GE (size, 56u);
    const auto* b = static_cast<const std::uint8_t*> (data);
    // Payload is four bytes per float32 sample: 2400 samples give 9600 bytes.
    const auto dataBytes = static_cast<std::uint32_t> (samples) * 4u;

    EXPECT_TRUE (tagIs (b + 0, "RIFF"));
    // The RIFF size field counts everything after its own tag and size, hence the 8 subtracted.
    EXPECT_EQ (u32 (b + 4), size - 8);
    EXPECT_TRUE (tagIs (b + 8, "WAVE"));

    EXPECT_TRUE (tagIs (b + 12, "fmt "));
    EXPECT_EQ (u32 (b + 16), 16u);
    EXPECT_EQ (u16 (b + 20), 3u) << "format tag: IEEE float";
    EXPECT_EQ (u16 (b + 22), 1u) << "channels";
    EXPECT_EQ (u32 (b + 24), 44100u) << "sample rate";
    // 176400 is 44100 Hz × 1 channel × 4 bytes.
    EXPECT_EQ (u32 (b + 28), 176400u) << "bytes per second";
    EXPECT_EQ (u16 (b + 32), 4u) << "block align";
    EXPECT_EQ (u16 (b + 34), 32u) << "bits per sample";

    EXPECT_TRUE (tagIs (b + 36, "fact"));
    // The fact chunk body is 4 bytes, holding the single sample count checked next.
    EXPECT_EQ (u32 (b + 40), 4u);
    EXPECT_EQ (u32 (b + 44), static_cast<std::uint32_t> (samples)) << "fact: sample count";

    EXPECT_TRUE (tagIs (b + 48, "data"));
    EXPECT_EQ (u32 (b + 52), dataBytes);
    // 56 = 12 (RIFF/WAVE) + 24 (fmt chunk) + 12 (fact chunk) + 8 (data header), so a 2400-sample
    // file is exactly 9656 bytes with nothing after the samples.
    EXPECT_EQ (size, 56u + dataBytes);
}

// Picks an unused name under the system temporary folder, creates it on construction and removes
// it with its contents on destruction, so cleanup happens even when an assertion leaves the test
// early.
struct ScopedTemporaryDirectory
{
    juce::File dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("orvanteau_ir_regeneration", "", false);
    ScopedTemporaryDirectory() { dir.createDirectory(); }
    ~ScopedTemporaryDirectory() { dir.deleteRecursively(); }
};

struct RunResult
{
    bool started = false;
    int exitCode = -1;
    juce::String output;
};

// If the process cannot start, started stays false and exitCode keeps -1, letting callers tell a
// launch failure from a generator failure. The output is collected so a non-zero exit can be shown
// with its text, and the wait is capped at 60000 ms.
RunResult runDesigner (const juce::StringArray& arguments)
{
    juce::StringArray command { DESIGNER_PATH };
    command.addArray (arguments);
    juce::ChildProcess process;
    RunResult result;
    result.started = process.start (command);
    if (! result.started)
        return result;
    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    result.exitCode = static_cast<int> (process.getExitCode());
    return result;
}
} // namespace

TEST (ImpulseResponseFiles, CommittedFilesAreTheGeneratorsOutputByteForByte)
{
    ScopedTemporaryDirectory temp;
    ASSERT_TRUE (temp.dir.isDirectory());

    // The output directory is the generator's only argument.
    const auto run = runDesigner ({ temp.dir.getFullPathName() });
    ASSERT_TRUE (run.started) << DESIGNER_PATH;
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // Each embedded response must exist both in the fresh output and in resources, and each must
    // have the exact float WAV header for its expected length.
    for (const auto& response : irm::embeddedResponses())
    {
        SCOPED_TRACE (response.fileName);
        juce::MemoryBlock generated, committed;
        ASSERT_TRUE (temp.dir.getChildFile (response.fileName).loadFileAsData (generated));
        ASSERT_TRUE (resourcesDirectory().getChildFile (response.fileName).loadFileAsData (committed));

        expectFloatWavHeader (generated.getData(), generated.getSize(), expectedLength (response.fileName));
        // MemoryBlock equality compares size and every byte, so any difference in header or
        // samples fails.
        EXPECT_TRUE (generated == committed) << "regenerate with: impulse_response_designer resources";
    }

    // Nothing else is written.
    EXPECT_EQ (temp.dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories),
               static_cast<int> (irm::embeddedResponses().size()));
}

TEST (ImpulseResponseFiles, EmbeddedBytesAreTheCommittedFiles)
{
    for (const auto& response : irm::embeddedResponses())
    {
        SCOPED_TRACE (response.fileName);
        juce::MemoryBlock committed;
        ASSERT_TRUE (resourcesDirectory().getChildFile (response.fileName).loadFileAsData (committed));
        expectFloatWavHeader (committed.getData(), committed.getSize(), expectedLength (response.fileName));
        expectFloatWavHeader (response.data, static_cast<size_t> (response.size), expectedLength (response.fileName));
        EXPECT_TRUE (committed == juce::MemoryBlock (response.data, static_cast<size_t> (response.size)))
            << "stale embedded data: JUCE regenerates BinaryData only when the file list changes; re-run cmake";
    }
}

TEST (ImpulseResponseFiles, GeneratorRefusesAMissingDirectoryArgument)
{
    // With no arguments the generator must still start but exit non-zero.
    const auto run = runDesigner ({});
    ASSERT_TRUE (run.started);
    EXPECT_NE (run.exitCode, 0);
}

TEST (ImpulseResponseFiles, GeneratorFailsOnAnUnwritableDirectory)
{
    ScopedTemporaryDirectory temp;
    // A child of a freshly made temporary directory that is never created, so the path is
    // guaranteed absent.
    const auto run = runDesigner ({ temp.dir.getChildFile ("does_not_exist").getFullPathName() });
    ASSERT_TRUE (run.started);
    EXPECT_NE (run.exitCode, 0);
}
