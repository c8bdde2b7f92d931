#pragma once

#include "support/ExpectedParameters.h"
#include "support/HostedPlugin.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, ...) must come after the test framework's headers.
#include "support/HostedWindow.h"

#include <functional>
#include <memory>

// The built module in a VST3 host, its window on the (virtual) screen, and
// real pointer clicks on it: what the host then sees is what a user gets.
namespace hostedEditor
{
using hosted::pumpUntil;

struct PointerDevice
{
    PointerDevice() : display (XOpenDisplay (nullptr)) {}
    ~PointerDevice() { if (display != nullptr) XCloseDisplay (display); }

    bool usable() const { return hostedWindow::hasXTest (display); }

    // As a hand on a mouse does: each step reaches the window before the next.
    void moveTo (juce::Point<int> screenPosition) const
    {
        XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime);
        settle();
    }

    void button (bool down) const
    {
        XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
        settle();
    }

    void click (juce::Point<int> screenPosition) const
    {
        moveTo (screenPosition);
        button (true);
        button (false);
    }

    void settle() const
    {
        XFlush (display);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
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
            hostedWindow::close (*plugin, editor);

        if (plugin != nullptr)
            plugin->releaseResources();

        if (previousErrorHandler != nullptr)
            XSetErrorHandler (previousErrorHandler);
    }

    // Puts the host's window on screen, where the module's view gets attached.
    void showOnScreen()
    {
        previousErrorHandler = hostedWindow::show (*editor);
    }

    // A point of the window, on the screen.
    juce::Point<int> onScreen (int x, int y) const
    {
        return editor->localPointToGlobal (juce::Point<int> (x, y));
    }

    void clickAt (int x, int y)
    {
        pointer.click (onScreen (x, y));
    }

    // The window as the screen shows it, in the editor's own coordinates.
    juce::Image screenshot()
    {
        return hostedWindow::grab (pointer.display, *editor);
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
        return hosted::parameter (*plugin, id)->getValue() >= 0.5f;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    PointerDevice pointer;
    XErrorHandler previousErrorHandler = nullptr;
};
} // namespace hostedEditor
