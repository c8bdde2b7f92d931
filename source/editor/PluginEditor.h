/*
 * Declares the plug-in window, which is at once a JUCE editor component, a multi-timer, a listener
 * for its buttons and the look-and-feel that draws its two text buttons. It edits the processor
 * passed to its constructor and keeps only a reference to it, so that processor must outlive the
 * window. The private state comes in groups: gain sliders and their handles, the logo bypass disc,
 * the level meters, the soundstage analysis records, and the soundstage picture of grid and
 * channel outlines. Each group has its paint or update methods declared beside it. The tests reach
 * that state through three friend structs.
 */
#pragma once

#include "ColourAverager.h"
#include "CustomLookAndFeel.h"
#include "EditorLayout.h"
#include "GainSliders.h"
#include "LevelMeters.h"
#include "MeasuredFont.h"
#include "engine/PluginProcessor.h"
#include "soundstage/ChannelOutlines.h"
#include "soundstage/FrequencyAxis.h"
#include "soundstage/SoundstageGrid.h"
#include "soundstage/SoundstageRecord.h"
#include "soundstage/SoundstageRows.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// The plug-in window. It is also the look-and-feel of its two text buttons.
class ORVANTEAUAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::MultiTimer,
                                      public juce::Button::Listener,
                                      public juce::LookAndFeel_V4
{
public:
    // The processor is held in processorRef for the whole life of the window.
    explicit ORVANTEAUAudioProcessorEditor (ORVANTEAUAudioProcessor&);
    ~ORVANTEAUAudioProcessorEditor() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // MultiTimer hands back the ID that was given to startTimer, so this one callback has to
    // branch on that ID for each timer the window runs.
    void timerCallback (int timerID) override;

    void buttonClicked (juce::Button*) override;

    // These three look-and-feel overrides reach only the buttons whose look-and-feel has been set
    // to this window; every other component keeps its own.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // Public, unlike the other layout helpers, so it can be called from outside the class as well
    // as from resized.
    void layoutButtons();

private:
    // Tests reach the window's state through these (defined under tests/ only).
    friend struct InteractionTestAccess;
    friend struct MeterTestAccess;
    friend struct SoundstageTestAccess;

    using RGB = std::vector<juce::uint8>;

    // Returns an EditorLayout by value; the soundstage helpers such as outlineGeometry and
    // paintChannelOutlines read its width, height, footerHeight and margin.
    EditorLayout layout() const;
    juce::Value parameterValue (const char* parameterID) const;
    bool readFlag (const char* parameterID) const;
    void setUpOptionButton (juce::TextButton&);
    void showOptionButtonFor (bool altMetersActive);
    void followOptionParameters();

    //==============================================================================
    // Gain sliders

    void layOutGainSliders();
    void moveGrabbedHandlesTo (int x);
    void pushGains();
    void paintGainSliders (juce::Graphics&);
    gainSliderGeometry inputSlider() const;
    gainSliderGeometry outputSlider() const;

    //==============================================================================
    // Logo bypass disc

    void paintLogoDisc (juce::Graphics&);

    //==============================================================================
    // Level meters

    void meterPainter (juce::Graphics&);

    //==============================================================================
    // Soundstage analysis: run by the timer, one frame pair per update

    void analysisUpdate();
    // Gathers the settings passed to the soundstageRows code on each analysis update.
    soundstageRows::settings soundstageRowSettings() const;

    //==============================================================================
    // Soundstage picture: channel outlines and grid

    void channelOutlines();
    void paintSoundstageGrid (juce::Graphics&);
    void outlinePainter (juce::Graphics&);

    //==============================================================================
    colourAverager inputWarmUpRing { 100 }, inputBarColdRing { 100 }, inputBarHotRing { 100 };
    // The number in braces goes to the colourAverager constructor; the two clip rings take 5, and
    // the other six take 100.
    colourAverager outputWarmUpRing { 100 }, outputBarColdRing { 100 }, outputBarHotRing { 100 };
    colourAverager inputClipRing { 5 }, outputClipRing { 5 };

    // The 9-point bold font for value labels, wrapped in a measuredFont.
    measuredFont valueLabelFont { juce::Font (9.0f, juce::Font::bold) };

    juce::Image logoImage;

    int headerHeight = 90;
    int footerHeight = 90;
    int margin = 10;

    bool logoPressed = false;

    juce::ShapeButton gearButton { "Settings Gear Button", juce::Colour (0xffd3d3d3),
                                   juce::Colour (0xffd3d3d3), juce::Colour (0xffd3d3d3) };
    // The strings given here are the buttons' initial names, and each names a setting that the
    // button stands for.
    juce::TextButton qualityButton { "Master Quality" };
    juce::TextButton voicingButton { "Default" };

    // 1.0 is unity gain, so the window starts with neither slider boosting nor cutting.
    float currentInputGain = 1.0f;
    float currentOutputGain = 1.0f;

    // Byte triples for pure red and cyan. The current and grey vectors below start out empty.
    RGB accentColourA { 255, 0, 0 };
    RGB accentColourB { 0, 255, 255 };
    RGB currentAccentA, currentAccentB;
    RGB greyAccentA, greyAccentB;

    // At most one of these is expected to be in progress; stepAccentFades is the timer step that
    // advances the accent colours.
    bool fadeToGrey = false;
    bool fadeToColour = false;

    bool paramsInitialised = false;

    //==============================================================================
    // Gain slider state

    float handleRadius = 3.0f;
    float sliderOffset = 11.0f;
    gainHandle inputHandle, outputHandle;
    handleFadeState handleFade;
    juce::Rectangle<float> inputSliderZone, outputSliderZone;
    bool pointerInInputZone = false;
    bool pointerInOutputZone = false;
    float lastPushedInputGain = -1.0f;
    float lastPushedOutputGain = -1.0f;
    // The handles stand where the restore with this count (or an earlier one) put them.
    int laidOutRestoreCount = 0;

    //==============================================================================
    // Timer state

    void startUpSyncStep();
    void followHostOptionChanges();
    void followStateRestore();
    void stepAccentFades();

    //==============================================================================
    // Level meter state

    int warmUpPaints = 0;
    juce::Colour trackFadeColour;
    levelMeterState meters;

    //==============================================================================
    // Soundstage analysis state

    std::vector<soundstageRecord> soundstageRecords;

    // Rows quieter than the dB floor get no colour; the linear floor (about
    // -51.18 dB) is where the colour blend starts from accent B.
    const float levelDbFloor = -51.0f;
    // This is the linear amplitude that matches the dB figure in the comment above.
    const float levelLinearFloor = 0.0027621f;
    const float levelAlphaExponent = 0.5f;
    // dB per octave that lifts the upper bands against the lower ones.
    const float spectrumTiltSlope = 4.5f;
    // The soundstage's frequency axis, 20 Hz to 20480 Hz on a log scale.
    const float logLowFrequency = frequencyAxis::logLowest;
    // These are copied from frequencyAxis, so the analysis and the axis share one log range.
    const float logHighFrequency = frequencyAxis::logHighest;


    //==============================================================================
    // Soundstage picture state

    SoundstageGridState grid;
    ChannelOutlineState outlines;

    //==============================================================================
    ORVANTEAUAudioProcessor& processorRef;
    // Owned here and deleted with the window; it is a separate object from the look-and-feel this
    // class is itself.
    std::unique_ptr<CustomLookAndFeel> customLookAndFeel;

    // This JUCE macro forbids copying the window and counts its live instances in debug builds, so
    // that a window leaked at shutdown is reported.
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ORVANTEAUAudioProcessorEditor)
};
