/*
 * Lays out both meters in the header band from the window width and the gear button's bounds. Each
 * meter is two fixed-length bar pieces on one shared row top. The input meter's pieces start at a
 * fixed x and run right, and the output's are placed leftward from the gear. Each meter's ends are
 * read off its pieces, the two channel rows sit 20 pixels apart, and the text limits come from the
 * same values.
 */
#include "MeterGeometry.h"

namespace
{
constexpr float barPieceLength = 29.128f;
constexpr float barHeight = 4.0f;
constexpr float clipLightWidth = 18.0f;
constexpr int inputZeroDbEnd = 121; // the input slider's unity position
constexpr float inputClipLightX = 95.0f; // the input slider track's left end
} // namespace

meterGeometry makeMeterGeometry (int windowWidth, juce::Rectangle<int> gearBounds, int margin,
                                 float handleRadius, float sliderOffset)
{
    meterGeometry m;
    const auto W = (float) windowWidth;
    const auto gearX = (float) gearBounds.getX();
    const auto L = barPieceLength;

    m.windowWidth = windowWidth;
    m.pieceLength = L;
    m.rowTop = (float) (gearBounds.getBottom() + margin) + 2.0f * handleRadius + 7.0f + 5.0f - sliderOffset;

    const auto piece = [&] (float x) { return juce::Rectangle<float> (x, m.rowTop, L, barHeight); };
    m.inputClipLight = { inputClipLightX, m.rowTop, clipLightWidth, barHeight };
    m.outputClipLight = { W - 25.0f, m.rowTop, clipLightWidth, barHeight };
    m.inputHotPiece = piece ((float) inputZeroDbEnd);
    m.inputColdPiece = piece ((float) inputZeroDbEnd + L + (float) margin);
    // The window width cancels out, so this is gearX - 2L - 2·margin + 2; with gearX 270 and
    // margin 10 that gives 193.744. The hot piece sits at gearX - margin - L + 2 = 232.872.
    m.outputColdPiece = piece (W - (2.0f * L + 2.0f * (float) margin + (W - gearX)) + 2.0f);
    m.outputHotPiece = piece (W - (W - gearX + (float) margin + L) + 2.0f);

    // The ends are truncated to int; with margin 10 the input meter runs from 121 to 189.
    m.inputEnds = { inputZeroDbEnd, (int) (m.inputColdPiece.getX() + L) };
    m.outputEnds = { (int) m.outputColdPiece.getX(), (int) (m.outputHotPiece.getX() + L) };

    const auto rowBase = (int) (2.0f * handleRadius + m.rowTop + 5.0f - sliderOffset);
    m.leftRow = rowBase - 8;
    m.rightRow = rowBase + 12;

    m.outputTextLimit = (float) (windowWidth - margin - 14 + 16);
    m.inputTextLimit = (float) (m.inputEnds.left - 9 - 16);
    return m;
}
