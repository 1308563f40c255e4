/*
 * Reads the viewport's pixels back one by one, adding 1 for each match; the right and bottom
 * bounds are exclusive.
 */
#include "support/viewport_pixels.h"

#include "modeller/ui/graphics.h"
#include "modeller/views/viewport_data.h"

int CountColourInViewport(int v, uint8_t colour) {
    const Viewport& view = Viewports[v];
    int n = 0;
    for (int32_t y = view.screenTop; y < view.screenTop + view.height; ++y)
        for (int32_t x = view.screenLeft; x < view.screenLeft + view.width; ++x) n += GetPixelColour(x, y) == colour;
    return n;
}
