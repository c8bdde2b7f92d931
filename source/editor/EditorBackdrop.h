#pragma once

#include "EditorLayout.h"

#include <juce_graphics/juce_graphics.h>

// The fixed layers of the window that depend on nothing but its layout.

void paintBackground (juce::Graphics& g);
void paintHeaderBand (juce::Graphics& g, const EditorLayout& layout);
void paintTitle (juce::Graphics& g, const EditorLayout& layout);

// Soft edges where the grid area meets the header and the footer.
void paintHeaderShadow (juce::Graphics& g, const EditorLayout& layout);
void paintFooterShadow (juce::Graphics& g, const EditorLayout& layout);

// Where the title is drawn, for anything that has to keep clear of it.
juce::Rectangle<int> titleBox (const EditorLayout& layout);
