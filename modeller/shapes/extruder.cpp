// The extruder.
//
//   view ............. profile drawing, hit tests, the vertex count
//   mouse ............ the click wait and the rubber drags
//   editing .......... append, insert, delete, move, recentre, close
//   object ........... the generate dialog and "EXTRUDE.$$$"
//   command .......... RunExtruder and its button column
#include "modeller/shapes/extruder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/view_marks.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/tool_scope.h"
#include "modeller/ui/window.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/input.h"

// Edits a two-dimensional polyline held in one shared table and turns it into an extruded scene
// object. The editing functions also serve B-spline paths: their path argument is 0 for the
// extruder and the record index plus one for a path. Each tool waits for a click, finds a vertex
// or segment in pixels, changes the table and redraws the current viewport. RunExtruder borrows
// the front view, runs the tools from a button column and puts the views back at the end.
// Generating passes the profile through a temporary text file, so that the ordinary vertex-list
// reader builds the object.
ExtruderProfile ExtruderShape;

namespace {

const InterfaceColorTable& C() { return InterfaceColors; }

// S().n is the index of the last point, not the count. Four points give n = 3, and n = 0 stands
// for an empty shape as well as for a lone first point.
ExtruderProfile& S() { return ExtruderShape; }

// Last index the shape may reach: 499 for the extruder, 99 for a path.
int32_t LastAllowed(int32_t path) { return path == 0 ? ExtruderPointCapacity - 1 : BSplineVertexCapacity - 1; }
// Last index a drawn point may take: a profile keeps the last slot for the
// point 0 that closes it.
int32_t LastDrawn(int32_t path) { return path == 0 ? LastAllowed(path) - 1 : LastAllowed(path); }

uint8_t SegmentColour() { return C().text; }
uint8_t RubberColour() { return static_cast<uint8_t>(C().ColorViewport | C().text); }

// ---- View ---------------------------------------------------------------------------

// Pixel of a profile point relative to the current viewport's corner.
void PointPixel(float x, float y, int32_t& px, int32_t& py) {
    float sx, sy;
    WorldToScreen(CurrentViewport, x, y, sx, sy);
    px = ViewPixel(sx);
    py = ViewPixel(sy);
}

// The line is clipped to the current viewport, then clipping and drawing mode are put back for the
// callers that draw elsewhere. Drawing the same segment twice in exclusive-or restores the pixels
// beneath it.
void DrawSegment(float x1, float y1, float x2, float y2, uint8_t colour, bool xorMode) {
    SetClipToViewport(CurrentViewport);
    SetXorMode(xorMode ? 1 : 0);
    int32_t ax, ay, bx, by;
    PointPixel(x1, y1, ax, ay);
    PointPixel(x2, y2, bx, by);
    ViewDrawLine(ax, ay, bx, by, colour);
    SetXorMode(0);
    SetClipToViewport(AllViewports);
}

// The n segments join n + 1 points, so an empty or one-point shape draws nothing.
void DrawShapeSegments() {
    for (int32_t i = 0; i < S().n; ++i) DrawSegment(S().x[i], S().y[i], S().x[i + 1], S().y[i + 1], SegmentColour(), false);
}

// The view cleared with its grid and axes; for a path the scene's other
// objects too (the path being edited is in its world form meanwhile).
void RedrawProfileView(int32_t path) {
    // The cursor is hidden while the view is repainted and comes back only if it was showing
    // before, so callers that hid it keep it hidden.
    const bool cursorShown = MouseCursorState == 1;
    HideMouseCursor();
    const int v = CurrentViewport;
    const Viewport& V = Viewports[v];
    SetClipToViewport(AllViewports);
    DrawBox(V.screenLeft, V.screenTop, V.screenLeft + V.width - 1, V.screenTop + V.height - 1, C().ColorViewport, 1);
    DrawViewportGrid(v);
    DrawViewportAxes(v);
    if (path > 0)
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            const SceneObject& o = *ObjectTable[i];
            // Argument 1 means record 0, hence the subtraction. The edited path is left out here
            // because its current points are drawn from the table below.
            if (o.type == ObjBSplinePath && o.dataIndex == path - 1) continue;
            DrawObjectInViewport(i, v);
        }
    SetClipToViewport(AllViewports);
    DrawShapeSegments();
    if (cursorShown) ShowMouseCursor();
}

void RedrawShapeAndCount(int32_t path) {
    RedrawProfileView(path);
    if (path == 0) ShowExtruderVertexCount();
}

// ---- Mouse ----------------------------------------------------------------------------

// The world position under the mouse in the current viewport.
void MouseWorld(float& x, float& y) { ScreenToWorld(CurrentViewport, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), x, y); }

void ShowVertexStatus(int32_t index, float x, float y) {
    // The y value is printed with its sign turned: a stored 2.5 reads as -2.50.
    PrintStatusLine("Vertex: %03d X:%.2lf Y:%.2lf ", index, static_cast<double>(x), static_cast<double>(-y));
}

enum class DragEnd { Dropped, Aborted };

// Drags (x, y) relatively from where it is, with rubber segments from the
// fixed points a and b (b < 0: none) redrawn in exclusive-or. The segments
// are erased at the end.
DragEnd DragProfilePoint(float& x, float& y, int32_t a, int32_t b, int32_t index) {
    // Each call toggles the rubber lines. It therefore has to run with the old x and y before they
    // change, and again with the new ones, or stale lines stay on the screen. Point a must be a
    // valid index, as only b is tested.
    auto rubber = [&]() {
        DrawSegment(S().x[a], S().y[a], x, y, RubberColour(), true);
        if (b >= 0) DrawSegment(S().x[b], S().y[b], x, y, RubberColour(), true);
    };
    const float zoom = Viewports[CurrentViewport].zoom;
    rubber();
    ShowVertexStatus(index, x, y);
    MouseDrag drag{};
    BeginMouseDrag(drag);
    for (;;) {
        int32_t dx, dy;
        const DragEvent step = PollMouseDrag(drag, dx, dy);
        if (step == DragAbort || step == DragDone) {
            // Erases the last rubber lines, then waits for the button to come up so that the
            // ending click is not taken for the next one. After an abort x and y still hold the
            // moved position, which is why the callers pass copies of the table values.
            rubber();
            WaitMouseRelease();
            return step == DragDone ? DragEnd::Dropped : DragEnd::Aborted;
        }
        if (step != DragMoved) continue;
        rubber();
        // Mouse steps are pixels and zoom is pixels per world unit: 40 pixels at zoom 20 move the
        // point by 2.
        x += static_cast<float>(dx) / zoom;
        y += static_cast<float>(dy) / zoom;
        rubber();
        RecentreMouse(drag);
        ShowVertexStatus(index, x, y);
    }
}

void NoMoreRoom(int32_t path) {
    PlayErrorBeep();
    PrintStatusLine("No more vertices: %d at most", LastAllowed(path) + 1);
}

}  // namespace

// ---- View ---------------------------------------------------------------------------

void ShowExtruderVertexCount() {
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    DrawTextPanelF(12, ScreenMaxY - 21, C().text, C().ColorTextBackground, 1, 6, "%03d", S().n);
}

void RedrawExtruderShape() { RedrawProfileView(0); }

// Returns 1 when there is nothing to work on, so the callers leave on a true result. One point
// without a segment counts as nothing.
int RequireExtruderVertices(int beep) {
    if (S().n > 0) return 0;
    if (beep) PlayErrorBeep();
    PrintStatusLine("Sorry, there's no vertices...");
    return 1;
}

// Gives the index of the segment's first point, so a hit between points 2 and 3 returns 2. Where
// segments cross, the lowest index wins.
int32_t FindExtruderSegment(int32_t path) {
    const int32_t mx = GetMouseX(), my = GetMouseY();
    for (int32_t i = 0; i < S().n; ++i) {
        int32_t ax, ay, bx, by;
        PointPixel(S().x[i], S().y[i], ax, ay);
        PointPixel(S().x[i + 1], S().y[i + 1], bx, by);
        if (HitTestSegment(ax, ay, bx, by, mx, my)) return i;
    }
    return -1;
}

// Waits for the next click of a tool. On true the left button is still down: the caller reads the
// mouse position first and then waits for the release. Escape, the right button, or a left click
// over the menus returns false and ends the tool.
bool WaitProfileClick() {
    // Shape 1 is what the tools set when they finish, so it is not taken as the tool's own cursor
    // and 0 is used in its place.
    const uint8_t toolShape = MouseCursorShape == 1 ? 0 : MouseCursorShape;
    ShowMouseCursor();
    for (;;) {
        if (KeyWaiting()) {
            const int key = KeyRead();
            if (key == 27) return false;
            // A special key arrives as 0 followed by a second code. Both are taken, or the second
            // would be read as a key of its own.
            if (key == 0 && KeyWaiting()) KeyRead();
        }
        // The cursor follows the mouse while it waits.
        const bool overMenus = UpdateMouseCursorForArea(toolShape) == 1;
        const uint32_t buttons = GetMouseButtons();
        if ((buttons & 2) || ((buttons & 1) && overMenus)) {
            WaitMouseRelease();
            SetMouseCursorShape(toolShape);
            return false;
        }
        if (buttons & 1) {
            SetMouseCursorShape(toolShape);
            return true;
        }
        ClockDelay(1);
    }
}

// Tests the two diagonals of a small box, 3 pixels to each side of the point, so the target keeps
// its size on screen at any zoom. In a closed shape the first and last points coincide and index 0
// is found first.
int32_t FindExtruderVertex() {
    const int32_t mx = GetMouseX(), my = GetMouseY();
    for (int32_t i = 0; i <= S().n; ++i) {
        int32_t px, py;
        PointPixel(S().x[i], S().y[i], px, py);
        if (HitTestSegment(px - 3, py - 3, px + 3, py + 3, mx, my) || HitTestSegment(px - 3, py + 3, px + 3, py - 3, mx, my))
            return i;
    }
    return -1;
}

// ---- Editing ----------------------------------------------------------------------------

void RecentreExtruderShape() {
    // Moves the middle of the bounding box to the origin, not the average of the points: x from 0
    // to 4 becomes -2 to 2.
    float minX = S().x[0], maxX = S().x[0], minY = S().y[0], maxY = S().y[0];
    for (int32_t i = 1; i <= S().n; ++i) {
        minX = std::fmin(minX, S().x[i]);
        maxX = std::fmax(maxX, S().x[i]);
        minY = std::fmin(minY, S().y[i]);
        maxY = std::fmax(maxY, S().y[i]);
    }
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    for (int32_t i = 0; i <= S().n; ++i) {
        // First and last points shift by the same amount, so a closed shape still compares equal
        // at its ends.
        S().x[i] -= cx;
        S().y[i] -= cy;
    }
    RedrawExtruderShape();
}

void CloseExtruderShape() {
    const int32_t n = S().n;
    // A shape is closed when its last point repeats point 0. The comparison can be exact because
    // the closing point is a plain copy. A triangle with n = 2 gains a fourth point and n becomes
    // 3.
    if (S().x[n] != S().x[0] || S().y[n] != S().y[0]) {
        if (n < ExtruderPointCapacity - 1) {
            S().x[n + 1] = S().x[0];
            S().y[n + 1] = S().y[0];
            S().n = n + 1;
        } else {
            // A full table (points added since): "Generate" closes it.
            PrintStatusLine("No more vertices: %d at most, the shape is closed when generated", ExtruderPointCapacity);
        }
    }
    RedrawExtruderShape();
}

// Draws a chain of segments, each starting where the last one ended. An aborted drag finishes the
// shape: a profile is then closed and centred. Stopping between two drags returns at once and
// keeps the points without either step. The result is 0 when the very first wait was given up.
int AppendExtruderVertices(int32_t path) {
    SetMouseCursorShape(0);
    PrintStatusLine("Move mouse for position, left click to create");
    for (bool clicked = false;; clicked = true) {
        // No segment shown: the shape stays as it is.
        if (!WaitProfileClick()) {
            SetMouseCursorShape(1);
            return clicked ? 1 : 0;
        }
        // An empty shape takes its first point from the mouse. Otherwise the chain goes on from
        // the last stored point, wherever the click was.
        if (S().n == 0) MouseWorld(S().x[0], S().y[0]);
        HideMouseCursor();
        const int32_t start = S().n;
        WaitMouseRelease();
        // The drag works on copies, so nothing enters the table until the point is dropped and
        // there is room for it.
        float x = S().x[start], y = S().y[start];
        if (DragProfilePoint(x, y, start, -1, start) == DragEnd::Aborted) break;
        // A profile stops at index 498, leaving slot 499 for the closing point; a path may use all
        // its slots up to 99.
        if (S().n >= LastDrawn(path)) {
            NoMoreRoom(path);
        } else {
            S().x[start + 1] = x;
            S().y[start + 1] = y;
            S().n = start + 1;
            DrawSegment(S().x[start], S().y[start], x, y, SegmentColour(), false);
            if (path == 0) ShowExtruderVertexCount();
        }
        PrintStatusLine("Move mouse for position, left click to create");
    }
    // One segment encloses nothing, so a profile or path of two points is discarded together with
    // its first point.
    if (S().n <= 1) {
        S().n = 0;
        if (path == 0) RedrawShapeAndCount(0);
    } else if (path == 0) {
        CloseExtruderShape();
    }
    if (path == 0) {
        RecentreExtruderShape();
        ShowExtruderVertexCount();
    }
    SetMouseCursorShape(1);
    return 1;
}

void InsertExtruderVertex(int32_t path) {
    if (RequireExtruderVertices(1)) return;
    PrintStatusLine("Move the mouse on the segment you want to break");
    SetMouseCursorShape(0);
    for (;;) {
        // Tested before each click, since an insertion writes to slot n + 1.
        if (S().n >= LastAllowed(path)) {
            NoMoreRoom(path);
            break;
        }
        if (!WaitProfileClick()) break;
        float x, y;
        // The position is taken while the button is still down, so the new vertex lies where the
        // click was, even if the mouse moves before the release.
        MouseWorld(x, y);
        const int32_t i = FindExtruderSegment(path);
        WaitMouseRelease();
        if (i < 0) continue;
        // Copies from the top down so that no point is overwritten before it has moved. Breaking
        // segment 1 with n = 3 sends points 3 and 2 to slots 4 and 3, and the new one takes slot
        // 2. The end points keep their values, so a closed shape stays closed.
        for (int32_t k = S().n; k >= i + 1; --k) {
            S().x[k + 1] = S().x[k];
            S().y[k + 1] = S().y[k];
        }
        S().x[i + 1] = x;
        S().y[i + 1] = y;
        ++S().n;
        RedrawShapeAndCount(path);
    }
    SetMouseCursorShape(1);
}

void DeleteExtruderVertex(int32_t path) {
    if (RequireExtruderVertices(1)) return;
    PrintStatusLine("Move the cursor on the vertex you want to delete");
    SetMouseCursorShape(0);
    // The table holds two coordinates per point. For a path, the third coordinate and the radius
    // live in the record, so its vertices have to shift along with the table.
    BSplinePath* record = path > 0 && path - 1 <= LastBSplinePath ? BSplinePaths[path - 1] : nullptr;
    for (;;) {
        if (!WaitProfileClick()) break;
        const int32_t k = FindExtruderVertex();
        WaitMouseRelease();
        if (k < 0) continue;
        // A path keeps the three vertices its curve needs.
        if (path > 0 && S().n <= 2) {
            PlayErrorBeep();
            PrintStatusLine("A B-Spline path keeps at least 3 vertices");
            continue;
        }
        // The points above k move down one. Deleting the last point moves nothing and just
        // shortens the shape.
        for (int32_t j = k; j < S().n; ++j) {
            S().x[j] = S().x[j + 1];
            S().y[j] = S().y[j + 1];
            if (record) record->vertices[j] = record->vertices[j + 1];
        }
        --S().n;
        RedrawShapeAndCount(path);
        PrintStatusLine("Vertex n\xf8%d deleted", k);
        // With no segment left there is nothing to click on, so the tool ends by itself.
        if (S().n == 0) break;
    }
    SetMouseCursorShape(1);
}

// Drags one vertex after another until the wait or a drag is given up. Whether the shape is closed
// is settled once at the start, and holds throughout because both end points are then moved
// together.
void MoveExtruderVertex(int32_t path) {
    if (RequireExtruderVertices(1)) return;
    PrintStatusLine("Move the mouse on the vertex you want to modify");
    const int32_t n = S().n;
    const bool closed = S().x[0] == S().x[n] && S().y[0] == S().y[n];
    SetMouseCursorShape(0);
    for (;;) {
        if (!WaitProfileClick()) break;
        const int32_t k = FindExtruderVertex();
        if (k < 0) {
            WaitMouseRelease();
            continue;
        }
        int32_t a = k - 1, b = k + 1;
        if (k == 0 || k == n) {
            // The shared corner of a closed shape has its neighbours on either side of the seam:
            // with n = 4, point 0 hangs between points 3 and 1.
            if (closed) {
                a = n - 1;
                b = 1;
            } else {
                a = b = k == 0 ? 1 : n - 1;
            }
        }
        HideMouseCursor();
        WaitMouseRelease();
        // Copies again: an aborted drag leaves the vertex where it was, and also ends the tool.
        float x = S().x[k], y = S().y[k];
        if (DragProfilePoint(x, y, a, b, k) == DragEnd::Aborted) break;
        if (closed && (k == 0 || k == n)) {
            // Both copies of the corner are written, or the outline would open at the seam.
            S().x[0] = S().x[n] = x;
            S().y[0] = S().y[n] = y;
        } else {
            S().x[k] = x;
            S().y[k] = y;
        }
        RedrawShapeAndCount(path);
        PrintStatusLine("Move the mouse on the vertex you want to modify");
    }
    SetMouseCursorShape(1);
}

// ---- Object -----------------------------------------------------------------------------

namespace {

const char* const kExchangeFile = "EXTRUDE.$$$";

// The profile in the vertex-list block format, every line under object 0.
bool WriteExchangeFile(const std::string& path) {
    FILE* f = DosOpenFile(path.c_str(), "wb");
    if (!f) return false;
    // The prism's profile is closed: point 0 again when the last point
    // (an edited shape, a full table) differs from it.
    const int32_t n = S().n;
    // An unclosed triangle with n = 2 is written as four points: 0, 1, 2 and 0 again. The table
    // itself is not changed.
    const bool closing = S().x[n] != S().x[0] || S().y[n] != S().y[0];
    WriteDosText(f, "Object %05d: 0 0\n", 0);
    // The announced count must match the point lines that follow, including the closing one.
    WriteDosText(f, "Object %05d: %d\n", 0, n + 1 + (closing ? 1 : 0));
    // Four significant digits are kept, so 12.3456 comes back as 12.35.
    for (int32_t i = 0; i <= n; ++i) WriteDosText(f, "Object %05d: %.4g %.4g\n", 0, S().x[i], S().y[i]);
    if (closing) WriteDosText(f, "Object %05d: %.4g %.4g\n", 0, S().x[0], S().y[0]);
    const bool written = std::ferror(f) == 0;
    // Closing flushes the buffered text and can fail on a full disk, so its result counts too. It
    // is called first, which closes the file even after a write error.
    return std::fclose(f) == 0 && written;
}

// The kind and open flag the dialog gives; false on Cancel.
bool AskExtrusionKind(uint8_t& kind, uint8_t& open) {
    const int32_t x1 = ScreenCentreX - 80, y1 = ScreenCentreY - 70, x2 = ScreenCentreX + 80, y2 = ScreenCentreY + 67;
    // With an automatic answer waiting the controls are still defined for the dialog loop, but no
    // window is drawn.
    const bool shown = DialogAutoAnswer() < 0;
    FlushKeyboard();
    if (shown) OpenCloseWindow(x1, y1, x2, y2, "EXTRUDING SHAPE", 1);
    static const char* const labels[3] = {"linear spline", "quadratic spline", "cubic spline"};
    for (int k = 0; k < 3; ++k)
        DefineOptionButton(11 + k, ScreenCentreX - 70, ScreenCentreY - 40 + 15 * k, labels[k], kind == k ? 1 : 0,
                           labels[k]);
    // Option buttons and toggle boxes are numbered separately, so 11 can name one of each.
    DefineToggleBox(11, ScreenCentreX - 70, ScreenCentreY + 10, "Shape open", open ? 1 : 0, "Remove or not end caps");
    if (shown) {
        for (int k = 11; k <= 13; ++k) DrawOptionButton(k);
        DrawToggleBox(11);
    }
    DialogControls controls;
    controls.optionFirst = 11, controls.optionLast = 13;
    controls.toggleFirst = 11, controls.toggleLast = 11;
    const int choice = RunDialogLoop(x1, x2, y2, 1, controls);
    const int chosen = FindSelectedOption(11, 13);
    const bool openChosen = ToggleBoxes[11].state == 1;
    if (shown) OpenCloseWindow(x1, y1, x2, y2, "EXTRUDING SHAPE", 0);
    // On Cancel the caller's kind and open flag keep their old values.
    if (choice != 0) return false;
    // Buttons 11 to 13 map to kinds 0 to 2, and no selection gives the linear kind.
    kind = static_cast<uint8_t>(chosen >= 11 ? chosen - 11 : 0);
    open = openChosen ? 1 : 0;
    return true;
}

}  // namespace

// A positive target gets the new profile in place of its old one; otherwise an object is created.
// The result is 1 once the object is built. Cancelling or failing returns 0, and the points in the
// table stay for another attempt.
int GenerateExtrudedObject(int32_t target) {
    uint8_t kind = 0, open = 0;
    if (target > 0) {
        // The dialog opens with the object's present settings. A kind above 2 has no button, so it
        // is shown as 0.
        kind = ObjectTable[target]->splineKind <= 2 ? ObjectTable[target]->splineKind : 0;
        open = std::lround(ObjectTable[target]->shape[0]) != 0 ? 1 : 0;
    }
    if (RequireExtruderVertices(1)) return 0;
    if (!AskExtrusionKind(kind, open)) return 0;

    const std::string path = HomePath(kExchangeFile);
    if (!WriteExchangeFile(path)) {
        // A failed write may leave part of a file behind, so it is removed before the error is
        // shown.
        DosRemoveFile(path.c_str());
        ShowErrorBox("Can't write the file %s", path.c_str());
        return 0;
    }
    float keptRotate[3] = {0, 0, 0}, keptTranslate[3] = {0, 0, 0};
    const bool created = target <= 0;
    if (created) {
        if (!CreateSceneObject(ObjExtruded, 0)) {
            DosRemoveFile(path.c_str());
            return 0;
        }
        // A created object takes the last place in the table, and the table counts from 1.
        target = ObjectCount;
    } else {
        // The edited object stays where it is in the scene.
        for (int k = 0; k < 3; ++k) {
            keptRotate[k] = ObjectTable[target]->rotate[k];
            keptTranslate[k] = ObjectTable[target]->translate[k];
        }
        EraseOrDrawObject(target, 0);
    }
    int read = 0;
    if (FILE* f = DosOpenFile(path.c_str(), "rb")) {
        TextLineReader reader(f);
        BeginFileProblems();
        // The key is the number every line was written under, object 0 in five digits with its
        // colon. A different number format in WriteExchangeFile would make the lines unreadable
        // here.
        read = LoadObjectVertexList(reader, "00000:", target);
        std::fclose(f);
    }
    DosRemoveFile(path.c_str());
    SceneObject& o = *ObjectTable[target];
    // An object made for this call is removed again, so a failed read leaves no empty object in
    // the scene.
    if (read != 1 || o.vertexCount < 2) {
        if (created) RemoveSceneObject(target, 0);
        ShowErrorBox("Can't read the file %s", path.c_str());
        return 0;
    }
    o.splineKind = kind;
    // The flag is kept as a float and rounded back to yes or no when the object is generated
    // again.
    o.shape[0] = open ? 1.0f : 0.0f;
    if (!created)
        for (int k = 0; k < 3; ++k) {
            o.rotate[k] = keptRotate[k];
            o.translate[k] = keptTranslate[k];
        }
    DrawObjects(target, target);
    return 1;
}

// ---- Command ------------------------------------------------------------------------------

namespace {

struct ColumnButton {
    int id;
    int32_t y;
    const char* label;
    const char* help;
};

// The numbers are tied to the list in PollExtruderButtons and to the switch in RunExtruder. A new
// button needs an entry in all three.
const ColumnButton kButtons[] = {
    {41, 10, "New", "Manage cameras"},
    {42, 30, "Create", "Create new object"},
    {43, 50, "Modify", "Manage cameras"},
    {44, 70, "Add", "Display and hide objects"},
    {45, 90, "Delete", "Display and hide objects"},
    {46, 110, "Redraw", "Display and hide objects"},
    {47, 130, "Generate", "Display and hide objects"},
    {48, 160, "Quit", "Display and hide objects"},
};

// None of these icons is among those polled by PollExtruderButtons, so what is left on the screen
// matches what responds.
const int kErasedToolbar[] = {6, 8, 12, 14, 16, 17, 19, 20, 21};

// The start dialog: 1 new shape, 2 edit an object, 0 cancelled.
int AskExtruderStart() {
    const int32_t x1 = ScreenCentreX - 85, y1 = ScreenCentreY - 50, x2 = ScreenCentreX + 90, y2 = ScreenCentreY + 53;
    const bool shown = DialogAutoAnswer() < 0;
    if (shown) OpenCloseWindow(x1, y1, x2, y2, "Extruder", 1);
    DefineOptionButton(11, ScreenCentreX - 70, ScreenCentreY - 22, "Create new extruded object", 1,
                       "Create new extruded object");
    DefineOptionButton(12, ScreenCentreX - 70, ScreenCentreY - 2, "Edit existant extruded object", 0,
                       "Edit extruded object");
    if (shown) {
        DrawOptionButton(11);
        DrawOptionButton(12);
    }
    DialogControls controls;
    controls.optionFirst = 11, controls.optionLast = 12;
    const int choice = RunDialogLoop(x1, x2, y2, 1, controls);
    const bool create = FindSelectedOption(11, 12) != 12;
    if (shown) OpenCloseWindow(x1, y1, x2, y2, "Extruder", 0);
    if (choice != 0) return 0;
    if (create) return 1;
    // An empty scene has nothing to edit.
    if (WarnIfNoObjects(1)) return 1;
    return 2;
}

// The picked extruded object's profile into the table; its number, or 0.
int32_t LoadProfileFromObject() {
    PrintStatusLine("Pick an object");
    SetMouseCursorShape(3);
    const int32_t k = PickObject(0, ViewCamera, 0);
    SetMouseCursorShape(1);
    if (k <= 0) return 0;
    const SceneObject& o = *ObjectTable[k];
    if (o.type != ObjExtruded) {
        // The wrong type gives -1 and a missed pick 0; RunExtruder ends on either.
        ShowErrorBox("This is not an extruded object !");
        return -1;
    }
    const int32_t count = o.vertexCount < ExtruderPointCapacity ? o.vertexCount : ExtruderPointCapacity;
    int32_t i = 0;
    for (const VertexNode* node = o.vertexHead; node && i < count; node = node->next, ++i) {
        // The list holds scaled-down coordinates. The profile's y runs along the object's third
        // axis, hence scale[2]. Translation and rotation are left out, and GenerateExtrudedObject
        // carries them over for the edited object.
        S().x[i] = node->x * o.scale[0];
        S().y[i] = node->y * o.scale[2];
    }
    // Five vertices give n = 4. An empty list gives 0, which the tools treat as no shape.
    S().n = i > 0 ? i - 1 : 0;
    return k;
}

void DrawExtruderScreen() {
    // The layout comes first because the column's position is taken from it. RunExtruder has
    // already chosen the single view and its zoom.
    ComputeScreenLayout(0);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    HideMouseCursor();
    DrawBox(CommandColumnX - 2, 7, ViewAreaLeft - 2, MessageRowY - 25, C().ColorInterface, 1);
    for (const ColumnButton& b : kButtons) {
        DefineButton(b.id, CommandColumnX + 5, b.y, 66, 20, b.label, 2, 0, b.help);
        DrawButton(b.id);
    }
    for (int id : kErasedToolbar) EraseButton(id);
    DrawStatusFrames();
    ShowExtruderVertexCount();
    RedrawExtruderShape();
}

// One poll of the column and the toolbar icons 1, 4, 5 and 7: the button
// under the mouse is polled alone (a click is read once, and the records of
// the buttons the column covers stay out of reach).
int PollExtruderButtons() {
    static const int kIds[] = {41, 42, 43, 44, 45, 46, 47, 48, 1, 4, 5, 7};
    ShowMouseCursor();
    const int32_t mx = GetMouseX(), my = GetMouseY();
    for (int id : kIds)
        if (InsideButton(id, mx, my)) return PollButtons(id, id);
    // A click beside the buttons is read and dropped.
    GetMouseButtons();
    return -1;
}

bool AskEraseShape(const char* title) {
    return ShowMessageBoxF(0, 0, 1, 1, "%s|Delete the current shape ?", title) == 0;
}

// The extruder's own zoom: its view may show an empty scene.
void ZoomExtruderView(uint8_t op) {
    // The step is 15 percent of the present zoom, 3 at zoom 20, and is worked out before the
    // animation runs.
    const float amount = static_cast<float>(Viewports[ViewFront].zoom * 15.0 * 0.01);
    AnimateViewportZoom(ViewFront, op);
    ChangeViewportZoom(ViewFront, amount, op, 0);
    RedrawExtruderShape();
}

}  // namespace

// Returns 1 only when an object was generated. The changed view settings are saved on entry, and
// both ways out of the loop pass through the restoring code at the end.
int RunExtruder() {
    const uint8_t keptFour = FourViewports, keptCurrent = CurrentViewport;
    const Viewport keptView = Viewports[keptCurrent];
    // The front view gets its own zoom and pan back too, whichever was current.
    const Viewport keptFront = Viewports[ViewFront];

    int32_t target = 0;
    const int start = AskExtruderStart();
    if (start == 2) {
        // Nothing picked, or not an extruded object: the tool ends.
        target = LoadProfileFromObject();
        // Nothing on the screen has been rearranged yet, so returning here needs no restoring.
        if (target <= 0) return 0;
    } else {
        S().n = 0;
    }

    SelectViewportUnderMouse(2);
    // The tools work in whatever viewport is current, so the front view is made current before
    // they run, and again before each command.
    CurrentViewport = ViewFront;
    FourViewports = 0;
    Viewports[ViewFront].zoom = 20;
    Viewports[ViewFront].panX = Viewports[ViewFront].panY = 0;
    DrawExtruderScreen();

    int result = 0;
    ShowMouseCursor();
    for (bool running = true; running;) {
        // The window's close leaves the editor as "Quit" does.
        if (WindowCloseRequested()) break;
        const int b = PollExtruderButtons();
        if (b < 0) {
            if (KeyWaiting()) {
                const int key = KeyRead();
                // Keys have no function here, but they are taken out of the queue so that they do
                // not reach the next tool or dialog.
                if (key == 0 && KeyWaiting()) KeyRead();
            }
            ClockDelay(1);
            continue;
        }
        CurrentViewport = ViewFront;
        const MouseToolScope scope;   // each of its tools leaves the editor as it found it
        switch (b) {
        case 1: RedrawExtruderShape(); break;
        case 4: ZoomExtruderView('-'); break;
        case 5: ZoomExtruderView('+'); break;
        case 7:
            ZoomToWindow(0);
            CurrentViewport = ViewFront;
            RedrawExtruderShape();
            break;
        case 41:
            if (AskEraseShape("ERASE")) {
                S().n = 0;
                RedrawExtruderShape();
                ShowExtruderVertexCount();
            }
            break;
        case 42:
            if (S().n > 0 && !AskEraseShape("EXTRUDE")) break;
            // Emptying the table makes AppendExtruderVertices take its first point from the mouse
            // instead of continuing the old chain.
            S().n = 0;
            RedrawExtruderShape();
            ShowExtruderVertexCount();
            AppendExtruderVertices(0);
            break;
        case 43: MoveExtruderVertex(0); break;
        case 44: InsertExtruderVertex(0); break;
        case 45: DeleteExtruderVertex(0); break;
        case 46:
            RedrawExtruderShape();
            ShowExtruderVertexCount();
            break;
        case 47:
            // A cancelled dialog or a failed file keeps the editor open with the shape intact.
            if (GenerateExtrudedObject(target) == 1) {
                result = 1;
                running = false;
            }
            break;
        case 48: running = false; break;
        default: break;
        }
        ShowMouseCursor();
    }

    FourViewports = keptFour;
    CurrentViewport = keptCurrent;
    // Both saved copies date from before any change, so when the front view was the current one
    // the second assignment repeats the first.
    Viewports[ViewFront] = keptFront;
    Viewports[keptCurrent] = keptView;
    // The layout is computed after the view count is restored, and the column is then blanked
    // before the menu buttons are drawn over it.
    ComputeScreenLayout(0);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    HideMouseCursor();
    DrawBox(CommandColumnX - 2, 7, ViewAreaLeft - 2, MessageRowY - 25, C().ColorInterface, 1);
    RedrawViewports(AllViewports, 1);
    DrawMainMenuButtons();
    DrawToolbar();
    DrawStatusCounters();
    ShowMouseCursor();
    return result;
}
