#pragma once

#include "support/ExpectedParameters.h"
#include "support/HostedPlugin.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, ...) must come after the test framework's headers.
#include "support/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <memory>

// The built module in a VST3 host, its window on the (virtual) screen, and
// real pointer clicks on it: what the host then sees is what a user gets.
namespace hostedEditor
{
using hosted::pumpUntil;

inline juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& plugin, const char* id)
{
    return hosted::parameter (plugin, id);
}

// Two copies of JUCE share one libX11 here, and loading and unloading the
// module while it is scanned can leave Xlib's fatal default error handler in
// place. JUCE ignores these errors (a bare X server lacks the window manager's
// atoms), so the test does too while the window is up.
inline int tolerateXErrors (Display*, XErrorEvent*) { return 0; }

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

    juce::Image grab (juce::Rectangle<int> screenArea) const
    {
        return screenGrab::grab (display, screenArea);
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

    // The window as the screen shows it, in the editor's own coordinates.
    juce::Image screenshot()
    {
        const auto topLeft = editor->localPointToGlobal (juce::Point<int>());
        return pointer.grab ({ topLeft.x, topLeft.y, editor->getWidth(), editor->getHeight() });
    }

    // Runs the window until the screen shows what `shows` wants. A grab is slow,
    // slower still under a sanitizer on two cores, so the window's timer gets
    // time of its own between grabs instead of starving behind them.
    bool screenShows (const std::function<bool (const juce::Image&)>& shows, int timeoutMs = 20000)
    {
        return pumpUntil ([&]
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            return shows (screenshot());
        }, timeoutMs);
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
} // namespace hostedEditor
