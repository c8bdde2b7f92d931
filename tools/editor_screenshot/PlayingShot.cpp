#include "PlayingShot.h"

#include "MusicMix.h"
#include "support/HostedPlugin.h"
#include "support/ProcessorHarness.h"
#include "support/ScreenGrab.h"

#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// The two copies of JUCE in the process share one Xlib; neither may end the
// program over the errors a bare X server without a window manager reports.
int tolerateXErrors (Display*, XErrorEvent*) { return 0; }

// A host's audio thread looping the mix through the plug-in in real time.
class Playback
{
public:
    Playback (juce::AudioProcessor& p, juce::AudioBuffer<float> m)
        : plugin (p), mix (std::move (m)), thread ([this] { run(); })
    {
    }

    ~Playback()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> block (2, blockSize);
        const auto blockTime = std::chrono::microseconds ((long long) (1.0e6 * blockSize / sampleRate));
        auto due = std::chrono::steady_clock::now();
        int position = 0;

        while (! stop)
        {
            for (int i = 0; i < blockSize; ++i, position = (position + 1) % mix.getNumSamples())
                for (int channel = 0; channel < 2; ++channel)
                    block.setSample (channel, i, mix.getSample (channel, position));

            harness::process (plugin, block);
            due += blockTime;
            std::this_thread::sleep_until (due);
        }
    }

    juce::AudioProcessor& plugin;
    juce::AudioBuffer<float> mix;
    std::atomic<bool> stop { false };
    std::thread thread;
};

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
        Playback playback (*plugin, makeMusicMix (sampleRate));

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
