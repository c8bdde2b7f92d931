#include "PluginEditor.h"

#include "EditorBackdrop.h"
#include "GearShape.h"
#include "ImageResampler.h"
#include "OptionButtonLook.h"
#include "OptionButtonTexts.h"
#include "engine/ParameterIDs.h"
#include "soundstage/AnalysisFrameClaim.h"
#include "soundstage/AnalysisStorage.h"
#include "soundstage/SpectrumStage.h"

#include <BinaryData.h>

namespace
{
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

    greyAccentA = greyOf (accentColourA);
    greyAccentB = greyOf (accentColourB);
    currentAccentA = greyAccentA;
    currentAccentB = greyAccentB;

    logoImage = juce::ImageCache::getFromMemory (BinaryData::Tarnwick_Master_Logo_Large_png,
                                                 BinaryData::Tarnwick_Master_Logo_Large_pngSize);
    logoImage = resizeImageTo300 (logoImage);

    currentInputGain = (float) (double) parameterValue (ParameterIDs::inputGain).getValue();
    currentOutputGain = (float) (double) parameterValue (ParameterIDs::outputGain).getValue();

    setUpOptionButton (voicingButton);
    const auto natural = readFlag (ParameterIDs::crossfeedSelection);
    voicingButton.setButtonText (voicingButtonText (natural));
    processorRef.naturalSelected = natural;

    setUpOptionButton (qualityButton);
    const auto masterQuality = readFlag (ParameterIDs::masterQuality);
    qualityButton.setButtonText (qualityButtonText (masterQuality));
    processorRef.zeroLatencySelected = ! masterQuality;

    showOptionButtonFor (readFlag (ParameterIDs::altMetersActive));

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

void ORVANTEAUAudioProcessorEditor::setUpOptionButton (juce::TextButton& button)
{
    addAndMakeVisible (button);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00282828));
    button.addListener (this);
    button.setLookAndFeel (this);
}

void ORVANTEAUAudioProcessorEditor::showOptionButtonFor (bool altMetersActive)
{
    voicingButton.setVisible (altMetersActive);
    qualityButton.setVisible (! altMetersActive);
}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::paint (juce::Graphics& g)
{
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

void ORVANTEAUAudioProcessorEditor::pushGains() {}

void ORVANTEAUAudioProcessorEditor::paintGainSliders (juce::Graphics&) {}

//==============================================================================
// Logo bypass disc

void ORVANTEAUAudioProcessorEditor::paintLogoDisc (juce::Graphics&) {}

//==============================================================================
// Level meters

void ORVANTEAUAudioProcessorEditor::meterPainter (juce::Graphics&) {}

//==============================================================================
// Soundstage analysis

void ORVANTEAUAudioProcessorEditor::analysisUpdate()
{
    auto& p = processorRef;
    const analysisFrameClaim frames (p.analysisFrameReady, p.analysisFramePublishing);

    const float spectrumGainFactor = spectrumStage::gainFactor (currentInputGain);
    auto& spectra = analysisStorage::sharedSpectra();
    const double sampleRate = p.currentSampleRate.load (std::memory_order_relaxed);

    // Without both spectra the outlines and records keep the previous update's.
    if (! spectrumStage::runSpectrumWorkers ({ p.analysisFrameRight, spectra.rightMagnitudes.data(), spectra.rightPhases.data() },
                                             { p.analysisFrameLeft, spectra.leftMagnitudes.data(), spectra.leftPhases.data() },
                                             p.analysisFft, p.audioRunning, sampleRate, spectrumGainFactor, spectrumTiltSlope))
        return;

    channelOutlines();

    // Before preparation, and at rates too low for the display's bands, the
    // records stay as they were.
    soundstageRows::buildRecords (spectra, sampleRate, soundstageRowSettings(),
                                  analysisStorage::sharedRows(), soundstageRecords);
}

soundstageRows::settings ORVANTEAUAudioProcessorEditor::soundstageRowSettings() const
{
    const auto accent = [] (const RGB& c) { return soundstageRows::rgb { c[0], c[1], c[2] }; };

    return { getHeight() - headerHeight, getWidth() - 1,
             logLowFrequency, logHighFrequency,
             levelDbFloor, levelLinearFloor, levelAlphaExponent,
             accent (currentAccentA), accent (currentAccentB) };
}

//==============================================================================
// Soundstage picture

void ORVANTEAUAudioProcessorEditor::channelOutlines() {}

void ORVANTEAUAudioProcessorEditor::paintSoundstageGrid (juce::Graphics&) {}

void ORVANTEAUAudioProcessorEditor::outlinePainter (juce::Graphics&) {}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::resized()
{
    const auto side = juce::jmin (getWidth(), getHeight());
    setBounds (getX(), getY(), side, side);

    layoutButtons();
    repaint();
}

void ORVANTEAUAudioProcessorEditor::layoutButtons()
{
    gearButton.setBounds (getWidth() - 2 * margin - 5, margin + 1, 18, 18);

    const juce::Rectangle<int> optionArea (gearButton.getX() - 105, margin, 95, 20);
    qualityButton.setBounds (optionArea);
    voicingButton.setBounds (optionArea);

    gearButton.setVisible (true);
    showOptionButtonFor (readFlag (ParameterIDs::altMetersActive));
}

void ORVANTEAUAudioProcessorEditor::buttonClicked (juce::Button* button)
{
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
        processorRef.zeroLatencySelected = masterQuality;
        processorRef.setLatencySamples (processorRef.latencyForQuality (! masterQuality));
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
void ORVANTEAUAudioProcessorEditor::mouseMove (const juce::MouseEvent&) {}

void ORVANTEAUAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // A press at the gear's corner re-reads which option button should show.
    const auto press = e.mouseDownPosition.roundToInt();
    const auto width = getWidth();

    if (width - 21 <= press.x && press.x <= width - 9 && 10 <= press.y && press.y <= 29)
        layoutButtons();
}

void ORVANTEAUAudioProcessorEditor::mouseDrag (const juce::MouseEvent&) {}
void ORVANTEAUAudioProcessorEditor::mouseUp (const juce::MouseEvent&) {}
void ORVANTEAUAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent&) {}
void ORVANTEAUAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

//==============================================================================
void ORVANTEAUAudioProcessorEditor::timerCallback (int)
{
    // Audio-flow detection, the start-up sync and the accent fades will tick here.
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
    g.setFont (getTextButtonFont (button, button.getHeight()));
    drawOptionButtonText (g, button);
}
