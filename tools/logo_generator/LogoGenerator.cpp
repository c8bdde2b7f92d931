// Draws the Tarnwick Audio logo for ORVANTEAU: headphones whose two channels
// cross over between the ear cups. Output is deterministic.
//
//   orvanteau_logo_generator resources/Tarnwick_Master_Logo_Large.png [preview.png]
//
// The PNG is committed; rerun this only to change the artwork. The optional
// preview shows the 300-pixel shrink the editor makes and the 80-pixel disc
// it draws, in colour and in grey.

#include "editor/ImageResampler.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iostream>

namespace
{
constexpr int logoSize = 1118;

// The mark is designed on the 80-unit grid of the editor's disc.
constexpr float unit = (float) logoSize / 80.0f;

const juce::Colour ink { 0xff101214 };
const juce::Colour rim { 0xfff4f4f4 };

juce::Path wave (float centreY, float amplitude)
{
    juce::Path p;
    constexpr int steps = 64;

    for (int i = 0; i <= steps; ++i)
    {
        const auto t = (float) i / (float) steps;
        const auto x = 40.0f - 16.5f + 33.0f * t;
        const auto y = centreY - amplitude * std::cos (juce::MathConstants<float>::pi * t);

        if (i == 0)
            p.startNewSubPath (x, y);
        else
            p.lineTo (x, y);
    }

    return p;
}

// Each element gets a light rim, so elements that overlap read as crossing.
void drawElement (juce::Graphics& g, const juce::Path& shape)
{
    g.setColour (rim);
    g.strokePath (shape, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (ink);
    g.fillPath (shape);
}

// A soft shadow lifts the mark off bright disc colours. It is blurred at a
// quarter of the size: a full-size kernel would be slow and no smoother.
void drawShadow (juce::Graphics& g, const juce::Path& shape)
{
    constexpr int maskSize = 280;
    const auto toMask = juce::AffineTransform::translation (0.0f, 0.9f)
                            .scaled ((float) maskSize / 80.0f);

    juce::Image mask (juce::Image::ARGB, maskSize, maskSize, true, juce::SoftwareImageType());
    {
        juce::Graphics mg (mask);
        mg.setColour (juce::Colours::black);
        mg.fillPath (shape, toMask);
        mg.strokePath (shape, juce::PathStrokeType (2.2f), toMask);
    }

    juce::ImageConvolutionKernel blur (13);
    blur.createGaussianBlur (5.0f);
    blur.applyToImage (mask, mask, mask.getBounds());

    g.setOpacity (0.7f);
    g.drawImage (mask, { 0.0f, 0.0f, 80.0f, 80.0f });
}

juce::Path stroked (const juce::Path& centreLine, float thickness)
{
    juce::Path out;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (out, centreLine);
    return out;
}

juce::Image drawLogo()
{
    juce::Image image (juce::Image::ARGB, logoSize, logoSize, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (unit));

    juce::Path ring;
    ring.addEllipse (3.5f, 3.5f, 73.0f, 73.0f);
    g.setColour (rim.withAlpha (0.55f));
    g.strokePath (ring, juce::PathStrokeType (1.1f));

    juce::Path band;
    band.addCentredArc (40.0f, 45.0f, 23.5f, 23.5f, 0.0f,
                        juce::degreesToRadians (-98.0f), juce::degreesToRadians (98.0f), true);
    const auto bandShape = stroked (band, 4.6f);

    juce::Path cups;
    cups.addRoundedRectangle (12.0f, 39.0f, 9.5f, 20.0f, 4.75f);
    cups.addRoundedRectangle (58.5f, 39.0f, 9.5f, 20.0f, 4.75f);

    const auto fallingWave = stroked (wave (49.0f, 6.0f), 3.4f);
    const auto risingWave = stroked (wave (49.0f, -6.0f), 3.4f);

    juce::Path body (bandShape);
    body.addPath (cups);
    body.addPath (fallingWave);
    body.addPath (risingWave);
    drawShadow (g, body);

    // Drawn in this order so the waves cross over one another.
    drawElement (g, bandShape);
    drawElement (g, cups);
    drawElement (g, fallingWave);
    drawElement (g, risingWave);
    return image;
}

juce::Image drawPreview (const juce::Image& logo)
{
    const auto small = resizeImageTo300 (logo);

    // The 80-pixel discs, in colour and in grey, enlarged 4 x without smoothing.
    juce::Image discs (juce::Image::RGB, 180, 90, true);
    {
        juce::Graphics g (discs);
        g.fillAll (juce::Colours::black);

        const juce::Colour accents[2][2] { { { 255, 0, 0 }, { 0, 255, 255 } },
                                           { { 85, 85, 85 }, { 170, 170, 170 } } };

        for (int i = 0; i < 2; ++i)
        {
            const auto dx = (float) (i * 90);
            g.setGradientFill ({ accents[i][0], dx + 44.0f, 42.0f, accents[i][1], dx + 5.0f, 3.0f, false });
            g.fillEllipse (dx + 5.0f, 3.0f, 78.0f, 78.0f);
            g.drawImageWithin (small, (int) dx + 4, 2, 80, 80,
                               juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
        }
    }

    // Beside them the 300-pixel shrink itself, on mid grey to show its edges.
    juce::Image preview (juce::Image::RGB, 1040, 360, true);
    juce::Graphics g (preview);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::grey);
    g.fillRect (0, 30, 300, 300);
    g.drawImageAt (small, 0, 30);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImage (discs, { 320.0f, 0.0f, 720.0f, 360.0f });
    return preview;
}

bool writePng (const juce::Image& image, const juce::String& path)
{
    juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: orvanteau_logo_generator <logo.png> [preview.png]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInit;
    const auto logo = drawLogo();

    if (! writePng (logo, argv[1]))
        return 1;

    if (argc > 2 && ! writePng (drawPreview (logo), argv[2]))
        return 1;

    return 0;
}
