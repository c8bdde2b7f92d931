/*
 * Advances one meter channel's drawing state by one paint and turns that state into what gets
 * drawn. stepMeterState runs the steps in a fixed order. The presence fade follows the raw hold
 * level. The hold's scale position then becomes the indicator's target, and the indicator moves
 * toward it with rise and fall ballistics. The colour glides toward the hold's scale fraction, and
 * the light segments update from the RMS level and the indicator's new position. indicatorX,
 * indicatorColour and segmentMarks only read that state, and the caller must keep the returned
 * state for the next paint.
 */
#include "MeterChannel.h"

#include <cmath>

namespace
{
// Bottom of the scale, so scaleFraction maps -48 dB to 0 and 0 dB to 1; for example -12 dB gives
// (-12 + 48) / 48 = 0.75.
constexpr float scaleBottomDb = -48.0f;
// presenceStep returns to this value whenever the alpha settles at either end, so every fade
// starts from the same tiny step.
constexpr float restingPresenceStep = 1.0e-7f;
// Upper bound on the acceleration a fall builds up, and so on how much its rate can grow per
// paint.
constexpr double accelerationCap = 0.002;
// A rise closes this fraction of the remaining gap each paint, for example from 100 toward 150 the
// indicator reaches 110 after one paint.
constexpr float risingRate = 0.2f;
// A colour change is spread over this many paints.
constexpr int colourGlidePaints = 10;

// Where a level on the scale lies between the meter's ends, 0 ... 1.
float scaleFraction (float limitedDb) { return (limitedDb - scaleBottomDb) / -scaleBottomDb; }

float positionOf (float fraction, meterEnds ends)
{
    return (float) ends.left + (float) (ends.right - ends.left) * fraction;
}

// A hold on the scale fades in by presenceStep × 1e6 per paint, which is 0.1 per paint at the
// resting step, so it takes about ten paints. A NaN hold fails the comparison and fades out. A
// step grown by an interrupted fade-out makes the fade-in faster.
void fadePresence (meterState& s, float holdDb)
{
    if (holdDb >= scaleBottomDb)
    {
        if (s.presenceAlpha < 1.0f)
            s.presenceAlpha = juce::jlimit (0.0f, 1.0f, (float) (s.presenceAlpha + s.presenceStep * 1.0e6));
        else
            s.presenceStep = restingPresenceStep;
    }
    else
    {
        // The fade-out starts imperceptibly and speeds up by a tenth per paint.
        if (s.presenceAlpha > 0.0f)
        {
            // The step grows geometrically: 1e-7, 1.1e-7, 1.21e-7 and so on, which is roughly 1e-7
            // × 1.1^n after n paints.
            s.presenceStep = (float) (s.presenceStep + s.presenceStep * 0.1);
            s.presenceAlpha = juce::jlimit (0.0f, 1.0f, s.presenceAlpha - s.presenceStep);
        }
        else
        {
            s.presenceStep = restingPresenceStep;
        }
    }
}

void startRise (meterState& s)
{
    s.rising = true;
    s.falling = false;
    s.rate = risingRate;
}

// A fall starts from rest and accelerates.
void startFall (meterState& s)
{
    s.falling = true;
    s.rising = false;
    s.rate = 0.0f;
}

// Reacts only when the target changes, so an unchanged target keeps the current motion. A lower
// target always restarts a fall from rest.
void aim (meterState& s, float target)
{
    if (target > s.target)
    {
        // A raised target that still lies below the indicator is reached by falling; for example,
        // with the indicator at 180 and the old target at 150, a new target of 170 continues the
        // fall.
        if (target > s.position)
            startRise (s);
        else
            startFall (s);

        s.target = target;
        s.acceleration = 0.0;
    }
    else if (target < s.target)
    {
        s.target = target;
        s.acceleration = 0.0;
        startFall (s);
    }
}

// During a fall the acceleration becomes 1.5 × itself + 1e-9 each paint: 1e-9, then 2.5e-9, then
// 4.75e-9, capped at accelerationCap.
void move (meterState& s, meterEnds ends)
{
    if (s.falling)
        s.acceleration = juce::jlimit (0.0, accelerationCap, s.acceleration * 0.5 + 1.0e-9 + s.acceleration);

    // An exponential approach never arrives on its own, so the indicator snaps once it is within
    // 0.1 pixel.
    if (std::abs (s.position - s.target) < 0.1f)
    {
        // Caught up: the engine may now forget this hold and start a new one.
        s.position = s.target;
        s.rate = risingRate;
        s.acceleration = 0.0;
        s.holdResetPending = true;
    }
    else
    {
        // Only an indicator above its target accelerates. A fall starts with rate 0, so its first
        // paints barely move; a rise keeps its fixed rate.
        if (s.position > s.target)
            s.rate = (float) std::min ((double) s.rate + s.acceleration, (double) s.maxRate);

        s.position = s.position + (s.target - s.position) * s.rate;
    }

    // Keeps the indicator inside the ends whatever position it started from.
    s.position = juce::jlimit ((float) ends.left, (float) ends.right, s.position);
}

// A target that differs by more than 0.0001 restarts a ten-paint glide from the current colour.
// For example, from 0.2 to 0.7 each paint adds 0.05. When the steps run out, the colour is set
// exactly to the target, which removes float drift.
void glideColour (meterState& s, float fraction)
{
    if (std::abs (fraction - s.colourTarget) > 0.0001f)
    {
        s.colourTarget = fraction;
        s.colourStepsLeft = colourGlidePaints;
        s.colourStep = (fraction - s.colourPosition) / (float) colourGlidePaints;
    }

    if (s.colourStepsLeft > 0)
    {
        s.colourPosition += s.colourStep;
        --s.colourStepsLeft;
    }
    else
    {
        s.colourPosition = s.colourTarget;
    }
}

// The segment nearest the RMS level is lit again every paint; the others that
// were still climbing finish the climb, then decay.
void lightSegments (meterState& s, float rmsDb, meterEnds ends, int count)
{
    auto& brightness = s.segmentBrightness;
    auto& triggered = s.segmentTriggered;

    // Resizing keeps the existing entries, and new segments start dark and untriggered. count must
    // be at least 1, since segment 0 is always indexed; segmentCount never returns less.
    if ((int) brightness.size() != count || (int) triggered.size() != count)
    {
        brightness.resize ((size_t) count, 0.0f);
        triggered.resize ((size_t) count, false);
    }

    // The stored RMS is limited, so NaN becomes -48 dB.
    s.rmsDb = limitToScale (rmsDb);
    const auto rmsPosition = positionOf (scaleFraction (s.rmsDb), ends);

    int nearest = 0;
    float nearestDistance = std::abs (segmentCentre (0, count, ends) - rmsPosition);
    for (int i = 1; i < count; ++i)
    {
        const auto distance = std::abs (segmentCentre (i, count, ends) - rmsPosition);
        if (distance < nearestDistance) // a tie keeps the lower segment
        {
            nearest = i;
            nearestDistance = distance;
        }
    }

    // The nearest segment is retriggered every paint, so it keeps climbing while the RMS stays
    // near it.
    triggered[(size_t) nearest] = true;

    for (int i = 0; i < count; ++i)
    {
        auto& b = brightness[(size_t) i];

        // A segment beyond the indicator goes dark and loses its trigger, even the one just
        // retriggered, so light never shows past the indicator.
        if (s.position < segmentCentre (i, count, ends))
        {
            b = 0.0f;
            triggered[(size_t) i] = false;
            continue;
        }

        // A triggered segment climbs 0.05 per paint, which takes 20 paints from dark to full. It
        // is then untriggered and decays by 1.5 % per paint.
        if (triggered[(size_t) i])
        {
            b += 0.05f;
            if (b >= 1.0f)
            {
                b = 1.0f;
                triggered[(size_t) i] = false;
            }
        }
        else
        {
            b *= 0.985f;
        }

        b = juce::jlimit (0.0f, 1.0f, b);
    }
}
} // namespace

// For example 0.5 with no gain gives about -6.02 dB. A negative input gives NaN, which
// limitToScale places at the bottom.
float levelInDb (float linear, float gainDb)
{
    return 20.0f * std::log10 (linear) + gainDb;
}

// For example +3 dB becomes 0 dB and -60 dB becomes -48 dB.
float limitToScale (float db)
{
    return std::isnan (db) ? scaleBottomDb : juce::jlimit (scaleBottomDb, 0.0f, db);
}

// A quarter of the base, scaled down in proportion below 714 pixels: base 40 at width 357 gives 40
// × 0.25 × 0.5 = 5. The result is never below 1.
int segmentCount (int segmentCountBase, int windowWidth)
{
    const auto widthShare = windowWidth < 714 ? (double) windowWidth / 714.0 : 1.0;
    return juce::jmax (1, (int) (segmentCountBase * 0.25 * widthShare));
}

// The spacing simplifies to span / (count - 1), and the offset to ends.left, so the first centre
// sits at left and the last at right. For example, ends {100, 200} with 5 segments give centres at
// 100, 125, 150, 175 and 200.
float segmentCentre (int i, int count, meterEnds ends)
{
    const auto spacing = count == 1 ? 6.0f
                                    : (float) ((ends.right - ends.left) + 6 - 6 * count) / (float) (count - 1) + 6.0f;
    return (float) i * spacing + (float) (ends.left - 3) + 3.0f;
}

// aim must come before move so that move uses this paint's target. lightSegments comes after move
// because it compares against the new position. fadePresence takes the raw hold, before limiting.
meterState stepMeterState (meterState state, float holdDb, float rmsDb, meterEnds ends, int segments)
{
    fadePresence (state, holdDb);

    state.valueDb = limitToScale (holdDb);
    const auto fraction = scaleFraction (state.valueDb);
    aim (state, positionOf (fraction, ends));
    move (state, ends);
    glideColour (state, fraction);
    lightSegments (state, rmsDb, ends, segments);
    return state;
}

// The state stays unmirrored; mirroring is applied only here.
float indicatorX (const meterState& state, meterEnds ends, bool mirrored)
{
    return mirrored ? mirroredX (state.position, ends) : state.position;
}

juce::Colour indicatorColour (const meterState& state, juce::Colour coldColour, juce::Colour hotColour)
{
    return coldColour.interpolatedWith (hotColour, state.colourPosition).withAlpha (state.presenceAlpha);
}

// The first and last segments are skipped, as are any with brightness 0.01 or less. A segment is 4
// × b pixels wide, rounded from b ≥ 0.75 with corner (b - 0.75) × 4, so at full brightness it is 4
// wide with corner 1. Its colour follows its own unmirrored place on the span, not the indicator.
std::vector<segmentMark> segmentMarks (const meterState& state, meterEnds ends, bool mirrored, int row,
                                       juce::Colour coldColour, juce::Colour hotColour)
{
    std::vector<segmentMark> marks;
    const auto count = (int) state.segmentBrightness.size();
    const auto span = (float) (ends.right - ends.left);

    for (int i = 1; i < count - 1; ++i)
    {
        const auto b = state.segmentBrightness[(size_t) i];
        if (b <= 0.01f)
            continue;

        const auto centre = segmentCentre (i, count, ends);
        const auto x = mirrored ? mirroredX (centre, ends) : centre;
        const auto size = 4.0f * b;

        segmentMark mark;
        mark.index = i;
        mark.centre = { x, (float) row };
        mark.size = size;
        mark.rounded = size >= 3.0f;
        mark.cornerSize = mark.rounded ? (b - 0.75f) * 4.0f : 0.0f;
        mark.colour = coldColour.interpolatedWith (hotColour, (centre - (float) ends.left) / span).withAlpha (b);
        marks.push_back (mark);
    }

    return marks;
}
