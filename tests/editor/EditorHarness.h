#pragma once

#include "editor/PluginEditor.h"
#include "engine/ParameterIDs.h"

#include <gtest/gtest.h>

#include <memory>

// Opens the editor the way the plug-in wrapper does, and closes it the same way.
struct OpenEditor
{
    explicit OpenEditor (ORVANTEAUAudioProcessor& p)
        : processor (p), editor (dynamic_cast<ORVANTEAUAudioProcessorEditor*> (p.createEditorIfNeeded()))
    {
    }

    ~OpenEditor()
    {
        processor.editorBeingDeleted (editor.get());
    }

    juce::Button* childNamed (const juce::String& name) const
    {
        for (auto* child : editor->getChildren())
            if (child->getName() == name)
                return dynamic_cast<juce::Button*> (child);

        return nullptr;
    }

    juce::Button& qualityButton() const { return *childNamed ("Master Quality"); }
    juce::Button& voicingButton() const { return *childNamed ("Default"); }
    juce::Button& gearButton() const { return *childNamed ("Settings Gear Button"); }

    ORVANTEAUAudioProcessor& processor;
    std::unique_ptr<ORVANTEAUAudioProcessorEditor> editor;
};

// What the editor itself draws, without its child buttons: `times` paints in a
// row through its own paint (a repaint counter, where installed, would swallow
// a paint of the whole component).
inline juce::Image paintEditorOnly (ORVANTEAUAudioProcessorEditor& editor, int times = 1)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    for (int i = 0; i < times; ++i)
        editor.paint (g);
    return image;
}

inline void setFlag (ORVANTEAUAudioProcessor& processor, const char* parameterID, bool on)
{
    processor.parameters.getParameterAsValue (parameterID) = on;
}

inline bool flag (ORVANTEAUAudioProcessor& processor, const char* parameterID)
{
    return (bool) processor.parameters.getParameterAsValue (parameterID).getValue();
}

// Clicks a button through the framework's own click path and waits for it to land.
inline void click (juce::Button& button)
{
    struct Counter : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        int clicks = 0;
    } counter;

    button.addListener (&counter);
    button.triggerClick();

    for (int i = 0; i < 1000 && counter.clicks == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    button.removeListener (&counter);
    ASSERT_EQ (counter.clicks, 1) << "click never arrived";
}
