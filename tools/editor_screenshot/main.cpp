#include "editor/PluginEditor.h"

#include <iostream>
#include <memory>

// Builds an instance with its editor and writes what the window shows as a PNG.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: editor_screenshot <output.png>\n";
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

    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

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
