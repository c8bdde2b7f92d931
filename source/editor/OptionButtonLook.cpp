/*
 * Draws the header's text buttons. Pure helpers compute the font, the gradient colours and the
 * text area from plain values, and two drawing functions read the button's state and paint with
 * them. drawOptionButtonBackground takes its gradient from optionButtonShading and squares off
 * corners on connected edges. drawOptionButtonText places the text with optionButtonTextArea.
 */
#include "OptionButtonLook.h"

namespace
{
    constexpr float cornerSize = 6.0f;
    const juce::Colour hoverColour { 0xff282828 };
    const juce::Colour pressedColour { 0xa0282828 };
} // namespace

juce::Font optionButtonFont (int buttonHeight)
{
    // 60 % of the height, capped at 16: a 20-pixel button gets 12, and a 30-pixel one gets 16.
    return juce::Font (juce::jmin ((float) buttonHeight * 0.6f, 16.0f));
}

OptionButtonShading optionButtonShading (juce::Colour background, bool hasFocus, bool enabled,
                                         bool highlighted, bool down)
{
    // Focus and enabled only matter at rest, since a highlighted button replaces the base
    // entirely.
    auto base = background.withMultipliedSaturation (hasFocus ? 1.3f : 0.9f)
                          .withMultipliedAlpha (enabled ? 1.0f : 0.5f);

    if (highlighted)
        base = down ? pressedColour : hoverColour;
    else
        base = base.contrasting (0.05f);

    // Held buttons get an inverted gradient, dark on top. Hovered buttons get a light top, and
    // buttons at rest darken toward the bottom.
    if (down)
        return { base.darker (0.2f), base.brighter (0.2f) };

    if (highlighted)
        return { base.brighter (0.1f), base.darker (0.1f) };

    return { base, base.darker (0.2f) };
}

void drawOptionButtonBackground (juce::Graphics& g, juce::Button& button, juce::Colour background,
                                 bool highlighted, bool down)
{
    // The half-pixel inset keeps the 1-pixel outline inside the button.
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f, 0.5f);
    const auto shading = optionButtonShading (background, button.hasKeyboardFocus (true), button.isEnabled(),
                                              highlighted, down);

    g.setGradientFill (juce::ColourGradient (shading.top, 0.0f, bounds.getY(),
                                             shading.bottom, 0.0f, bounds.getBottom(), false));

    const auto outline = button.findColour (juce::TextEditor::outlineColourId);
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    if (! (left || right || top || bottom))
    {
        g.fillRoundedRectangle (bounds, cornerSize);
        g.setColour (outline);
        g.drawRoundedRectangle (bounds, cornerSize, 1.0f);
        return;
    }

    // A connected edge meets its neighbour square-on.
    juce::Path path;
    // A corner is rounded only when neither of its edges is connected; a button connected on the
    // left gets square top-left and bottom-left corners.
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                              cornerSize, cornerSize,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    g.fillPath (path);
    g.setColour (outline);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

juce::Rectangle<int> optionButtonTextArea (int width, int height, bool connectedOnLeft, bool connectedOnRight)
{
    // For example, 95 × 20 gives yIndent 2 and cornerIndent 10, so side indents are 10 / 2 = 5
    // when unconnected and 10 / 4 = 2 (integer division) when connected. The unconnected area is
    // {5, 2, 85, 16}.
    const auto yIndent = juce::roundToInt (0.1f * (float) height);
    const auto cornerIndent = juce::jmin (width, height) / 2;

    // Buttons under 5 pixels get no vertical indent; they then get no side indent either.
    const auto sideIndent = [&] (bool connected)
    {
        return yIndent == 0 ? 0 : cornerIndent / (connected ? 2 * yIndent : yIndent);
    };

    const auto leftIndent = sideIndent (connectedOnLeft);
    const auto rightIndent = sideIndent (connectedOnRight);
    const auto textWidth = width - leftIndent - rightIndent;

    if (textWidth <= 0)
        return {};

    return { leftIndent, yIndent, textWidth, height - 2 * yIndent };
}

void drawOptionButtonText (juce::Graphics& g, juce::TextButton& button)
{
    // The toggle state picks between the on and off text colours.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));

    const auto area = optionButtonTextArea (button.getWidth(), button.getHeight(),
                                            button.isConnectedOnLeft(), button.isConnectedOnRight());

    if (! area.isEmpty())
        g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}
