// The viewport commands.
//
//   zoom ............ ChangeViewportZoom, ZoomViewports, AnimateViewportZoom,
//                     CenterViewports, ZoomToWindow
//   pan, redraw ..... PanViewport, QuickRedrawViewport, RedrawAllViewports
//   layout .......... ToggleFullScreenViewport, DragViewportSplit
//   popup ........... ShowViewportFunctions
//   dialogs ......... SetObjectDisplayMode, EditMeshPrecision, EditDrawingAids
#include "modeller/views/view_commands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/lights.h"
#include "modeller/render/scene_settings.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/ui/buttons.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

// Runs the interactive viewport commands: each changes pan, zoom, layout or display settings, and
// most then redraw. They share the Viewports table, CurrentViewport and FourViewports, so a
// command that lets the user click a view reads CurrentViewport after the click. Pan is held in
// scene units and zoom in pixels per unit, which is why mouse movements are divided by the zoom.
// The drags follow one pattern: hide the cursor, recentre the mouse, poll until DragDone or
// DragAbort, and recentre after each handled step so that the next movement is relative. Temporary
// figures are drawn a second time at the same place to remove them, so a position may change only
// between the two drawings.
const InterfaceColorTable& C() { return InterfaceColors; }

bool AltHeld() { return (GetShiftState() & 8) != 0; }

// Gives an inclusive range. The Alt range stops at 2 and so leaves out the camera view, but
// without Alt the single viewport returned can be the camera, which callers must handle
// themselves.
void CommandRange(int& first, int& last) {
    if (FourViewports && AltHeld()) {
        first = 0;
        last = 2;
    } else {
        first = last = CurrentViewport;
    }
}

// The negated comparison is also true for NaN, so a zoom that is not a number becomes the minimum
// instead of passing through both tests.
float ClampZoom(float zoom) {
    if (!(zoom >= ViewportMinZoom)) return ViewportMinZoom;
    return zoom > ViewportMaxZoom ? ViewportMaxZoom : zoom;
}

// Peeks rather than reads, so a click that interrupts a quick redraw is still there for the drag
// loop that has to end on it.
bool ButtonDownNow() { return (MousePeekButtons() & 3) != 0; }

}  // namespace

// The limits are applied to the old zoom, before the operator, and not to the result: from 10000,
// '+' with 1500 stores 11500, and the next call starts again from 10000. A caller that needs a
// bounded result clamps the amount first, as CenterViewports does.
void ChangeViewportZoom(int viewport, float amount, uint8_t op, uint8_t redraw) {
    if (viewport < 0 || viewport >= ViewportCount) return;
    if (op != '+' && op != '-' && op != '=') return;
    Viewport& V = Viewports[viewport];
    float zoom = V.zoom;
    // Only NaN differs from itself, so the second test catches it; both cases need a usable start
    // value before a step is added or subtracted.
    if (zoom == 0.0f || !(zoom == zoom)) zoom = ViewportMinZoom;
    if (zoom > ViewportMaxZoom) zoom = ViewportMaxZoom;
    if (op == '+') zoom += amount;
    if (op == '-') zoom -= amount;
    if (op == '=') zoom = amount;
    // A subtraction that passes zero is mirrored: 2 minus 3 is stored as 1.
    V.zoom = std::fabs(zoom);
    if (redraw) RedrawViewports(viewport, 1);
}

void ZoomViewports(uint8_t op, uint8_t redraw) {
    if (WarnIfNoObjects(1)) return;
    if (CurrentViewport == ViewCamera) return;
    int first, last;
    CommandRange(first, last);
    for (int v = first; v <= last; ++v) {
        // The step is 15 % of this viewport's own zoom, so views at different scales change in
        // proportion. From 2.0, '+' gives 2.3 and '-' gives 1.7. In followed by out does not
        // return to the start: 2.3 less 15 % is 1.955.
        const float amount = static_cast<float>(Viewports[v].zoom * 15.0 * 0.01);
        AnimateViewportZoom(v, op);
        ChangeViewportZoom(v, amount, op, redraw);
    }
}

// Plays nested outlines around the viewport's centre, growing from a half-width of 20 for '+' and
// shrinking back to it for '-'. It changes no zoom; ZoomViewports calls it first, while the old
// picture is still on screen. Operator '=' and the camera view have no animation.
void AnimateViewportZoom(int viewport, uint8_t op) {
    if (viewport < 0 || viewport >= ViewCamera || (op != '+' && op != '-')) return;
    const Viewport& V = Viewports[viewport];
    // Height over width gives the outline the viewport's shape: in a 400 x 300 view a half-width
    // of 20 goes with a half-height of 15. A width of 0 falls back to a square instead of dividing
    // by zero.
    const double k = V.width > 0 ? static_cast<double>(V.height) / V.width : 1.0;
    const int32_t step = FourViewports ? 4 : 10;
    const int32_t cx = V.centreX, cy = V.centreY;
    const uint8_t colour = static_cast<uint8_t>(C().ColorViewport | C().text);
    HideMouseCursor();
    SetClipToViewport(viewport, 1);
    SetXorMode(1);
    // Two boxes one pixel apart make a single outline two pixels thick.
    auto outlines = [&](int32_t l) {
        const int32_t dy = static_cast<int32_t>(k * l);
        ViewDrawBox(cx - l, cy - dy, cx + l, cy + dy, colour, 0);
        ViewDrawBox(cx - l - 1, cy - dy - 1, cx + l + 1, cy + dy + 1, colour, 0);
    };
    // Drawing the same outline twice in exclusive-or mode restores the pixels below it, so the
    // animation leaves the picture intact even when no redraw follows.
    auto frame = [&](int32_t l) {
        outlines(l);
        ClockDelay(0);
        outlines(l);
    };
    if (op == '+')
        for (int32_t l = 20; l <= cx; l += step) frame(l);
    else
        for (int32_t l = cx; l >= 20; l -= step) frame(l);
    SetXorMode(0);
}

// Despite the name this covers only the command range: the current viewport, or 0..2 with Alt in
// four-view mode.
void RedrawAllViewports() {
    int first, last;
    CommandRange(first, last);
    for (int v = first; v <= last; ++v) RedrawViewports(v, 1);
}

// Measures first and fits afterwards: the objects are projected into all three orthographic views,
// then each view of the range adds the cameras and lights to its own bounds and derives its pan
// and zoom. It gives up only when the scene has no object, no light and no camera.
void CenterViewports() {
    const bool noObjects = WarnIfNoObjects(0);
    const bool noLights = WarnIfNoLights(0);
    const bool noCamera = WarnIfNoCamera(0);
    if (noObjects && noLights && noCamera) {
        PlayErrorBeep();
        return;
    }
    int first, last;
    if (!FourViewports) {
        // Differs from CommandRange in one case: when the camera view is current, the three other
        // views are fitted, since the camera view itself cannot be.
        first = last = CurrentViewport;
    } else if (CurrentViewport == ViewCamera || AltHeld()) {
        first = 0;
        last = 2;
    } else {
        first = last = CurrentViewport;
    }
    // The bounds are widened by each item measured, so extents from an earlier command must be
    // cleared first or they would keep the view too wide.
    ResetViewportBounds();
    // Counting starts at 1 because slot 0 holds the scratch object used for grids, axes and
    // ghosts. Only `ignored` is tested here, not `hidden`.
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        if (!ObjectTable[i] || ObjectTable[i]->ignored) continue;
        ProjectObjectFront(i, 1);
        ProjectObjectLeft(i, 1);
        ProjectObjectTop(i, 1);
    }
    for (int v = first; v <= last; ++v) {
        if (v == ViewCamera) continue;   // nothing is measured there
        if (CameraCount > 0) AddCamerasToExtents(v);
        if (SpotLightCount > 0) AddSpotLightsToExtents(v);
        if (CylindricalLightCount > 0) AddCylindricalLightsToExtents(v);
        if (OmniLightCount > 0) AddOmniLightsToExtents(v);
        if (AreaLightCount > 0) AddAreaLightsToExtents(v);
        Viewport& V = Viewports[v];
        // A maximum below its minimum means that nothing widened the bounds, so this view keeps
        // its pan and zoom.
        if (V.boundMaxX < V.boundMinX || V.boundMaxY < V.boundMinY) continue;
        // The pan is minus the middle of the extent, which brings that middle to the viewport's
        // centre: bounds 2..6 give -4.
        const float panX = -(V.boundMaxX + V.boundMinX) * 0.5f;
        const float panY = -(V.boundMaxY + V.boundMinY) * 0.5f;
        const float rX = V.boundMaxX - V.boundMinX, rY = V.boundMaxY - V.boundMinY;
        float zoom = V.zoom;
        // Ten pixels come off each side length for the margin, so a smaller viewport would get a
        // zero or negative zoom. With no extent either way, the zoom stays and only the pan moves.
        if ((rX > 0.0f || rY > 0.0f) && V.width > 10 && V.height > 10) {
            // The axis that needs more of its side decides. For an extent of 4 x 2 in a 410 x 310
            // view, 4/410 exceeds 2/310, so the zoom is 400/4 = 100 and the height takes 200 of
            // its 300 pixels. The chosen extent is above zero here, so the division is defined.
            if (rX / V.width > rY / V.height)
                zoom = (V.width - 10) / rX;
            else
                zoom = (V.height - 10) / rY;
            zoom = ClampZoom(zoom);
        }
        // Infinite or NaN bounds would give a pan from which the view could not be drawn; such a
        // view is left unchanged.
        if (!std::isfinite(panX) || !std::isfinite(panY)) continue;
        if (zoom == V.zoom && panX == V.panX && panY == V.panY) continue;
        // The pan is stored before the zoom call because that call also redraws the view.
        V.panX = panX;
        V.panY = panY;
        ChangeViewportZoom(v, zoom, '=', 1);
    }
}

// Keeps both corners of the zone in scene units and writes the new pan and zoom only at the end,
// so an abort has nothing to restore.
void ZoomToWindow(uint8_t redraw) {
    if (WarnIfNoObjects(1)) return;
    SetMouseCursorShape(1);
    if (!WaitForViewportClick() || CurrentViewport == ViewCamera) return;
    Viewport& V = Viewports[CurrentViewport];
    WaitMouseRelease();
    PrintStatusLine("Move the mouse to select a zone");
    const float zoom = V.zoom;
    HideMouseCursor();
    WaitMouseRelease();
    // Inverts the projection: offset from the viewport's centre, divided by the zoom, less the
    // pan. With left 0, width 400, zoom 2 and pan 5, a mouse at 300 gives (300 - 200) / 2 - 5 =
    // 45.
    float x1 = ((GetMouseX() - V.screenLeft) - V.width * 0.5f) / zoom - V.panX;
    float y1 = ((GetMouseY() - V.screenTop) - V.height * 0.5f) / zoom - V.panY;
    float x2 = x1, y2 = y1;
    // Drawn once before the loop, since each movement begins by drawing the old rectangle again to
    // remove it.
    DrawRubberRectangle(x1, y1, x2, y2, 1, 1, 0);
    MouseDrag drag{};
    RecentreMouse(drag);
    ClockDelay(100);
    bool cancelled = false;
    for (;;) {
        int32_t dx, dy;
        const DragEvent step = PollMouseDrag(drag, dx, dy);
        cancelled = step == DragAbort;
        if (step == DragAbort || step == DragDone) break;
        if (step != DragMoved) continue;
        DrawRubberRectangle(x1, y1, x2, y2, 1, 1, 0);
        x2 += (dx) / zoom;
        y2 += (dy) / zoom;
        DrawRubberRectangle(x1, y1, x2, y2, 1, 1, 0);
        RecentreMouse(drag);
        // Scene y grows down the screen, so it is shown with its sign changed.
        PrintStatusLine("X:%.2lf Y:%.2lf ", static_cast<double>(x2), static_cast<double>(-y2));
    }
    DrawRubberRectangle(x1, y1, x2, y2, 1, 1, 0);
    if (!cancelled) {
        // A drag to the left or upwards leaves the corners reversed; sorting them makes both side
        // lengths zero or positive for the comparison below.
        if (x1 > x2) SwapFloats(&x1, &x2);
        if (y1 > y2) SwapFloats(&y1, &y2);
        V.panX = -(x1 + x2) / 2;
        V.panY = -(y1 + y2) / 2;
        const float dx = x2 - x1, dy = y2 - y1;
        // The longer side of the zone sets the zoom: an 8 x 4 zone in a 400 pixel wide view gives
        // 50. A zone with no width or no height, such as a click without a move, only centres the
        // view.
        if (dx != 0.0f && dy != 0.0f) V.zoom = dx > dy ? std::fabs(V.width / dx) : std::fabs(V.height / dy);
        if (redraw) RedrawViewports(CurrentViewport, 1);
    }
    WaitMouseRelease();
    ShowMouseCursor();
}

// Each pass pans one clicked view, writing the pan into the viewport during the drag so that the
// quick redraw shows it. The camera view has no such pan: a click there hands over to
// MoveCameraPoint and ends the command.
void PanViewport() {
    if (WarnIfNoObjects(1)) return;
    for (;;) {
        SetMouseCursorShape(MouseDirection);
        PrintStatusLine("Select a viewport (TAB=choose direction)");
        if (!WaitForViewportClick()) return;
        const int v = CurrentViewport;
        if (v == ViewCamera) {
            MoveCameraPoint(1);
            return;
        }
        Viewport& V = Viewports[v];
        // The pan at the click is kept for three uses: abort returns to it, TAB restarts from it,
        // and a final pan equal to it ends the command.
        const float startX = V.panX, startY = V.panY;
        float panX = startX, panY = startY;
        SetClipToViewport(v);
        WaitMouseRelease();
        HideMouseCursor();
        // Hidden while dragging; the shape keeps the constraint TAB cycles.
        SetMouseCursorShape(MouseDirection);
        QuickRedrawViewport();
        MouseDrag drag{};
        RecentreMouse(drag);
        for (;;) {
            int32_t dx, dy;
            const DragEvent step = PollMouseDrag(drag, dx, dy);
            if (step == DragAbort) {
                panX = startX;
                panY = startY;
                break;
            }
            if (step == DragDone) break;
            if (step == DragIdle) continue;
            if (step == DragTab) {
                // Back to the start pan; the constraint has moved on.
                panX = startX;
                panY = startY;
            } else {
                // The constraint is applied to the pixel movement before it is scaled: 10 pixels
                // at zoom 4 move the pan by 2.5 units.
                ConstrainMovement(dx, dy);
                panX += dx / V.zoom;
                panY += dy / V.zoom;
            }
            V.panX = panX;
            V.panY = panY;
            RecentreMouse(drag);
            PrintStatusLine("X=%+.2lf Y=%+.2lf", static_cast<double>(V.panX), static_cast<double>(-V.panY));
            QuickRedrawViewport();
        }
        V.panX = panX;
        V.panY = panY;
        // Reached by a click without a move and by an abort, which has just put the start pan
        // back. A full redraw is still needed because the quick one left only simple outlines.
        if (panX == startX && panY == startY) {
            RedrawViewports(v, 1);
            return;
        }
        RedrawViewports(AllViewports, 1);
        // RedrawViewports shows the cursor again only if it was shown on entry, and the drag had
        // hidden it.
        ShowMouseCursor();
    }
}

// Draws a cheap outline per object in place of its full wireframe, so that a drag can follow the
// mouse in a large scene. The result tells whether the picture is incomplete.
uint8_t QuickRedrawViewport() {
    int32_t rawX, rawY;
    GetMouseRawPosition(rawX, rawY);
    // DrawEditGhost works on CurrentObject, so the loop borrows that variable and must put it back
    // on both exits.
    const int32_t savedObject = CurrentObject;
    const int v = CurrentViewport;
    const Viewport& V = Viewports[v];
    SetClipToViewport(v);
    ViewDrawBox(0, 0, V.width - 2, V.height - 2, 0, 1);
    DrawViewportGrid(v);
    DrawViewportAxes(v);
    DrawViewportRulers(v);
    uint8_t stopped = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        CurrentObject = i;
        // With four views on screen, 14 is a special value to DrawEditGhost, not a viewport: it
        // draws in the first viewport only, in the object's own colour and without exclusive-or.
        if (ObjectTable[i] && !ObjectTable[i]->hidden) DrawEditGhost(static_cast<uint8_t>(v), 14);
        int32_t x, y;
        GetMouseRawPosition(x, y);
        // Tested after each object, so at least one outline appears before a new movement cuts the
        // drawing short.
        if (x != rawX || y != rawY || ButtonDownNow()) {
            stopped = 1;
            break;
        }
    }
    CurrentObject = savedObject;
    return stopped;
}

void ToggleFullScreenViewport(uint8_t key) {
    if (FourViewports == 1) {
        // Mode 2 paints the highlight frame out. It must come before FourViewports is cleared,
        // because the function returns at once in one-view mode.
        SelectViewportUnderMouse(2);
        FourViewports = 0;
    } else if (key >= '1' && key <= '3') {
        // The keys '1'..'3' become viewports 0..2. The layout stays the same, so no zoom has to be
        // rescaled.
        CurrentViewport = static_cast<uint8_t>(key - '1');
        RedrawViewports(CurrentViewport, 1);
        return;
    } else {
        FourViewports = 1;
    }
    // Taken before the new layout overwrites it. Zooms are then scaled by new width over old, so a
    // view going from 400 to 800 pixels doubles its zoom and shows the same width of scene.
    const int32_t before = Viewports[0].width;
    ComputeScreenLayout(0);
    if (before > 0)
        for (int v = 0; v < 3; ++v)
            Viewports[v].zoom *= static_cast<float>(Viewports[v].width) / static_cast<float>(before);
    RedrawViewports(AllViewports, 1);
}

// Centres the popup on the mouse, then pulls it in from the right and bottom, and last from the
// left and top, which therefore win. With ScreenMaxX 639, a mouse at 620 gives left 570, moved to
// 529. A mouse at 100 gives 50, and since any left below 55 is set to 10, it opens at 10.
void FunctionsPopupCorner(int32_t mx, int32_t my, int32_t& left, int32_t& top) {
    left = mx - 50;
    top = my - 94;
    if (left + 100 > ScreenMaxX - 10) left = ScreenMaxX - 110;
    if (top + 188 > ScreenMaxY - 10) top = ScreenMaxY - 198;
    if (left - 50 < 5) left = 10;
    if (top - 94 < 5) top = 10;
}

void ShowViewportFunctions() {
    const int32_t mx = GetMouseX(), my = GetMouseY();
    // Makes the view under the mouse current, so the labels and the chosen command refer to it.
    // The mouse position was read before, for placing the popup.
    SelectViewportUnderMouse(0);
    WaitMouseRelease();
    // In-line help is off while the popup is open and is restored before the chosen command runs.
    const uint8_t inLineHelp = InLineHelp;
    InLineHelp = 0;
    int32_t left, top;
    FunctionsPopupCorner(mx, my, left, top);
    PrintStatusLine("Choose a function to apply");
    const char* labels[8] = {"Zoom In",
                             "Zoom Out",
                             "Center",
                             "Pan",
                             "Reset Views",
                             "Redraw",
                             FourViewports == 1 ? "Maximize" : "Minimize",
                             Viewports[CurrentViewport].shown == 1 ? "Disable" : "Enable"};
    // Over the command column's ids: the window gives the column back.
    OpenCloseWindow(left, top, left + 100, top + 188, "FUNCTIONS", 1);
    for (int k = 0; k < 8; ++k) {
        // Button 30 + k carries label k, and the switch below relies on that order. The eight rows
        // of 20 pixels start at 23 and end at 183, inside the height of 188.
        DefineButton(30 + k, left + 5, top + 23 + 20 * k, 90, 20, labels[k], 1, 0, "");
        DrawButton(30 + k);
    }
    // In the camera view polling starts at 35, so zoom, centre, pan and reset cannot be chosen
    // there although their buttons are drawn.
    const int first = CurrentViewport == ViewCamera ? 35 : 30;
    int chosen = -1;
    for (;;) {
        chosen = PollButtons(first, 37);
        if (chosen >= 0) break;
        if (CheckUserAbort()) break;
        ClockDelay(5);
    }
    // Closed before the command runs, so that the command draws on the uncovered screen. After an
    // abort `chosen` is still -1 and no case applies.
    OpenCloseWindow(0, 0, 0, 0, "", 0);
    InLineHelp = inLineHelp;
    switch (chosen) {
    case 30: ZoomViewports('+', 1); break;
    case 31: ZoomViewports('-', 1); break;
    case 32: CenterViewports(); break;
    case 33: PanViewport(); break;
    case 34:
        // The highlight is painted out at the old viewport position, which the new layout may
        // change.
        SelectViewportUnderMouse(2);
        ComputeScreenLayout(0);
        RedrawViewports(AllViewports, 1);
        break;
    case 35: RedrawAllViewports(); break;
    case 36: ToggleFullScreenViewport(0); break;
    case 37:
        Viewports[CurrentViewport].shown = Viewports[CurrentViewport].shown ? 0 : 1;
        RedrawViewports(CurrentViewport, 1);
        break;
    default: break;
    }
}

// Moves the point where the four views meet: 0 top left, 1 top right, 2 bottom left, 3 bottom
// right. Sizes are written only after a completed move, so a cancelled drag leaves the layout
// alone.
void DragViewportSplit() {
    if (FourViewports != 1) return;
    Viewport* V = Viewports;
    SetDrawArea(V[0].screenLeft, V[0].screenTop, V[3].screenLeft + V[3].width, V[3].screenTop + V[3].height);
    SetXorMode(1);
    const int32_t startX = V[0].screenLeft + V[0].width + 2, startY = V[0].screenTop + V[0].height + 2;
    int32_t x = startX, y = startY;
    auto cross = [&]() {
        DrawLine(V[0].screenLeft, y, V[1].screenLeft + V[1].width - 1, y, C().text);
        DrawLine(x, V[0].screenTop, x, V[2].screenTop + V[2].height - 1, C().text);
    };
    HideMouseCursor();
    cross();
    MouseDrag drag{};
    RecentreMouse(drag);
    ClockDelay(100);
    bool cancelled = false;
    for (;;) {
        int32_t dx, dy;
        const DragEvent step = PollMouseDrag(drag, dx, dy);
        cancelled = step == DragAbort;
        if (step == DragAbort || step == DragDone) break;
        if (step != DragMoved) continue;
        // Removes the cross at its old place; this has to happen before x and y change.
        cross();
        x += dx;
        y += dy;
        // The split stays 40 pixels from the outer edges, which leaves the left view at least 36
        // pixels wide and the right one 38.
        const int32_t minX = V[0].screenLeft + 40, maxX = V[1].screenLeft + V[1].width - 40;
        const int32_t minY = V[0].screenTop + 40, maxY = V[2].screenTop + V[2].height - 40;
        x = x < minX ? minX : x > maxX ? maxX : x;
        y = y < minY ? minY : y > maxY ? maxY : y;
        cross();
        RecentreMouse(drag);
    }
    cross();
    SetXorMode(0);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    WaitMouseRelease();
    if (cancelled || (x == startX && y == startY)) {
        ShowMouseCursor();
        return;
    }
    SetClipToViewport(AllViewports);
    HideMouseCursor();
    SelectViewportUnderMouse(2);
    // The outer edges are saved first because they are computed from positions and sizes that the
    // lines below overwrite.
    const int32_t right1 = V[1].screenLeft + V[1].width, bottom2 = V[2].screenTop + V[2].height;
    const int32_t right3 = V[3].screenLeft + V[3].width, bottom3 = V[3].screenTop + V[3].height;
    // The views end 4 pixels before the split and begin 2 after it. With the left view at 0, the
    // right edge at 600 and x = 300, the left width is 296, and the right view starts at 302 with
    // width 298, so the outer edge stays at 600.
    V[0].width = x - V[0].screenLeft - 4;
    V[0].height = y - V[0].screenTop - 4;
    V[1].width = right1 - x - 2;
    V[1].height = y - V[1].screenTop - 4;
    V[1].screenLeft = x + 2;
    V[2].width = x - V[2].screenLeft - 4;
    V[2].height = bottom2 - y - 2;
    V[2].screenTop = y + 2;
    V[3].width = right3 - x - 2;
    V[3].height = bottom3 - y - 2;
    V[3].screenLeft = x + 2;
    V[3].screenTop = y + 2;
    for (int k = 0; k < ViewportCount; ++k) {
        // The centres are derived from the sizes and must follow them before anything is drawn
        // around them.
        V[k].centreX = V[k].width / 2;
        V[k].centreY = V[k].height / 2;
    }
    ComputeScreenLayout(1);
    RedrawViewports(AllViewports, 1);
    ShowMouseCursor();
}

void SetObjectDisplayMode(uint8_t mode, int32_t first, int32_t last) {
    if (WarnIfNoObjects(1)) return;
    if (first != last) {
        // The range is cut to 1..ObjectCount, so the scratch object in slot 0 is never changed.
        for (int32_t i = first < 1 ? 1 : first; i <= last && i <= ObjectCount; ++i)
            if (ObjectTable[i] && !ObjectTable[i]->hidden) ObjectTable[i]->displayMode = mode;
        return;
    }
    for (;;) {
        SetMouseCursorShape(0);
        if (UseSelection == 0) PrintStatusLine("Click on object to modify display type");
        if (SelectedCount > 0 && UseSelection == 1) {
            // With a selection in use, the click only confirms; where it lands does not choose the
            // object.
            if (!WaitForViewportClick()) return;
            SetMouseCursorShape(1);
            for (int32_t i = 1; i <= ObjectCount; ++i) {
                SceneObject* o = ObjectTable[i];
                if (!o || !o->selected || o->hidden) continue;
                // The mode decides which lines are drawn, so the object must be erased under its
                // old mode before the change; otherwise old lines would stay on screen.
                EraseOrDrawObject(i, 0);
                o->displayMode = mode;
                EraseOrDrawObject(i, 1);
            }
        } else {
            const int32_t picked = PickObject(0, 3, 1);
            if (picked <= 0) return;
            SetMouseCursorShape(1);
            EraseOrDrawObject(picked, 0);
            ObjectTable[picked]->displayMode = mode;
            EraseOrDrawObject(picked, 1);
        }
        ShowMouseCursor();
    }
}

// Limits the values to 3..50 segments and 4..100 grid steps, then works in a fixed order: erase
// the tori with the old count, store the new one, draw them again. Storing first would erase the
// wrong lines. A new height-field grid is only stored here and triggers no redraw.
void ApplyMeshPrecision(int torusSegments, int heightFieldGrid) {
    torusSegments = torusSegments < 3 ? 3 : torusSegments > 50 ? 50 : torusSegments;
    heightFieldGrid = heightFieldGrid < 4 ? 4 : heightFieldGrid > 100 ? 100 : heightFieldGrid;
    const bool torusChanged = torusSegments != Config.TorusSegment;
    auto isTorus = [](int32_t i) {
        return ObjectTable[i] && (ObjectTable[i]->type == ObjTorus || ObjectTable[i]->type == ObjQuarterTorus);
    };
    if (torusChanged)
        for (int32_t i = 1; i <= ObjectCount; ++i)
            if (isTorus(i)) EraseOrDrawObject(i, 0);
    if (torusChanged) Config.TorusSegment = torusSegments;
    if (heightFieldGrid != Config.HFPrecision) Config.HFPrecision = heightFieldGrid;
    if (torusChanged)
        for (int32_t i = 1; i <= ObjectCount; ++i)
            if (isTorus(i)) EraseOrDrawObject(i, 1);
}

void EditMeshPrecision() {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    SetMouseCursorShape(1);
    OpenCloseWindow(cx - 160, cy - 50, cx + 160, cy + 58, "Mesh precision", 1);
    DefineSlider(0, cx - 50, cy - 10, 120, 3, 50, static_cast<float>(Config.TorusSegment), 1,
                 "Segments for torus objects");
    DefineSlider(1, cx - 50, cy + 10, 120, 4, 100, static_cast<float>(Config.HFPrecision), 1,
                 "Scanning grid for HF objects");
    DrawSlider(0);
    DrawSlider(1);
    DrawText(cx - 150, cy - 18, "Torus segments", C().text);
    DrawText(cx - 150, cy + 2, "Height-field grid", C().text);
    PollChoiceButtons(cx - 160, cx + 160, cy + 58, 1, 1);
    int8_t choice;
    for (;;) {
        PollSliders(0, 1);
        choice = PollChoiceButtons(cx - 160, cx + 160, cy + 58, 0, 1);
        if (choice >= 0) break;
        ClockDelay(5);
    }
    // Slider values are fractional and are cut down, so 12.9 becomes 12. They are copied before
    // the window closes and applied after it, so the tori are redrawn on the uncovered screen.
    const int torus = static_cast<int>(Sliders[0].value), grid = static_cast<int>(Sliders[1].value);
    OpenCloseWindow(0, 0, 0, 0, "", 0);
    if (choice == 0) ApplyMeshPrecision(torus, grid);
    SetMouseCursorShape(1);
}

void EditDrawingAids(int viewport) {
    if (viewport < 0 || viewport >= ViewportCount || !Viewports[viewport].shown) return;
    Viewport& V = Viewports[viewport];
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    char title[32];
    std::snprintf(title, sizeof title, "DRAWING AIDS V#%d", viewport);
    OpenCloseWindow(cx - 70, cy - 50, cx + 65, cy + 55, title, 1);
    DefineNumberEdit(0, cx - 20, cy - 20, "X snap", "%.4g", V.snapStepX, 8, "");
    DefineNumberEdit(1, cx - 20, cy, "Y snap", "%.4g", V.snapStepY, 8, "");
    DrawEditField(0);
    DrawEditField(1);
    PollChoiceButtons(cx - 70, cx + 65, cy + 55, 1, 0);
    int8_t choice;
    // Work on copies, so the viewport's steps stay as they are until both texts have been
    // accepted.
    double steps[2] = {V.snapStepX, V.snapStepY};
    int refused = -1;
    for (;;) {
        PollEditFields(0, 1);
        choice = PollChoiceButtons(cx - 70, cx + 65, cy + 55, 0, 0);
        if (choice >= 0) break;
        DropStrayKey(true);   // a key no control took would block TAB, Enter and Esc
        ClockDelay(5);
    }
    // Stops at the first field that is no number or is too large for a float, whose limit is just
    // above 3.4e38, and keeps its index for the message.
    for (int k = 0; k < 2 && refused < 0; ++k)
        if (!ReadFieldNumber(k, steps[k]) || std::fabs(steps[k]) > 3.4e38) refused = k;
    char label[20];
    // The label is copied while the dialog is still open, so the message does not depend on the
    // field afterwards.
    std::snprintf(label, sizeof label, "%s", refused >= 0 ? EditFields[refused].label : "");
    OpenCloseWindow(0, 0, 0, 0, "", 0);
    // Tested before the refusal, so leaving without Ok shows no error even when a field holds bad
    // text.
    if (choice != 0) return;
    // A text that is no number changes neither step.
    if (refused >= 0) {
        ShowErrorBox("Invalid value for \"%s\": a number is expected.", label);
        return;
    }
    V.snapStepX = static_cast<float>(steps[0]);
    V.snapStepY = static_cast<float>(steps[1]);
}
