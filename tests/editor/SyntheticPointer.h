#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Pointer events built the way JUCE builds them from its main mouse source, for
// calling an editor's handlers directly.
namespace syntheticPointer
{
inline juce::MouseEvent eventAt (juce::Component& component, juce::Point<float> position,
                                 juce::Point<float> downPosition, juce::ModifierKeys mods = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &component, &component, now, downPosition, now, clicks, position != downPosition };
}

inline juce::MouseEvent moveTo (juce::Component& c, juce::Point<float> p) { return eventAt (c, p, p); }

inline juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> p)
{
    return eventAt (c, p, p, juce::ModifierKeys::leftButtonModifier);
}

// A drag or release at p of a press that went down at from.
inline juce::MouseEvent dragTo (juce::Component& c, juce::Point<float> from, juce::Point<float> p)
{
    return eventAt (c, p, from, juce::ModifierKeys::leftButtonModifier);
}

inline juce::MouseEvent releaseAt (juce::Component& c, juce::Point<float> from, juce::Point<float> p)
{
    return eventAt (c, p, from);
}

inline juce::MouseWheelDetails wheel (float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    return details;
}

// Counts the repaints a component asks for. The component must be visible: a
// hidden one asks for none.
struct RepaintCounter : juce::CachedComponentImage
{
    static RepaintCounter& installOn (juce::Component& component)
    {
        component.setVisible (true);
        auto* counter = new RepaintCounter();
        component.setCachedComponentImage (counter); // the component owns it
        counter->repaints = 0;                       // installing repaints once
        return *counter;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++repaints; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++repaints; return true; }
    void releaseResources() override {}

    int repaints = 0;
};
} // namespace syntheticPointer
