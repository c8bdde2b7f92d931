/*
 * Turns right and left sample frames into two filled waveform paths across the footer. On the
 * first call updateChannelOutlines only stores a resampled reference of the right channel. After
 * that, outlineSearch::searchLag compares the reference with the new right frame and returns an
 * offset, or nothing, in which case all state stays as it was. From a found offset both channels
 * are cut into windows, clamped to ±1 and traced into paths, and the reference is taken again at
 * that offset. paintChannelOutlines then moves each path's alpha 0.05 per paint towards 1 if its
 * trace swung at least half a pixel, or towards 0 if not.
 */
#include "ChannelOutlines.h"

#include "OutlineSearch.h"

#include <algorithm>
#include <cmath>

// Gives one point per block of samples when there are at least pointCount samples, and one point
// per sample otherwise.
OutlinePoints buildOutlinePoints (const float* samples, size_t count, int pointCount,
                                  float centre, float swing, float xOffset, float xSpan)
{
    OutlinePoints result;
    if (count == 0 || pointCount <= 0)
        return result;

    const auto points = (size_t) pointCount;
    result.points.reserve (std::min (count, points));
    result.values.reserve (std::min (count, points));

    const auto add = [&] (float x, float y, float value)
    {
        result.points.emplace_back (x, y);
        result.values.push_back (value);
        result.maxDeviation = std::max (result.maxDeviation, std::abs (y - centre));
    };

    if (count >= points)
    {
        // Block size comes from integer division; 4096 samples over 1024 points gives blocks of 4.
        const size_t block = std::max<size_t> (count / points, 1);

        for (size_t i = 0; i < points; ++i)
        {
            const size_t begin = i * block;
            const size_t end = std::min ((i + 1) * block, count);
            float lo = 0.0f, hi = 0.0f;

            if (begin < end)
            {
                const auto [lowest, highest] = std::minmax_element (samples + begin, samples + end);
                lo = *lowest;
                hi = *highest;
            }

            // The midpoint of each block's min and max is used, not its mean, so a lone spike
            // still shifts the point.
            const float mid = (hi + lo) * 0.5f;
            // With swing 80, a value of 1.0 sits 40 px above the centre, since screen y grows
            // downwards.
            add (((float) i / (float) points) * xSpan + xOffset, centre - (mid * swing) * 0.5f, mid);
        }
    }
    else
    {
        // A lone sample sits at the span's start rather than at 0 / 0.
        const auto last = (float) (count - 1);

        // Dividing by count - 1 puts the last sample exactly at xOffset + xSpan.
        for (size_t i = 0; i < count; ++i)
            add ((count > 1 ? (float) i / last : 0.0f) * xSpan + xOffset, centre - (swing * samples[i]) * 0.5f, samples[i]);
    }

    return result;
}

OutlineGeometry outlineGeometry (const EditorLayout& layout)
{
    // Height 600, footer 90 and margin 10 give one point per pixel of width, a centre at 555 and a
    // swing of 80.
    return { layout.width,
             (float) layout.width,
             (float) layout.height - (float) layout.footerHeight * 0.5f,
             (float) (layout.footerHeight - layout.margin) };
}

namespace
{
std::vector<float> clampedWindow (const float* frame, int lag)
{
    // Any part of the window past frameLength stays at 0, which draws as the centre line.
    std::vector<float> window ((size_t) outlineSearch::windowLength, 0.0f);

    for (int i = 0; i < outlineSearch::windowLength; ++i)
        if (lag + i < outlineSearch::frameLength)
            window[(size_t) i] = juce::jlimit (-1.0f, 1.0f, frame[lag + i]);

    return window;
}

// A lone start point on the centre line, then the waveform as a sub-path of its own.
bool traceOutline (juce::Path& path, const std::vector<float>& window, const OutlineGeometry& geometry)
{
    path.clear();
    // The path is started at the centre on the left edge, so it is never empty even when there are
    // no points.
    path.startNewSubPath (0.0f, geometry.centre);

    const auto outline = buildOutlinePoints (window.data(), window.size(), geometry.pointCount,
                                             geometry.centre, geometry.swing, 0.0f, geometry.xSpan);

    if (! outline.points.empty())
    {
        path.startNewSubPath (outline.points.front());
        for (size_t i = 1; i < outline.points.size(); ++i)
            path.lineTo (outline.points[i]);
    }

    // maxDeviation is in pixels, so the threshold is half a pixel away from the centre line.
    return outline.maxDeviation >= 0.5f;
}
} // namespace

bool updateChannelOutlines (ChannelOutlineState& state, const float* rawLeft, const float* rawRight,
                            const EditorLayout& layout)
{
    using namespace outlineSearch;

    // The first call, and any call after the reference is emptied, clears both paths, so nothing
    // is painted until a later call finds a lag.
    if (state.outlineReference.empty())
    {
        state.leftOutlinePath.clear();
        state.rightOutlinePath.clear();
        state.outlineReference = resampleEvenly (referenceLength, rawRight, 0, windowLength);
        return true;
    }

    const auto lag = searchLag (state.outlineReference, rawRight);
    // When no lag is found, the old paths, flags and reference are all kept.
    if (! lag)
        return false;

    const auto geometry = outlineGeometry (layout);
    // The new reference is taken at the found lag, so the next search compares against what is
    // shown now.
    state.outlineReference = resampleEvenly (referenceLength, rawRight, (std::uint64_t) *lag, windowLength);
    state.leftOutlineDeflected = traceOutline (state.leftOutlinePath, clampedWindow (rawLeft, *lag), geometry);
    state.rightOutlineDeflected = traceOutline (state.rightOutlinePath, clampedWindow (rawRight, *lag), geometry);
    return true;
}

float nextOutlineAlpha (float alpha, bool deflected)
{
    if (deflected)
    {
        // At 0.05 per paint, a fade from 0 to fully opaque takes 20 paints, and back down takes
        // the same.
        alpha += 0.05f;
        return alpha > 1.0f ? 1.0f : alpha;
    }

    alpha -= 0.05f;
    return alpha < 0.0f ? 0.0f : alpha;
}

void paintChannelOutlines (juce::Graphics& g, ChannelOutlineState& state, juce::Colour accentA, juce::Colour accentB,
                           const EditorLayout& layout)
{
    // The alphas do not advance while either path is empty.
    if (state.leftOutlinePath.isEmpty() || state.rightOutlinePath.isEmpty())
        return;

    state.leftOutlineAlpha = nextOutlineAlpha (state.leftOutlineAlpha, state.leftOutlineDeflected);
    state.rightOutlineAlpha = nextOutlineAlpha (state.rightOutlineAlpha, state.rightOutlineDeflected);

    g.setColour (accentA.withAlpha (state.leftOutlineAlpha));
    g.fillPath (state.leftOutlinePath);
    g.setColour (accentB.withAlpha (state.rightOutlineAlpha));
    g.fillPath (state.rightOutlinePath);

    // Dark at the footer's top and bottom edges, clear along the centre line.
    const int top = layout.height - layout.footerHeight + 3;
    // About 75 % black at both edges, falling to fully clear halfway between them.
    juce::ColourGradient overlay (juce::Colour (0xc0000000), (float) layout.margin, (float) top,
                                  juce::Colour (0xc0000000), (float) layout.margin, (float) (layout.height - 4), false);
    overlay.addColour (0.5, juce::Colour (0x00000000));
    g.setGradientFill (overlay);
    // The filled band covers from 3 px below the footer's top to 4 px above the window's bottom,
    // ending at height - 4.
    g.fillRect (0, top, layout.width, layout.footerHeight - 7);
}
