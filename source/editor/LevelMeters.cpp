/*
 * Paints the input and output meters each frame from the engine's atomic levels: clip lights, two
 * bar pieces per side, and four channel indicators with value text and segment marks. Most colours
 * are pushed into averaging rings, and the ring's mean is painted. During the warm-up, unlit grey
 * goes through separate rings in place of the clip colours. Input readings are shifted by the
 * input gain in dB; output readings are not. When a channel's stepped state asks for a hold reset,
 * the engine's stored peak hold for that channel is zeroed.
 */
#include "LevelMeters.h"

#include "EditorColours.h"
#include "LevelBar.h"
#include "engine/PluginProcessor.h"

#include <cmath>

namespace
{
using levels = std::atomic<float>[2];

constexpr int warmUpLength = 100;
constexpr float clipLightCorner = 2.0f;
constexpr float barCorner = 2.0f;

float read (const levels& values, int channel)
{
    // Each level is read on its own with a relaxed load; nothing here orders it against the other
    // levels.
    return values[channel].load (std::memory_order_relaxed);
}

// The louder channel's block peak of one side in dB.
float louderPeakDb (const levels& peaks, float gainDb)
{
    return juce::jmax (levelInDb (read (peaks, 0), gainDb), levelInDb (read (peaks, 1), gainDb));
}

struct levelBarPiece
{
    juce::Rectangle<float> area;
    juce::Colour hue;
    colourAverager& ring;
    const levels& peaks;
    float gainDb;
};

void levelBarPainter (const levelBarPiece& piece, juce::Graphics& g)
{
    // The louder channel is chosen in linear terms: each peak is shifted by the side's gain in dB
    // and turned back into a factor, so -6 dB becomes about 0.5.
    float louder = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        louder = juce::jmax (louder, std::pow (10.0f, levelInDb (read (piece.peaks, channel), piece.gainDb) / 20.0f));

    // The colour painted is the ring's mean after this push, not this frame's colour alone.
    pushColour (piece.ring, levelBarColour (levelBarFill (louder), piece.hue));
    g.setColour (meanColour (piece.ring));
    g.fillRoundedRectangle (piece.area, barCorner);
}

struct meterChannel
{
    meterState& state;
    positiveAverage& average;
    meterEnds ends;
    int row;
    meterSide side;
    int engineChannel;
    levels& holds; // the catch-up lowers the engine's hold here
    const levels& rms;
    float gainDb;
    float textLimit;
};

void paintChannel (juce::Graphics& g, const meterChannel& channel, const meterPaintContext& context,
                   int averageWindow, int segments, juce::Colour hot, juce::Colour cold)
{
    auto& state = channel.state;
    const auto mirrored = channel.side == meterSide::input;

    const auto holdDb = levelInDb (read (channel.holds, channel.engineChannel), channel.gainDb);
    const auto rmsDb = levelInDb (read (channel.rms, channel.engineChannel), channel.gainDb);
    // The state is moved into the step and the returned state is assigned back, so the meter's own
    // fields are updated.
    state = stepMeterState (std::move (state), holdDb, rmsDb, channel.ends, segments);

    const auto x = indicatorX (state, channel.ends, mirrored);
    // The dot's radius is 2 plus the presence alpha, so a presence of 1 gives radius 3.
    const auto radius = state.presenceAlpha + 2.0f;
    g.setColour (indicatorColour (state, cold, hot));
    g.fillEllipse (x - radius, (float) channel.row - radius, 2.0f * radius, 2.0f * radius);

    const auto shown = shownLevel (holdDb, state.valueDb, channel.average, averageWindow);
    const auto anchor = valueTextAnchor (x, channel.side);
    const auto text = meterValueText (shown, anchor, channel.textLimit, channel.side, context.valueLabelFont);
    drawMeterValueText (g, text, placeValueText (shown, anchor, text.width, channel.row, channel.side),
                        state.presenceAlpha, context.valueLabelFont.font);

    for (const auto& mark : segmentMarks (state, channel.ends, mirrored, channel.row, cold, hot))
    {
        g.setColour (mark.colour);
        if (mark.rounded)
            fillCentredRoundedRect (g, mark.centre.x, mark.centre.y, mark.size, mark.size, mark.cornerSize);
        else
            fillCentredRect (g, mark.centre.x, mark.centre.y, mark.size, mark.size);
    }

    // The engine's own update of the same hold may land just after this; then
    // the indicator simply catches up with it again.
    if (state.holdResetPending)
    {
        // The hold is cleared once per request, because the pending flag is dropped right after.
        channel.holds[channel.engineChannel].store (0.0f, std::memory_order_relaxed);
        state.holdResetPending = false;
    }
}
} // namespace

void fillCentredRect (juce::Graphics& g, float cx, float cy, float w, float h)
{
    g.fillRect (juce::Rectangle<float> (cx - w / 2.0f, cy - h / 2.0f, w, h));
}

void fillCentredRoundedRect (juce::Graphics& g, float cx, float cy, float w, float h, float corner)
{
    g.fillRoundedRectangle (juce::Rectangle<float> (cx - w / 2.0f, cy - h / 2.0f, w, h), corner);
}

void paintLevelMeters (juce::Graphics& g, meterPaintContext& context, levelMeterState& meters,
                       ORVANTEAUAudioProcessor& engine)
{
    const auto& geometry = context.geometry;
    auto& rings = context.rings;

    const auto hot = accentColour (context.accentA);
    const auto cold = accentColour (context.accentB);
    // Input levels are shown as they are after the input gain.
    const auto inputGainDb = levelInDb (context.inputGain);

    stepClipLight (meters.inputClipLight, louderPeakDb (engine.inputPeak, inputGainDb));
    // Only the output clip light's result is used: when it returns true, the warm-up counter jumps
    // to its end, which ends any warm-up early.
    if (stepClipLight (meters.outputClipLight, louderPeakDb (engine.outputPeak, 0.0f)))
        context.warmUpPaints = warmUpLength;

    pushColour (rings.inputClipRing, clipLightColour (meters.inputClipLight.glow));
    pushColour (rings.outputClipRing, clipLightColour (meters.outputClipLight.glow));

    juce::Colour inputLight, outputLight;
    // While warming up, the input warm-up ring's mean also becomes the slider tracks' colour. Both
    // clip rings still get their colours pushed above, so they keep filling during the warm-up.
    if (context.warmUpPaints < warmUpLength)
    {
        // The meters and the slider tracks fade in from black as the window opens.
        pushColour (rings.inputWarmUpRing, unlitGrey);
        context.trackFadeColour = meanColour (rings.inputWarmUpRing);
        inputLight = context.trackFadeColour;
        pushColour (rings.outputWarmUpRing, unlitGrey);
        outputLight = meanColour (rings.outputWarmUpRing);
        ++context.warmUpPaints;
    }
    else
    {
        inputLight = meanColour (rings.inputClipRing);
        outputLight = meanColour (rings.outputClipRing);
    }

    g.setColour (inputLight);
    g.fillRoundedRectangle (geometry.inputClipLight, clipLightCorner);
    g.setColour (outputLight);
    g.fillRoundedRectangle (geometry.outputClipLight, clipLightCorner);

    levelBarPainter ({ geometry.inputColdPiece, cold, rings.inputBarColdRing, engine.inputPeak, inputGainDb }, g);
    levelBarPainter ({ geometry.inputHotPiece, hot, rings.inputBarHotRing, engine.inputPeak, inputGainDb }, g);
    levelBarPainter ({ geometry.outputColdPiece, cold, rings.outputBarColdRing, engine.outputPeak, 0.0f }, g);
    levelBarPainter ({ geometry.outputHotPiece, hot, rings.outputBarHotRing, engine.outputPeak, 0.0f }, g);

    const auto segments = segmentCount (meters.segmentCountBase, geometry.windowWidth);
    auto& averages = meters.meterPositiveAverages;

    // The order matches the averages array and the paint order in levelMeterState. Engine channel
    // 0 or 1 picks left or right in the shared hold and RMS arrays.
    const meterChannel channels[] {
        { meters.outputLeftMeter, averages[0], geometry.outputEnds, geometry.leftRow, meterSide::output, 0,
          engine.outputPeakHold, engine.outputRms, 0.0f, geometry.outputTextLimit },
        { meters.outputRightMeter, averages[1], geometry.outputEnds, geometry.rightRow, meterSide::output, 1,
          engine.outputPeakHold, engine.outputRms, 0.0f, geometry.outputTextLimit },
        { meters.inputLeftMeter, averages[2], geometry.inputEnds, geometry.leftRow, meterSide::input, 0,
          engine.inputPeakHold, engine.inputRms, inputGainDb, geometry.inputTextLimit },
        { meters.inputRightMeter, averages[3], geometry.inputEnds, geometry.rightRow, meterSide::input, 1,
          engine.inputPeakHold, engine.inputRms, inputGainDb, geometry.inputTextLimit },
    };

    for (const auto& channel : channels)
        paintChannel (g, channel, context, meters.valueAverageWindow, segments, hot, cold);
}
