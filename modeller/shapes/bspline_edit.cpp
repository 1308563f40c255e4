// B-spline path creation and editing.
//
//   forms ............ world and stored forms, the profile exchange
//   creation ......... CreateBSplinePath
//   commands ......... the object choice and the six editing commands
#include <algorithm>
#include "modeller/shapes/bspline_edit.h"

#include <cmath>
#include <cstdio>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/edit_tools.h"
#include "modeller/edit/view_marks.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/extruder.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"

namespace {

// Turns an object slot into its path, or null when the slot is outside 1..ObjectCount, holds
// another type, or its data index or last vertex is out of range. Several commands below
// dereference the result without a test, because ChooseBSplineObject returns a positive slot just
// when it passed here.
BSplinePath* PathOf(int32_t slot) {
    if (slot < 1 || slot > ObjectCount) return nullptr;
    const SceneObject& o = *ObjectTable[slot];
    if (o.type != ObjBSplinePath || o.dataIndex < 0 || o.dataIndex > LastBSplinePath) return nullptr;
    BSplinePath* path = BSplinePaths[o.dataIndex];
    if (!path || path->lastVertex < 0 || path->lastVertex >= BSplineVertexCapacity) return nullptr;
    return path;
}

void NegateZ(BSplinePath& path) {
    for (int32_t i = 0; i <= path.lastVertex; ++i) path.vertices[i].z = -path.vertices[i].z;
}

// The profile's path argument for object `slot`: 1 + its path index.
int32_t ProfilePath(int32_t slot) { return ObjectTable[slot]->dataIndex + 1; }

// An order the vertices can carry.
void LimitOrder(BSplinePath& path) {
    // The ceiling is the number of vertices or 6, whichever is less. A path with lastVertex 3 has
    // four vertices, so an order of 5 drops to 4. The lower limit of 2 is applied last and wins.
    const int most = path.lastVertex + 1 < 6 ? path.lastVertex + 1 : 6;
    if (path.order > most) path.order = static_cast<uint8_t>(most);
    if (path.order < 2) path.order = 2;
}

}  // namespace

// ---- Forms -----------------------------------------------------------------------------

void CopyBSplineVertex(int viewport, int32_t path, int32_t i, uint8_t direction) {
    if (path < 0 || path > LastBSplinePath || !BSplinePaths[path] || i < 0 || i >= BSplineVertexCapacity) return;
    BSplineVertex& v = BSplinePaths[path]->vertices[i];
    // Picks the two coordinates that the view shows: z and y in viewport 1, x and z in viewport 2,
    // x and y otherwise. The third is left as it is in both directions.
    float* first = viewport == 1 ? &v.z : &v.x;
    float* second = viewport == 2 ? &v.z : &v.y;
    // Direction 1 writes the profile into the path; other values read the path into the profile.
    if (direction == 1) {
        *first = ExtruderShape.x[i];
        *second = ExtruderShape.y[i];
    } else {
        ExtruderShape.x[i] = *first;
        ExtruderShape.y[i] = *second;
    }
}

// Changes the vertices in place, so each call must be paired with one of BSplinePathToStored; a
// second call in a row would flip z back. CurrentViewport must not change in between when the
// profile is written back, or its x and y would land on other axes.
void BSplinePathToWorld(int32_t slot) {
    BSplinePath* path = PathOf(slot);
    if (!path) return;
    NegateZ(*path);
    NormaliseBSplinePath(slot, 1);
    const int32_t k = ObjectTable[slot]->dataIndex;
    for (int32_t i = 0; i <= path->lastVertex; ++i) CopyBSplineVertex(CurrentViewport, k, i, 0);
    ExtruderShape.n = path->lastVertex;
}

void BSplinePathToStored(int32_t slot, bool profileEdited) {
    BSplinePath* path = PathOf(slot);
    if (!path) return;
    SceneObject& o = *ObjectTable[slot];
    // Written back first, while the vertices are still in world form, which the profile holds too;
    // then the two steps of BSplinePathToWorld are undone in reverse order.
    if (profileEdited)
        for (int32_t i = 0; i <= path->lastVertex; ++i) CopyBSplineVertex(CurrentViewport, o.dataIndex, i, 1);
    NormaliseBSplinePath(slot, 0);
    NegateZ(*path);
    // The world form carried the rotation: it is in the vertices now.
    o.rotate[0] = o.rotate[1] = o.rotate[2] = 0;
}

// ---- Creation ----------------------------------------------------------------------------

int CreateBSplinePath(int32_t slot) {
    // A full table refuses before anything is drawn.
    if (LastBSplinePath + 1 >= BSplinePathCapacity) return ReserveBSplinePath();
    PrintStatusLine("Select a viewport for the B-Spline path");
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    HideMouseCursor();
    SetMouseCursorShape(1);
    if (!WaitForViewportClick() || CurrentViewport == ViewCamera) return 0;
    ExtruderShape.n = 0;
    ShowMouseCursor();
    WaitForNoMouseButton();
    // Profile paths are numbered from 1, and the new path will get index LastBSplinePath + 1. With
    // LastBSplinePath at 4 it becomes path 5, so 6 is passed.
    AppendExtruderVertices(LastBSplinePath + 2);
    const int32_t n = ExtruderShape.n;
    // n is the last index, so n = 2 means three vertices, the fewest accepted.
    if (n < 2) {
        ShowErrorBox("You need to draw more than 2 vertices for a B-Spline");
        return 0;
    }
    // Reserved after the drawing is accepted, so giving up earlier leaves no empty path behind.
    // LastBSplinePath then names the new path.
    if (!ReserveBSplinePath()) return 0;
    const int32_t k = LastBSplinePath;
    BSplinePath& path = *BSplinePaths[k];
    ObjectTable[slot]->dataIndex = k;
    path.lastVertex = n;
    path.order = 3;
    path.subdivision = 5;
    for (int32_t i = 0; i <= n; ++i) {
        // Starts each vertex at the origin with radius 1; the copy then sets the two coordinates
        // of the drawing view, and the one across it stays 0.
        path.vertices[i] = {0, 0, 0, 1.0f};
        CopyBSplineVertex(CurrentViewport, k, i, 1);
    }
    // The drawn vertices are in world form, so they go through the same two steps as in
    // BSplinePathToStored. dataIndex has to be set by now, because the call is given the slot, not
    // the path.
    NormaliseBSplinePath(slot, 0);
    NegateZ(path);
    RedrawViewports(AllViewports, 1);
    return 1;
}

// ---- Commands --------------------------------------------------------------------------------

namespace {

// The path object the user picks; 0 when none (empty scene, no pick).
int32_t ChooseBSplineObject() {
    if (WarnIfNoObjects(1)) return 0;
    for (;;) {
        PrintStatusLine("Select a B-Spline path object");
        SetMouseCursorShape(0);
        const int32_t k = PickObject(ViewFront, ViewTop, 1);
        if (k <= 0) return 0;
        if (PathOf(k)) return k;
        PlayErrorBeep();
        PrintStatusLine("This object isn't a B-Spline path !");
        WaitForNoMouseButton();
    }
}

// Waits for a left click in a view; false after an abort (Esc, the right
// button, a click outside the views).
bool WaitForLeftClick() {
    SetMouseCursorShape(0);
    return WaitProfileClick();
}

void EndCommand() {
    SetMouseCursorShape(1);
    RedrawViewports(AllViewports, 1);
}

}  // namespace

int MoveBSplineVertices() {
    const int32_t slot = ChooseBSplineObject();
    if (slot <= 0) return 0;
    BSplinePathToWorld(slot);
    MoveExtruderVertex(ProfilePath(slot));
    BSplinePathToStored(slot, true);
    EndCommand();
    return 1;
}

int EraseBSplineVertices() {
    const int32_t slot = ChooseBSplineObject();
    if (slot <= 0) return 0;
    BSplinePath& path = *PathOf(slot);
    BSplinePathToWorld(slot);
    DeleteExtruderVertex(ProfilePath(slot));
    // BSplinePathToStored copies vertices 0 to lastVertex from the profile, so the new length must
    // be set before it. The order is limited as well, since fewer vertices may no longer carry it.
    path.lastVertex = ExtruderShape.n;
    LimitOrder(path);
    BSplinePathToStored(slot, true);
    EndCommand();
    return 1;
}

int InsertBSplineVertex() {
    int changed = 0;
    for (;;) {
        const int32_t slot = ChooseBSplineObject();
        if (slot <= 0) break;
        BSplinePath& path = *PathOf(slot);
        PrintStatusLine("Move the mouse on the segment you want to break");
        int32_t c = -1;
        // Repeats until a click hits a segment; after a click in the camera view or beside the
        // path another one is awaited.
        while (c < 0) {
            WaitForNoMouseButton();
            if (!WaitForLeftClick()) {
                EndCommand();
                return changed ? 1 : 0;
            }
            HideMouseCursor();
            // Must come before the conversion, which fills the profile from the axes of this view.
            CurrentViewport = SelectViewportUnderMouse(0);
            if (CurrentViewport == ViewCamera) continue;
            BSplinePathToWorld(slot);
            c = FindExtruderSegment(ProfilePath(slot));
            // Nothing was edited, so the profile isn't copied back. The insertion below then works
            // on stored coordinates.
            BSplinePathToStored(slot, false);
        }
        WaitForNoMouseButton();
        if (path.lastVertex + 1 >= BSplineVertexCapacity) {
            ShowErrorBox("The max number of vertices for a B-Spline is %d", BSplineVertexCapacity);
            continue;
        }
        EraseOrDrawObject(slot, 0);
        const int32_t n = ++path.lastVertex;
        ExtruderShape.n = n;
        // Runs from the end downwards so that no vertex is overwritten before it is copied. With
        // vertices 0 to 3 and c = 1, 3 moves to 4 and 2 to 3, leaving 2 free for the new vertex
        // between 1 and 3.
        for (int32_t j = n; j >= c + 2; --j) path.vertices[j] = path.vertices[j - 1];
        const BSplineVertex& a = path.vertices[c];
        const BSplineVertex& b = path.vertices[c + 2];
        path.vertices[c + 1] = {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z), 0.5f * (a.radius + b.radius)};
        EraseOrDrawObject(slot, 1);
        changed = 1;
    }
    EndCommand();
    return changed;
}

int EditBSplineVertexRadius() {
    const int32_t slot = ChooseBSplineObject();
    if (slot <= 0) return 0;
    BSplinePath& path = *PathOf(slot);
    int changed = 0;
    // The path is in world form at the top of each pass; the breaks leave the loop with it so, and
    // the conversion after the loop restores the stored form.
    BSplinePathToWorld(slot);
    PrintStatusLine("Select the vertex whose radius you want to change");
    for (;;) {
        WaitForNoMouseButton();
        if (!WaitForLeftClick()) break;
        const int32_t b = FindExtruderVertex();
        if (b < 0) continue;
        HideMouseCursor();
        const SceneObject& owner = *ObjectTable[slot];
        const float r = path.vertices[b].radius;
        const float scale[3] = {r, r, r}, zero[3] = {0, 0, 0};
        const float at[3] = {path.vertices[b].x, path.vertices[b].y, path.vertices[b].z};
        if (!PrepareScratchObject(ObjSphere, scale, zero, at, owner.color)) break;
        SceneObject& sphere = *ObjectTable[0];
        sphere.selected = owner.selected;
        sphere.hidden = owner.hidden;
        sphere.displayMode = owner.displayMode;
        char name[32];
        std::snprintf(name, sizeof name, "Vertex #%d", b);
        SetText(sphere.name, name);
        ScaleObject3DByMouse(1, 0);
        WaitForNoMouseButton();
        // The path is erased and redrawn in stored form, so it is converted back around the
        // change, then to world form again for the next pick.
        BSplinePathToStored(slot, false);
        EraseOrDrawObject(slot, 0);
        // A radius the sweep can use: a mirrored or flattened sphere keeps its size.
        const float chosen = std::fabs(ObjectTable[0]->scale[0]);
        // A scale of -2 gives radius 2; a zero, infinite or NaN scale leaves the old radius.
        if (chosen > 0 && std::isfinite(chosen)) path.vertices[b].radius = chosen;
        EraseOrDrawObject(slot, 1);
        changed = 1;
        BSplinePathToWorld(slot);
    }
    BSplinePathToStored(slot, false);
    EndCommand();
    return changed;
}

int EditBSplineParameters() {
    const int32_t slot = ChooseBSplineObject();
    if (slot <= 0) return 0;
    BSplinePath& path = *PathOf(slot);
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - 180, y1 = cy - 60, x2 = cx + 180, y2 = cy + 55;
    // The same ceiling as in LimitOrder: four vertices give a slider from 2 to 4.
    const float mostOrder = static_cast<float>(path.lastVertex + 1 < 6 ? path.lastVertex + 1 : 6);
    float order = path.order, subdivision = path.subdivision;
    int choice = DialogAutoAnswer();
    if (choice < 0) {
        OpenCloseWindow(x1, y1, x2, y2, "B-Spline parameters", 1);
        DefineSlider(0, cx - 150, cy - 20, 120, 2, mostOrder, path.order, 1, "Polynomial degree");
        DefineSlider(1, cx - 150, cy, 120, 1, 6, path.subdivision, 1, "Curve subdivision");
        DrawSlider(0);
        DrawSlider(1);
        SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        DrawText(cx + 60, cy - 26, "Polynomial degree", InterfaceColors.text);
        DrawText(cx + 60, cy - 6, "Curve subdivision", InterfaceColors.text);
        PollChoiceButtons(x1, x2, y2, 1, 1);
        do {
            PollSliders(0, 1);
            choice = PollChoiceButtons(x1, x2, y2, 0, 1);
            if (choice < 0) {
                DropStrayKey();
                ClockDelay(1);
            }
        } while (choice < 0);
        order = Sliders[0].value;
        subdivision = Sliders[1].value;
        OpenCloseWindow(x1, y1, x2, y2, "B-Spline parameters", 0);
    } else {
        // The values as the sliders would hold them.
        order = std::clamp(order, 2.0f, std::max(2.0f, mostOrder));
        subdivision = std::clamp(subdivision, 1.0f, 6.0f);
    }
    if (choice != 0) return 0;
    EraseOrDrawObject(slot, 0);
    path.order = static_cast<uint8_t>(order);
    path.subdivision = static_cast<uint8_t>(subdivision);
    LimitOrder(path);
    if (path.subdivision < 1) path.subdivision = 1;
    if (path.subdivision > 6) path.subdivision = 6;
    EraseOrDrawObject(slot, 1);
    return 1;
}

int InterpolateBSplineRadii() {
    const int32_t slot = ChooseBSplineObject();
    if (slot <= 0) return 0;
    BSplinePath& path = *PathOf(slot);
    const int32_t n = path.lastVertex;
    // Also keeps the step below from dividing by 0.
    if (n < 1) return 0;
    EraseOrDrawObject(slot, 0);
    const float r0 = path.vertices[0].radius, rn = path.vertices[n].radius;
    // Adds one equal step to the previous radius, so the loop must run upwards. With n = 4 and end
    // radii 1 and 3 the step is 0.5, giving 1.5, 2 and 2.5; both ends keep their values.
    for (int32_t i = 1; i < n; ++i) path.vertices[i].radius = path.vertices[i - 1].radius + (rn - r0) / static_cast<float>(n);
    EraseOrDrawObject(slot, 1);
    SetMouseCursorShape(1);
    return 1;
}
