/*
 * Takes a picture of the built module's window while music plays through it. It loads the bundle
 * as a host would, lets its responses settle, opens the editor on the X screen, plays the looping
 * mix on a real-time thread, rests the pointer at the requested spot, waits, and grabs the
 * window's pixels. Each failure returns a null image and puts the reason in error.
 */
#include "PlayingShot.h"

#include "MusicMix.h"
#include "support/HostedPlugin.h"
#include "support/PlayingHost.h"

// Xlib's macros (None, Bool, ...) must come after the framework's headers.
#include "support/HostedWindow.h"

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

void pumpMessages (double seconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
}
} // namespace

juce::Image playingShot (const PlayingShotOptions& options, juce::String& error)
{
    // XCloseDisplay closes the display on every return path.
    std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);
    if (! hostedWindow::hasXTest (display.get()))
    {
        error = "needs an X display with the XTest extension (run under xvfb-run)";
        return {};
    }

    auto plugin = hosted::load (sampleRate, blockSize);
    if (plugin == nullptr)
    {
        error = "could not load " + hosted::builtBundle().getFullPathName();
        return {};
    }

    plugin->prepareToPlay (sampleRate, blockSize);
    // Lets the loader threads install the responses before the window opens and playback starts.
    harness::settle (*plugin, sampleRate, blockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (editor == nullptr)
    {
        error = "the module made no window";
        return {};
    }

    const auto previousHandler = hostedWindow::show (*editor);

    juce::Image shot;
    {
        // This inner scope destroys the PlayingHost, stopping and joining the audio thread, before
        // the editor is closed and the plugin's resources are released.
        const auto mix = makeMusicMix (sampleRate);
        harness::PlayingHost playback (*plugin, sampleRate, blockSize, [&mix] (std::int64_t n)
        {
            const auto i = (int) (n % mix.getNumSamples()); // the mix loops seamlessly
            return std::pair (mix.getSample (0, i), mix.getSample (1, i));
        });

        // The pointer rests over a slider, so that the handles and their labels show.
        const auto hover = editor->localPointToGlobal (options.hover);
        XTestFakeMotionEvent (display.get(), -1, hover.x, hover.y, CurrentTime);
        XFlush (display.get());

        pumpMessages (options.seconds);

        shot = hostedWindow::grab (display.get(), *editor);
    }

    hostedWindow::close (*plugin, editor);
    plugin->releaseResources();
    XSetErrorHandler (previousHandler);

    if (shot.isNull())
        error = "the X server returned no image";
    return shot;
}
