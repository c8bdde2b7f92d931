/*
 * Paints the window's fixed layers: a black base, a grey-to-black header band, the title text, and
 * two shadow bands where the grid area meets the header and the footer. Every shaded band goes
 * through one local helper. That helper always fills the full layout width and takes the
 * gradient's ends apart from the band it fills.
 */
#include "EditorBackdrop.h"

namespace
{
    // A vertical gradient over one band of the window's full width.
    void fillVerticalShade (juce::Graphics& g, const EditorLayout& layout,
                            juce::Colour topColour, int gradientTop,
                            juce::Colour bottomColour, int gradientBottom,
                            int bandTop, int bandHeight)
    {
        // Both gradient points have x 0, so the colour changes with y only, and rows outside
        // gradientTop to gradientBottom take the end colours.
        g.setGradientFill (juce::ColourGradient (topColour, 0.0f, (float) gradientTop,
                                                 bottomColour, 0.0f, (float) gradientBottom, false));
        g.fillRect (0, bandTop, layout.width, bandHeight);
    }
} // namespace

void paintBackground (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void paintHeaderBand (juce::Graphics& g, const EditorLayout& layout)
{
    // With the default layout, the grey fades to black over rows 0 to 50, and rows 50 to 90 of the
    // band stay solid black.
    fillVerticalShade (g, layout, juce::Colour (0xff282828), 0, juce::Colour (0xff000000), layout.headerHeight - 40,
                       0, layout.headerHeight);
}

juce::Rectangle<int> titleBox (const EditorLayout& layout)
{
    return { 86, layout.margin, 120, 20 };
}

void paintTitle (juce::Graphics& g, const EditorLayout& layout)
{
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (juce::Font (15.0f, juce::Font::bold));
    g.drawText ("ORVANTEAU", titleBox (layout), juce::Justification::centredLeft, true);
}

void paintHeaderShadow (juce::Graphics& g, const EditorLayout& layout)
{
    const auto top = layout.headerHeight;
    fillVerticalShade (g, layout, juce::Colour (0xff000000), top, juce::Colour (0x00000000), top + layout.margin,
                       top, layout.margin);
}

void paintFooterShadow (juce::Graphics& g, const EditorLayout& layout)
{
    const auto bottom = layout.height - layout.footerHeight;
    // With the default layout, the shadow runs from transparent at row 200 to black at row 210,
    // just above the footer.
    fillVerticalShade (g, layout, juce::Colour (0x00000000), bottom - layout.margin, juce::Colour (0xff000000), bottom,
                       bottom - layout.margin, layout.margin);
}
