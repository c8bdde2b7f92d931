/*
 * The plugin's editor, a square fixed-size window driven by timer 1 every 8 ms. Each tick reads
 * audio-flow and analysis state from the processor and runs the soundstage analysis when a frame
 * is ready or audio has stopped. It also steps the start-up sync until done, follows host option
 * changes and state restores, and steps accent colour fades. paint draws the layers in a fixed
 * order and writes changed gains to the processor on the way. Mouse handlers move the gain
 * handles, toggle bypass through the logo disc and flip the option parameters, and the editor
 * serves as its option buttons' look-and-feel.
 */
#include "PluginEditor.h"

#include "EditorBackdrop.h"
#include "EditorColours.h"
#include "EditorTimer.h"
#include "GearShape.h"
#include "ImageResampler.h"
#include "LogoDisc.h"
#include "OptionButtonLook.h"
#include "OptionButtonTexts.h"
#include "engine/ParameterIDs.h"
#include "soundstage/AnalysisFrameClaim.h"
#include "soundstage/AnalysisStorage.h"
#include "soundstage/OutlineSearch.h"
#include "soundstage/SpectrumStage.h"

#include <BinaryData.h>

// The analysis stages read the processor's frames as it lays them out.
static_assert (spectrumStage::transformSize == ORVANTEAUAudioProcessor::analysisSize);
static_assert (outlineSearch::frameLength == ORVANTEAUAudioProcessor::analysisSize);
static_assert (analysisStorage::entries == 2 * ORVANTEAUAudioProcessor::analysisSize);

namespace
{
    // The average of the first three components, given to all three and truncated; for example
    // {200, 100, 30} gives 110.
    std::vector<juce::uint8> greyOf (const std::vector<juce::uint8>& colour)
    {
        const auto level = (juce::uint8) ((colour[0] + colour[1] + colour[2]) / 3);
        return { level, level, level };
    }
} // namespace

ORVANTEAUAudioProcessorEditor::ORVANTEAUAudioProcessorEditor (ORVANTEAUAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processorRef (p)
{
    customLookAndFeel = std::make_unique<CustomLookAndFeel>();
    juce::Component::setLookAndFeel (customLookAndFeel.get());

    setResizable (false, false);
    setSize (300, 300);
    setOpaque (true);
    startTimer (1, 8);

    // The accents start grey, and the start-up sync either keeps them grey or fades them to
    // colour.
    greyAccentA = greyOf (accentColourA);
    greyAccentB = greyOf (accentColourB);
    currentAccentA = greyAccentA;
    currentAccentB = greyAccentB;

    logoImage = juce::ImageCache::getFromMemory (BinaryData::Tarnwick_Master_Logo_Large_png,
                                                 BinaryData::Tarnwick_Master_Logo_Large_pngSize);
    logoImage = resizeImageTo300 (logoImage);

    // The parameter's value converts to double first, then to float.
    currentInputGain = (float) (double) parameterValue (ParameterIDs::inputGain).getValue();
    currentOutputGain = (float) (double) parameterValue (ParameterIDs::outputGain).getValue();

    setUpOptionButton (voicingButton);
    setUpOptionButton (qualityButton);
    followOptionParameters();

    addAndMakeVisible (gearButton);
    gearButton.setShape (makeGearShape ((float) (getWidth() - margin - 5), (float) (2 * margin)), false, true, false);
    gearButton.addListener (this);
}

ORVANTEAUAudioProcessorEditor::~ORVANTEAUAudioProcessorEditor()
{
    // The look-and-feel dies first among the members; nothing may still point at it.
    juce::Component::setLookAndFeel (nullptr);
}

//==============================================================================
EditorLayout ORVANTEAUAudioProcessorEditor::layout() const
{
    return { getWidth(), getHeight(), headerHeight, footerHeight, margin };
}

juce::Value ORVANTEAUAudioProcessorEditor::parameterValue (const char* parameterID) const
{
    return processorRef.parameters.getParameterAsValue (parameterID);
}

bool ORVANTEAUAudioProcessorEditor::readFlag (const char* parameterID) const
{
    return (bool) parameterValue (parameterID).getValue();
}

// The fully transparent colour leaves the look to the shading code. Making the editor this
// button's look-and-feel routes its drawing through drawButtonBackground and drawButtonText below.
void ORVANTEAUAudioProcessorEditor::setUpOptionButton (juce::TextButton& button)
{
    addAndMakeVisible (button);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00282828));
    button.addListener (this);
    button.setLookAndFeel (this);
}

// The option buttons' texts and visibility, and the engine's pair, as the parameters say.
void ORVANTEAUAudioProcessorEditor::followOptionParameters()
{
    const auto natural = readFlag (ParameterIDs::crossfeedSelection);
    voicingButton.setButtonText (voicingButtonText (natural));
    processorRef.naturalSelected = natural;

    const auto masterQuality = readFlag (ParameterIDs::masterQuality);
    qualityButton.setButtonText (qualityButtonText (masterQuality));
    // The engine flag is the inverse: master quality on means zero latency off.
    processorRef.zeroLatencySelected = ! masterQuality;

    showOptionButtonFor (readFlag (ParameterIDs::altMetersActive));
}

// Both buttons share one area, so exactly one of them shows.
void ORVANTEAUAudioProcessorEditor::showOptionButtonFor (bool altMetersActive)
{
    voicingButton.setVisible (altMetersActive);
    qualityButton.setVisible (! altMetersActive);
}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Order is layering, so later calls draw on top. pushGains runs before the sliders so their
    // labels show the gains just sent.
    const auto bands = layout();

    paintBackground (g);
    paintHeaderBand (g, bands);
    pushGains();
    paintGainSliders (g);
    meterPainter (g);
    paintTitle (g, bands);
    paintLogoDisc (g);
    paintSoundstageGrid (g);
    outlinePainter (g);
    paintHeaderShadow (g, bands);
    paintFooterShadow (g, bands);
}

//==============================================================================
// Gain sliders

gainSliderGeometry ORVANTEAUAudioProcessorEditor::inputSlider() const
{
    return inputSliderGeometry (inputHandle.y, handleRadius);
}

gainSliderGeometry ORVANTEAUAudioProcessorEditor::outputSlider() const
{
    return outputSliderGeometry (outputHandle.y, handleRadius, margin);
}

// Recording the restore count lets followStateRestore tell when a newer restore needs another
// layout.
void ORVANTEAUAudioProcessorEditor::layOutGainSliders()
{
    inputHandle.x = (float) (double) parameterValue (ParameterIDs::inputGainSlider_X).getValue();
    outputHandle.x = (float) (double) parameterValue (ParameterIDs::outputGainSlider_X).getValue();
    inputHandle.y = outputHandle.y = 80.0f - sliderOffset;

    const auto input = inputSlider();
    const auto output = outputSlider();
    inputHandle.hitArea = input.hitArea;
    outputHandle.hitArea = output.hitArea;
    inputSliderZone = input.zone;
    outputSliderZone = output.zone;

    laidOutRestoreCount = processorRef.stateRestoreCount.load();
}

// Each handle grabbed at mouseDown follows the pointer's x, clamped to its slider.
void ORVANTEAUAudioProcessorEditor::moveGrabbedHandlesTo (int x)
{
    if (inputHandle.dragging)
        inputHandle.x = clampToSlider ((float) x, inputSlider());
    if (outputHandle.dragging)
        outputHandle.x = clampToSlider ((float) x, outputSlider());
}

// Gains come from the handles' positions on every paint. They are written to the engine's atomic,
// the current value and both parameters only when gainNeedsPush reports a change.
void ORVANTEAUAudioProcessorEditor::pushGains()
{
    const auto push = [this] (const gainHandle& handle, float gain, float& lastPushed, float& current,
                              std::atomic<float>& engineGain, const char* gainID, const char* positionID)
    {
        if (! gainNeedsPush (gain, lastPushed))
            return;

        lastPushed = gain;
        engineGain.store (gain, std::memory_order_relaxed);
        current = gain;
        parameterValue (gainID) = (double) gain;
        parameterValue (positionID) = (double) handle.x;
    };

    push (inputHandle, inputGainAt (inputHandle.x), lastPushedInputGain, currentInputGain,
          processorRef.inputGainLinear, ParameterIDs::inputGain, ParameterIDs::inputGainSlider_X);
    push (outputHandle, outputGainAt (outputHandle.x), lastPushedOutputGain, currentOutputGain,
          processorRef.outputGainLinear, ParameterIDs::outputGain, ParameterIDs::outputGainSlider_X);
}

void ORVANTEAUAudioProcessorEditor::paintGainSliders (juce::Graphics& g)
{
    const auto input = inputSlider();
    const auto output = outputSlider();

    paintGainTracks (g, gainTrackColour (warmUpPaints, trackFadeColour), input, output);

    const auto colour = handleColour (handleFade.handleAlpha);
    g.setColour (colour);
    paintGainHandle (g, inputHandle, handleRadius);
    paintGainHandle (g, outputHandle, handleRadius);

    // The labels fade with the handles.
    g.setFont (juce::Font (9.0f, juce::Font::bold));
    const auto paintLabel = [&] (const gainHandle& handle, float gain, const gainSliderGeometry& slider)
    {
        const auto text = dBLabelText (gain);
        const auto box = dBLabelBox (handle.x, handle.y, handleRadius, measureText (text, valueLabelFont),
                                     g.getCurrentFont().getHeight(), slider);
        g.drawText (text, box, juce::Justification::centred, true);
    };
    paintLabel (inputHandle, inputGainAt (inputHandle.x), input);
    paintLabel (outputHandle, outputGainAt (outputHandle.x), output);

    // The fade advances once per paint, so its speed follows the paint rate.
    handleFade = nextHandleFade (handleFade, pointerInInputZone || pointerInOutputZone);
}

//==============================================================================
// Logo bypass disc

void ORVANTEAUAudioProcessorEditor::paintLogoDisc (juce::Graphics& g)
{
    drawLogoDisc (g, logoPressed, currentAccentA, currentAccentB, logoImage);
}

//==============================================================================
// Level meters

void ORVANTEAUAudioProcessorEditor::meterPainter (juce::Graphics& g)
{
    // The context is rebuilt each paint, so meters follow the current width and gear position.
    meterPaintContext context {
        makeMeterGeometry (getWidth(), gearButton.getBounds(), margin, handleRadius, sliderOffset),
        currentAccentA,
        currentAccentB,
        currentInputGain,
        valueLabelFont,
        { inputWarmUpRing, inputBarColdRing, inputBarHotRing, outputWarmUpRing, outputBarColdRing, outputBarHotRing,
          inputClipRing, outputClipRing },
        warmUpPaints,
        trackFadeColour
    };

    paintLevelMeters (g, context, meters, processorRef);
}

//==============================================================================
// Soundstage analysis

void ORVANTEAUAudioProcessorEditor::analysisUpdate()
{
    auto& p = processorRef;
    const analysisFrameClaim frames (p.analysisFrameReady, p.analysisFramePublishing);

    const float spectrumGainFactor = spectrumStage::gainFactor (currentInputGain);
    auto& spectra = analysisStorage::sharedSpectra();
    // The rate is read once so every stage uses the same value.
    const double sampleRate = p.currentSampleRate.load (std::memory_order_relaxed);

    // Without both spectra the outlines and records keep the previous update's.
    if (! spectrumStage::runSpectrumWorkers ({ p.analysisFrameRight, spectra.rightMagnitudes.data(), spectra.rightPhases.data() },
                                             { p.analysisFrameLeft, spectra.leftMagnitudes.data(), spectra.leftPhases.data() },
                                             p.analysisFft, p.audioRunning, sampleRate, spectrumGainFactor, spectrumTiltSlope))
        return;

    // Outlines update only after both spectra succeed.
    channelOutlines();

    // Before preparation, and at rates too low for the display's bands, the
    // records stay as they were.
    soundstageRows::buildRecords (spectra, sampleRate, soundstageRowSettings(),
                                  analysisStorage::sharedRows(), soundstageRecords);
}

soundstageRows::settings ORVANTEAUAudioProcessorEditor::soundstageRowSettings() const
{
    const auto accent = [] (const RGB& c) { return soundstageRows::rgb { c[0], c[1], c[2] }; };

    // The picture area is the window below the header, one pixel narrower than the window.
    return { getHeight() - headerHeight, getWidth() - 1,
             logLowFrequency, logHighFrequency,
             levelDbFloor, levelLinearFloor, levelAlphaExponent,
             accent (currentAccentA), accent (currentAccentB) };
}

//==============================================================================
// Soundstage picture

void ORVANTEAUAudioProcessorEditor::channelOutlines()
{
    // A lag search that could not run keeps the outlines of the last frame.
    updateChannelOutlines (outlines, processorRef.analysisRawLeft, processorRef.analysisRawRight, layout());
}

void ORVANTEAUAudioProcessorEditor::paintSoundstageGrid (juce::Graphics& g)
{
    paintGrid (g, grid, soundstageRecords, logLowFrequency, logHighFrequency, layout());
}

void ORVANTEAUAudioProcessorEditor::outlinePainter (juce::Graphics& g)
{
    paintChannelOutlines (g, outlines, accentColour (currentAccentA), accentColour (currentAccentB), layout());
}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::resized()
{
    // Forces a square of the smaller side before laying out.
    const auto side = juce::jmin (getWidth(), getHeight());
    setBounds (getX(), getY(), side, side);

    layoutButtons();
    layOutGainSliders();
    repaint();
}

void ORVANTEAUAudioProcessorEditor::layoutButtons()
{
    gearButton.setBounds (getWidth() - 2 * margin - 5, margin + 1, 18, 18);

    // A 95 × 20 area ending 10 pixels left of the 18 × 18 gear.
    const juce::Rectangle<int> optionArea (gearButton.getX() - 105, margin, 95, 20);
    qualityButton.setBounds (optionArea);
    voicingButton.setBounds (optionArea);

    gearButton.setVisible (true);
    showOptionButtonFor (readFlag (ParameterIDs::altMetersActive));
}

void ORVANTEAUAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // Flips the meter mode and shows the matching option button.
    if (button == &gearButton)
    {
        const auto altMetersActive = readFlag (ParameterIDs::altMetersActive);
        parameterValue (ParameterIDs::altMetersActive) = ! altMetersActive;
        showOptionButtonFor (! altMetersActive);
    }
    else if (button == &qualityButton)
    {
        const auto masterQuality = readFlag (ParameterIDs::masterQuality);
        qualityButton.setButtonText (qualityButtonText (! masterQuality));
        parameterValue (ParameterIDs::masterQuality) = ! masterQuality;
        // Gets the old value, so the engine's flag is the inverse of the new one; the latency is
        // then reported again.
        processorRef.zeroLatencySelected = masterQuality;
        processorRef.reportLatencyOfHeardPair();
    }
    else if (button == &voicingButton)
    {
        const auto natural = readFlag (ParameterIDs::crossfeedSelection);
        voicingButton.setButtonText (voicingButtonText (! natural));
        parameterValue (ParameterIDs::crossfeedSelection) = ! natural;
        processorRef.naturalSelected = ! natural;
    }
}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    // These zones drive the wheel, double-click and handle fade.
    pointerInInputZone = inputSliderZone.contains (e.position);
    pointerInOutputZone = outputSliderZone.contains (e.position);
}

void ORVANTEAUAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // A press at the gear's corner re-reads which option button should show.
    const auto press = e.mouseDownPosition.roundToInt();
    const auto width = getWidth();

    if (width - 21 <= press.x && press.x <= width - 9 && 10 <= press.y && press.y <= 29)
        layoutButtons();

    if (logoDiscHit (press))
        logoPressed = true;

    // The grab is decided at the press, and a grabbed handle jumps to the press x at once.
    inputHandle.dragging = inputHandle.hitArea.contains (e.position);
    outputHandle.dragging = outputHandle.hitArea.contains (e.position);
    moveGrabbedHandlesTo (e.x);
}

void ORVANTEAUAudioProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    moveGrabbedHandlesTo (e.x);
    repaint();
}

void ORVANTEAUAudioProcessorEditor::mouseUp (const juce::MouseEvent&)
{
    // Bypass toggles on any release that follows a press on the disc.
    if (! logoPressed)
        return;

    const auto writes = logoClickFrom (readFlag (ParameterIDs::bypassProcessing));
    fadeToGrey = writes.fadeToGrey;
    fadeToColour = writes.fadeToColour;
    parameterValue (ParameterIDs::pluginBypassed) = writes.pluginBypassed;
    parameterValue (ParameterIDs::bypassProcessing) = writes.bypassProcessing;
    parameterValue (ParameterIDs::orvanteauProcessingActive) = writes.orvanteauProcessingActive;

    logoPressed = false;
    // Re-reads which option button should show.
    layoutButtons();
}

void ORVANTEAUAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent&)
{
    if (inputHandle.dragging || pointerInInputZone)
        inputHandle.x = inputSlider().unityX;
    if (outputHandle.dragging || pointerInOutputZone)
        outputHandle.x = outputSlider().unityX;

    repaint();
}

void ORVANTEAUAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (pointerInInputZone)
        inputHandle.x = wheelSnappedX (inputHandle.x, wheel.deltaY, inputSlider());
    if (pointerInOutputZone)
        outputHandle.x = wheelSnappedX (outputHandle.x, wheel.deltaY, outputSlider());

    repaint();
}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::timerCallback (int timerID)
{
    if (timerID != 1)
        return;

    // Both branches below can run in one tick.
    detectAudioFlow (audioFlowFieldsOf (processorRef));

    if (processorRef.analysisFrameReady.load (std::memory_order_acquire))
    {
        analysisUpdate();
        // Cleared only after the analysis has read the frame.
        processorRef.analysisFrameReady.store (false, std::memory_order_release);
        repaint();
    }

    // While audio is not running, analysis and repaint happen every tick, independent of the frame
    // flag.
    if (! processorRef.audioRunning.load())
    {
        analysisUpdate();
        repaint();
    }

    // Repeats each tick until a case sets paramsInitialised; keepWaiting leaves it false.
    if (! paramsInitialised)
        startUpSyncStep();

    followHostOptionChanges();
    followStateRestore();
    stepAccentFades();
}

void ORVANTEAUAudioProcessorEditor::startUpSyncStep()
{
    const auto bypassed = readFlag (ParameterIDs::bypassProcessing);

    switch (startUpSyncFor (processorRef.stateRestored, bypassed))
    {
        case startUpSync::followRestoredState:
        {
            // A bypassed restore keeps the grey accents at once, with no fade.
            if (bypassed)
            {
                currentAccentA = greyAccentA;
                currentAccentB = greyAccentB;
            }
            else
            {
                fadeToColour = true;
            }

            followOptionParameters();
            paramsInitialised = true;
            break;
        }

        case startUpSync::fadeToColour:
            fadeToColour = true;
            paramsInitialised = true;
            break;

        case startUpSync::keepWaiting:
            break;
    }
}

// Reads the parameters' live values, not the tree: the tree hears of a host's
// change only at its next flush, up to half a second later. It is brought along
// at once, so that a click toggles from what the button shows.
void ORVANTEAUAudioProcessorEditor::followHostOptionChanges()
{
    const auto follow = [this] (juce::Button& button, const char* parameterID, juce::String (*textFor) (bool))
    {
        // A raw value of 0.5 or more counts as on.
        const auto on = processorRef.parameters.getRawParameterValue (parameterID)->load (std::memory_order_relaxed) >= 0.5f;
        const auto text = textFor (on);

        // An unchanged text means the host changed nothing, so a tick costs one compare.
        if (button.getButtonText() == text)
            return;

        button.setButtonText (text);
        // The tree is written only when it disagrees with the live value.
        if (readFlag (parameterID) != on)
            parameterValue (parameterID) = on;
    };

    follow (qualityButton, ParameterIDs::masterQuality, qualityButtonText);
    follow (voicingButton, ParameterIDs::crossfeedSelection, voicingButtonText);
}

void ORVANTEAUAudioProcessorEditor::followStateRestore()
{
    if (processorRef.stateRestoreCount.load() == laidOutRestoreCount)
        return;

    layOutGainSliders();
    repaint();
}

void ORVANTEAUAudioProcessorEditor::stepAccentFades()
{
    if (fadeToGrey)
    {
        accentFade (currentAccentA, greyAccentA);
        accentFade (currentAccentB, greyAccentB);
    }

    if (fadeToColour)
    {
        accentFade (currentAccentA, accentColourA);
        accentFade (currentAccentB, accentColourB);
    }

    // A flag clears only once both accents equal their targets exactly. If both flags are set,
    // each tick steps toward grey and then toward colour.
    if (fadeToGrey && currentAccentA == greyAccentA && currentAccentB == greyAccentB)
        fadeToGrey = false;

    if (fadeToColour && currentAccentA == accentColourA && currentAccentB == accentColourB)
        fadeToColour = false;
}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                          const juce::Colour& backgroundColour,
                                                          bool shouldDrawButtonAsHighlighted,
                                                          bool shouldDrawButtonAsDown)
{
    drawOptionButtonBackground (g, button, backgroundColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

juce::Font ORVANTEAUAudioProcessorEditor::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return optionButtonFont (buttonHeight);
}

void ORVANTEAUAudioProcessorEditor::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Sets the font first, as drawOptionButtonText expects.
    g.setFont (getTextButtonFont (button, button.getHeight()));
    drawOptionButtonText (g, button);
}
