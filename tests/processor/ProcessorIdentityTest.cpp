/*
 * Checks the fixed answers ORVANTEAUAudioProcessor gives a host: name, MIDI flags, a single
 * program, bus names and widths, starting member values, the one accepted bus layout, the ten
 * declared parameters against the expectedParameters table, thread cleanup on destruction, and
 * editor creation. Each test builds its own processor. The thread test counts entries under
 * /proc/self/task, so it relies on Linux procfs and on waiting for detached threads to leave that
 * listing.
 */
#include "engine/PluginProcessor.h"
#include "support/ExpectedParameters.h"

#include <gtest/gtest.h>

#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

TEST (Processor, AnswersTheHostsIdentityQuestions)
{
    ORVANTEAUAudioProcessor p;
    EXPECT_EQ (p.getName(), "ORVANTEAU");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getBypassParameter(), nullptr);
    EXPECT_FALSE (p.supportsDoublePrecisionProcessing());

    // An in-range index, one past the range and a negative one all leave the current program at 0
    // and its name empty. Switching and renaming therefore have no visible effect for any index.
    for (int index : { 0, 5, -1 })
    {
        p.setCurrentProgram (index);
        p.changeProgramName (index, "renamed");
        EXPECT_EQ (p.getCurrentProgram(), 0);
        EXPECT_TRUE (p.getProgramName (index).isEmpty());
    }

    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
}

TEST (Processor, StartsWithTheDocumentedMemberValues)
{
    ORVANTEAUAudioProcessor p;
    // Before prepareToPlay no sample rate is known, so it reads 0.
    EXPECT_EQ (p.currentSampleRate.load(), 0.0);
    EXPECT_FALSE (p.zeroLatencySelected.load());
    EXPECT_FALSE (p.naturalSelected.load());
    EXPECT_EQ (p.inputGainLinear.load(), 1.0f);
    EXPECT_EQ (p.outputGainLinear.load(), 1.0f);
    EXPECT_FALSE (p.stateRestored);
    EXPECT_EQ (p.processedBlockCount.load(), 0);
    EXPECT_FALSE (p.audioRunning.load());
    EXPECT_EQ (p.idleTickLimit, 3);
    EXPECT_EQ (p.analysisHop, 46);
    // Both the window length and the FFT size are expected at 16384.
    EXPECT_EQ (p.analysisWindow.size(), 16384u);
    EXPECT_EQ (p.analysisFft.getSize(), 16384);
}

struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet input, output;
    bool supported;
};

TEST (Processor, BusRuleAcceptsOnlyStereoInAndStereoOut)
{
    using Set = juce::AudioChannelSet;
    // Only stereo on both sides is accepted. The other cases cover a wrong width on either side, a
    // disabled bus and wider layouts on both sides.
    const LayoutCase cases[] = {
        { "stereo -> stereo", Set::stereo(), Set::stereo(), true },
        { "mono -> stereo", Set::mono(), Set::stereo(), false },
        { "stereo -> mono", Set::stereo(), Set::mono(), false },
        { "mono -> mono", Set::mono(), Set::mono(), false },
        { "disabled -> stereo", Set::disabled(), Set::stereo(), false },
        { "stereo -> disabled", Set::stereo(), Set::disabled(), false },
        { "5.1 -> 5.1", Set::create5point1(), Set::create5point1(), false },
        { "LCR -> LCR", Set::createLCR(), Set::createLCR(), false },
        { "quadraphonic -> stereo", Set::quadraphonic(), Set::stereo(), false },
    };

    ORVANTEAUAudioProcessor p;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.supported) << c.name;
    }

    // A layout with no buses at all is refused as well.
    juce::AudioProcessor::BusesLayout empty;
    EXPECT_FALSE (p.checkBusesLayoutSupported (empty));
}

TEST (Processor, DeclaresTheTenParametersInOrder)
{
    ORVANTEAUAudioProcessor p;
    const auto& params = p.getParameters();
    // ASSERT rather than EXPECT, so the loop below never indexes past the parameters that exist.
    ASSERT_EQ (params.size(), (int) expectedParameters.size());

    for (size_t i = 0; i < expectedParameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        SCOPED_TRACE (expected.id);

        // The cast must succeed for every parameter. Both the switches (AudioParameterBool) and
        // the sliders (AudioParameterFloat) derive from RangedAudioParameter.
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (param->getParameterID(), expected.id);
        EXPECT_EQ (param->getVersionHint(), 1);
        EXPECT_EQ (param->getName (100), expected.name);
        EXPECT_EQ (param->getLabel(), "");
        EXPECT_EQ (param->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (param->isAutomatable());
        EXPECT_FALSE (param->isMetaParameter());
        EXPECT_FALSE (param->isOrientationInverted());
        // getValue and getDefaultValue are normalised to 0..1, so they are compared against
        // hostDefault. The tree check at the end compares the unnormalised defaultValue instead.
        EXPECT_NEAR (param->getValue(), expected.hostDefault, 1e-6);
        EXPECT_NEAR (param->getDefaultValue(), expected.hostDefault, 1e-6);

        const auto& range = param->getNormalisableRange();
        EXPECT_EQ (range.start, expected.minimum);
        EXPECT_EQ (range.end, expected.maximum);

        if (expected.isSwitch)
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (param), nullptr);
            EXPECT_EQ (param->getText (1.0f, 100), "On");
            EXPECT_EQ (param->getText (0.0f, 100), "Off");
        }
        else
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (param), nullptr);
            EXPECT_FLOAT_EQ (range.interval, 0.01f);
            EXPECT_FLOAT_EQ (range.skew, 1.0f);
            // Slider text is printed with two decimals, so the default's text matches juce::String
            // with 2 places. For example, a default of 1 must read "1.00".
            EXPECT_EQ (param->getText (param->getDefaultValue(), 100),
                       juce::String (expected.defaultValue, 2));
        }

        // The tree holds the unnormalised default for every reader.
        EXPECT_EQ ((double) p.parameters.getParameterAsValue (expected.id).getValue(), expected.defaultValue);
    }
}

// Each thread of the process appears as one directory under /proc/self/task, so the directory
// count is the thread count.
static int threadsInThisProcess()
{
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}

// JUCE detaches its threads: stopThread returns once run() has finished, but the
// kernel may list the thread for a moment longer while it unwinds.
static int threadsOnceSettledAt (int expected)
{
    // Polls up to 500 times, 10 ms apart, which is about five seconds. It then returns the count
    // as it stands, so a thread that never leaves shows up as a failed expectation rather than a
    // hang.
    for (int attempt = 0; attempt < 500 && threadsInThisProcess() != expected; ++attempt)
        juce::Thread::sleep (10);
    return threadsInThisProcess();
}

TEST (Processor, DescriptionOnlyLifetimeLeavesNoThreadRunning)
{
    // A sanitizer's runtime starts a helper thread of its own with the first
    // thread of the process; let that happen, and the first thread go, before counting.
    pid_t firstThread = 0;
    // The thread's kernel id names its /proc entry. Waiting until that entry is gone ensures the
    // joined thread has fully left the listing before the baseline is taken.
    std::thread ([&firstThread] { firstThread = (pid_t) syscall (SYS_gettid); }).join();
    const juce::File firstThreadEntry ("/proc/self/task/" + juce::String (firstThread));
    for (int attempt = 0; attempt < 500 && firstThreadEntry.exists(); ++attempt)
        juce::Thread::sleep (10);
    const int before = threadsInThisProcess();
    {
        ORVANTEAUAudioProcessor p;
        // While the processor lives there must be at least eight more threads than at the
        // baseline.
        EXPECT_GE (threadsInThisProcess(), before + 8) << "one loader thread per convolution engine";
    }
    // After destruction the count must settle back to exactly the baseline.
    EXPECT_EQ (threadsOnceSettledAt (before), before);
}

TEST (Processor, CreatesAFreshEditorEachTime)
{
    ORVANTEAUAudioProcessor p;
    for (int i = 0; i < 2; ++i)
    {
        // The unique_ptr deletes each editor at the end of its iteration, so two editors are
        // created in turn from the same processor.
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (&editor->processor, &p);
    }
}
