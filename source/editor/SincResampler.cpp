/*
 * Resamples a packed 8-bit image with a separable Lanczos-3 filter. For each axis, makeTaps works
 * out once which source samples every result sample reads and with what normalised weight, and
 * stores these taps flattened with a start offset per result sample. resampleSinc applies the
 * column taps to every source row into a float buffer, then the row taps to that buffer. Rounding
 * and clamping to bytes happen only once, at the very end.
 */
#include "SincResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace
{
// The kernel reaches 3 source samples each side when enlarging, and 3 × shrink ratio when
// shrinking.
constexpr double lobes = 3.0;
constexpr double pi = 3.14159265358979323846;

double sinc (double x)
{
    // At x = 0 the formula would be 0/0; 1 is its limit there.
    if (x == 0.0)
        return 1.0;

    const auto px = pi * x;
    return std::sin (px) / px;
}

double lanczos (double x)
{
    // The window is zero at and beyond |x| = 3, so every tap outside that range drops out.
    return std::abs (x) < lobes ? sinc (x) * sinc (x / lobes) : 0.0;
}

// Whole-sample mirror: keeps periodic patterns intact up to the border, so
// edge pixels are filtered as evenly as inner ones.
int mirror (int index, int size)
{
    if (size == 1)
        return 0;

    // Mirror with size 4 gives a period of 6. Index -1 leaves C++ % as -1, becomes 5, and maps to
    // 6 - 5 = 1. Index 4 maps to 2. The edge sample itself is never repeated.
    const auto period = 2 * (size - 1);
    index %= period;

    if (index < 0)
        index += period;

    return index < size ? index : period - index;
}

// Taps of every result sample along one axis, flattened: result sample i
// reads taps [first[i], first[i + 1]).
struct AxisTaps
{
    std::vector<int> first, index;
    std::vector<float> weight;
};

AxisTaps makeTaps (int sourceSize, int resultSize)
{
    const auto ratio = (double) sourceSize / (double) resultSize;
    // Enlarging keeps the kernel one source sample wide per unit. Shrinking 4 → 2 gives stretch 2,
    // so the kernel spans ±6 source samples.
    const auto stretch = std::max (1.0, ratio);
    const auto reach = lobes * stretch;

    AxisTaps taps;
    taps.first.reserve ((std::size_t) resultSize + 1);

    for (int i = 0; i < resultSize; ++i)
    {
        taps.first.push_back ((int) taps.index.size());

        // Pixel centres of result and source cover the same extent.
        const auto centre = ((double) i + 0.5) * ratio - 0.5;
        // With centre 0.5 and reach 6, lo = -5 and hi = 6. The indices outside the source are
        // mirrored back in, so one source sample can be read through several taps.
        const auto lo = (int) std::ceil (centre - reach);
        const auto hi = (int) std::floor (centre + reach);

        std::vector<double> raw;
        double sum = 0.0;

        for (int j = lo; j <= hi; ++j)
        {
            const auto w = lanczos (((double) j - centre) / stretch);
            raw.push_back (w);
            sum += w;
        }

        for (int j = lo; j <= hi; ++j)
        {
            // Dividing by the sum makes the weights add up to 1, so a flat area keeps its exact
            // value.
            const auto w = raw[(std::size_t) (j - lo)] / sum;

            // Taps that land on a zero of the kernel are left out of the lists, which shortens
            // both passes.
            if (w == 0.0)
                continue;

            taps.index.push_back (mirror (j, sourceSize));
            taps.weight.push_back ((float) w);
        }
    }

    taps.first.push_back ((int) taps.index.size());
    return taps;
}

std::uint8_t toByte (float v)
{
    // Clamping is needed because ringing around sharp edges can overshoot below 0 or above 255.
    return (std::uint8_t) std::lround (std::clamp (v, 0.0f, 255.0f));
}
} // namespace

void resampleSinc (const std::uint8_t* source, int sourceWidth, int sourceHeight,
                   std::uint8_t* result, int resultWidth, int resultHeight,
                   int channels, int alphaChannel)
{
    const auto columns = makeTaps (sourceWidth, resultWidth);
    const auto rows = makeTaps (sourceHeight, resultHeight);
    const auto ch = (std::size_t) channels;

    // Horizontal pass into floats, so the vertical pass filters unrounded values.
    const auto midStride = (std::size_t) resultWidth * ch;
    // The buffer holds sourceHeight rows of resultWidth pixels, zeroed because the taps accumulate
    // into it.
    std::vector<float> mid ((std::size_t) sourceHeight * midStride, 0.0f);

    for (int y = 0; y < sourceHeight; ++y)
    {
        const auto* in = source + (std::size_t) y * (std::size_t) sourceWidth * ch;
        auto* out = mid.data() + (std::size_t) y * midStride;

        for (int x = 0; x < resultWidth; ++x)
            for (int t = columns.first[(std::size_t) x]; t < columns.first[(std::size_t) x + 1]; ++t)
            {
                const auto* px = in + (std::size_t) columns.index[(std::size_t) t] * ch;
                const auto w = columns.weight[(std::size_t) t];

                for (std::size_t c = 0; c < ch; ++c)
                    out[(std::size_t) x * ch + c] += w * (float) px[c];
            }
    }

    std::vector<float> line (midStride);

    for (int y = 0; y < resultHeight; ++y)
    {
        // Each output row is summed from scratch, so the previous row's totals must be cleared
        // first.
        std::fill (line.begin(), line.end(), 0.0f);

        for (int t = rows.first[(std::size_t) y]; t < rows.first[(std::size_t) y + 1]; ++t)
        {
            const auto* in = mid.data() + (std::size_t) rows.index[(std::size_t) t] * midStride;
            const auto w = rows.weight[(std::size_t) t];

            for (std::size_t k = 0; k < midStride; ++k)
                line[k] += w * in[k];
        }

        auto* out = result + (std::size_t) y * midStride;

        for (std::size_t k = 0; k < midStride; ++k)
            out[k] = toByte (line[k]);

        // An alphaChannel outside 0 to channels-1, such as -1, skips the limiting step.
        if (alphaChannel < 0 || alphaChannel >= channels)
            continue;

        // Ringing can lift a colour above its alpha, which premultiplied data forbids.
        for (std::size_t p = 0; p < midStride; p += ch)
            for (std::size_t c = 0; c < ch; ++c)
                out[p + c] = std::min (out[p + c], out[p + (std::size_t) alphaChannel]);
    }
}
