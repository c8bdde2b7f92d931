/*
 * Parses the command line into one of two modes, renders the plugin editor to an image and writes
 * it as a PNG. The still mode builds a processor and its editor in-process and snapshots the
 * editor at a chosen scale, while the playing mode passes the parsed options to playingShot.
 * Arguments are fully validated before JUCE's GUI initialiser is created, and that initialiser is
 * alive during either render. Exit code 2 means bad usage, 1 a failed render or write, 0 success.
 */
#include "PlayingShot.h"
#include "editor/PluginEditor.h"

#include <iostream>
#include <memory>

namespace
{
const char* const usage =
    "usage: editor_screenshot <output.png> [scale]\n"
    "       editor_screenshot --playing <output.png> [--seconds S] [--hover X,Y]\n"
    "\n"
    "The first paints a fresh editor in-process, without audio; a scale above 1\n"
    "renders as a high-density display would. The second loads the built VST3\n"
    "module as a host does, plays a synthesized stereo mix through it for S seconds\n"
    "(default 6) with the pointer resting at X,Y in the window (default 140,60, over\n"
    "the input slider) and grabs the window from the X screen: run it under xvfb-run.\n";

juce::Image stillShot (float scale)
{
    auto processor = std::make_unique<ORVANTEAUAudioProcessor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    if (editor == nullptr)
        return {};

    auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
    // The processor is told before the unique_ptr deletes the editor on return, so it does not
    // keep pointing at a destroyed editor.
    processor->editorBeingDeleted (editor.get());
    return snapshot;
}

bool writePng (const juce::Image& image, const juce::String& path)
{
    // Relative paths resolve against the working directory. The old file is deleted first because
    // FileOutputStream appends to an existing file.
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;

    if (stream.openedOk() && png.writeImageToStream (image, stream))
        return true;

    std::cerr << "could not write " << output.getFullPathName() << "\n";
    return false;
}

int fail (const juce::String& message)
{
    std::cerr << message << "\n";
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    bool playing = false;
    PlayingShotOptions options;
    juce::StringArray positional;
    bool understood = true;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        // Without a following value, "--seconds" or "--hover" falls through to the dash branch and
        // is rejected.
        const bool hasValue = i + 1 < argc;

        if (arg == "--playing")
            playing = true;
        else if (arg == "--seconds" && hasValue)
            options.seconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--hover" && hasValue)
        {
            // "--hover 200,90" gives (200, 90); with no comma, x is parsed from the whole text and
            // y becomes 0.
            const juce::String xy (argv[++i]);
            options.hover = { xy.upToFirstOccurrenceOf (",", false, false).getIntValue(),
                              xy.fromFirstOccurrenceOf (",", false, false).getIntValue() };
        }
        else if (arg.startsWith ("-"))
            understood = false;
        else
            positional.add (arg);
    }

    // Playing mode takes only the output path, while still mode also takes a scale. The negated
    // range test also rejects NaN, and unparsable text reads as 0 and fails.
    if (! understood || positional.isEmpty() || positional.size() > (playing ? 1 : 2)
        || ! (options.seconds > 0.0 && options.seconds <= 600.0))
    {
        std::cerr << usage;
        return 2;
    }

    // Unparsable scale text reads as 0 and is rejected; in playing mode the scale stays 1 and is
    // never used.
    const auto scale = positional.size() == 2 ? positional[1].getFloatValue() : 1.0f;
    if (! (scale > 0.0f && scale <= 8.0f))
    {
        std::cerr << "scale must be above 0 and at most 8\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::Image image;
    if (playing)
    {
        juce::String error;
        image = playingShot (options, error);
        if (image.isNull())
            return fail (error);
    }
    else
    {
        image = stillShot (scale);
        if (image.isNull())
            return fail ("the processor made no editor");
    }

    return writePng (image, positional[0]) ? 0 : 1;
}
