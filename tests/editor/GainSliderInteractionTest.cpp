#include "EditorHarness.h"
#include "InteractionTestAccess.h"
#include "SyntheticPointer.h"
#include "support/ProcessorHarness.h"

namespace
{
using namespace ParameterIDs;
using namespace syntheticPointer;
using Access = InteractionTestAccess;

double parameter (ORVANTEAUAudioProcessor& p, const char* id)
{
    return (double) p.parameters.getParameterAsValue (id).getValue();
}

void setParameterValue (ORVANTEAUAudioProcessor& p, const char* id, double value)
{
    p.parameters.getParameterAsValue (id) = value;
}

// An open window with its repaints counted.
struct SliderWindow
{
    ORVANTEAUAudioProcessor processor;
    OpenEditor open { processor };
    ORVANTEAUAudioProcessorEditor& editor = *open.editor;
    RepaintCounter& repaints = RepaintCounter::installOn (editor);

    float inputX() { return Access::inputHandle (editor).x; }
    float outputX() { return Access::outputHandle (editor).x; }

    void press (juce::Point<float> p) { editor.mouseDown (pressAt (editor, p)); }
    void release (juce::Point<float> from, juce::Point<float> p) { editor.mouseUp (releaseAt (editor, from, p)); }
    void moveTo (juce::Point<float> p) { editor.mouseMove (syntheticPointer::moveTo (editor, p)); }
};

// The handles stand at the stored positions, and the first paint writes their
// gains over whatever the gain parameters and engine factors held.
TEST (GainSliderWindow, FirstPaintPushesTheHandlesGainsEverywhere)
{
    ORVANTEAUAudioProcessor processor;
    setParameterValue (processor, inputGainSlider_X, 155.5);
    setParameterValue (processor, outputGainSlider_X, 290.0);
    setParameterValue (processor, inputGain, 1.7);   // as a host's automation might have left it
    processor.inputGainLinear = 1.7f;
    processor.outputGainLinear = 0.3f;

    OpenEditor open (processor);
    auto& editor = *open.editor;
    EXPECT_EQ (Access::inputHandle (editor).x, 155.5f);
    EXPECT_EQ (Access::outputHandle (editor).x, 290.0f);
    EXPECT_FLOAT_EQ (Access::currentInputGain (editor), 1.7f); // from the parameter until the first paint

    paintEditorOnly (editor);

    EXPECT_FLOAT_EQ (processor.inputGainLinear.load(), 0.5f);
    EXPECT_FLOAT_EQ (processor.outputGainLinear.load(), 2.0f);
    EXPECT_NEAR (parameter (processor, inputGain), 0.5, 1.0e-6);
    EXPECT_NEAR (parameter (processor, outputGain), 2.0, 1.0e-6);
    EXPECT_FLOAT_EQ (Access::currentInputGain (editor), 0.5f);
    EXPECT_FLOAT_EQ (Access::currentOutputGain (editor), 2.0f);
    EXPECT_EQ (parameter (processor, inputGainSlider_X), 155.5);

    // An unchanged handle writes nothing more: a host's value stays until the handle moves.
    setParameterValue (processor, outputGain, 1.25);
    paintEditorOnly (editor);
    EXPECT_NEAR (parameter (processor, outputGain), 1.25, 1.0e-6);
    EXPECT_FLOAT_EQ (processor.outputGainLinear.load(), 2.0f);
}

TEST (GainSliderWindow, PressOnATrackGrabsAndMovesThatHandleOnly)
{
    struct Case { juce::Point<float> press; bool input, output; float inputX, outputX; };
    const Case cases[] {
        { { 96.0f, 69.0f }, true, false, 98.0f, 267.0f },      // left of the range: to its end
        { { 150.4f, 71.9f }, true, false, 150.0f, 267.0f },    // x to the nearest pixel
        { { 285.0f, 66.0f }, false, true, 121.0f, 285.0f },
        { { 292.6f, 69.0f }, false, true, 121.0f, 290.0f },
        { { 150.0f, 40.0f }, false, false, 121.0f, 267.0f },   // in the zone, off the track
        { { 150.0f, 72.0f }, false, false, 121.0f, 267.0f },   // just below the hit area
        { { 196.0f, 69.0f }, false, false, 121.0f, 267.0f },   // between the tracks
    };

    for (const auto& c : cases)
    {
        SliderWindow w;
        w.press (c.press);

        EXPECT_EQ (Access::inputHandle (w.editor).dragging, c.input) << c.press.toString();
        EXPECT_EQ (Access::outputHandle (w.editor).dragging, c.output) << c.press.toString();
        EXPECT_EQ (w.inputX(), c.inputX) << c.press.toString();
        EXPECT_EQ (w.outputX(), c.outputX) << c.press.toString();
        EXPECT_EQ (w.repaints.repaints, 0) << "a press waits for the timer's repaint";
    }
}

TEST (GainSliderWindow, DragMovesTheGrabbedHandleAnywhereClampedAndRepaints)
{
    SliderWindow w;
    const juce::Point<float> down { 150.0f, 69.0f };
    w.press (down);

    struct Step { juce::Point<float> to; float x; };
    const Step steps[] { { { 130.0f, 5.0f }, 130.0f }, { { 20.0f, 200.0f }, 98.0f }, { { 250.0f, 69.0f }, 190.0f } };

    int repaints = 0;
    for (const auto& s : steps)
    {
        w.editor.mouseDrag (dragTo (w.editor, down, s.to));
        EXPECT_EQ (w.inputX(), s.x) << s.to.toString();
        EXPECT_EQ (w.outputX(), 267.0f);
        EXPECT_EQ (w.repaints.repaints, ++repaints);
    }

    // The release leaves the handle grabbed until the next press.
    w.release (down, { 250.0f, 69.0f });
    EXPECT_TRUE (Access::inputHandle (w.editor).dragging);

    paintEditorOnly (w.editor);
    EXPECT_FLOAT_EQ (w.processor.inputGainLinear.load(), 0.0f);
    EXPECT_EQ (parameter (w.processor, inputGainSlider_X), 190.0);
}

TEST (GainSliderWindow, DragWithNothingGrabbedMovesNothingButRepaints)
{
    SliderWindow w;
    const juce::Point<float> down { 150.0f, 40.0f };
    w.press (down);
    w.editor.mouseDrag (dragTo (w.editor, down, { 100.0f, 69.0f }));

    EXPECT_EQ (w.inputX(), 121.0f);
    EXPECT_EQ (w.outputX(), 267.0f);
    EXPECT_EQ (w.repaints.repaints, 1);
}

// The pointer decides through its zone, or a grabbed handle through its press.
TEST (GainSliderWindow, DoubleClickReturnsTheSlidersUnderThePointerToUnity)
{
    struct Case { juce::Point<float> pointer; bool input, output; };
    const Case cases[] {
        { { 150.0f, 40.0f }, true, false },  // in the input zone, off the track
        { { 250.0f, 85.0f }, false, true },
        { { 194.0f, 50.0f }, true, true },   // the column both zones share
        { { 150.0f, 95.0f }, false, false }, // below both zones
    };

    for (const auto& c : cases)
    {
        SliderWindow w;
        Access::inputHandle (w.editor).x = 98.0f;
        Access::outputHandle (w.editor).x = 290.0f;

        w.moveTo (c.pointer);
        w.editor.mouseDoubleClick (pressAt (w.editor, c.pointer));

        EXPECT_EQ (w.inputX(), c.input ? 121.0f : 98.0f) << c.pointer.toString();
        EXPECT_EQ (w.outputX(), c.output ? 267.0f : 290.0f) << c.pointer.toString();
        EXPECT_EQ (w.repaints.repaints, 1);
    }

    // A handle grabbed on its track resets even after the pointer left every zone.
    SliderWindow w;
    w.press ({ 180.0f, 69.0f });
    w.moveTo ({ 150.0f, 150.0f });
    w.editor.mouseDoubleClick (pressAt (w.editor, { 150.0f, 150.0f }));
    EXPECT_EQ (w.inputX(), 121.0f);
}

TEST (GainSliderWindow, WheelSnapsTheSlidersUnderThePointer)
{
    struct Case { juce::Point<float> pointer; float deltaY; float inputX, outputX; };
    const Case cases[] {
        { { 150.0f, 40.0f }, 0.0f, 120.566f, 267.0f },
        { { 250.0f, 40.0f }, 0.0f, 121.0f, 267.434f },
        { { 194.0f, 40.0f }, 0.0f, 120.566f, 267.434f },
        { { 194.0f, 40.0f }, 0.1f, 124.038f, 274.377f }, // right: input falls, output rises
        { { 150.0f, 150.0f }, 1.0f, 121.0f, 267.0f },    // no zone: nothing moves, still repaints
    };

    for (const auto& c : cases)
    {
        SliderWindow w;
        w.moveTo (c.pointer);
        w.editor.mouseWheelMove (syntheticPointer::moveTo (w.editor, c.pointer), wheel (c.deltaY));

        EXPECT_NEAR (w.inputX(), c.inputX, 1.0e-3f) << c.pointer.toString();
        EXPECT_NEAR (w.outputX(), c.outputX, 1.0e-3f) << c.pointer.toString();
        EXPECT_EQ (w.repaints.repaints, 1);
    }
}

// Pixels at the input handle's centre and under its label, on the black header.
TEST (GainSliderWindow, HandlesAndLabelsFadeInNearThePointerAndOutLater)
{
    SliderWindow w;
    Access::warmUpPaints (w.editor) = 100;

    const auto handleLevel = [&] { return paintEditorOnly (w.editor).getPixelAt (121, 69).getBrightness(); };
    const auto labelPixels = [&]
    {
        const auto image = paintEditorOnly (w.editor);
        int lit = 0;
        for (int y = 77; y < 86; ++y)
            for (int x = 95; x < 190; ++x)
                lit += image.getPixelAt (x, y).getBrightness() > 0.3f ? 1 : 0;
        return lit;
    };

    EXPECT_LT (handleLevel(), 0.1f);
    EXPECT_EQ (labelPixels(), 0);

    w.moveTo ({ 150.0f, 40.0f });
    paintEditorOnly (w.editor, 20);
    EXPECT_GT (handleLevel(), 0.95f);
    EXPECT_GT (labelPixels(), 10);

    w.moveTo ({ 150.0f, 150.0f });
    paintEditorOnly (w.editor, 110);
    EXPECT_GT (handleLevel(), 0.95f) << "held for 120 paints";

    paintEditorOnly (w.editor, 40);
    EXPECT_LT (handleLevel(), 0.1f);
    EXPECT_EQ (labelPixels(), 0);
}

// The tracks show the meters' warm-up colour until that is over.
TEST (GainSliderWindow, TracksTakeTheWarmUpColourFirst)
{
    SliderWindow w;

    // The meters move the warm-up colour on at every paint; the tracks show the
    // colour they found when the paint began.
    struct Case { int warmUpPaints; juce::uint32 colour; };
    for (const auto& c : { Case { 0, 0xff336699 }, Case { 99, 0xff336699 }, Case { 100, 0xff141414 } })
    {
        Access::trackFadeColour (w.editor) = juce::Colour (0xff336699);
        Access::warmUpPaints (w.editor) = c.warmUpPaints;
        const auto image = paintEditorOnly (w.editor);
        EXPECT_EQ (image.getPixelAt (150, 69).getARGB(), c.colour) << c.warmUpPaints;
        EXPECT_EQ (image.getPixelAt (250, 68).getARGB(), c.colour) << c.warmUpPaints;
    }
}
} // namespace
