#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Xlib's macros (None, Bool, ...) must come after the framework's headers.
#include "support/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

// A hosted plug-in's window on the (virtual) X screen: a plug-in's view is a
// native child of the host's window, so only the screen shows what a user sees.
namespace hostedWindow
{
// Two copies of JUCE share one libX11 here, and loading and unloading the
// module while it is scanned can leave Xlib's fatal default error handler in
// place. JUCE ignores these errors (a bare X server lacks the window manager's
// atoms), so its host does too while the window is up.
inline int tolerateXErrors (Display*, XErrorEvent*) { return 0; }

// Whether the display takes fake pointer events.
inline bool hasXTest (Display* display)
{
    int event, error, major, minor;
    return display != nullptr && XTestQueryExtension (display, &event, &error, &major, &minor);
}

// Puts the host's window on screen, where the module's view gets attached.
// Returns the Xlib error handler to put back once the window is closed.
inline XErrorHandler show (juce::Component& window)
{
    const auto previous = XSetErrorHandler (tolerateXErrors);
    window.setTopLeftPosition (40, 40);
    window.addToDesktop (0);
    window.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    return previous;
}

// The window as the screen shows it, in the window's own coordinates.
inline juce::Image grab (Display* display, const juce::Component& window)
{
    const auto topLeft = window.localPointToGlobal (juce::Point<int>());
    return screenGrab::grab (display, { topLeft.x, topLeft.y, window.getWidth(), window.getHeight() });
}

// Takes the window off the screen and closes it as a host does.
inline void close (juce::AudioProcessor& plugin, std::unique_ptr<juce::AudioProcessorEditor>& window)
{
    window->removeFromDesktop();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    plugin.editorBeingDeleted (window.get());
    window.reset();
}
} // namespace hostedWindow
