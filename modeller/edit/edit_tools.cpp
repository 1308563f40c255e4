// The interactive editing tools: one interaction loop shared by move,
// rotate, the two scales, copy and mirror, with a step, a key and a status
// line per tool.
#include "modeller/edit/edit_tools.h"

#include <cmath>
#include <cstring>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/placement.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

enum Tool { ToolMove, ToolRotate, ToolScale2D, ToolScale3D, ToolCopy, ToolMirror };

// Any view outside 0..2, such as the camera view, counts as the front view, so the result can
// index Viewports and select axes.
int ViewOf(int viewport) { return viewport >= 0 && viewport <= 2 ? viewport : ViewFront; }

// A zoom of 0 is replaced by 1, since the steps divide by this value.
float ZoomOf(int viewport) {
    const float zoom = Viewports[ViewOf(viewport)].zoom;
    return zoom != 0 ? zoom : 1;
}

int Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The state of one pass of a tool.
struct Pass {
    Tool tool;
    int32_t target;          // object edited (0: the pivot)
    bool selection;          // working on the selection through the pivot
    // The caller chose the object: one drag, then no Validate and no further pick.
    bool fixed;
    int viewport;            // view whose axes the tool uses
    SceneObject start;       // the whole record at the start
    DragState drag;
    int axis = 0;            // rotation axis
    double angle = 0;        // rotation since `base`
    float base[3] = {0, 0, 0};   // rotation the turn starts from
    // Grows from 1 with the mouse and may pass below 0; the scaling takes its magnitude.
    double factor = 1;       // scale factor
    bool mirrorTurned = false;   // selection mirror: the pivot ghost turned
    // Raw mouse position read after the last recentring; the next move is measured from here.
    int32_t lastX = 0, lastY = 0;
};

SceneObject& Target(const Pass& pass) { return *ObjectTable[pass.target]; }

// Recentring keeps the mouse from running into the screen edge. The raw position is read back
// afterwards, otherwise the jump to the centre would count as a move.
void Recentre(Pass& pass) {
    SetMousePosition(ScreenCentreX, ScreenCentreY);
    GetMouseRawPosition(pass.lastX, pass.lastY);
}

// The vertical position is printed negated, because the views' vertical coordinate grows
// downwards: a stored -3 shows as Y=+3.00.
void ShowStatus(const Pass& pass) {
    const SceneObject& o = Target(pass);
    const int h = HorizontalAxis(pass.viewport), v = VerticalAxis(pass.viewport);
    switch (pass.tool) {
    case ToolMove:
    case ToolMirror:
        PrintStatusLine("\"%s\" [%05d]: X=%+.2f Y=%+.2f", o.name, pass.target, o.translate[h], -o.translate[v]);
        break;
    case ToolCopy:
        PrintStatusLine("\"%s\" [%05d]: X=%+.2lf Y=%+.2lf", o.name, pass.target, o.translate[h], -o.translate[v]);
        break;
    case ToolRotate:
        PrintStatusLine("\"%s\" [%05d]: Axis %c: %+.2lf\xF8", o.name, pass.target, "XYZ"[pass.axis], pass.angle);
        break;
    case ToolScale2D:
        PrintStatusLine("\"%s\" [%05d]: X=%+.3f Y=%+.3f Z=%+.3f", o.name, pass.target, o.scale[0], o.scale[1],
                        o.scale[2]);
        break;
    case ToolScale3D: {
        // Distance from the start scale in percent, without sign: from 2, both 3 and 1 show 50%. A
        // start scale of 0 shows 0 instead of dividing by it.
        const double change =
            pass.start.scale[0] != 0 ? std::fabs(o.scale[0] / pass.start.scale[0] * 100 - 100) : 0.0;
        PrintStatusLine("\"%s\" [%05d]: X-Y-Z=%.2lf%%", o.name, pass.target, change);
        break;
    }
    }
}

// The scale that a turn by the object's rotation between the start scale
// and a scaling by `by` comes to.
void ApplyScale(SceneObject& o, const float startScale[3], const float by[3]) {
    // The order counts: the start scale acts along the object's own axes, the rotation follows,
    // and `by` then stretches along the scene axes. A turned object is thus scaled in the
    // direction seen in the view.
    Transform t;
    ResetTransform(&t);
    ScaleTransformBy(t, startScale);
    RotateTransform(&t, Vector3{o.rotate[0], o.rotate[1], o.rotate[2]}, '+');
    // Without the sign, a factor dragged to -0.5 scales like 0.5 and does not flip the object.
    const float magnitude[3] = {std::fabs(by[0]), std::fabs(by[1]), std::fabs(by[2])};
    ScaleTransformBy(t, magnitude);
    TakeObjectPlacement(o, t, PlaceScale);
}

// Composes from the start rotation and not from the current one, so a second call with another
// direction replaces the first half turn and does not add to it.
void Turn180(Pass& pass) {
    SceneObject& o = Target(pass);
    ComposeRotation(o.rotate, pass.start.rotate, MirrorAxis(MouseDirection, pass.viewport), 180);
}

// One handled mouse move of (dx, dy) raw units.
void Step(Pass& pass, int32_t nx, int32_t ny) {
    SceneObject& o = Target(pass);
    const int32_t dx = nx - pass.lastX, dy = ny - pass.lastY;
    const float zoom = ZoomOf(pass.viewport);
    const uint8_t shift = GetShiftState();
    switch (pass.tool) {
    case ToolMove:
    case ToolCopy:
    case ToolMirror:
        StepDrag(pass.drag, o.translate, MouseDirection, nx, pass.lastX, ny, pass.lastY);
        break;
    case ToolRotate:
        // The angle accumulates, and the rotation is composed afresh from `base` at each step, so
        // rounding errors do not pile up in the record.
        pass.angle = StepRotationAngle(pass.angle, dx, shift);
        ComposeRotation(o.rotate, pass.base, pass.axis, pass.angle);
        break;
    case ToolScale2D: {
        // Right and down enlarge, left and up shrink. At zoom 10 a move of (6, 4) adds 10 * 0.5 /
        // 10 = 0.5, or 0.05 with Alt.
        pass.factor += (dx + dy) * 0.5 / zoom * ((shift & ShiftAlt) ? 0.1 : 1.0);
        float by[3] = {1, 1, 1};
        const float f = static_cast<float>(pass.factor);
        // Direction 2 scales the view's horizontal axis, 3 the vertical one and 4 both; the axis
        // pointing into the view keeps factor 1.
        if (MouseDirection == 2 || MouseDirection == 4) by[HorizontalAxis(pass.viewport)] = f;
        if (MouseDirection == 3 || MouseDirection == 4) by[VerticalAxis(pass.viewport)] = f;
        ApplyScale(o, pass.start.scale, by);
        break;
    }
    case ToolScale3D: {
        pass.factor += (dx + dy) * 0.5 / zoom * ((shift & ShiftAlt) ? 0.1 : 1.0);
        const float f = static_cast<float>(std::fabs(pass.factor));
        // The factor goes into the start scale, ahead of the rotation, so the three axes of the
        // object keep their proportions however it is turned.
        const float scaled[3] = {pass.start.scale[0] * f, pass.start.scale[1] * f, pass.start.scale[2] * f};
        const float one[3] = {1, 1, 1};
        ApplyScale(o, scaled, one);
        break;
    }
    }
}

// TAB (9) or Enter (13) during the drag.
void Key(Pass& pass, int key) {
    SceneObject& o = Target(pass);
    if (key == 9) {
        switch (pass.tool) {
        case ToolMove:
        case ToolCopy:
        case ToolMirror:
            // The position returns to the start before the direction changes; otherwise the offset
            // made along the old direction would remain.
            std::memcpy(o.translate, pass.drag.start, sizeof o.translate);
            BeginDrag(pass.drag, pass.drag.start, pass.viewport);
            SetMouseCursorShape(MouseDirection);
            CycleMouseDirection();
            // A single object is turned again for the new direction on each TAB. The selection's
            // pivot gets its half turn on the first TAB and keeps it on later ones.
            if (pass.tool == ToolMirror) {
                if (!pass.selection) {
                    Turn180(pass);
                } else if (!pass.mirrorTurned) {
                    Turn180(pass);
                    pass.mirrorTurned = true;
                }
            }
            break;
        case ToolScale2D:
            std::memcpy(o.scale, pass.start.scale, sizeof o.scale);
            // Must be reset together with the scale, or the next mouse step would bring the old
            // factor back.
            pass.factor = 1;
            SetMouseCursorShape(MouseDirection);
            CycleMouseDirection();
            break;
        default:
            break;
        }
    } else if (key == 13 && pass.tool == ToolRotate) {
        // The turn made so far stays; the next axis turns from there.
        std::memcpy(pass.base, o.rotate, sizeof pass.base);
        // `base` now contains the turn, so an angle left at 30 would be applied a second time,
        // about the next axis.
        pass.angle = 0;
        pass.axis = (pass.axis + 1) % 3;
    }
}

// The click that picked the object may still be held; Drag would take it for the validating click.
void WaitForRelease() {
    while (GetMouseButtons() != 0) ClockDelay(5);
}

// Steps 4 and 5 of a pass: the drag. True when validated.
bool Drag(Pass& pass) {
    SetClipToViewport(CurrentViewport);
    WaitForRelease();
    HideMouseCursor();
    // DrawEditGhost draws CurrentObject, so this must be set before the first ghost.
    CurrentObject = pass.target;
    // From here to the end of the drag one ghost is on the screen. Whoever changes the record has
    // to draw the ghost once before the change and once after it.
    DrawEditGhost(0, 3);
    Recentre(pass);
    ShowStatus(pass);
    for (;;) {
        if (GetMouseButtons() & 1) {
            IgnoreHeldButtons();   // the validating click is no pick for the next pass
            break;
        }
        bool aborted = CheckUserAbort();
        int key = -1;
        if (!aborted && KeyWaiting()) {
            key = KeyRead();
            aborted = key == 27;   // an Esc that came after the abort test
        }
        if (aborted) {
            // The ghost is removed while the record still has the dragged values. Restoring the
            // record first would draw another outline and leave the old one behind.
            DrawEditGhost(0, 3);
            Target(pass) = pass.start;
            return false;
        }
        if (key >= 0) {
            // A 0 announces an extended key; its second byte is dropped so that it cannot pass for
            // TAB or Enter.
            if (key == 0) {
                if (KeyWaiting()) KeyRead();
            } else if (key == 9 || key == 13) {
                DrawEditGhost(0, 3);
                Key(pass, key);
                DrawEditGhost(0, 3);
                ShowStatus(pass);
            }
        }
        int32_t nx, ny;
        GetMouseRawPosition(nx, ny);
        // Without movement nothing is redrawn, which spares the ghost needless flicker.
        if (nx == pass.lastX && ny == pass.lastY) {
            ClockDelay(1);
            continue;
        }
        ClockDelay(5);
        DrawEditGhost(0, 3);
        Step(pass, nx, ny);
        DrawEditGhost(0, 3);
        Recentre(pass);
        ShowStatus(pass);
    }
    // Removes the last ghost; the record keeps its new values for the caller.
    DrawEditGhost(0, 3);
    return true;
}

// Redraw after a validated move, rotation or scale (step 6).
void ShowResult(Pass& pass, int pivotOperation) {
    if (pass.selection) {
        // Above half of the objects a full redraw replaces the one by one work: with 10 objects, 6
        // selected redraw everything, 5 are erased and drawn singly.
        if (SelectedCount > ObjectCount / 2) {
            ApplyPivotToSelection(pivotOperation);
            RedrawViewports(AllViewports, 1);
            return;
        }
        // Erasing has to come before the pivot is applied, while the records still describe what
        // is on the screen.
        for (int32_t i = 1; i <= ObjectCount; ++i)
            if (ObjectTable[i]->selected) EraseOrDrawObject(i, 0);
        ApplyPivotToSelection(pivotOperation);
        for (int32_t i = 1; i <= ObjectCount; ++i)
            if (ObjectTable[i]->selected) EraseOrDrawObject(i, 1);
        return;
    }
    SceneObject& o = Target(pass);
    const SceneObject now = o;
    // The start record is put back for a moment so that erasing covers the old lines; the edited
    // values return before the drawing.
    o = pass.start;
    EraseOrDrawObject(pass.target, 0);
    o = now;
    EraseOrDrawObject(pass.target, 1);
}

// Planes keep a thin axis through a 3D scale.
void KeepPlaneThin(SceneObject& o) {
    // The 3D scale multiplies the three axes alike, so the thin one is set back here while the
    // other two keep their new size.
    if (o.type == ObjPlaneX) o.scale[0] = 0.001f;
    if (o.type == ObjPlaneY) o.scale[1] = 0.001f;
    if (o.type == ObjPlaneZ) o.scale[2] = 0.001f;
}

const char* Prompt(Tool tool) {
    switch (tool) {
    case ToolMove: return "Select objet to move (TAB=choose direction)";
    case ToolRotate: return "Select object (steps ALT=5\xF8/SHIFT=45\xF8 - ENTER=change axis X/Y/Z)";
    case ToolScale2D: return "Select object to 2D scale (TAB=choose direction - ALT=precision x10";
    case ToolScale3D: return "Select object to 3D scale - ALT=precision x10";
    case ToolCopy: return "Select object to copy (TAB=choose direction)";
    case ToolMirror: return "Select object to mirror (TAB=choose direction)";
    }
    return "";
}

// The number given to ShowResult is the operation for ApplyPivotToSelection and matters in
// selection mode alone: 2 for a move, 1 for a rotation, 0 for the scales. Mirror passes 4
// directly.
void Validate(Pass& pass) {
    SceneObject& o = Target(pass);
    switch (pass.tool) {
    case ToolMove:
        // A click without any net movement leaves the screen as it is.
        if (std::memcmp(o.translate, pass.start.translate, sizeof o.translate) != 0) ShowResult(pass, 2);
        break;
    case ToolRotate:
        ShowResult(pass, 1);
        break;
    case ToolScale2D:
        ShowResult(pass, 0);
        break;
    case ToolScale3D:
        if (!pass.selection) {
            KeepPlaneThin(o);
            ShowResult(pass, 0);
        } else {
            // The selected objects receive their scale inside ShowResult, so their planes can be
            // thinned only after it.
            ShowResult(pass, 0);
            for (int32_t i = 1; i <= ObjectCount; ++i)
                if (ObjectTable[i]->selected && !ObjectTable[i]->hidden) KeepPlaneThin(*ObjectTable[i]);
        }
        break;
    case ToolCopy:
        if (!pass.selection) {
            const int32_t source = pass.target;
            // The drag moved the source's own record. The copy is therefore made first, from the
            // dragged place, and the source then returns to its start.
            const bool copied = DuplicateObject(source, 0) == 1;
            std::memcpy(ObjectTable[source]->translate, pass.start.translate, sizeof pass.start.translate);
            if (copied) DrawObjects(ObjectCount, ObjectCount);
        } else {
            float offset[3];
            // The selection's shift is the pivot's distance from the box centre: centre 10 and
            // pivot 14 give 4.
            for (int k = 0; k < 3; ++k) offset[k] = o.translate[k] - PivotBox.centre[k];
            int copies = 0;
            for (int32_t i = 1; i <= ObjectCount; ++i)
                if (ObjectTable[i]->selected && !ObjectTable[i]->hidden) ++copies;
            // The naming question is put only when at least two visible objects will be copied.
            const int automatic = copies > 1 && AskAutoNaming() ? 1 : 0;
            DuplicateSelection(offset, automatic);
        }
        DrawStatusCounters();
        break;
    case ToolMirror:
        if (pass.selection) ApplyPivotToSelection(4);
        RedrawViewports(AllViewports, 1);
        break;
    }
}

// Repeats pick, drag and validation until a pick is abandoned. A cancelled drag leads to the next
// pick.
void RunTool(Tool tool, int fixedObject, int32_t object) {
    // A fixed object (the texture gizmo, a path's vertex) was chosen by the
    // caller: the guards of the pick do not apply.
    if (!fixedObject && (WarnIfNoObjects(1) || !RequireSelection())) return;
    for (;;) {
        Pass pass{};
        pass.tool = tool;
        pass.fixed = fixedObject != 0;
        const bool arrow = tool == ToolRotate || tool == ToolScale3D;
        // Only directions 2 to 4 move anything in StepDrag and the 2D scale; another value would
        // leave the drag without effect.
        if (MouseDirection < 2 || MouseDirection > 4) MouseDirection = 4;
        SetMouseCursorShape(arrow ? 1 : MouseDirection);
        PrintStatusLine("%s", Prompt(tool));
        if (pass.fixed) {
            if (object < 0 || object > ObjectCount || !ObjectTable[object]) return;
            pass.target = object;
        } else if (SelectionMode()) {
            if (!WaitForViewportClick()) return;
            pass.selection = true;
            pass.target = BuildSelectionPivot();
        } else {
            // A result of 0 means an abandoned pick; index 0 itself can be reached through the
            // pivot or a fixed object.
            pass.target = PickObject(0, tool == ToolScale3D ? 3 : 2, 1);
            if (pass.target == 0) return;
        }
        pass.viewport = ViewOf(CurrentViewport);
        // Noted before Drag moves the cursor to the screen centre, so that it can be put back.
        const int32_t mouseX = GetMouseX(), mouseY = GetMouseY();
        // Taken ahead of the mirror's half turn below, so that a cancel undoes that turn as well.
        pass.start = Target(pass);
        BeginDrag(pass.drag, pass.start.translate, pass.viewport);
        pass.axis = FirstRotationAxis(pass.viewport);
        std::memcpy(pass.base, pass.start.rotate, sizeof pass.base);
        if (tool == ToolMirror && !pass.selection) Turn180(pass);
        if (arrow) SetMouseCursorShape(1);
        const bool validated = Drag(pass);
        if (validated && !pass.fixed) Validate(pass);
        int32_t backX = mouseX, backY = mouseY;
        if (validated && tool == ToolMove) {
            const SceneObject& o = Target(pass);
            const float zoom = ZoomOf(pass.viewport);
            const int h = HorizontalAxis(pass.viewport), v = VerticalAxis(pass.viewport);
            // After a move the cursor follows the object: 3 units at zoom 20 shift it by 60
            // pixels.
            backX += static_cast<int32_t>((o.translate[h] - pass.start.translate[h]) * zoom);
            backY += static_cast<int32_t>((o.translate[v] - pass.start.translate[v]) * zoom);
        }
        SetMousePosition(backX, backY);
        ShowMouseCursor();
        if (pass.fixed) return;
    }
}

}  // namespace

int HorizontalAxis(int viewport) { return ViewOf(viewport) == ViewLeft ? 2 : 0; }
int VerticalAxis(int viewport) { return ViewOf(viewport) == ViewTop ? 2 : 1; }

// The first axis is the one pointing into the view, so the object first turns in the plane of the
// screen.
int FirstRotationAxis(int viewport) {
    switch (ViewOf(viewport)) {
    case ViewLeft: return 0;
    case ViewTop: return 1;
    default: return 2;
    }
}

// Alt is tested before Shift and wins when both are held. With either, only the sense of dx
// counts: 10 degrees and dx 7 give 15 with Alt and 55 with Shift.
double StepRotationAngle(double angle, int32_t dx, uint8_t shiftFlags) {
    if (shiftFlags & ShiftAlt)
        angle += 5 * Sign(dx);
    else if (shiftFlags & (ShiftLeft | ShiftRight))
        angle += 45 * Sign(dx);
    else
        angle += dx;
    // The angle stops at the limit and does not wrap: 170 plus a Shift step of 45 stays at 180.
    if (angle > 180) angle = 180;
    if (angle < -180) angle = -180;
    return angle;
}

// The unsnapped positions start equal to the given position, so this must be called again whenever
// the position is reset.
void BeginDrag(DragState& drag, const float position[3], int viewport) {
    drag.viewport = ViewOf(viewport);
    std::memcpy(drag.start, position, sizeof drag.start);
    drag.raw[0] = position[HorizontalAxis(drag.viewport)];
    drag.raw[1] = position[VerticalAxis(drag.viewport)];
}

void StepDrag(DragState& drag, float position[3], int direction, int32_t newX, int32_t oldX, int32_t newY,
              int32_t oldY) {
    const Viewport& view = Viewports[drag.viewport];
    const float zoom = view.zoom != 0 ? view.zoom : 1;
    const int h = HorizontalAxis(drag.viewport), v = VerticalAxis(drag.viewport);
    const bool horizontal = direction == 2 || direction == 4, vertical = direction == 3 || direction == 4;
    // With snap on, the movement collects in `raw` and `position` advances by grid steps; without
    // it `raw` is not touched.
    if (view.snap) {
        if (horizontal) SnapMouseDelta(drag.viewport, newX, oldX, position[h], drag.raw[0], view.snapStepX);
        if (vertical) SnapMouseDelta(drag.viewport, newY, oldY, position[v], drag.raw[1], view.snapStepY);
        return;
    }
    // Pixels become scene units: 30 pixels at zoom 20 move the object by 1.5.
    if (horizontal) position[h] += (newX - oldX) / zoom;
    if (vertical) position[v] += (newY - oldY) / zoom;
}

// Borrows the copy tool for its steps and status line, but makes no copy, as Validate is not
// called. MouseDirection is used as it stands, so it should be 2 to 4. The cursor is still hidden
// on return.
bool DragObjectPosition(int32_t object, int viewport) {
    Pass pass{};
    pass.tool = ToolCopy;
    pass.target = object;
    pass.viewport = ViewOf(viewport);
    pass.start = *ObjectTable[object];
    BeginDrag(pass.drag, pass.start.translate, pass.viewport);
    return Drag(pass);
}

void TranslateObjectByMouse(int fixedObject, int32_t object) { RunTool(ToolMove, fixedObject, object); }
void RotateObjectByMouse(int fixedObject, int32_t object) { RunTool(ToolRotate, fixedObject, object); }
void ScaleObject2DByMouse(int fixedObject, int32_t object) { RunTool(ToolScale2D, fixedObject, object); }
void ScaleObject3DByMouse(int fixedObject, int32_t object) { RunTool(ToolScale3D, fixedObject, object); }
void CopyObjectByMouse() { RunTool(ToolCopy, 0, 0); }
// CurrentObject matters for a fixed object only; otherwise the pick supplies the target.
void MirrorObjectByMouse(int fixedObject) { RunTool(ToolMirror, fixedObject, CurrentObject); }
