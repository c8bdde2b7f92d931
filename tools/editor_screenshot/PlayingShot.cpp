#include "PlayingShot.h"

#include "MusicMix.h"
#include "support/HostedPlugin.h"
#include "support/PlayingHost.h"
#include "support/ScreenGrab.h"

#include <X11/extensions/XTest.h>


namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// The two copies of JUCE in the process share one Xlib; neither may end the
// program over the errors a bare X server without a window manager reports.
int tolerateXErrors (Display*, XErrorEvent*) { return 0; }

void pumpMessages (double seconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
}
} // namespace

juce::Image playingShot (const PlayingShotOptions& options, juce::String& error)
{
    std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);
    int event, xError, major, minor;
    if (display == nullptr || ! XTestQueryExtension (display.get(), &event, &xError, &major, &minor))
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
    harness::settle (*plugin, sampleRate, blockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (editor == nullptr)
    {
        error = "the module made no window";
        return {};
    }

    const auto previousHandler = XSetErrorHandler (tolerateXErrors);
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (0.3);

    juce::Image shot;
    {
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

        const auto topLeft = editor->localPointToGlobal (juce::Point<int>());
        shot = screenGrab::grab (display.get(), { topLeft.x, topLeft.y, editor->getWidth(), editor->getHeight() });
    }

    editor->removeFromDesktop();
    pumpMessages (0.05);
    plugin->editorBeingDeleted (editor.get());
    editor.reset();
    plugin->releaseResources();
    XSetErrorHandler (previousHandler);

    if (shot.isNull())
        error = "the X server returned no image";
    return shot;
}
