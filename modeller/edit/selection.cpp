// Selection state, the Selection menu operations, the zone selection and
// the selection pivot.
#include "modeller/edit/selection.h"

#include <cfloat>
#include <cmath>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/placement.h"
#include "modeller/edit/view_calls.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"

// Holds where the selection stood when the pivot was built. ApplyPivotToSelection measures the
// change in record 0 against it, so a tool may alter record 0 between the two calls but must leave
// this box alone.
SelectionBox PivotBox;

namespace {

bool Visible(int32_t i) { return !ObjectTable[i]->hidden; }

}  // namespace

// ---- State -------------------------------------------------------------------

void SetObjectSelected(int32_t object, uint8_t selected) {
    // Record 0 is refused because it is the pivot's scratch record and never counts as a selected
    // object.
    if (object < 1 || object > ObjectCount || !ObjectTable[object]) return;
    SceneObject& o = *ObjectTable[object];
    selected = selected ? 1 : 0;
    // Leaving when the flag already has this value keeps the count true: selecting a selected
    // object twice must not add 2. The comparison works because the argument was first reduced to
    // 0 or 1.
    if (o.selected == selected) return;
    o.selected = selected;
    SelectedCount += selected ? 1 : -1;
}

void RecountSelection() {
    int32_t count = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (ObjectTable[i]->selected) ++count;
    SelectedCount = count;
}

bool RequireSelection() {
    if (UseSelection == 1 && SelectedCount == 0) {
        ShowErrorBox("No object are selected|and the selection case is checked !");
        return false;
    }
    return true;
}

// False both with the mode off and with the mode on but nothing selected; RequireSelection tells
// the two apart.
bool SelectionMode() { return UseSelection == 1 && SelectedCount > 0; }

// Any nonzero box state becomes exactly 1, the value the two tests above compare with.
void SyncSelectionOnlyFlag() { UseSelection = ToggleBoxes[0].state != 0 ? 1 : 0; }

// ---- Menu operations -------------------------------------------------------------

void ChangeSelection(int operation) {
    // Leaving here also skips the flag synchronisation at the end.
    if (WarnIfNoObjects(1)) return;
    switch (operation) {
    case 0:
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            if (!o.selected) continue;
            o.selected = 0;
            if (Visible(i)) DrawObjects(i, i);
        }
        // The loop clears hidden and frozen objects too, so zero is exact without a recount.
        SelectedCount = 0;
        DrawStatusCounters();
        break;
    case 1:
        // Objects left out (hidden, frozen, or after an abort) keep their
        // flags; the count is taken from the flags.
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            // The abort is polled at objects 64, 128, 192 and so on, so a scene of 63 objects or
            // fewer runs through. An abort at 64 leaves objects 1 to 63 with their new flags.
            if ((i & 63) == 0 && CheckUserAbort()) break;
            SceneObject& o = *ObjectTable[i];
            if (!o.hidden && !o.frozen) o.selected = 1;
        }
        RecountSelection();
        RedrawViewports(AllViewports, 0);
        DrawStatusCounters();
        break;
    case 2:
        for (;;) {
            PrintStatusLine("Choose the object to select");
            const int32_t i = PickObject(0, 3, 1);
            if (i == 0) break;
            // Going through SetObjectSelected keeps the count right after each pick, so the
            // counters can be drawn at once and no recount is needed when the loop ends.
            SetObjectSelected(i, !ObjectTable[i]->selected);
            DrawStatusCounters();
            ReportFunctionEnded("%s", "");
            EraseOrDrawObject(i, 1);
        }
        break;
    case 3:
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            if (Visible(i)) o.selected = !o.selected;
        }
        RecountSelection();
        RedrawViewports(AllViewports, 0);
        break;
    case 4: {
        const int32_t last = ObjectCount;
        SetObjectSelected(last, !ObjectTable[last]->selected);
        EraseOrDrawObject(last, 1);
        DrawStatusCounters();
        break;
    }
    case 5: {
        // csgLink serves as a tick mark between SelectByName and the loop below. It is cleared
        // before and after, so no mark outlives the operation, even on Cancel.
        for (int32_t i = 1; i <= ObjectCount; ++i) ObjectTable[i]->csgLink = 0;
        if (SelectByName(150, 60) == 1) {
            for (int32_t i = 1; i <= ObjectCount; ++i) {
                SceneObject& o = *ObjectTable[i];
                if (!Visible(i)) continue;
                // The ticks replace the selection among visible objects: with 2 selected and only
                // 5 ticked, 5 alone stays selected. Hidden objects keep their flags, hence the
                // recount.
                o.selected = o.csgLink == 1 ? 1 : 0;
                EraseOrDrawObject(i, 1);
            }
            RecountSelection();
            DrawStatusCounters();
        }
        for (int32_t i = 1; i <= ObjectCount; ++i) ObjectTable[i]->csgLink = 0;
        break;
    }
    default:
        break;
    }
    SyncSelectionOnlyFlag();
}

// ---- Zone --------------------------------------------------------------------------

namespace {

// Mode 1 grows the bounds of viewport v by the object. For any other view nothing is measured and
// the bounds stay as they were.
void MeasureInView(int v, int32_t i) {
    if (v == ViewFront) ProjectObjectFront(i, 1);
    if (v == ViewLeft) ProjectObjectLeft(i, 1);
    if (v == ViewTop) ProjectObjectTop(i, 1);
}

}  // namespace

int InvertSelectionInZone(int v, float x1, float y1, float x2, float y2) {
    // A drag to the left or upward gives reversed corners. Sorting turns (5, 2)-(1, 8) into (1,
    // 2)-(5, 8), as the containment test needs.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    int changed = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        // A hidden object has no box to lie inside the zone.
        if (o.frozen || o.hidden) continue;
        // Emptied for each object, since the projection only grows the bounds; otherwise the box
        // would also enclose the objects measured before.
        ResetViewportBounds();
        MeasureInView(v, i);
        const Viewport& view = Viewports[v];
        // An empty box, with minimum +FLT_MAX and maximum -FLT_MAX, passes all four comparisons.
        // That is why hidden objects are skipped above and why v must be a view that MeasureInView
        // handles.
        if (view.boundMinX >= x1 && view.boundMaxX <= x2 && view.boundMinY >= y1 && view.boundMaxY <= y2) {
            SetObjectSelected(i, !o.selected);
            EraseOrDrawObject(i, 1);
            ++changed;
        }
    }
    return changed;
}

void SelectByZone() {
    if (WarnIfNoObjects(1)) return;
    for (;;) {
        // The camera view ends the tool because objects are measured only in the front, left and
        // top views.
        if (!WaitForViewportClick() || CurrentViewport == ViewCamera) break;
        const int v = CurrentViewport;
        const Viewport& view = Viewports[v];
        PrintStatusLine("Select a selection area");
        SetClipToViewport(v);
        HideMouseCursor();
        // Turns the mouse pixel into view units: distance from the viewport's middle, divided by
        // zoom, less the pan. With screenLeft 100, width 400, zoom 20 and panX 1, mouse X 350
        // gives 50 / 20 - 1 = 1.5.
        const float x1 = (GetMouseX() - view.screenLeft - view.width / 2) / view.zoom - view.panX;
        const float y1 = (GetMouseY() - view.screenTop - view.height / 2) / view.zoom - view.panY;
        float x2 = x1, y2 = y1;
        // The click that opened the zone is released before the drag.
        while (GetMouseButtons() & 1) ClockDelay(5);
        // The rectangle is drawn in XOR, so each drawing must be undone by one with the same
        // corners before x2 or y2 changes.
        DrawRubberRectangle(x1, y1, x2, y2, 0, 0, 0);
        SetMousePosition(ScreenCentreX, ScreenCentreY);
        int32_t lastX = GetMouseRawX(), lastY = GetMouseRawY();
        ClockDelay(100);
        for (;;) {
            if (GetMouseButtons() & 1) break;
            if (CheckUserAbort()) {
                DrawRubberRectangle(x1, y1, x2, y2, 0, 0, 0);
                // Collapsing the zone to its first corner makes the size test after the loop fail,
                // so an abort inverts nothing. The point is drawn so that the common erase below
                // has something to cancel.
                x2 = x1, y2 = y1;
                DrawRubberRectangle(x1, y1, x2, y2, 0, 0, 0);
                break;
            }
            const int32_t nx = GetMouseRawX(), ny = GetMouseRawY();
            if (nx == lastX && ny == lastY) {
                ClockDelay(1);
                continue;
            }
            DrawRubberRectangle(x1, y1, x2, y2, 0, 0, 0);
            // Pixels become view units through the zoom: 30 pixels at zoom 20 move the corner by
            // 1.5.
            x2 += (nx - lastX) / view.zoom;
            y2 += (ny - lastY) / view.zoom;
            DrawRubberRectangle(x1, y1, x2, y2, 0, 0, 0);
            SetMousePosition(ScreenCentreX, ScreenCentreY);
            // Read again after recentring, or the jump back to the centre would count as a move in
            // the next pass.
            lastX = GetMouseRawX(), lastY = GetMouseRawY();
            // The stored vertical coordinate grows down the screen, so the readout shows it
            // negated.
            PrintStatusLine("X:%.2lf Y:%.2lf ", x2, -y2);
        }
        DrawRubberRectangle(x1, y1, x2, y2, 0, 0, 0);
        if (x2 != x1 || y2 != y1) InvertSelectionInZone(v, x1, y1, x2, y2);
        SyncSelectionOnlyFlag();
        DrawStatusCounters();
        ShowMouseCursor();
        while (GetMouseButtons() & 1) ClockDelay(5);
        // A right button still down here leaves the tool instead of waiting for another zone.
        if (GetMouseButtons() & 2) break;
    }
    SetClipToViewport(AllViewports);
    ShowMouseCursor();
}

// ---- Pivot ---------------------------------------------------------------------------

int32_t BuildSelectionPivot() {
    CurrentObject = 0;
    ResetViewportBounds();
    SceneObject& p = *ObjectTable[0];
    p.type = ObjSelectionPivot;
    for (int k = 0; k < 3; ++k) p.scale[k] = 1, p.rotate[k] = 0, p.translate[k] = 0, p.shape[k] = 0;
    p.selected = p.hidden = p.frozen = p.ignored = 0;
    p.displayMode = DisplayNormal;
    p.csgRole = CsgNone;
    p.csgPartner = 0;
    SetText(p.name, "S\x82lection");
    bool measured = false;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (!o.selected || o.hidden) continue;
        // No reset between objects, unlike the zone test: the bounds must grow to enclose the
        // whole selection. The front view supplies X and Y, the left view Z as its horizontal
        // extent.
        ProjectObjectFront(i, 1);
        ProjectObjectLeft(i, 1);
        measured = true;
    }
    const Viewport& front = Viewports[ViewFront];
    const Viewport& left = Viewports[ViewLeft];
    SelectionBox& box = PivotBox;
    // Bounds that are still inverted mean nothing was projected, and using them would give a
    // meaningless box.
    if (measured && front.boundMinX <= front.boundMaxX && front.boundMinY <= front.boundMaxY &&
        left.boundMinX <= left.boundMaxX) {
        box.min[0] = front.boundMinX, box.max[0] = front.boundMaxX;
        box.min[1] = front.boundMinY, box.max[1] = front.boundMaxY;
        box.min[2] = left.boundMinX, box.max[2] = left.boundMaxX;
    } else {
        for (int k = 0; k < 3; ++k) box.min[k] = -1, box.max[k] = 1;
    }
    for (int k = 0; k < 3; ++k) {
        float half = (box.max[k] - box.min[k]) * 0.5f;
        // A flat selection has a zero extent, and ApplyPivotToSelection divides by this value. An
        // axis from 2 to 6 gives half 2 and centre 4; one from 3 to 3 gives half 1 and centre 3.
        if (half == 0 || !std::isfinite(half)) half = 1;
        box.half[k] = half;
        box.centre[k] = (box.max[k] + box.min[k]) * 0.5f;
        p.scale[k] = half;
        p.translate[k] = box.centre[k];
    }
    return 0;
}

int MirrorAxis(int direction, int viewport) {
    static const int table[3][3] = {
        // viewport 0, 1, 2
        {1, 1, 2},   // 2 horizontal
        {0, 2, 0},   // 3 vertical
        {2, 0, 1},   // 4 free
    };
    // Unknown directions count as free and unknown viewports as 0. Direction 2 in viewport 0 gives
    // axis 1: half a turn about Y reverses X, the horizontal axis there.
    if (direction < 2 || direction > 4) direction = 4;
    if (viewport < 0 || viewport > 2) viewport = 0;
    return table[direction - 2][viewport];
}

// The change is measured from the built pivot, not from the last call, so a second call without a
// new BuildSelectionPivot would apply it again.
void ApplyPivotToSelection(int operation) {
    const SceneObject& p = *ObjectTable[0];
    const SelectionBox& box = PivotBox;
    float factor[3], offset[3], back[3];
    for (int k = 0; k < 3; ++k) {
        // The ratio of the pivot's scale to its starting half extent: 3 against 2 gives 1.5. The
        // sign is dropped, and a zero or non-finite ratio becomes 1, which leaves that axis
        // unchanged.
        float f = std::fabs(p.scale[k] / box.half[k]);
        if (f == 0 || !std::isfinite(f)) f = 1;
        factor[k] = f;
        offset[k] = p.translate[k] - box.centre[k];
        back[k] = -box.centre[k];
    }
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        if (!o.selected || o.hidden) continue;
        Transform t;
        switch (operation) {
        case 0:
            BuildObjectTransform(t, o, PlaceAll);
            // Scaling works about the origin, so the box centre is moved there and back. With
            // centre 4 and factor 1.5, a point at 6 goes to 2, then 3, then 7: objects spread
            // apart as they grow.
            TranslateTransformBy(t, back, 1);
            ScaleTransformBy(t, factor);
            TranslateTransformBy(t, box.centre, 1);
            TakeObjectPlacement(o, t, PlaceAll);
            break;
        case 1:
            // Scale is left out of the transform and of the write-back, so a rotation cannot alter
            // the object's own scale.
            BuildObjectTransform(t, o, PlaceRotate | PlaceTranslate);
            TranslateTransformBy(t, back, 1);
            RotateTransform(&t, Vector3{p.rotate[0], p.rotate[1], p.rotate[2]}, '+');
            TranslateTransformBy(t, box.centre, 1);
            TakeObjectPlacement(o, t, PlaceRotate | PlaceTranslate);
            break;
        case 2:
            for (int k = 0; k < 3; ++k) o.translate[k] += offset[k];
            break;
        case 4: {
            // The move comes before the transform is built, because the turn is made about the
            // pivot's new centre, not the box's old one. MouseDirection and CurrentViewport must
            // still be those of the drag.
            for (int k = 0; k < 3; ++k) o.translate[k] += offset[k];
            BuildObjectTransform(t, o, PlaceRotate | PlaceTranslate);
            TranslateTransformBy(t, p.translate, -1);
            TurnTransformAbout(t, MirrorAxis(MouseDirection, CurrentViewport), 180);
            TranslateTransformBy(t, p.translate, 1);
            TakeObjectPlacement(o, t, PlaceRotate | PlaceTranslate);
            break;
        }
        default:
            break;
        }
    }
}
