#pragma once

#include <algorithm>

// A gain between 0 and 1 that moves linearly, one step per sample, toward
// whichever end it was last sent to. Audio thread; no allocation.
class LinearRamp
{
public:
    // A new length, standing at 1.
    void setLength (int samples) noexcept
    {
        length = std::max (1, samples);
        jumpTo (true);
    }

    // Starts the move toward 1 (true) or 0 (false) from where the ramp stands.
    void moveTo (bool up) noexcept { rising = up; }

    // Stands at 1 (true) or 0 (false) at once.
    void jumpTo (bool up) noexcept
    {
        rising = up;
        position = up ? length : 0;
    }

    bool isUp() const noexcept { return position == length; }

    // The gain for the sample offset samples into the stretch now starting.
    float valueAt (int offset) const noexcept { return (float) positionAfter (offset) / (float) length; }

    void advance (int samples) noexcept { position = positionAfter (samples); }

private:
    int positionAfter (int samples) const noexcept
    {
        return rising ? std::min (length, position + samples) : std::max (0, position - samples);
    }

    int length = 1;
    int position = 1;
    bool rising = true;
};
