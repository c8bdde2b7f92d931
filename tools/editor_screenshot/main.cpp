#include "editor/PluginEditor.h"

#include <iostream>
#include <memory>

// Builds an instance with its editor and writes what the window shows as a PNG.
// usage: editor_screenshot <output.png> [scale]
int main (int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::cerr << "usage: editor_screenshot <output.png> [scale]\n";
        return 2;
    }

    // A scale above 1 renders as a high-density display would, for a closer look.
    const auto scale = argc == 3 ? juce::String (argv[2]).getFloatValue() : 1.0f;

    if (! (scale > 0.0f && scale <= 8.0f))
    {
        std::cerr << "scale must be above 0 and at most 8\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    auto processor = std::make_unique<ORVANTEAUAudioProcessor>();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());

    if (editor == nullptr)
    {
        std::cerr << "the processor made no editor\n";
        return 1;
    }

    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);

    processor->editorBeingDeleted (editor.get());
    editor.reset();
    processor.reset();

    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (snapshot, stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
