#pragma once

// The window's fixed bands, in pixels.
struct EditorLayout
{
    int width = 300;
    int height = 300;
    int headerHeight = 90;
    int footerHeight = 90;
    int margin = 10;
};
