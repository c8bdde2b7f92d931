/*
 * Checks the header option buttons' look through the free functions that shade them, size their
 * font and place their text, then paints the real quality button into an image and compares
 * pixels. The state table below is shared, so the pure shading checks and the painted check use
 * the same expected colours for rest, pointer-over and pressed.
 */
#include "EditorHarness.h"
#include "editor/OptionButtonLook.h"

namespace
{
// The base grey has alpha 0, yet every expected shading has a non-zero alpha, so the shading
// supplies its own alpha for each state.
const juce::Colour optionButtonColour (0x00282828);

struct Rgba { int r, g, b, a; };

// Compares channel by channel so that a failure names the exact channel and carries the case
// label.
void expectColour (juce::Colour c, Rgba expected, const char* what)
{
    EXPECT_EQ (c.getRed(), expected.r) << what;
    EXPECT_EQ (c.getGreen(), expected.g) << what;
    EXPECT_EQ (c.getBlue(), expected.b) << what;
    EXPECT_EQ (c.getAlpha(), expected.a) << what;
}

struct StateCase
{
    const char* name;
    bool highlighted, down;
    Rgba top, bottom;
};

// At rest and pointer-over the top is lighter than the bottom; pressed inverts this (33 over 75)
// so the button reads as sunk.
const StateCase stateCases[] {
    { "at rest", false, false, { 255, 255, 255, 13 }, { 212, 212, 212, 13 } },
    { "pointer over", true, false, { 59, 59, 59, 255 }, { 36, 36, 36, 255 } },
    { "pressed", true, true, { 33, 33, 33, 160 }, { 75, 75, 75, 160 } },
};

TEST (OptionButtonLook, ShadingOfTheHeaderButtonsInEachState)
{
    for (const auto& s : stateCases)
        for (bool focused : { false, true }) // a grey has no saturation for focus to raise
        {
            const auto shading = optionButtonShading (optionButtonColour, focused, true, s.highlighted, s.down);
            expectColour (shading.top, s.top, s.name);
            expectColour (shading.bottom, s.bottom, s.name);
        }
}

TEST (OptionButtonLook, FontFollowsButtonHeightUpToSixteen)
{
    struct Case { int height; float fontHeight; };
    // The expected heights fit 0.6 times the button height capped at 16: 20 gives 12, 10 gives 6,
    // and 30 would give 18 but stays at 16.
    for (const auto& c : { Case { 20, 12.0f }, Case { 30, 16.0f }, Case { 10, 6.0f }, Case { 100, 16.0f } })
    {
        const auto font = optionButtonFont (c.height);
        EXPECT_FLOAT_EQ (font.getHeight(), c.fontHeight) << c.height;
        EXPECT_FALSE (font.isBold());
    }
}

TEST (OptionButtonLook, TextAreaIndents)
{
    struct Case { int w, h; bool left, right; juce::Rectangle<int> area; };
    // At 20 px high the text sits 2 px in from top and bottom and 5 px in from each side; a true
    // flag cuts that side's indent to 2, so 85 wide grows to 88 and then 91.
    const Case cases[] {
        { 95, 20, false, false, { 5, 2, 85, 16 } },
        { 95, 20, true, false, { 2, 2, 88, 16 } },
        { 95, 20, true, true, { 2, 2, 91, 16 } },
        { 95, 25, false, false, { 6, 2, 83, 21 } },  // 2.5 rounds to even
        { 95, 15, false, false, { 3, 2, 89, 11 } },  // 1.5 rounds to even
        { 95, 4, false, false, { 0, 0, 95, 4 } },    // too low for an indent
        { 0, 20, false, false, {} },                 // no room for text
    };

    for (const auto& c : cases)
        EXPECT_EQ (optionButtonTextArea (c.w, c.h, c.left, c.right), c.area) << c.w << "x" << c.h;
}

// The real quality button painted over black: the gradient's top and bottom rows.
TEST (OptionButtonLook, QualityButtonPaintsTheStateColours)
{
    ORVANTEAUAudioProcessor processor;
    // The assertion pins the button's size, so that column 47 and rows 1 and 18 lie inside it.
    OpenEditor open (processor);
    auto& button = open.qualityButton();
    ASSERT_EQ (button.getBounds(), juce::Rectangle<int> (170, 10, 95, 20));

    const std::pair<juce::Button::ButtonState, const StateCase*> states[] {
        { juce::Button::buttonNormal, &stateCases[0] },
        { juce::Button::buttonOver, &stateCases[1] },
        { juce::Button::buttonDown, &stateCases[2] },
    };

    for (const auto& [state, expected] : states)
    {
        button.setState (state);

        // The last argument clears the image, so every pixel starts black and the alpha shading
        // shows up as darkened red.
        juce::Image image (juce::Image::RGB, button.getWidth(), button.getHeight(), true);
        {
            juce::Graphics g (image);
            button.paintEntireComponent (g, false);
        }

        // Rows 1 and 18 sit just inside the outline; the text stays clear of column 47 there.
        const auto overBlack = [] (Rgba c) { return c.r * c.a / 255; };
        // Over black a grey keeps r*a/255 of its red: at rest 255*13/255 = 13, pressed top
        // 33*160/255 = 20 after integer division; the tolerance of 3 absorbs the renderer's
        // rounding.
        EXPECT_NEAR (image.getPixelAt (47, 1).getRed(), overBlack (expected->top), 3) << expected->name;
        EXPECT_NEAR (image.getPixelAt (47, 18).getRed(), overBlack (expected->bottom), 3) << expected->name;
    }

    // Puts the button back at rest, since the loop leaves it pressed.
    button.setState (juce::Button::buttonNormal);
}
} // namespace
