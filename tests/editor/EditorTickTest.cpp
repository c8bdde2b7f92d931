#include "EditorHarness.h"
#include "InteractionTestAccess.h"
#include "SyntheticPointer.h"
#include "support/ProcessorHarness.h"

#include <map>

namespace
{
using namespace ParameterIDs;
using Access = InteractionTestAccess;
using rgb = std::vector<juce::uint8>;

// A saved state with the given parameters (the rest at their defaults), as a host stores it.
juce::MemoryBlock savedState (const std::map<const char*, double>& values)
{
    ORVANTEAUAudioProcessor source;
    for (const auto& [id, value] : values)
        source.parameters.getParameterAsValue (id) = value;

    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}

using harness::restore;

struct TickWindow
{
    explicit TickWindow (std::function<void (ORVANTEAUAudioProcessor&)> beforeOpening = {})
    {
        if (beforeOpening)
            beforeOpening (processor);
        open = std::make_unique<OpenEditor> (processor);
        repaints = &syntheticPointer::RepaintCounter::installOn (editor());
    }

    ORVANTEAUAudioProcessorEditor& editor() { return *open->editor; }

    void tick (int times = 1)
    {
        for (int i = 0; i < times; ++i)
            editor().timerCallback (1);
    }

    ORVANTEAUAudioProcessor processor;
    std::unique_ptr<OpenEditor> open;
    syntheticPointer::RepaintCounter* repaints = nullptr;
};

// The first tick brings buttons, engine flags and accents in step with a restored
// state, whatever the flags held; without a restore it only wakes the colours.
TEST (EditorTick, StartUpSyncFollowsARestoredState)
{
    struct Case { bool bypass, natural, masterQuality, altMeters; };
    const Case cases[] {
        { true, true, false, true },
        { false, false, true, false },
        { false, true, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "bypass " << c.bypass << " natural " << c.natural
                                           << " masterQuality " << c.masterQuality << " altMeters " << c.altMeters);
        const auto state = savedState ({ { bypassProcessing, c.bypass }, { crossfeedSelection, c.natural },
                                         { masterQuality, c.masterQuality }, { altMetersActive, c.altMeters } });

        TickWindow w ([&] (ORVANTEAUAudioProcessor& p) { restore (p, state); });
        auto& e = w.editor();
        w.processor.naturalSelected = ! c.natural;
        w.processor.zeroLatencySelected = c.masterQuality;
        w.open->voicingButton().setButtonText ("Default");
        w.open->qualityButton().setButtonText ("Default");
        w.open->qualityButton().setVisible (c.altMeters);

        w.tick();

        EXPECT_TRUE (Access::paramsInitialised (e));
        EXPECT_EQ (w.processor.naturalSelected.load(), c.natural);
        EXPECT_EQ (w.processor.zeroLatencySelected.load(), ! c.masterQuality);
        EXPECT_EQ (w.open->voicingButton().getButtonText(), c.natural ? "Natural" : "Neutral");
        EXPECT_EQ (w.open->qualityButton().getButtonText(), c.masterQuality ? "Master Quality" : "Zero Latency");
        EXPECT_EQ (w.open->voicingButton().isVisible(), c.altMeters);
        EXPECT_EQ (w.open->qualityButton().isVisible(), ! c.altMeters);
        // Processing: the fade starts, and the same tick takes its first step.
        EXPECT_EQ (Access::currentAccentA (e), c.bypass ? Access::greyAccentA (e) : (rgb { 86, 84, 84 }));
        EXPECT_EQ (Access::fadeToColour (e), ! c.bypass);
        EXPECT_FALSE (Access::fadeToGrey (e));

        // The sync runs once: a later change of the engine flags is left alone.
        w.processor.naturalSelected = ! c.natural;
        w.tick();
        EXPECT_EQ (w.processor.naturalSelected.load(), ! c.natural);
    }
}

TEST (EditorTick, WithoutARestoreTheFirstTickFadesToColour)
{
    TickWindow w;
    auto& e = w.editor();
    w.processor.naturalSelected = true; // not the parameter's value: no restore, so no flags are written

    w.tick();
    EXPECT_TRUE (Access::paramsInitialised (e));
    EXPECT_TRUE (Access::fadeToColour (e));
    EXPECT_TRUE (w.processor.naturalSelected.load());

    w.tick (168);
    EXPECT_TRUE (Access::fadeToColour (e));
    w.tick();
    EXPECT_EQ (Access::currentAccentA (e), Access::accentColourA (e));
    EXPECT_EQ (Access::currentAccentB (e), Access::accentColourB (e));
    EXPECT_FALSE (Access::fadeToColour (e));
}

// Opened in bypass without a restore: grey, waiting, until the bypass is turned off.
TEST (EditorTick, AWindowOpenedInBypassStaysGreyAndWaits)
{
    TickWindow w ([] (ORVANTEAUAudioProcessor& p) { setFlag (p, bypassProcessing, true); });
    auto& e = w.editor();
    const rgb greyA = Access::greyAccentA (e);

    w.tick (50);
    EXPECT_FALSE (Access::paramsInitialised (e));
    EXPECT_FALSE (Access::fadeToColour (e));
    EXPECT_EQ (Access::currentAccentA (e), greyA);

    setFlag (w.processor, bypassProcessing, false);
    w.tick();
    EXPECT_TRUE (Access::paramsInitialised (e));
    EXPECT_TRUE (Access::fadeToColour (e));
    EXPECT_EQ (Access::currentAccentA (e), (rgb { 86, 84, 84 }));
}

// While audio flows, a tick repaints only for a frame it takes; while it does not,
// every tick repaints. A taken frame is handed back to the audio thread.
TEST (EditorTick, RepaintsForEachFrameAndEveryIdleTick)
{
    TickWindow w;
    auto& p = w.processor;

    struct Tick { bool newBlock, frameReady; int repaints; bool running; };
    const Tick ticks[] {
        { false, false, 1, false },  // nothing processed yet: idle
        { false, true, 2, false },   // idle with a frame: both steps repaint
        { true, false, 0, true },
        { true, true, 1, true },
        { false, false, 0, true }, { false, false, 0, true }, { false, false, 0, true },
        { false, false, 1, false },  // the fourth tick without a block
    };

    int row = 0;
    for (const auto& t : ticks)
    {
        if (t.newBlock)
            ++p.processedBlockCount;
        p.analysisFrameReady = t.frameReady;
        w.repaints->repaints = 0;

        w.tick();

        EXPECT_EQ (w.repaints->repaints, t.repaints) << "tick " << row;
        EXPECT_EQ (p.audioRunning.load(), t.running) << "tick " << row;
        EXPECT_FALSE (p.analysisFrameReady.load()) << "tick " << row;
        ++row;
    }
}

// A host's change reaches the parameter at once but the tree only at its next
// flush; the buttons follow at the next tick all the same.
TEST (EditorTick, ButtonTextsFollowAHostChangeAtTheNextTick)
{
    TickWindow w;
    auto& quality = w.open->qualityButton();
    auto& voicing = w.open->voicingButton();
    w.tick();
    ASSERT_EQ (quality.getButtonText(), "Master Quality");
    ASSERT_EQ (voicing.getButtonText(), "Neutral");

    harness::setParameter (w.processor, masterQuality, 0.0f);
    harness::setParameter (w.processor, crossfeedSelection, 1.0f);
    EXPECT_EQ (quality.getButtonText(), "Master Quality");

    w.tick();
    EXPECT_EQ (quality.getButtonText(), "Zero Latency");
    EXPECT_EQ (voicing.getButtonText(), "Natural");

    harness::setParameter (w.processor, masterQuality, 1.0f);
    w.tick();
    EXPECT_EQ (quality.getButtonText(), "Master Quality");
    EXPECT_EQ (voicing.getButtonText(), "Natural");

    // The window's own click still toggles from the parameter's value.
    click (voicing);
    EXPECT_EQ (voicing.getButtonText(), "Neutral");
    w.tick();
    EXPECT_EQ (voicing.getButtonText(), "Neutral");
}

// After a restore with the window open the handles take the restored positions at
// the next tick, and the next paint shows and pushes their gains.
TEST (EditorTick, HandlesTakeRestoredPositionsAtTheNextTick)
{
    TickWindow w;
    auto& e = w.editor();
    w.tick();

    restore (w.processor, savedState ({ { inputGainSlider_X, 155.5 }, { outputGainSlider_X, 232.5 } }));
    EXPECT_EQ (Access::inputHandle (e).x, 121.0f);

    w.repaints->repaints = 0;
    w.tick();
    EXPECT_EQ (Access::inputHandle (e).x, 155.5f);
    EXPECT_EQ (Access::outputHandle (e).x, 232.5f);
    EXPECT_GE (w.repaints->repaints, 1);

    paintEditorOnly (e);
    EXPECT_FLOAT_EQ (Access::currentInputGain (e), 0.5f);
    EXPECT_FLOAT_EQ (Access::currentOutputGain (e), 0.5f);
    EXPECT_FLOAT_EQ (w.processor.inputGainLinear.load(), 0.5f);
    EXPECT_FLOAT_EQ (w.processor.outputGainLinear.load(), 0.5f);

    // Once followed, a restore is not followed again: a handle moved afterwards stays.
    Access::inputHandle (e).x = 98.0f;
    w.tick();
    EXPECT_EQ (Access::inputHandle (e).x, 98.0f);
}
} // namespace
