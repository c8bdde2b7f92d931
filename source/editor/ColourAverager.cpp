/*
 * Keeps a ring of the last colours pushed as three float channel arrays scaled to 0..1: the
 * constructor fills each with ringSize zeros, pushColour overwrites the slot at writeIndex and
 * advances it, and meanColour averages every slot into an opaque colour.
 */
#include "ColourAverager.h"

colourAverager::colourAverager (int ringSize)
{
    jassert (ringSize > 0);

    for (auto* values : { &redValues, &greenValues, &blueValues })
    {
        values->ensureStorageAllocated (ringSize);

        for (int i = 0; i < ringSize; ++i)
            values->add (0.0f);
    }
}

void pushColour (colourAverager& ring, juce::Colour colour)
{
    const auto i = ring.writeIndex;
    ring.redValues.set (i, (float) colour.getRed() / 255.0f);
    ring.greenValues.set (i, (float) colour.getGreen() / 255.0f);
    ring.blueValues.set (i, (float) colour.getBlue() / 255.0f);
    // Wraps by the red array's size; all three arrays share that length. With a ring of 4, index 3
    // returns to 0.
    ring.writeIndex = (i + 1) % ring.redValues.size();
}

juce::Colour meanColour (const colourAverager& ring)
{
    const auto mean = [] (const juce::Array<float>& values)
    {
        float sum = 0.0f;

        for (auto v : values)
            sum += v;

        return sum / (float) values.size();
    };

    return juce::Colour::fromFloatRGBA (mean (ring.redValues), mean (ring.greenValues), mean (ring.blueValues), 1.0f);
}
