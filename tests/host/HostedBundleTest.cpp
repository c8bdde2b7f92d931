/*
 * Loads the built VST3 bundle through JUCE's hosting classes and checks what a host sees: its
 * description, stereo-only buses, the parameter list with the wrapper's bypass, latency reports,
 * the saved state's byte layout and a state round trip. Apart from the first, which only describes
 * the bundle, every test loads its own instance at 44.1 kHz with 512-sample blocks, so no state
 * carries from one test to the next.
 */
#include "support/ExpectedParameters.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

TEST (HostedBundle, DescribesItselfAsAStereoCrossfeedEffect)
{
    const auto types = hosted::describeBuiltBundle();
    // The failure message prints the bundle's path, so a scan that found nothing or several types
    // shows which file was looked at.
    ASSERT_EQ (types.size(), 1) << hosted::builtBundle().getFullPathName();

    const auto& d = *types[0];
    EXPECT_EQ (d.name, "ORVANTEAU");
    EXPECT_EQ (d.manufacturerName, "Tarnwick Audio");
    EXPECT_EQ (d.version, "2.51");
    EXPECT_EQ (d.category, "Fx|Mastering|Spatial");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST (HostedBundle, AcceptsOnlyStereoInAndOut)
{
    auto plugin = hosted::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getBusCount (true), 1);
    EXPECT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());

    using Set = juce::AudioChannelSet;
    // Mono, mixed mono and stereo, and 5.1 layouts must all be refused, leaving stereo to stereo
    // as the only layout found on the buses above.
    for (const auto& [in, out] : { std::pair { Set::mono(), Set::mono() }, { Set::mono(), Set::stereo() },
                                   { Set::stereo(), Set::mono() }, { Set::create5point1(), Set::create5point1() } })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout)) << in.getDescription() << " -> " << out.getDescription();
    }
}

TEST (HostedBundle, ShowsTheTenParametersThenTheWrapperBypass)
{
    auto plugin = hosted::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);

    const auto& params = plugin->getParameters();
    // The wrapper appends one parameter, the bypass, after the plugin's own ones.
    ASSERT_EQ (params.size(), (int) expectedParameters.size() + 1);

    for (size_t i = 0; i < expectedParameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        // The cast reaches the host-side identifier; a null result stops this parameter's checks
        // before they dereference it.
        auto* hostedParameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[(int) i]);
        ASSERT_NE (hostedParameter, nullptr);

        SCOPED_TRACE (expected.id);
        // The length of 100 keeps the host from shortening the names before they are compared.
        EXPECT_EQ (hostedParameter->getName (100), expected.name);
        EXPECT_EQ (hostedParameter->getParameterID(), juce::String (vst3ParameterNumber (expected.id)));
        EXPECT_NEAR (hostedParameter->getValue(), expected.hostDefault, 1e-6);
        EXPECT_TRUE (hostedParameter->isAutomatable());
    }

    auto* bypass = dynamic_cast<juce::HostedAudioProcessorParameter*> (params.getLast());
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_EQ (bypass->getParameterID(), "1652125811");
    EXPECT_EQ (plugin->getBypassParameter(), bypass);
}

TEST (HostedBundle, ReportsTheMasterQualityLatencyOncePrepared)
{
    auto plugin = hosted::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);

    plugin->prepareToPlay (44100.0, 512);
    // Polls rather than reading once, so a latency that is reported only after prepareToPlay
    // returns is still seen.
    EXPECT_TRUE (hosted::pumpUntil ([&] { return plugin->getLatencySamples() == 977; }))
        << plugin->getLatencySamples();

    // Switching the quality off through the host: the next block reports no latency.
    auto* quality = plugin->getParameters()[1];
    quality->setValueNotifyingHost (0.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    // Processes one silent block, since the quality change is expected to show in the latency only
    // after the next block.
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (hosted::pumpUntil ([&] { return plugin->getLatencySamples() == 0; }))
        << plugin->getLatencySamples();
    // Pairs with the prepareToPlay above.
    plugin->releaseResources();
}

TEST (HostedBundle, ComponentStateIsTheParameterBlockWithTheWrapperTrailer)
{
    auto plugin = hosted::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);

    const auto state = hosted::componentState (*plugin);
    // At least a 4-byte tag, a 4-byte length and the terminating zero byte must fit.
    ASSERT_GT (state.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (state.getData());

    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The text length is read little-endian from bytes 4 to 7. With a length of 500 the text runs
    // over bytes 8 to 507, byte 508 must be zero and the trailer starts at 509.
    const auto textLength = juce::ByteOrder::littleEndianInt (bytes + 4);
    ASSERT_LT (8u + textLength, state.getSize());
    EXPECT_EQ (bytes[8 + textLength], 0);

    const auto xml = juce::String::fromUTF8 (bytes + 8, (int) textLength);
    EXPECT_TRUE (xml.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>"));

    // The wrapper's bypass switch follows the block, ending in its identifier.
    const std::string trailer (bytes + 9 + textLength, state.getSize() - 9 - textLength);
    // The trailer is expected to hold exactly 60 bytes and to end in the wrapper's private-data
    // tag.
    EXPECT_EQ (trailer.size(), 60u);
    EXPECT_EQ (trailer.substr (trailer.size() - 15), "JUCEPrivateData");
    EXPECT_NE (trailer.find ("Bypass"), std::string::npos);
}

TEST (HostedBundle, StateRoundTripsThroughTheHost)
{
    auto plugin = hosted::load (44100.0, 512);
    ASSERT_NE (plugin, nullptr);
    const auto& params = plugin->getParameters();

    // Ten values, one per plugin parameter, all in the normalised range 0 to 1; the bypass is left
    // alone.
    const float changed[] = { 1, 0, 1, 1, 0, 0.25f, 0.8f, 0.5f, 0.1f, 1 };
    for (int i = 0; i < 10; ++i)
        params[i]->setValueNotifyingHost (changed[i]);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);

    // Resets every parameter to its default first, so that only the restored state can bring the
    // changed values back.
    for (int i = 0; i < 10; ++i)
        params[i]->setValueNotifyingHost (expectedParameters[(size_t) i].hostDefault);

    plugin->setStateInformation (saved.getData(), (int) saved.getSize());
    // Runs the message loop for 50 ms, so updates that arrive after setStateInformation returns
    // land before the values are read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR (params[i]->getValue(), changed[i], 1e-4) << expectedParameters[(size_t) i].id;
}
