#include "EditorHarness.h"
#include "InteractionTestAccess.h"
#include "SyntheticPointer.h"

namespace
{
using namespace ParameterIDs;
using namespace syntheticPointer;
using Access = InteractionTestAccess;

const juce::Point<float> onDisc { 44.0f, 42.0f };

// Records which of the three switch parameters changed, in order.
struct WriteOrder : juce::AudioProcessorParameter::Listener
{
    explicit WriteOrder (ORVANTEAUAudioProcessor& p) : processor (p)
    {
        for (auto* id : ids)
            p.parameters.getParameter (id)->addListener (this);
    }

    ~WriteOrder() override
    {
        for (auto* id : ids)
            processor.parameters.getParameter (id)->removeListener (this);
    }

    void parameterValueChanged (int index, float) override
    {
        for (auto* id : ids)
            if (processor.parameters.getParameter (id)->getParameterIndex() == index)
                written.add (id);
    }

    void parameterGestureChanged (int, bool) override {}

    ORVANTEAUAudioProcessor& processor;
    const char* ids[3] { pluginBypassed, bypassProcessing, orvanteauProcessingActive };
    juce::StringArray written;
};

struct LogoWindow
{
    ORVANTEAUAudioProcessor processor;
    std::unique_ptr<OpenEditor> open;
    ORVANTEAUAudioProcessorEditor* editor = nullptr;

    void openWindow()
    {
        open = std::make_unique<OpenEditor> (processor);
        editor = open->editor.get();
    }

    void press (juce::Point<float> p) { editor->mouseDown (pressAt (*editor, p)); }
    void release (juce::Point<float> from, juce::Point<float> p) { editor->mouseUp (releaseAt (*editor, from, p)); }

    void click (juce::Point<float> p)
    {
        press (p);
        release (p, p);
    }

    void tick (int times)
    {
        for (int i = 0; i < times; ++i)
            editor->timerCallback (1);
    }

    juce::Colour pixel (juce::Point<int> p)
    {
        return paintEditorOnly (*editor).getPixelAt (p.x, p.y);
    }
};

// A press on the disc, a drag far away and a release anywhere toggle; the three
// parameters are written together, whatever the other two held.
TEST (LogoBypass, ReleaseAfterAPressOnTheDiscToggles)
{
    struct Case { bool bypassBefore, pluginBypassedBefore, activeBefore; };
    const Case cases[] {
        { false, false, true },
        { true, true, false },
        { true, false, true },  // a host set the bypass alone: a click resumes consistently
        { false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "bypassProcessing " << c.bypassBefore);
        LogoWindow w;
        setFlag (w.processor, bypassProcessing, c.bypassBefore);
        setFlag (w.processor, pluginBypassed, c.pluginBypassedBefore);
        setFlag (w.processor, orvanteauProcessingActive, c.activeBefore);
        w.openWindow();

        w.press (onDisc);
        EXPECT_TRUE (Access::logoPressed (*w.editor));
        w.editor->mouseDrag (dragTo (*w.editor, onDisc, { 250.0f, 250.0f }));
        EXPECT_EQ (flag (w.processor, bypassProcessing), c.bypassBefore) << "nothing happens before the release";

        WriteOrder order (w.processor);
        w.release (onDisc, { 250.0f, 250.0f });

        const auto bypassNow = ! c.bypassBefore;
        EXPECT_EQ (flag (w.processor, bypassProcessing), bypassNow);
        EXPECT_EQ (flag (w.processor, pluginBypassed), bypassNow);
        EXPECT_EQ (flag (w.processor, orvanteauProcessingActive), ! bypassNow);
        EXPECT_EQ (Access::fadeToGrey (*w.editor), bypassNow);
        EXPECT_EQ (Access::fadeToColour (*w.editor), ! bypassNow);
        EXPECT_FALSE (Access::logoPressed (*w.editor));

        // Unchanged values send no notification, so only the changed ones show, in the click's order.
        juce::StringArray expected;
        if (c.pluginBypassedBefore != bypassNow) expected.add (pluginBypassed);
        expected.add (bypassProcessing);
        if (c.activeBefore == bypassNow) expected.add (orvanteauProcessingActive);
        EXPECT_EQ (order.written, expected);
    }
}

TEST (LogoBypass, OnlyAPressOnTheDiscArmsTheClick)
{
    struct Case { juce::Point<float> press; bool toggles; };
    const Case cases[] {
        { { 44.0f, 2.4f }, true },    // the hit circle's top, to the nearest pixel
        { { 84.4f, 42.0f }, true },
        { { 44.0f, 1.4f }, false },
        { { 85.0f, 42.0f }, false },
        { { 150.0f, 150.0f }, false },
    };

    for (const auto& c : cases)
    {
        LogoWindow w;
        w.openWindow();
        w.press (c.press);
        w.release (c.press, onDisc); // released on the disc
        EXPECT_EQ (flag (w.processor, bypassProcessing), c.toggles) << c.press.toString();
        EXPECT_EQ (Access::fadeToGrey (*w.editor), c.toggles) << c.press.toString();
    }
}

// Each press and release of a double click is a click: the state ends where it
// started, and the colours turn back from wherever the first click's fade got.
TEST (LogoBypass, DoubleClickEndsWhereItStartedWithTheFadeReversed)
{
    LogoWindow w;
    w.openWindow();
    w.tick (1 + 170); // start-up sync, then the whole fade to colour
    const auto& a = Access::currentAccentA (*w.editor);
    ASSERT_EQ (a, Access::accentColourA (*w.editor));

    w.click (onDisc);
    w.tick (10);
    EXPECT_EQ (a, (std::vector<juce::uint8> { 245, 10, 10 }));
    EXPECT_TRUE (Access::fadeToGrey (*w.editor));

    w.click (onDisc);
    w.editor->mouseDoubleClick (pressAt (*w.editor, onDisc));
    EXPECT_FALSE (flag (w.processor, bypassProcessing));
    EXPECT_FALSE (flag (w.processor, pluginBypassed));
    EXPECT_TRUE (flag (w.processor, orvanteauProcessingActive));
    EXPECT_FALSE (Access::fadeToGrey (*w.editor));
    EXPECT_TRUE (Access::fadeToColour (*w.editor));

    w.tick (9);
    EXPECT_TRUE (Access::fadeToColour (*w.editor));
    w.tick (1);
    EXPECT_EQ (a, Access::accentColourA (*w.editor));
    EXPECT_EQ (Access::currentAccentB (*w.editor), Access::accentColourB (*w.editor));
    EXPECT_FALSE (Access::fadeToColour (*w.editor));
}

// Inside the disc's lower right, where the logo leaves it bare: accent A alone.
// At its left edge, a pixel the smaller pressed disc no longer covers.
TEST (LogoBypass, DiscShowsTheAccentsAndShrinksWhileHeld)
{
    LogoWindow w;
    w.openWindow();

    const auto leftEdge = juce::Point<int> (6, 42);
    const auto bare = juce::Point<int> (66, 70);
    EXPECT_GT (w.pixel (leftEdge).getBrightness(), 0.3f);

    w.press (onDisc);
    EXPECT_LT (w.pixel (leftEdge).getBrightness(), 0.1f);
    EXPECT_EQ (w.pixel (bare).getARGB(), 0xff555555u); // grey A
    w.release (onDisc, onDisc);                        // bypass on: stays grey

    w.click (onDisc);                                  // processing again: fade to colour
    w.tick (170);
    w.press (onDisc);
    EXPECT_EQ (w.pixel (bare).getARGB(), 0xffff0000u);
}
} // namespace
