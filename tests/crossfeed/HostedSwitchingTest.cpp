#include "support/HostedPlugin.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

// What a host hears around a switch of the built module: a bypass keeps the
// latency it reports, and no switch of pair or bypass plays audio from the
// past or leaves a hole.
namespace
{
constexpr int blockSize = 512;

using hosted::pumpUntil;

// A plug-in loaded, prepared and restored with the given host values, its
// engines settled; nothing audible has passed through it.
std::unique_ptr<juce::AudioPluginInstance> loadSettled (double rate, const std::vector<std::pair<const char*, float>>& hostValues)
{
    auto plugin = hosted::load (rate, blockSize);
    if (plugin == nullptr)
        return nullptr;

    plugin->prepareToPlay (rate, blockSize);
    harness::restore (*plugin, hosted::savedProject (hostValues));
    harness::settle (*plugin, rate, blockSize);
    return plugin;
}

juce::AudioProcessorParameter& hostBypass (juce::AudioPluginInstance& plugin)
{
    return *plugin.getBypassParameter();
}

// A steady two-channel tone, continuous across calls.
struct Tone
{
    double rate;
    std::int64_t position = 0;

    juce::AudioBuffer<float> next (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * 440.0 * (double) (position + i) / rate;
            buffer.setSample (0, i, (float) (0.5 * std::sin (phase)));
            buffer.setSample (1, i, (float) (0.25 * std::sin (phase + 1.0)));
        }
        position += numSamples;
        return buffer;
    }
};

juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float> audio)
{
    harness::render (plugin, audio, blockSize);
    return audio;
}

juce::AudioBuffer<float> renderSilence (juce::AudioPluginInstance& plugin, int numSamples)
{
    juce::AudioBuffer<float> silence (2, numSamples);
    silence.clear();
    return render (plugin, silence);
}

float loudestFrom (const juce::AudioBuffer<float>& b, int start)
{
    float loudest = 0.0f;
    for (int c = 0; c < 2; ++c)
        loudest = juce::jmax (loudest, b.getMagnitude (c, start, b.getNumSamples() - start));
    return loudest;
}

// Power of both channels over windows of `window` samples.
std::vector<double> windowPowers (const juce::AudioBuffer<float>& b, int window)
{
    std::vector<double> powers;
    for (int start = 0; start + window <= b.getNumSamples(); start += window)
    {
        double sum = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int i = start; i < start + window; ++i)
                sum += (double) b.getSample (c, i) * b.getSample (c, i);
        powers.push_back (sum / window);
    }
    return powers;
}

// The longest run of windows whose power lies more than 20 dB below reference.
int longestDropInWindows (const std::vector<double>& powers, double reference)
{
    int longest = 0, run = 0;
    for (const auto power : powers)
    {
        run = power < reference * 0.01 ? run + 1 : 0;
        longest = juce::jmax (longest, run);
    }
    return longest;
}
} // namespace

//==============================================================================
// A left impulse while bypassed comes out exactly at the latency the host is
// told, Master Quality's rate-corrected value or 0: through the engine's own
// bypass times both gains, through the host's bypass untouched.
TEST (HostedSwitching, ABypassDelaysTheInputByTheReportedLatency)
{
    struct Case { double rate; bool hostsBypass, masterQuality; int latency; float value; };
    const Case cases[] {
        { 44100.0, false, true, 977, 0.5f * 1.5f },
        { 48000.0, false, true, 1064, 0.5f * 1.5f },
        { 44100.0, true, true, 977, 1.0f },
        { 48000.0, true, true, 1064, 1.0f },
        { 44100.0, false, false, 0, 0.5f * 1.5f },
        { 48000.0, true, false, 0, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.rate << " Hz, " << (c.hostsBypass ? "host's" : "engine's")
                                           << " bypass, masterQuality " << c.masterQuality);
        // Gains 0.5 in and 1.5 out (host values are gain / 2).
        auto plugin = loadSettled (c.rate, { { "masterQuality", c.masterQuality ? 1.0f : 0.0f },
                                             { "bypassProcessing", c.hostsBypass ? 0.0f : 1.0f },
                                             { "inputGain", 0.25f },
                                             { "outputGain", 0.75f } });
        ASSERT_NE (plugin, nullptr);
        if (c.hostsBypass)
        {
            hostBypass (*plugin).setValueNotifyingHost (1.0f);
            harness::processSilence (*plugin, 8 * blockSize, blockSize);
        }

        EXPECT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == c.latency; }))
            << "host sees latency " << plugin->getLatencySamples();

        const auto out = harness::leftImpulseResponse (*plugin, 4096, blockSize);
        for (int i = 0; i < 4096; ++i)
        {
            ASSERT_EQ (out.getSample (0, i), i == c.latency ? c.value : 0.0f) << "left at " << i;
            ASSERT_EQ (out.getSample (1, i), 0.0f) << "right at " << i;
        }
        plugin->releaseResources();
    }
}

//==============================================================================
// Each switch, made through the host: what it flips, and its two positions.
struct Switch
{
    const char* name;
    std::function<void (juce::AudioPluginInstance&, bool second)> flip;
};

void PrintTo (const Switch& s, std::ostream* os)
{
    *os << s.name;
}

void setHostValue (juce::AudioPluginInstance& plugin, const char* id, float value)
{
    hosted::parameter (plugin, id)->setValueNotifyingHost (value);
}

const Switch switches[] {
    { "voicing to Natural", [] (auto& p, bool second) { setHostValue (p, "crossfeedSelection", second ? 1.0f : 0.0f); } },
    { "voicing to Neutral", [] (auto& p, bool second) { setHostValue (p, "crossfeedSelection", second ? 0.0f : 1.0f); } },
    { "quality to Zero Latency", [] (auto& p, bool second) { setHostValue (p, "masterQuality", second ? 0.0f : 1.0f); } },
    { "quality to Master", [] (auto& p, bool second) { setHostValue (p, "masterQuality", second ? 1.0f : 0.0f); } },
    { "the window's bypass", [] (auto& p, bool second) { setHostValue (p, "bypassProcessing", second ? 1.0f : 0.0f); } },
    { "the host's bypass", [] (auto& p, bool second) { hostBypass (p).setValueNotifyingHost (second ? 1.0f : 0.0f); } },
};

// The plug-in with the switch in its first position, activated twice as
// hosts do: from then on every engine holds its response, even one never fed.
class HostedSwitch : public ::testing::TestWithParam<Switch>
{
protected:
    void SetUp() override
    {
        plugin = hosted::load (rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        flip (false);
        for (int activation = 0; activation < 2; ++activation)
        {
            plugin->releaseResources();
            plugin->prepareToPlay (rate, blockSize);
            harness::settle (*plugin, rate, blockSize);
        }
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    void flip (bool second) { GetParam().flip (*plugin, second); }

    static constexpr double rate = 44100.0;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

// A tone through the first setting, a second of silence through the other,
// then back: nothing an engine kept from the tone comes out again.
TEST_P (HostedSwitch, NeverPlaysAudioFromBefore)
{
    Tone tone { rate };
    render (*plugin, tone.next ((int) rate));

    flip (true);
    const auto afterFirstSwitch = renderSilence (*plugin, (int) rate);
    // Whatever the tone leaves (a latency and a response) ends well within half a second.
    EXPECT_LE (loudestFrom (afterFirstSwitch, (int) rate / 2), 1.0e-6f);

    flip (false);
    const auto afterSwitchBack = renderSilence (*plugin, (int) rate);
    EXPECT_LE (loudestFrom (afterSwitchBack, 0), 1.0e-6f);
}

// A steady tone through the switch and back never drops by 20 dB for more
// than a few milliseconds.
TEST_P (HostedSwitch, NeverLeavesAHole)
{
    Tone tone { rate };
    const int millisecond = (int) rate / 1000;
    const auto steady = render (*plugin, tone.next ((int) rate / 2));
    const auto reference = windowPowers (steady, (int) rate / 10).back();
    ASSERT_GT (reference, 0.01);

    flip (true);
    const auto there = windowPowers (render (*plugin, tone.next ((int) rate)), millisecond);
    flip (false);
    const auto back = windowPowers (render (*plugin, tone.next ((int) rate)), millisecond);

    EXPECT_LE (longestDropInWindows (there, reference), 3) << "milliseconds 20 dB down after the switch";
    EXPECT_LE (longestDropInWindows (back, reference), 3) << "milliseconds 20 dB down after the switch back";
}

INSTANTIATE_TEST_SUITE_P (Hosted, HostedSwitch, ::testing::ValuesIn (switches),
                          [] (const ::testing::TestParamInfo<Switch>& param)
                          {
                              return juce::String (param.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ")
                                  .toUpperCase().replaceCharacter (' ', '_').toStdString();
                          });

//==============================================================================
// Impulses every 1499 samples while a bypass toggles every third block: every
// impulse comes out exactly once, exactly at the reported latency.
TEST (HostedSwitching, ImpulsesKeepTheirTimingWhileABypassToggles)
{
    constexpr double rate = 44100.0;
    constexpr int spacing = 1499, latency = 977;

    for (bool hostsBypass : { false, true })
    {
        SCOPED_TRACE (hostsBypass ? "host's bypass" : "engine's bypass");
        auto plugin = loadSettled (rate, {});
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == latency; }));

        const int numSamples = 120 * blockSize;
        juce::AudioBuffer<float> audio (2, numSamples);
        audio.clear();
        for (int t = 0; t < numSamples; t += spacing)
            audio.setSample (0, t, 1.0f);

        bool bypassed = false;
        for (int block = 0; block * blockSize < numSamples; ++block)
        {
            if (block % 3 == 0)
            {
                bypassed = ! bypassed;
                if (hostsBypass)
                    hostBypass (*plugin).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
                else
                    setHostValue (*plugin, "bypassProcessing", bypassed ? 1.0f : 0.0f);
            }

            juce::AudioBuffer<float> piece (audio.getArrayOfWritePointers(), 2, block * blockSize, blockSize);
            harness::process (*plugin, piece);
            ASSERT_EQ (plugin->getLatencySamples(), latency) << "block " << block;
        }

        int loudSamples = 0;
        for (int i = 0; i < numSamples; ++i)
            if (std::abs (audio.getSample (0, i)) > 0.5f)
            {
                ++loudSamples;
                EXPECT_EQ ((i - latency) % spacing, 0) << "a loud sample at " << i;
            }
        EXPECT_EQ (loudSamples, (numSamples - latency + spacing - 1) / spacing);

        plugin->releaseResources();
    }
}
