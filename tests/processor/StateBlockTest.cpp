/*
 * Exercises the saved-state block of ORVANTEAUAudioProcessor: a 4-byte "VC2!" magic, a
 * little-endian 32-bit length, one line of UTF-8 XML with a PARAMETERS root and PARAM children,
 * then a zero byte. Helpers build such blocks by hand with any declared length, move all ten
 * parameters away from their defaults, and read host or unnormalised values back. The tests check
 * the saved layout, round trips between two processors, refusal of malformed blocks without
 * touching any parameter, defaulting and clamping of readable values, and that a restore pushes
 * the restored sound into the engine's atomics and latency. Every test counts as a restore,
 * whether it is read or refused.
 */
#include "engine/PluginProcessor.h"
#include "support/ExpectedParameters.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock savedState (ORVANTEAUAudioProcessor& p)
{
    juce::MemoryBlock block;
    block.append ("stale", 5); // saving must replace whatever the block held
    // The block arrives holding five bytes, so the checks on its size and layout also prove that
    // saving replaces the old content rather than appending to it.
    p.getStateInformation (block);
    return block;
}

// Builds a block in the saved layout: magic, the declared length, the text's UTF-8 bytes and a
// zero byte. The declared length need not match the text. That lets tests declare zero, too few
// bytes, far too many, or a value with the top bit set.
juce::MemoryBlock blockWithText (const juce::String& xml, juce::uint32 declaredLength)
{
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    // swapIfBigEndian leaves the value as it is on little-endian hosts and swaps it on big-endian
    // ones, so the four bytes are always little-endian.
    const auto length = juce::ByteOrder::swapIfBigEndian (declaredLength);
    block.append (&length, 4);
    block.append (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    block.append ("\0", 1);
    return block;
}

juce::MemoryBlock blockWithText (const juce::String& xml)
{
    // The well-formed case: the declared length equals the text's byte count, which excludes the
    // zero byte.
    return blockWithText (xml, (juce::uint32) xml.getNumBytesAsUTF8());
}

// Collects the normalised host values in declaration order, so two equal vectors mean every
// parameter matches.
std::vector<float> hostValues (ORVANTEAUAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}

void setNonDefaultValues (ORVANTEAUAudioProcessor& p)
{
    // Host values in 0..1 for the ten parameters in declaration order. The loop reads exactly ten
    // entries.
    const float values[] = { 1, 0, 1, 1, 0, 0.25f, 0.8f, 0.5f, 0.1f, 1 };
    for (int i = 0; i < 10; ++i)
        p.getParameters()[i]->setValueNotifyingHost (values[i]);
}

using harness::restore;

// The tree's Value holds a var. It is converted to double first, then narrowed to float for the
// float comparisons.
float unnormalised (ORVANTEAUAudioProcessor& p, const char* id)
{
    return (float) (double) p.parameters.getParameterAsValue (id).getValue();
}
} // namespace

TEST (StateBlock, SavesMagicLengthOneLineXmlAndZeroByte)
{
    ORVANTEAUAudioProcessor p;
    const auto block = savedState (p);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());

    // The framing alone is 9 bytes (magic 4, length 4, zero byte 1), so anything larger carries
    // some text.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    const auto n = juce::ByteOrder::littleEndianInt (bytes + 4);
    // The length counts only the text. For example, a 509-byte block must declare 500.
    EXPECT_EQ (n, block.getSize() - 9);
    // The byte just past the text must be the zero terminator.
    EXPECT_EQ (bytes[8 + n], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), (int) n);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>")) << text;
    // The whole document is on one line: no carriage return or newline anywhere.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    ASSERT_EQ (xml->getNumChildElements(), 10);
    // Every child must be a PARAM whose first attribute is id and whose second is value.
    for (const auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getAttributeName (0), "id");
        EXPECT_EQ (child->getAttributeName (1), "value");
    }
    for (const auto& expected : expectedParameters)
    {
        const auto* child = xml->getChildByAttribute ("id", expected.id);
        ASSERT_NE (child, nullptr) << expected.id;
        EXPECT_EQ (child->getDoubleAttribute ("value"), expected.defaultValue) << expected.id;
    }
}

TEST (StateBlock, RestoresEveryParameterFromASavedBlock)
{
    ORVANTEAUAudioProcessor source;
    setNonDefaultValues (source);
    const auto block = savedState (source);

    ORVANTEAUAudioProcessor target;
    restore (target, block);

    // Equal host values for all ten parameters mean the round trip carried every one of them.
    EXPECT_EQ (hostValues (target), hostValues (source));
    EXPECT_TRUE (target.stateRestored);
    EXPECT_FLOAT_EQ (unnormalised (target, "inputGain"), 0.5f);
    EXPECT_FLOAT_EQ (unnormalised (target, "outputGainSlider_X"), 207.2f);
}

// Every one of these must leave all ten parameters exactly as they were.
TEST (StateBlock, RefusedBlocksLeaveTheParametersUntouched)
{
    const juce::String valid = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>"
                               "<PARAM id=\"inputGain\" value=\"0.5\"/></PARAMETERS>";

    // Overwrites only the first four bytes and leaves the length and text intact, so only the
    // magic is wrong.
    auto withMagic = [] (juce::MemoryBlock block, const char* magic)
    {
        block.copyFrom (magic, 0, 4);
        return block;
    };
    // Shortening the block cuts off whatever lies past the given size.
    auto truncated = [] (juce::MemoryBlock block, size_t size)
    {
        block.setSize (size);
        return block;
    };

    // Notes on the cases. "negative length" sets the top bit, so the length is negative when read
    // as a signed 32-bit value. "length cuts the document short" exposes only 40 bytes of text.
    // "block cut short" keeps 60 bytes, so the text ends before its declared length and there is
    // no zero byte. The garbage case uses a fixed seed, so its bytes repeat from run to run.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "eight bytes with zero length", truncated (blockWithText ("", 0), 8) },
        { "magic and zero length with text", blockWithText (valid, 0) },
        { "magic in another byte order", withMagic (blockWithText (valid), "!2CV") },
        { "wrong magic", withMagic (blockWithText (valid), "VC1!") },
        { "negative length", blockWithText (valid, 0x80000010u) },
        { "length cuts the document short", blockWithText (valid, 40) },
        { "block cut short", truncated (blockWithText (valid), 60) },
        { "not xml", blockWithText ("this is not xml at all") },
        { "root STATE", blockWithText ("<STATE><PARAM id=\"inputGain\" value=\"0.5\"/></STATE>") },
        { "root PARAMETERSX", blockWithText ("<PARAMETERSX><PARAM id=\"inputGain\" value=\"0.5\"/></PARAMETERSX>") },
        { "binary garbage", [] { juce::MemoryBlock b; juce::Random r (7); for (int i = 0; i < 300; ++i) { auto c = (char) r.nextInt (256); b.append (&c, 1); } return b; }() },
    };

    // Each case starts from a fresh processor with non-default values, so any change the restore
    // made would show up in the comparison. stateRestored must still be set even though the block
    // is refused.
    for (const auto& [name, block] : cases)
    {
        ORVANTEAUAudioProcessor p;
        setNonDefaultValues (p);
        const auto before = hostValues (p);

        restore (p, block);

        EXPECT_EQ (hostValues (p), before) << name;
        EXPECT_TRUE (p.stateRestored) << name;
    }
}

TEST (StateBlock, NullDataIsRefusedWithoutReading)
{
    ORVANTEAUAudioProcessor p;
    setNonDefaultValues (p);
    const auto before = hostValues (p);
    // A null pointer with a nonzero size is refused before any byte is read. The processor still
    // marks its state as restored.
    p.setStateInformation (nullptr, 100);
    EXPECT_EQ (hostValues (p), before);
    EXPECT_TRUE (p.stateRestored);
}

TEST (StateBlock, LengthBeyondTheBlockUsesTheBytesPresent)
{
    const juce::String xml = "<PARAMETERS><PARAM id=\"outputGain\" value=\"1.5\"/></PARAMETERS>";
    ORVANTEAUAudioProcessor p;
    // The declared length of 1000000 far exceeds the block, yet the bytes that are present are
    // read and the value still arrives. This text also has no XML declaration.
    restore (p, blockWithText (xml, 1000000));
    EXPECT_FLOAT_EQ (unnormalised (p, "outputGain"), 1.5f);
}

TEST (StateBlock, RootTagIsMatchedWithoutRegardToCase)
{
    ORVANTEAUAudioProcessor p;
    // A lowercase root is accepted.
    restore (p, blockWithText ("<parameters><PARAM id=\"outputGain\" value=\"0.25\"/></parameters>"));
    EXPECT_FLOAT_EQ (unnormalised (p, "outputGain"), 0.25f);

    // The state saved afterwards is in canonical form again.
    const auto block = savedState (p);
    // Skips the 8 bytes of magic and length, and drops the trailing zero byte.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    EXPECT_TRUE (text.contains ("<PARAMETERS>"));
}

// A readable state restores what it holds; anything missing or unreadable
// returns to its default, anything out of range is limited to the range.
TEST (StateBlock, ReadableStatesSettleEveryParameter)
{
    struct Case
    {
        const char* name;
        const char* children;
        const char* id;
        float expected;
    };

    // Parameters the block does not list fall back to their defaults (outputGainSlider_X 267,
    // masterQuality 1). A missing, non-numeric, nan or partly numeric value also gives the
    // default, 1 for inputGain. Out-of-range values are clamped: 7 and 1e300 to 2, -40 to 98, and
    // 5 on a switch to 1. Unknown ids and non-PARAM children are ignored.
    const Case cases[] = {
        { "listed value", "<PARAM id=\"inputGain\" value=\"0.5\"/>", "inputGain", 0.5f },
        { "unlisted returns to default", "<PARAM id=\"inputGain\" value=\"0.5\"/>", "outputGainSlider_X", 267.0f },
        { "switch unlisted returns to default", "<PARAM id=\"inputGain\" value=\"0.5\"/>", "masterQuality", 1.0f },
        { "child without value", "<PARAM id=\"inputGain\"/>", "inputGain", 1.0f },
        { "value not a number", "<PARAM id=\"inputGain\" value=\"loud\"/>", "inputGain", 1.0f },
        { "value nan", "<PARAM id=\"inputGain\" value=\"nan\"/>", "inputGain", 1.0f },
        { "value partly a number", "<PARAM id=\"inputGain\" value=\"1.5dB\"/>", "inputGain", 1.0f },
        { "value above range", "<PARAM id=\"inputGain\" value=\"7\"/>", "inputGain", 2.0f },
        { "value below range", "<PARAM id=\"inputGainSlider_X\" value=\"-40\"/>", "inputGainSlider_X", 98.0f },
        { "huge value", "<PARAM id=\"outputGain\" value=\"1e300\"/>", "outputGain", 2.0f },
        { "switch above range", "<PARAM id=\"crossfeedSelection\" value=\"5\"/>", "crossfeedSelection", 1.0f },
        { "unknown id ignored", "<PARAM id=\"volume\" value=\"0.1\"/>", "inputGain", 1.0f },
        { "foreign child ignored", "<OTHER id=\"inputGain\" value=\"0.1\"/>", "inputGain", 1.0f },
    };

    for (const auto& c : cases)
    {
        ORVANTEAUAudioProcessor p;
        setNonDefaultValues (p);
        restore (p, blockWithText (juce::String ("<PARAMETERS>") + c.children + "</PARAMETERS>"));

        // Checks both views: the tree's unnormalised value and the host's normalised value
        // converted back to the range. The two must agree.
        EXPECT_FLOAT_EQ (unnormalised (p, c.id), c.expected) << c.name;
        auto* param = p.parameters.getParameter (c.id);
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (param->getValue()), c.expected) << c.name;
    }
}

// A restored project sounds as saved: pair, latency and gains come from the
// restored parameters at once, with no editor involved; meters stay as they were.
TEST (StateBlock, RestoreAppliesTheSavedSoundToTheEngine)
{
    struct Case { bool masterQuality, natural; float inputGain, outputGain; };
    // The four cases cover all combinations of the two switches, each with different gains.
    for (const auto& c : { Case { false, true, 0.5f, 1.5f }, Case { true, false, 2.0f, 0.0f },
                           Case { true, true, 1.0f, 1.0f }, Case { false, false, 0.25f, 0.75f } })
    {
        SCOPED_TRACE (::testing::Message() << "masterQuality " << c.masterQuality << ", natural " << c.natural);
        ORVANTEAUAudioProcessor p;
        // After prepareToPlay, the engine atomics are set opposite to what the restore should
        // give, so each one must be rewritten from the restored parameters.
        p.prepareToPlay (44100.0, 256);
        p.inputGainLinear = 0.7f;
        p.naturalSelected = ! c.natural;
        p.zeroLatencySelected = c.masterQuality;
        // The meter hold is not part of the state, so its 0.3 must survive the restore.
        p.inputPeakHold[0] = 0.3f;

        ORVANTEAUAudioProcessor other;
        const auto set = [&other] (const char* id, float value) { harness::setParameter (other, id, value); };
        set ("masterQuality", c.masterQuality ? 1.0f : 0.0f);
        set ("crossfeedSelection", c.natural ? 1.0f : 0.0f);
        set ("inputGain", c.inputGain);
        set ("outputGain", c.outputGain);
        restore (p, savedState (other));

        // zeroLatencySelected is expected to be the inverse of masterQuality.
        EXPECT_EQ (p.zeroLatencySelected.load(), ! c.masterQuality);
        EXPECT_EQ (p.naturalSelected.load(), c.natural);
        EXPECT_FLOAT_EQ (p.inputGainLinear.load(), c.inputGain);
        EXPECT_FLOAT_EQ (p.outputGainLinear.load(), c.outputGain);
        // With masterQuality on the latency must read 977 samples; with it off, 0.
        EXPECT_EQ (p.getLatencySamples(), c.masterQuality ? 977 : 0);
        EXPECT_EQ (p.inputPeakHold[0].load(), 0.3f);
        // Exactly one restore has happened on this processor.
        EXPECT_EQ (p.stateRestoreCount.load(), 1);
    }
}

// A block that cannot be read changes nothing in the engine either.
TEST (StateBlock, UnreadableRestoreLeavesTheEngineAlone)
{
    ORVANTEAUAudioProcessor p;
    p.prepareToPlay (44100.0, 256);
    p.inputGainLinear = 0.7f;
    p.naturalSelected = true;

    // The block is well framed, but its root is not PARAMETERS, so it is refused.
    const auto garbage = blockWithText ("<STATE/>");
    restore (p, garbage);

    EXPECT_EQ (p.inputGainLinear.load(), 0.7f);
    EXPECT_TRUE (p.naturalSelected.load());
    // prepareToPlay ran with default parameters, where masterQuality is on, giving 977. The
    // refused block leaves that as it was.
    EXPECT_EQ (p.getLatencySamples(), 977);
    EXPECT_TRUE (p.stateRestored);
    // A refused block still counts as a restore.
    EXPECT_EQ (p.stateRestoreCount.load(), 1);
}
