/*
 * Copies the source's pixels into a tightly packed byte buffer, resamples that into a packed 300 x
 * 300 buffer, and copies the result into a native image of the same format. The packing keeps the
 * resampler apart from whatever line and pixel strides the bitmap data uses.
 */
#include "ImageResampler.h"

#include "SincResampler.h"

#include <cstring>
#include <vector>

namespace
{
constexpr int resultSize = 300;

int bytesPerPixel (juce::Image::PixelFormat format)
{
    switch (format)
    {
        case juce::Image::ARGB:         return 4;
        case juce::Image::RGB:          return 3;
        case juce::Image::SingleChannel: return 1;
        case juce::Image::UnknownFormat:
        default:                        return 0;
    }
}
} // namespace

juce::Image resizeImageTo300 (const juce::Image& source)
{
    if (! source.isValid())
        return {};

    const auto format = source.getFormat();
    const auto bpp = bytesPerPixel (format);

    // An unknown format has no byte size, so the resize stops here with a null image.
    if (bpp == 0)
        return {};

    juce::Image result (format, resultSize, resultSize, true, juce::NativeImageType());

    const auto width = source.getWidth();
    const auto height = source.getHeight();
    const auto sourceRowBytes = (size_t) width * (size_t) bpp;
    const auto resultRowBytes = (size_t) resultSize * (size_t) bpp;

    // For a 1000 x 800 ARGB source this buffer is 3,200,000 bytes, while the packed result is
    // always 300 * 300 * bpp, which is 360,000 for ARGB.
    std::vector<std::uint8_t> packedSource (sourceRowBytes * (size_t) height);
    std::vector<std::uint8_t> packedResult (resultRowBytes * (size_t) resultSize);

    {
        const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);

        // Rows are copied pixel by pixel: an image type may pad its pixels.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy (packedSource.data() + (size_t) y * sourceRowBytes + (size_t) x * (size_t) bpp,
                             in.getPixelPointer (x, y), (size_t) bpp);
    }

    // Premultiplied colours must not end up above their alpha.
    const auto alphaChannel = format == juce::Image::ARGB ? (int) juce::PixelARGB::indexA : -1;

    // Source and result sizes are passed separately, so a non-square source is scaled differently
    // along x and y.
    resampleSinc (packedSource.data(), width, height,
                  packedResult.data(), resultSize, resultSize,
                  bpp, alphaChannel);

    {
        const juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < resultSize; ++y)
            for (int x = 0; x < resultSize; ++x)
                std::memcpy (out.getPixelPointer (x, y),
                             packedResult.data() + (size_t) y * resultRowBytes + (size_t) x * (size_t) bpp,
                             (size_t) bpp);
    }

    return result;
}
