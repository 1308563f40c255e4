// Stand-ins for the viewport calls of view_standins.h.
#include "modeller/core/view_standins.h"

#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/views/viewport_data.h"

namespace {
// The frame lies two pixels outside the view on each side, clear of the area RedrawViewports
// fills: a view at left 10 and 100 wide covers x 10 to 109, and its frame runs from x 8 to 111.
void HighlightBox(uint8_t colour) {
    const Viewport& v = Viewports[CurrentViewport];
    DrawBox(v.screenLeft - 2, v.screenTop - 2, v.screenLeft + v.width + 1, v.screenTop + v.height + 1, colour, 0);
}
}  // namespace

uint8_t SelectViewportUnderMouse(uint8_t mode) {
    if (FourViewports == 0) return CurrentViewport;
    int found = -1;
    if (mode == 0) {
        int32_t mx = GetMouseX(), my = GetMouseY();
        for (int i = 0; i < ViewportCount; ++i) {
            const Viewport& v = Viewports[i];
            if (v.screenLeft < mx && mx < v.screenLeft + v.width && v.screenTop < my && my < v.screenTop + v.height)
                found = i;
        }
        // Leaves before anything is drawn when no view is hit. The tests above are strict, so a
        // mouse on a view's left or top edge misses it.
        if (found < 0 || found == CurrentViewport) return CurrentViewport;
    }
    // Remembered so that a cursor already hidden by the caller stays hidden at the end.
    const uint8_t wasShown = MouseCursorState == 1;
    HideMouseCursor();
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    if (mode == 0 || mode == 2) HighlightBox(InterfaceColors.ColorInterface);
    // CurrentViewport changes between the two HighlightBox calls because each frames whatever is
    // current: the first paints over the old frame, the second draws the new one.
    if (mode == 0) CurrentViewport = static_cast<uint8_t>(found);
    if (mode == 0 || mode == 1) HighlightBox(InterfaceColors.helpText);
    if (wasShown) ShowMouseCursor();
    return CurrentViewport;
}

void RedrawViewports(int viewport, int) {
    const uint8_t wasShown = MouseCursorState == 1;
    HideMouseCursor();
    for (int i = 0; i < ViewportCount; ++i) {
        if (viewport != 5 && viewport != i) continue;
        // With a single view on screen the other views are skipped, even when all were asked for.
        if (FourViewports == 0 && i != CurrentViewport) continue;
        const Viewport& v = Viewports[i];
        SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        DrawBox(v.screenLeft, v.screenTop, v.screenLeft + v.width - 1, v.screenTop + v.height - 1,
                InterfaceColors.ColorViewport, 1);
    }
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    if (wasShown) ShowMouseCursor();
}
