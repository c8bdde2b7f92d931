#include "support/EmbeddedResponses.h"
#include "support/ExpectedParameters.h"
#include "support/HostedPlugin.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <memory>

// The built module in a VST3 host, its window on the (virtual) screen, and
// real pointer clicks on it: what the host then sees is what a user gets.
namespace
{
using hosted::pumpUntil;

juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& plugin, const char* id)
{
    const auto number = juce::String (vst3ParameterNumber (id));

    for (auto* p : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID() == number)
                return p;

    return nullptr;
}

// Two copies of JUCE share one libX11 here, and loading and unloading the
// module while it is scanned can leave Xlib's fatal default error handler in
// place. JUCE ignores these errors (a bare X server lacks the window manager's
// atoms), so the test does too while the window is up.
int tolerateXErrors (Display*, XErrorEvent*) { return 0; }

struct PointerDevice
{
    PointerDevice() : display (XOpenDisplay (nullptr)) {}
    ~PointerDevice() { if (display != nullptr) XCloseDisplay (display); }

    bool usable() const
    {
        int event, error, major, minor;
        return display != nullptr && XTestQueryExtension (display, &event, &error, &major, &minor);
    }

    void click (juce::Point<int> screenPosition) const
    {
        XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime);
        XFlush (display);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
    }

    Display* display;
};

class HostedEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = hosted::load (44100.0, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (44100.0, 512);

        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
    }

    void TearDown() override
    {
        if (editor != nullptr)
        {
            editor->removeFromDesktop();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            plugin->editorBeingDeleted (editor.get());
            editor.reset();
        }

        if (plugin != nullptr)
            plugin->releaseResources();

        if (previousErrorHandler != nullptr)
            XSetErrorHandler (previousErrorHandler);
    }

    // Puts the host's window on screen, where the module's view gets attached.
    void showOnScreen()
    {
        previousErrorHandler = XSetErrorHandler (tolerateXErrors);
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    }

    void clickAt (int x, int y)
    {
        pointer.click (editor->localPointToGlobal (juce::Point<int> (x, y)));
    }

    bool switchedOn (const char* id)
    {
        return hostParameter (*plugin, id)->getValue() >= 0.5f;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    PointerDevice pointer;
    XErrorHandler previousErrorHandler = nullptr;
};

TEST_F (HostedEditor, OpensAtThreeHundredSquare)
{
    EXPECT_EQ (editor->getWidth(), 300);
    EXPECT_EQ (editor->getHeight(), 300);
}

TEST_F (HostedEditor, ClicksOnTheOptionButtonsReachTheHost)
{
    ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
    ASSERT_NE (hostParameter (*plugin, "masterQuality"), nullptr);
    ASSERT_TRUE (switchedOn ("masterQuality"));
    ASSERT_FALSE (switchedOn ("crossfeedSelection"));
    ASSERT_FALSE (switchedOn ("altMetersActive"));
    const auto masterLatency = 977;
    ASSERT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == masterLatency; }))
        << "host sees latency " << plugin->getLatencySamples();

    showOnScreen();

    // The quality button sits at (170, 10, 95, 20), the gear at (275, 11, 18, 18).
    clickAt (217, 20);
    EXPECT_TRUE (pumpUntil ([&] { return ! switchedOn ("masterQuality"); }));
    EXPECT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == 0; }));

    clickAt (217, 20);
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("masterQuality"); }));
    EXPECT_TRUE (pumpUntil ([&] { return plugin->getLatencySamples() == masterLatency; }));

    clickAt (284, 20);
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("altMetersActive"); }));

    // The voicing button now shows where the quality button was.
    clickAt (217, 20);
    EXPECT_TRUE (pumpUntil ([&] { return switchedOn ("crossfeedSelection"); }));
    EXPECT_TRUE (switchedOn ("masterQuality"));
    EXPECT_EQ (plugin->getLatencySamples(), masterLatency);
}
// After switching to Zero Latency and Natural in the window, an impulse on the
// left comes out of the Natural Zero Latency pair: direct on the left, crossfeed
// on the right.
TEST_F (HostedEditor, TheClickedPairIsTheOneHeard)
{
    ASSERT_TRUE (pointer.usable()) << "needs an X display with XTest (run under xvfb-run)";
    showOnScreen();

    clickAt (217, 20);
    ASSERT_TRUE (pumpUntil ([&] { return ! switchedOn ("masterQuality"); }));
    clickAt (284, 20);
    ASSERT_TRUE (pumpUntil ([&] { return switchedOn ("altMetersActive"); }));
    clickAt (217, 20);
    ASSERT_TRUE (pumpUntil ([&] { return switchedOn ("crossfeedSelection"); }));

    harness::settle (*plugin, 44100.0, 512);

    juce::AudioBuffer<float> out (2, 2048);
    out.clear();
    out.setSample (0, 0, 1.0f);
    harness::render (*plugin, out, 512);

    const auto direct = irm::samplesOf ("Zero_Latency_Direct_LR_Trimmed_wav");
    const auto crossfeed = irm::samplesOf ("Zero_Latency_XF_LR_Trimmed_wav");
    ASSERT_EQ (direct.size(), 1423u);
    ASSERT_EQ (crossfeed.size(), 1000u);
    for (int i = 0; i < 2048; ++i)
    {
        ASSERT_NEAR (out.getSample (0, i), i < 1423 ? direct[(size_t) i] : 0.0f, 2.0e-6f) << i;
        ASSERT_NEAR (out.getSample (1, i), i < 1000 ? crossfeed[(size_t) i] : 0.0f, 2.0e-6f) << i;
    }
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}
} // namespace
