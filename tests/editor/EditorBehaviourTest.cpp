/*
 * Behaviour tests for the plug-in editor, driven through the harness's OpenEditor, click and
 * parameter helpers. They check the fixed 300-pixel square layout and how opening the window
 * copies parameters into the processor's engine flags. They also check that the quality, voicing
 * and gear buttons toggle their parameters, texts, engine flags and latency. Other tests cover the
 * gear corner's mouse press and the square resize rule. Each test builds its own processor, so no
 * state is shared between tests.
 */
#include "EditorHarness.h"

namespace
{
using namespace ParameterIDs;

// The quality and voicing buttons share one rectangle because only one of them is visible at a
// time. The editor's timer 1 runs every 8 ms.
TEST (EditorLifecycle, TheProcessorOpensAFixedSquareWindow)
{
    ORVANTEAUAudioProcessor processor;
    ASSERT_TRUE (processor.hasEditor());

    OpenEditor open (processor);
    ASSERT_NE (open.editor, nullptr);
    EXPECT_EQ (processor.getActiveEditor(), open.editor.get());
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (0, 0, 300, 300));
    EXPECT_FALSE (open.editor->isResizable());
    EXPECT_TRUE (open.editor->isOpaque());
    EXPECT_TRUE (open.editor->isTimerRunning (1));
    EXPECT_EQ (open.editor->getTimerInterval (1), 8);

    EXPECT_EQ (open.gearButton().getBounds(), juce::Rectangle<int> (275, 11, 18, 18));
    EXPECT_EQ (open.qualityButton().getBounds(), juce::Rectangle<int> (170, 10, 95, 20));
    EXPECT_EQ (open.voicingButton().getBounds(), juce::Rectangle<int> (170, 10, 95, 20));
    EXPECT_TRUE (open.gearButton().isVisible());
}

// Opening sets the engine's flags from the parameters, whatever they held before.
TEST (EditorLifecycle, ConstructorFollowsTheParameters)
{
    // Bit 0 selects crossfeedSelection, bit 1 masterQuality and bit 2 altMetersActive, so the 8
    // values cover every mix. For example, 5 turns on natural voicing and the alternate meters.
    for (int combination = 0; combination < 8; ++combination)
    {
        const bool natural = (combination & 1) != 0;
        const bool quality = (combination & 2) != 0;
        const bool altMeters = (combination & 4) != 0;
        SCOPED_TRACE (::testing::Message() << "crossfeedSelection " << natural << ", masterQuality "
                                           << quality << ", altMetersActive " << altMeters);

        ORVANTEAUAudioProcessor processor;
        setFlag (processor, crossfeedSelection, natural);
        setFlag (processor, masterQuality, quality);
        setFlag (processor, altMetersActive, altMeters);
        // The engine flags start as the opposite of what the parameters imply, so the test only
        // passes if the constructor overwrites them. zeroLatencySelected is the inverse of
        // masterQuality.
        processor.naturalSelected = ! natural;
        processor.zeroLatencySelected = quality;
        // A latency no quality setting would produce shows whether opening the window recomputes
        // it.
        processor.setLatencySamples (123);

        OpenEditor open (processor);

        EXPECT_EQ (open.voicingButton().getButtonText(), natural ? "Natural" : "Neutral");
        EXPECT_EQ (open.qualityButton().getButtonText(), quality ? "Master Quality" : "Zero Latency");
        EXPECT_EQ (processor.naturalSelected.load(), natural);
        EXPECT_EQ (processor.zeroLatencySelected.load(), ! quality);
        EXPECT_EQ (open.voicingButton().isVisible(), altMeters);
        EXPECT_EQ (open.qualityButton().isVisible(), ! altMeters);

        // Opening a window neither writes these parameters nor touches the latency.
        EXPECT_EQ (flag (processor, crossfeedSelection), natural);
        EXPECT_EQ (flag (processor, masterQuality), quality);
        EXPECT_EQ (flag (processor, altMetersActive), altMeters);
        EXPECT_EQ (processor.getLatencySamples(), 123);
    }
}

// Each pass opens the editor, paints everything including its children, and closes it through
// editorBeingDeleted. After 100 passes no editor is left active, and the voicing flag still
// follows the parameter.
TEST (EditorLifecycle, OpeningAndClosingRepeatedlyLeavesTheProcessorClean)
{
    ORVANTEAUAudioProcessor processor;
    setFlag (processor, crossfeedSelection, true);

    for (int i = 0; i < 100; ++i)
    {
        OpenEditor open (processor);
        ASSERT_NE (open.editor, nullptr);

        juce::Image image (juce::Image::ARGB, 300, 300, true);
        juce::Graphics g (image);
        open.editor->paintEntireComponent (g, false);
    }

    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_TRUE (processor.naturalSelected.load());
}

//==============================================================================
struct QualityCase
{
    double sampleRate;
    bool masterQualityBefore;
};

class QualityClick : public ::testing::TestWithParam<QualityCase>
{
};

TEST_P (QualityClick, TogglesParameterFlagTextAndLatency)
{
    // Each instance gives a sample rate and the masterQuality value before the first click.
    const auto [sampleRate, before] = GetParam();

    ORVANTEAUAudioProcessor processor;
    // The master-quality latency is read after prepareToPlay. It must be positive at every rate
    // and exactly 977 samples at 44.1 kHz.
    processor.prepareToPlay (sampleRate, 512);
    setFlag (processor, masterQuality, before);
    OpenEditor open (processor);
    auto& button = open.qualityButton();

    const auto masterLatency = processor.latencyForQuality (true);
    ASSERT_GT (masterLatency, 0);
    if (sampleRate == 44100.0)
    {
        EXPECT_EQ (masterLatency, 977);
    }

    // Two clicks flip the parameter and then restore it. Each time the Value, the raw parameter
    // (at the 0.5 threshold), the text, the inverse engine flag and the latency (masterLatency
    // when on, 0 when off) must all agree.
    for (bool expected : { ! before, before })
    {
        click (button);
        EXPECT_EQ (flag (processor, masterQuality), expected);
        EXPECT_EQ (*processor.parameters.getRawParameterValue (masterQuality) >= 0.5f, expected);
        EXPECT_EQ (button.getButtonText(), expected ? "Master Quality" : "Zero Latency");
        EXPECT_EQ (processor.zeroLatencySelected.load(), ! expected);
        EXPECT_EQ (processor.getLatencySamples(), expected ? masterLatency : 0);
    }

    EXPECT_FALSE (button.getToggleState());
    processor.releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Editor, QualityClick,
                          ::testing::Values (QualityCase { 44100.0, true }, QualityCase { 44100.0, false },
                                             QualityCase { 96000.0, true }),
                          [] (const ::testing::TestParamInfo<QualityCase>& param)
                          {
                              // Builds names such as "At44100FromMasterQuality" from the rate cast
                              // to an int and the starting quality.
                              return "At" + std::to_string ((int) param.param.sampleRate)
                                     + (param.param.masterQualityBefore ? "FromMasterQuality" : "FromZeroLatency");
                          });

TEST (VoicingClick, TogglesParameterFlagAndText)
{
    for (bool before : { false, true })
    {
        ORVANTEAUAudioProcessor processor;
        setFlag (processor, crossfeedSelection, before);
        // altMetersActive puts the voicing button in the shared slot, and the latency read here
        // must survive both voicing clicks.
        setFlag (processor, altMetersActive, true);
        OpenEditor open (processor);
        auto& button = open.voicingButton();
        const auto latency = processor.getLatencySamples();

        for (bool expected : { ! before, before })
        {
            click (button);
            EXPECT_EQ (flag (processor, crossfeedSelection), expected);
            EXPECT_EQ (button.getButtonText(), expected ? "Natural" : "Neutral");
            EXPECT_EQ (processor.naturalSelected.load(), expected);
            EXPECT_EQ (processor.getLatencySamples(), latency);
        }
    }
}

// Each gear click toggles altMetersActive and swaps which option button is visible, while the gear
// itself stays shown.
TEST (GearClick, SwapsTheOptionButtonsInOnePlace)
{
    ORVANTEAUAudioProcessor processor;
    OpenEditor open (processor);
    ASSERT_FALSE (flag (processor, altMetersActive));
    ASSERT_TRUE (open.qualityButton().isVisible());

    for (bool expected : { true, false, true })
    {
        click (open.gearButton());
        EXPECT_EQ (flag (processor, altMetersActive), expected);
        EXPECT_EQ (open.voicingButton().isVisible(), expected);
        EXPECT_EQ (open.qualityButton().isVisible(), ! expected);
        EXPECT_TRUE (open.gearButton().isVisible());
    }
}

// Builds a left-button press at one point, with the component as both event target and originator,
// one shared timestamp and a click count of 1.
juce::MouseEvent pressAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &component, &component, now, position, now, 1, false };
}

// A press at the gear's corner (the editor's own pixels around the gear button)
// re-reads which option button the parameter asks for.
TEST (GearClick, PressAtTheGearCornerReadsTheHostChoice)
{
    // The cases probe each edge of the corner: x 278 misses while 278.6 hits, 291 hits while 292
    // misses, and y 10 and 29 hit while 9 and 30 miss. The window's centre never triggers a
    // relayout.
    struct Case { juce::Point<float> position; bool relayout; };
    const Case cases[] {
        { { 279.0f, 10.0f }, true }, { { 291.0f, 29.0f }, true }, { { 278.6f, 10.0f }, true },
        { { 278.0f, 10.0f }, false }, { { 292.0f, 10.0f }, false }, { { 285.0f, 9.0f }, false },
        { { 285.0f, 30.0f }, false }, { { 150.0f, 150.0f }, false },
    };

    for (const auto& c : cases)
    {
        ORVANTEAUAudioProcessor processor;
        OpenEditor open (processor);
        // The flag is set after opening, so only a press that re-reads the parameter can bring the
        // voicing button forward.
        setFlag (processor, altMetersActive, true);

        open.editor->mouseDown (pressAt (*open.editor, c.position));
        EXPECT_EQ (open.voicingButton().isVisible(), c.relayout) << c.position.toString();
        EXPECT_EQ (open.qualityButton().isVisible(), ! c.relayout) << c.position.toString();
    }
}

// A host change of quality while open reaches neither the text nor the engine flag.
TEST (QualityClick, ClickTogglesFromTheParameterNotFromTheText)
{
    ORVANTEAUAudioProcessor processor;
    OpenEditor open (processor);
    // With default parameters, masterQuality is on.
    ASSERT_EQ (open.qualityButton().getButtonText(), "Master Quality");

    // No tick runs here, so the host's change to false leaves the text and zeroLatencySelected as
    // they were.
    setFlag (processor, masterQuality, false);
    EXPECT_EQ (open.qualityButton().getButtonText(), "Master Quality");
    EXPECT_FALSE (processor.zeroLatencySelected.load());

    // The click flips the parameter's false to true. Had it flipped the stale text instead, the
    // button would now read "Zero Latency".
    click (open.qualityButton());
    EXPECT_TRUE (flag (processor, masterQuality));
    EXPECT_EQ (open.qualityButton().getButtonText(), "Master Quality");
    EXPECT_FALSE (processor.zeroLatencySelected.load());
}

//==============================================================================
TEST (EditorLayout, ResizingKeepsTheWindowSquare)
{
    // A non-square request keeps its origin and shrinks to its shorter side, so 300x240 and
    // 240x300 both become 240x240.
    struct Case { juce::Rectangle<int> requested, expected; };
    const Case cases[] {
        { { 10, 20, 300, 240 }, { 10, 20, 240, 240 } },
        { { 10, 20, 240, 300 }, { 10, 20, 240, 240 } },
        { { 5, 6, 300, 300 }, { 5, 6, 300, 300 } },
    };

    for (const auto& c : cases)
    {
        ORVANTEAUAudioProcessor processor;
        OpenEditor open (processor);

        open.editor->setBounds (c.requested);
        EXPECT_EQ (open.editor->getBounds(), c.expected) << c.requested.toString();

        // The layout follows the width: the gear sits 25 pixels from the right and the option
        // button 105 pixels to its left. At width 240 that puts the gear at 215 and the button at
        // 110.
        const auto gearX = c.expected.getWidth() - 25;
        EXPECT_EQ (open.gearButton().getBounds(), juce::Rectangle<int> (gearX, 11, 18, 18));
        EXPECT_EQ (open.qualityButton().getBounds(), juce::Rectangle<int> (gearX - 105, 10, 95, 20));
    }
}
} // namespace
