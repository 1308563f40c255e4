/*
 * Turns a centre and radii drawn with the mouse, or numbers typed in a dialog, into the translate,
 * scale, rotate and shape values of an object that already exists. For the circular types
 * RunCreationInteraction leads to PlaceCircle, then SetCentre, then a radius setter. The setters
 * must come last because the quarter shapes shift the centre just stored. PlaceCircle writes
 * nothing to the object, so a cancelled drag leaves its values as they were.
 */
#include "modeller/edit/creation.h"

#include <algorithm>
#include <cmath>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/edit_tools.h"
#include "modeller/shapes/bspline_edit.h"
#include "modeller/ui/graphics.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/superellipsoid.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"

namespace {

// Lowest outer radius accepted, so a click without movement cannot give a zero scale or a zero
// divisor in inner / outer.
constexpr float StartRadius = 1e-6f;

void WaitForRelease() {
    while (GetMouseButtons() != 0) ClockDelay(5);
}

// Centre and radii with the mouse; false when cancelled. inner is left 0
// when not asked.
bool PlaceCircle(bool torus, bool askInner, float& cx, float& cy, float& outer, float& inner) {
    PrintStatusLine(torus ? "Select a viewport for the torus" : "Select a viewport for the shape");
    // The camera viewport is refused because the centre needs a view that maps to two scene axes.
    if (!WaitForViewportClick() || CurrentViewport == ViewCamera) return false;
    PrintStatusLine(torus ? "Clic for the torus center" : "Clic for the center of the shape");
    SetClipToViewport(CurrentViewport);
    // The press that chose the viewport must end first, or it could be taken as the click for the
    // centre.
    WaitForRelease();
    HideMouseCursor();
    PickPointWithCrosshair();
    // From here on a cancel just leaves this false: an early return would skip the restoring of
    // clip and cursor at the end.
    bool placed = false;
    if (PickedPointX != AbortedPick) {
        cx = PickedPointX, cy = PickedPointY;
        PrintStatusLine("Move the mouse for the outer radius");
        const float r = DragRadius(cx, cy, 10000, StartRadius, 1);
        if (r != AbortedPick) {
            outer = std::fabs(r);
            if (outer < StartRadius) outer = StartRadius;
            inner = 0;
            placed = true;
            if (askInner) {
                // Keeps the outer circle in sight during the second drag. The matching call comes
                // before the cancel test, so both outcomes pass through it.
                DrawCircleGhost(cx, cy, outer, 1);
                PrintStatusLine("Move the mouse for the inner radius");
                const float i = DragRadius(cx, cy, outer, StartRadius, 1);
                DrawCircleGhost(cx, cy, outer, 1);
                // Cancelling the inner radius drops the whole placement, although outer is already
                // set.
                if (i == AbortedPick)
                    placed = false;
                else
                    inner = std::fabs(i);
            }
        }
    }
    WaitForRelease();
    SetClipToViewport(AllViewports);
    ShowMouseCursor();
    return placed;
}

// The coordinate along the viewing direction keeps its value.
void SetCentre(int32_t object, int v, float cx, float cy) {
    SceneObject& o = *ObjectTable[object];
    o.translate[HorizontalAxis(v)] = cx;
    o.translate[VerticalAxis(v)] = cy;
}

}  // namespace

// Stores the radii relative to the outer one. Outer 4 and inner 2 give g 0.5, a ring radius of
// 0.75 and a tube radius of 0.25; times the scale of 4 these are 3 and 1.
void SetTorusRadii(int32_t object, float outer, float inner, int v) {
    SceneObject& o = *ObjectTable[object];
    const float g = outer > 0 ? inner / outer : 0;
    o.shape[0] = (1 + g) * 0.5f;
    o.shape[1] = (1 - g) * 0.5f;
    o.shape[2] = outer;
    o.scale[0] = o.scale[2] = outer;
    o.scale[1] = outer * o.shape[1];
    o.rotate[0] = o.rotate[1] = o.rotate[2] = 0;
    // The unturned torus lies flat in x and z, which already faces the top view, so just the front
    // and left views need a turn.
    if (v == ViewFront) o.rotate[0] = 90;
    if (v == ViewLeft) o.rotate[2] = 90;
    // The quarter is scaled by half the radius and moved by as much: outer 4 gives a scale of 2
    // and x - 2. The shift adds to the stored centre, so a second call without SetCentre would
    // move it again.
    if (o.type == ObjQuarterTorus) {
        o.scale[0] = o.scale[2] = outer * 0.5f;
        o.translate[0] -= outer * 0.5f;
    }
}

// Here the axis is z, so the front view needs no turn. Outer 4 and inner 1 give shape[0] 0.25 and
// x and y scales of 4; the z scale is reset to 1 for ring and disk and otherwise kept.
void SetRoundShapeRadii(int32_t object, int type, float outer, float inner, int v) {
    SceneObject& o = *ObjectTable[object];
    o.scale[0] = o.scale[1] = outer;
    if (type != ObjDisk) {
        o.shape[0] = outer > 0 ? inner / outer : 0;
        o.shape[1] = outer;
    }
    if (type == ObjRing || type == ObjDisk) o.scale[2] = 1;
    // As with the quarter torus, the shift relies on a freshly stored centre: outer 4 gives scale
    // 2, x - 2 and y + 2.
    if (type == ObjQuarterTube) {
        o.scale[0] = o.scale[1] = outer * 0.5f;
        o.translate[0] -= outer * 0.5f;
        o.translate[1] += outer * 0.5f;
    }
    o.rotate[0] = o.rotate[1] = o.rotate[2] = 0;
    if (v == ViewLeft) o.rotate[1] = 90;
    if (v == ViewTop) o.rotate[0] = 90;
}

bool CreateTorusByMouse() {
    const int32_t object = CurrentObject;
    float cx = 0, cy = 0, outer = 0, inner = 0;
    if (!PlaceCircle(true, true, cx, cy, outer, inner)) return false;
    SetCentre(object, CurrentViewport, cx, cy);
    SetTorusRadii(object, outer, inner, CurrentViewport);
    return true;
}

int CreateRoundShapeByMouse(int type) {
    const int32_t object = CurrentObject;
    float cx = 0, cy = 0, outer = 0, inner = 0;
    if (!PlaceCircle(false, type != ObjDisk, cx, cy, outer, inner)) return 0;
    SetCentre(object, CurrentViewport, cx, cy);
    SetRoundShapeRadii(object, type, outer, inner, CurrentViewport);
    return 1;
}

// Nonzero means the object was placed. Mode 0 skips the mouse and keeps the values the object has,
// except that a B-spline path still needs its default built, hence the test for it first.
int RunCreationInteraction(int32_t slot, int mode) {
    const int type = ObjectTable[slot]->type;
    if (type == ObjBSplinePath) return mode == 0 ? CreateDefaultBSplinePath(slot) : CreateBSplinePath(slot);
    if (mode == 0) return 1;
    // The mouse functions below work on CurrentObject, not on a parameter.
    CurrentObject = slot;
    switch (type) {
    case ObjTorus:
    case ObjQuarterTorus:
        return CreateTorusByMouse() ? 1 : 0;
    case ObjTube:
    case ObjTruncatedCone:
    case ObjRing:
    case ObjQuarterTube:
    case ObjDisk:
        return CreateRoundShapeByMouse(type);
    default:
        return 1;
    }
}

// ---- Properties dialogs ------------------------------------------------------------

namespace {

// Two fields in the "Properties" window, showing the values "%.4f"; true on
// Ok with both numbers read (an untouched field gives its value unrounded).
bool TwoFieldDialog(const char* label1, const char* help1, const char* label2, const char* help2, double& first,
                    double& second) {
    if (DialogAutoAnswer() >= 0) return DialogAutoAnswer() == 0;   // no window: the values stand
    // 170 pixels wide, or wider on the left when a caption needs it.
    const int32_t caption = std::max(GetTextWidth(label1), GetTextWidth(label2));
    const int32_t x2 = ScreenCentreX + 85, y1 = ScreenCentreY - 52, y2 = ScreenCentreY + 53;
    // Captions up to 83 pixels fit the normal width; one of 100 puts the left edge at centre - 102
    // instead of centre - 85.
    const int32_t x1 = std::min(ScreenCentreX - 85, ScreenCentreX + 10 - caption - 12);
    const int32_t fieldX = ScreenCentreX + 10;
    OpenCloseWindow(x1, y1, x2, y2, "Properties", 1);
    DefineNumberEdit(0, fieldX, y1 + 25, label1, "%.4f", first, 7, help1);
    DefineNumberEdit(1, fieldX, y1 + 45, label2, "%.4f", second, 7, help2);
    DrawEditField(0);
    DrawEditField(1);
    DialogControls controls;
    controls.fieldFirst = 0, controls.fieldLast = 1;
    const int choice = RunDialogLoop(x1, x2, y2, 1, controls);
    double a = 0, b = 0;
    const bool read = ReadFieldNumber(0, a) && ReadFieldNumber(1, b);
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    // Tested before the read result, so leaving the dialog with unreadable text in a field shows
    // no error.
    if (choice != 0) return false;
    if (!read) {
        ShowErrorBox("Invalid value: a number is expected.");
        return false;
    }
    first = a;
    second = b;
    return true;
}

}  // namespace

// Top 3 and base 2 on a scale of 5 store the ratio 1.5 and a scale of 10.
bool ApplyConeRadii(int32_t object, double top, double base) {
    if (base == 0) return false;
    SceneObject& o = *ObjectTable[object];
    // Narrowing to float can overflow, so the whole object is copied to be put back if a number is
    // no longer finite.
    const SceneObject before = o;
    o.shape[0] = static_cast<float>(top / base);
    o.scale[0] = static_cast<float>(o.scale[0] * base);
    o.scale[1] = static_cast<float>(o.scale[1] * base);
    if (ObjectNumbersFinite(o)) return true;
    o = before;
    return false;
}

void EditConeRadii(int32_t object) {
    if (object < 1 || object > ObjectCount) return;
    // The base is a factor and starts at 1 each time, so Ok on untouched fields changes nothing.
    double t = ObjectTable[object]->shape[0], b = 1;
    if (!TwoFieldDialog("Radius top", "Set the cone top radius", "Radius base", "Set the cone base radius", t, b))
        return;
    // ApplyConeRadii also returns false for a zero base; testing it here gives that case its own
    // message.
    if (b == 0)
        ShowErrorBox("Invalid cone base radius (=0)");
    else if (!ApplyConeRadii(object, t, b))
        ShowErrorBox("Invalid value: the result is too large.");
}

void EditTorusRadii(int32_t object) {
    if (object < 1 || object > ObjectCount) return;
    SceneObject& o = *ObjectTable[object];
    // These are the stored ratios, not scene sizes: a torus drawn with radii 4 and 2 shows 0.75
    // and 0.25.
    double a = o.shape[0], b = o.shape[1];
    if (!TwoFieldDialog("Major radius", "Set torus major radius", "Minor radius", "Set torus minor radius", a, b))
        return;
    o.shape[0] = static_cast<float>(a);
    o.shape[1] = static_cast<float>(b);
}

int CreateObjectOfType(int type) {
    if (type == ObjRawTriangles) return ImportRawFile("?", 1);
    if (type == ObjHeightField) return BuildHeightField("?", 1) ? 1 : 0;
    if (type == ObjSuperellipsoid) {
        // The result is judged by whether the object count grew, so leaving the library without
        // creating anything returns 0.
        const int32_t before = ObjectCount;
        ChooseSuperellipsoid(ObjSuperellipsoid);
        return ObjectCount > before ? 1 : 0;
    }
    return CreateSceneObject(type, 1);
}
