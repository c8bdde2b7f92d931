#include "EditorHarness.h"
#include "editor/EditorBackdrop.h"

namespace
{
int grey (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getGreen();
}

bool isBlack (juce::Colour c)
{
    return c.getARGB() == 0xff000000u;
}

class EditorPaint : public ::testing::Test
{
protected:
    ORVANTEAUAudioProcessor processor;
    OpenEditor open { processor };
    juce::Image image = paintEditorOnly (*open.editor);
};

TEST_F (EditorPaint, CoversTheWholeWindowOpaquely)
{
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 300, 300));

    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << x << "," << y;

    // Where nothing is drawn: between the grid's cells, below them, the footer's corners.
    for (const auto& p : { juce::Point<int> (150, 150), juce::Point<int> (0, 299), juce::Point<int> (299, 299),
                           juce::Point<int> (140, 95), juce::Point<int> (150, 205) })
        EXPECT_TRUE (isBlack (image.getPixelAt (p.x, p.y))) << p.toString();
}

// Column 88 lies between the logo disc and the meters, clear of the title's rows.
TEST_F (EditorPaint, HeaderShadesFromGreyAtTheTopToBlackAtFifty)
{
    struct Row { int y; int expected; int tolerance; };
    const Row rows[] { { 0, 0x28, 1 }, { 5, 36, 2 }, { 35, 12, 2 }, { 45, 4, 2 },
                       { 50, 0, 0 }, { 60, 0, 0 }, { 89, 0, 0 } };

    for (const auto& row : rows)
    {
        const auto c = image.getPixelAt (88, row.y);
        EXPECT_NEAR (c.getGreen(), row.expected, row.tolerance) << "y " << row.y;
        EXPECT_EQ (c.getRed(), c.getBlue());
        EXPECT_EQ (c.getRed(), c.getGreen());
    }

    for (int y = 1; y < 50; ++y)
    {
        const auto title = titleBox ({}).expanded (0, 1);
        if (! title.contains (88, y))
        {
            EXPECT_LE (grey (image, 88, y), grey (image, 88, y - 1)) << "y " << y;
        }
    }

    // The band is level across the window's width.
    for (int x : { 0, 150, 299 })
        EXPECT_EQ (image.getPixelAt (x, 2), image.getPixelAt (88, 2)) << x;
}

TEST_F (EditorPaint, TitleIsWhiteInsideItsBoxOnly)
{
    const auto box = titleBox ({});
    ASSERT_EQ (box, juce::Rectangle<int> (86, 10, 120, 20));

    int whiteInside = 0;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            whiteInside += image.getPixelAt (x, y).getARGB() == 0xffffffffu ? 1 : 0;

    EXPECT_GT (whiteInside, 50);

    // Around the box nothing is brighter than the header band's top.
    const auto surround = box.expanded (8).getIntersection (image.getBounds()).withLeft (84);
    for (int y = surround.getY(); y < surround.getBottom(); ++y)
        for (int x = surround.getX(); x < surround.getRight(); ++x)
        {
            if (! box.contains (x, y))
            {
                ASSERT_LE (image.getPixelAt (x, y).getBrightness(), 0x28 / 255.0f + 0.01f) << x << "," << y;
            }
        }
}

// The shadows drawn over white, so that what they darken shows.
juce::Image shadowsOverWhite()
{
    juce::Image image (juce::Image::RGB, 300, 300, false);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    paintHeaderShadow (g, {});
    paintFooterShadow (g, {});
    return image;
}

TEST (EditorShadows, DarkenTenRowsBelowTheHeaderAndAboveTheFooter)
{
    const auto image = shadowsOverWhite();

    struct Row { int y; int expected; int tolerance; };
    const Row rows[] {
        { 89, 255, 0 },   // header band, untouched
        { 90, 0, 13 },    // header shadow, first row: opaque black
        { 95, 128, 20 },
        { 99, 242, 14 },  // last row: almost gone
        { 100, 255, 0 },
        { 199, 255, 0 },
        { 200, 242, 14 }, // footer shadow, first row: almost nothing
        { 205, 128, 20 },
        { 209, 0, 26 },   // last row: nearly black
        { 210, 255, 0 },  // footer band, untouched
    };

    for (const auto& row : rows)
        for (int x : { 0, 150, 299 })
            EXPECT_NEAR (grey (image, x, row.y), row.expected, row.tolerance) << "y " << row.y;

    for (int y = 91; y < 100; ++y)
        EXPECT_GT (grey (image, 150, y), grey (image, 150, y - 1)) << y;
    for (int y = 201; y < 210; ++y)
        EXPECT_LT (grey (image, 150, y), grey (image, 150, y - 1)) << y;
}

TEST_F (EditorPaint, ButtonsLieOnTopOfTheHeader)
{
    const auto withChildren = open.editor->createComponentSnapshot (open.editor->getLocalBounds(), true, 1.0f);

    // The option button's outline and the gear's teeth are lighter than the band beneath.
    EXPECT_GT (withChildren.getPixelAt (217, 10).getBrightness(), image.getPixelAt (217, 10).getBrightness() + 0.2f);

    bool gearDrawn = false;
    for (int y = 11; y < 29; ++y)
        for (int x = 275; x < 293; ++x)
            gearDrawn = gearDrawn || withChildren.getPixelAt (x, y).getBrightness() > 0.6f;

    EXPECT_TRUE (gearDrawn);
}
} // namespace
