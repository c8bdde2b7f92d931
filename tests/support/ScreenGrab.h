#pragma once

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// What the X server shows: a plug-in's window is a native child of the host's,
// so only the screen holds the pixels a user sees.
namespace screenGrab
{
// One colour channel of a pixel, by the visual's mask, scaled to 8 bits.
inline juce::uint8 channelOf (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;

    const auto maximum = mask >> shift;
    return (juce::uint8) ((((pixel & mask) >> shift) * 255 + maximum / 2) / maximum);
}

// The screen area as an opaque image; null when the server gives nothing back.
inline juce::Image grab (Display* display, juce::Rectangle<int> screenArea)
{
    XSync (display, False);
    auto* x = XGetImage (display, DefaultRootWindow (display), screenArea.getX(), screenArea.getY(),
                         (unsigned int) screenArea.getWidth(), (unsigned int) screenArea.getHeight(),
                         AllPlanes, ZPixmap);
    if (x == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, screenArea.getWidth(), screenArea.getHeight(), false);
    for (int py = 0; py < screenArea.getHeight(); ++py)
        for (int px = 0; px < screenArea.getWidth(); ++px)
        {
            const auto pixel = XGetPixel (x, px, py);
            image.setPixelAt (px, py, juce::Colour (channelOf (pixel, x->red_mask), channelOf (pixel, x->green_mask),
                                                    channelOf (pixel, x->blue_mask)));
        }

    XDestroyImage (x);
    return image;
}
} // namespace screenGrab
