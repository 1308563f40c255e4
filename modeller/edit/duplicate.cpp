// Duplication of object records, copy batches with their partner map, the
// linear and rotation duplicates and the alignment of objects.
#include "modeller/edit/duplicate.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "modeller/core/program.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/placement.h"
#include "modeller/edit/selection.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/edit_tools.h"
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

// DuplicateObjectByRotation fills its dialog from here and stores confirmed numbers before
// checking them for zero or too large a result, so even a refused entry is offered again next
// time.
RotationCopySettings RotationCopy;

namespace {

bool IsOperand(const SceneObject& o) { return o.csgRole != CsgNone && o.csgRole != CsgBase; }

// State of the running batch. DuplicateObject adds to both containers while open is set, and
// EndCopyBatch walks order to repair partners through copyOf. The map holds one copy per source,
// so several rounds of copies need a batch each.
struct CopyBatch {
    bool open = false;
    std::unordered_map<int32_t, int32_t> copyOf;   // source number -> copy number
    std::vector<int32_t> order;                     // sources in copy order
};
CopyBatch Batch;

// Removes the copy just appended (its shared store and list stay with the
// source; its own B-spline path goes with it).
void DropCopy(int32_t copy) { RemoveSceneObject(copy, 0); }

// Outside a batch: whether the copy of an operand keeps its relation.
void OfferRelation(int32_t copy) {
    SceneObject& c = *ObjectTable[copy];
    if (!IsOperand(c)) return;
    const int32_t partner = c.csgPartner;
    // The record copy brought the source's partner number along. If that number names no object in
    // the table, there is nothing to ask about and the copy becomes a plain object.
    if (partner < 1 || partner > ObjectCount || partner == copy) {
        c.csgRole = CsgNone, c.csgPartner = 0, c.csgInverse = 0;
        return;
    }
    SceneObject& p = *ObjectTable[partner];
    // Answer 0 is the yes here; any other answer strips the copy of its role, partner and inverse
    // flag.
    if (ShowMessageBoxF(0, 0, 1, 1,
                        "Boolean operator copy|Do you want to save the boolean relation|between objects %s and %s ?",
                        c.name, p.name) != 0) {
        c.csgRole = CsgNone, c.csgPartner = 0, c.csgInverse = 0;
        return;
    }
    // The copy already holds the right partner number, so a partner that is still a base needs no
    // change and the copy simply joins its group.
    if (p.csgRole == CsgBase) return;
    const bool keep = ShowMessageBoxF(0, 0, 1, 1,
                                      "Boolean relation error|The target for the boolean operator to be "
                                      "copied|is destroyed. New assign for objects ?") == 0;
    // A partner that is itself an operand cannot become a base without
    // leaving its own group; the copy then stands alone.
    if (keep && !IsOperand(p)) {
        p.csgRole = CsgBase, p.csgPartner = 0, p.csgInverse = 0;
    } else {
        c.csgRole = CsgNone, c.csgPartner = 0, c.csgInverse = 0;
    }
}

// Whether copies 1..count of the objects, copy k moved by k x offset, stay
// at finite numbers (the last copy lies farthest); the copy tools refuse an
// offset that would take one beyond.
bool OffsetCopiesFinite(const std::vector<int32_t>& sources, const float offset[3], int count) {
    for (int32_t source : sources)
        for (int a = 0; a < 3; ++a) {
            // The copies lie on a straight line, so the first and the last are tested. An offset
            // of 1e38 with 10 copies gives 1e39, beyond the float range, and far becomes infinite.
            const float t = ObjectTable[source]->translate[a], far = offset[a] * static_cast<float>(count);
            if (!std::isfinite(far) || !std::isfinite(t + far) || !std::isfinite(t + offset[a])) return false;
        }
    return true;
}

const char* const ResultTooLarge = "Invalid value: the result is too large.";

}  // namespace

void BeginCopyBatch() {
    Batch.open = true;
    Batch.copyOf.clear();
    Batch.order.clear();
}

// Partners are repaired only after the whole set is copied, because an operand may be copied
// before its base. If base 3 and operand 5 became 11 and 12, copy 12 still names 3 until this step
// changes its partner to 11. Without an open batch the call does nothing.
void EndCopyBatch() {
    if (!Batch.open) return;
    Batch.open = false;
    for (int32_t source : Batch.order) {
        auto found = Batch.copyOf.find(source);
        // A source can be listed without a map entry or with a number outside the table; such
        // entries are passed over.
        if (found == Batch.copyOf.end()) continue;
        const int32_t copy = found->second;
        if (copy < 1 || copy > ObjectCount) continue;
        SceneObject& c = *ObjectTable[copy];
        if (!IsOperand(c)) continue;
        auto base = Batch.copyOf.find(ObjectTable[source]->csgPartner);
        // The copied base is set to CsgBase explicitly, whatever role its source had, so that the
        // partner stored in the operand's copy names a real base. When the base was not part of
        // the batch, the copy becomes a plain object rather than joining the old group.
        if (base != Batch.copyOf.end() && base->second != copy && base->second <= ObjectCount) {
            c.csgPartner = base->second;
            SceneObject& b = *ObjectTable[base->second];
            b.csgRole = CsgBase, b.csgPartner = 0, b.csgInverse = 0;
        } else {
            c.csgRole = CsgNone, c.csgPartner = 0, c.csgInverse = 0;
        }
    }
    Batch.copyOf.clear();
    Batch.order.clear();
}

// Appends at the end of the table, so the new object is ObjectCount and existing numbers stay
// valid. The whole record is copied first, then the fields that must not be shared are replaced.
// The relation is handled next, and the name dialog comes last, when Cancel can still undo
// everything by removing the last object.
int DuplicateObject(int32_t source, int automaticName) {
    if (source < 1 || source > ObjectCount || !ObjectTable[source]) return 0;
    if (ObjectCount >= ObjectCapacity) return 0;
    ++ObjectCount;
    const int32_t copy = ObjectCount;
    if (!AllocateObjectRecord(copy)) return 0;
    SceneObject& c = *ObjectTable[copy];
    c = *ObjectTable[source];
    c.selected = 0;
    // Links pair a base with its operands by value, so a copied link would give two objects the
    // same one.
    c.csgLink = 0;
    AssignUniqueObjectName(copy);
    CurrentObject = copy;

    if (c.type == ObjBSplinePath) {
        const int32_t from = c.dataIndex;
        // The index is cleared before a new path is reserved. If the reservation fails, DropCopy
        // must not find the source's path in the copy, or it would remove a path the source still
        // uses.
        c.dataIndex = -1;
        if (from >= 0 && from <= LastBSplinePath) {
            if (!ReserveBSplinePath()) {
                DropCopy(copy);
                return 0;
            }
            c.dataIndex = LastBSplinePath;
            CopyBSplinePath(LastBSplinePath, from);
        }
    }

    if (Batch.open) {
        // Inside a batch no question is asked; the copy keeps naming the old partner until
        // EndCopyBatch.
        Batch.copyOf[source] = copy;
        Batch.order.push_back(source);
    } else {
        OfferRelation(copy);
    }

    if (!automaticName && !RenameObject(0, copy)) {
        // The batch must forget the copy before it is removed, because the next copy gets the same
        // number. If copy 12 is cancelled and the next source also becomes 12, a stale entry would
        // tie two sources to one copy.
        if (Batch.open) {
            Batch.copyOf.erase(source);
            std::erase(Batch.order, source);
        }
        DropCopy(copy);
        return 0;
    }
    return 1;
}

int DuplicateSelection(const float offset[3], int automaticName) {
    // The numbers are collected before any copy is made, so the growing table cannot feed new
    // objects back into the loop.
    std::vector<int32_t> sources;
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (ObjectTable[i]->selected && !ObjectTable[i]->hidden) sources.push_back(i);
    if (!OffsetCopiesFinite(sources, offset, 1)) {
        ShowErrorBox("%s", ResultTooLarge);
        return 0;
    }
    const int32_t count = ObjectCount;
    int made = 0;
    BeginCopyBatch();
    for (int32_t i : sources) {
        // A failed or cancelled copy is skipped and the others go on. After success the copy is
        // the last object, which is how the next line finds it.
        if (!DuplicateObject(i, automaticName)) continue;
        SceneObject& c = *ObjectTable[ObjectCount];
        for (int k = 0; k < 3; ++k) c.translate[k] += offset[k];
        ++made;
    }
    const int32_t first = count + 1;
    // The batch is closed before drawing, so the copies are drawn with their final roles and
    // partners.
    EndCopyBatch();
    if (made) DrawObjects(first, ObjectCount);
    return made;
}

// ---- Rotation copies ------------------------------------------------------------

void PlaceRotationCopy(int32_t copy, int32_t source, int k, int count, double angle, double radius, int direction,
                       bool affectRotation, int v, const float* pivot) {
    SceneObject& c = *ObjectTable[copy];
    const SceneObject& s = *ObjectTable[source];
    // Copy k gets its share of the full angle: 360 degrees over 4 copies gives 90, 180, 270 and
    // 360 for k = 1 to 4. A direction of -1 reverses the sign, and a count of 0 gives no turn
    // instead of a division by zero.
    const double step = count != 0 ? angle / count * k * direction : 0;
    // The arm is the radius laid along an axis of the view plane, and the turn runs about the
    // remaining axis. The front view uses y and turns about z, the left view y about x, and the
    // top view -z about y, with the sign of the turn chosen per view.
    float arm[3] = {0, static_cast<float>(radius), 0};
    int axis = 2;
    double turn = -step;
    if (v == ViewLeft) axis = 0, turn = step;
    if (v == ViewTop) arm[1] = 0, arm[2] = static_cast<float>(-radius), axis = 1, turn = -step;
    Transform t;
    ResetTransform(&t);
    // Without this the transform starts unrotated, and the copy's rotation comes from the turn
    // alone.
    if (affectRotation) RotateTransform(&t, Vector3{s.rotate[0], s.rotate[1], s.rotate[2]}, '+');
    TranslateTransformBy(t, arm, 1);
    float distance[3] = {0, 0, 0};
    // With a pivot, the object's distance to it is added before the turn and taken off after it.
    // Once the source position is added at the end, the copy lies at the pivot plus the turned sum
    // of arm and distance, so a selection turns as one body. Without a pivot the source's own
    // position is the centre of the circle.
    if (pivot)
        for (int n = 0; n < 3; ++n) distance[n] = s.translate[n] - pivot[n];
    if (pivot) TranslateTransformBy(t, distance, 1);
    TurnTransformAbout(t, axis, turn);
    if (pivot) TranslateTransformBy(t, distance, -1);
    Vector3 scale, shear, rotation, translation;
    DecomposeMatrix(t.matrix, scale, shear, rotation, translation);
    // Only rotation and position are written back; the copy keeps the scale it already has.
    c.rotate[0] = rotation.x, c.rotate[1] = rotation.y, c.rotate[2] = rotation.z;
    c.translate[0] = translation.x + s.translate[0];
    c.translate[1] = translation.y + s.translate[1];
    c.translate[2] = translation.z + s.translate[2];
}

// ---- Alignment -----------------------------------------------------------------------

void AlignmentOffset(const AlignBox& box, const AlignBox& reference, int vertical, int horizontal, float& dx,
                     float& dy) {
    dx = dy = 0;
    // On screen the vertical stored coordinate grows downwards: "top" is
    // the smaller value.
    switch (vertical) {
    case 1: dy = reference.minY - box.maxY; break;
    case 2: dy = (reference.minY + reference.maxY) * 0.5f - (box.minY + box.maxY) * 0.5f; break;
    case 3: dy = reference.maxY - box.minY; break;
    default: break;
    }
    switch (horizontal) {
    case 1: dx = reference.minX - box.maxX; break;
    case 2: dx = (reference.minX + reference.maxX) * 0.5f - (box.minX + box.maxX) * 0.5f; break;
    case 3: dx = reference.maxX - box.minX; break;
    default: break;
    }
}

AlignBox MeasureObjectBox(int32_t i, int v) {
    // The bounds are shared viewport state that the projections widen, so they are reset once and
    // then gather every measured object. A later call overwrites them, which is why the result is
    // returned by value.
    ResetViewportBounds();
    auto measure = [v](int32_t j) {
        if (v == ViewLeft)
            ProjectObjectLeft(j, 1);
        else if (v == ViewTop)
            ProjectObjectTop(j, 1);
        else
            ProjectObjectFront(j, 1);
    };
    if (i != 0) {
        measure(i);
    } else {
        for (int32_t j = 1; j <= ObjectCount; ++j)
            if (ObjectTable[j]->selected && !ObjectTable[j]->hidden) measure(j);
    }
    const Viewport& view = Viewports[v >= 0 && v <= 2 ? v : ViewFront];
    // Bounds still inverted mean that nothing was measured, as with an empty selection, and a zero
    // box is returned.
    if (view.boundMinX > view.boundMaxX || view.boundMinY > view.boundMaxY) return AlignBox{0, 0, 0, 0};
    return AlignBox{view.boundMinX, view.boundMaxX, view.boundMinY, view.boundMaxY};
}

bool AskAutoNaming() {
    return ShowMessageBoxF(0, 0, 1, 1,
                           "Naming new objects|Do you want the new names to be automatic|(%s choose the name for "
                           "you) or to specify a new|name in the dialog box for each new object ?|Auto naming ?",
                           ProgramName) == 0;
}

// ---- Tools menu commands -------------------------------------------------------------

namespace {

// The object to work on (picked, not frozen) or the selection's pivot (0);
// -1 when the user gave up.
int32_t ChooseSource(const char* prompt) {
    PrintStatusLine("%s", prompt);
    if (SelectionMode()) {
        if (!WaitForViewportClick()) return -1;
        return BuildSelectionPivot();
    }
    const int32_t picked = PickObject(0, 2, 1);
    return picked == 0 ? -1 : picked;
}

// Viewport numbers above 2 have no plane of their own for these tools and are treated as the front
// view.
int ViewOfCurrent() { return CurrentViewport <= 2 ? CurrentViewport : ViewFront; }

// The objects a command copies: the selected visible ones with the pivot,
// else the one picked.
std::vector<int32_t> Sources(int32_t picked) {
    std::vector<int32_t> list;
    if (picked != 0) {
        list.push_back(picked);
        return list;
    }
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (ObjectTable[i]->selected && !ObjectTable[i]->hidden) list.push_back(i);
    return list;
}

// One edit field in a window around the screen centre: the value typed, or
// false when cancelled.
bool AskCount(const char* title, const char* label, double value, const char* help, double& count) {
    const int32_t x1 = ScreenCentreX - 110, y1 = ScreenCentreY - 50, x2 = ScreenCentreX + 110, y2 = ScreenCentreY + 50;
    // A preset answer skips the window, and the default value then stands as the count. Otherwise
    // the field is read before the window closes, but a bad number is reported only if the dialog
    // was confirmed.
    int choice = DialogAutoAnswer();
    bool read = true;
    count = value;
    if (choice < 0) {
        OpenCloseWindow(x1, y1, x2, y2, title, 1);
        DefineNumberEdit(0, x1 + 140, y1 + 30, label, "%.0f", value, 5, help);
        DrawEditField(0);
        DialogControls controls;
        controls.fieldFirst = 0, controls.fieldLast = 0;
        choice = RunDialogLoop(x1, x2, y2, 1, controls);
        read = ReadFieldNumber(0, count);
        OpenCloseWindow(x1, y1, x2, y2, "", 0);
    }
    if (choice != 0) return false;
    if (!read) {
        ShowErrorBox("Invalid value: a number is expected.");
        return false;
    }
    return true;
}

}  // namespace

void DuplicateObjectLinear() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    for (;;) {
        if (MouseDirection < 2 || MouseDirection > 4) MouseDirection = 4;
        SetMouseCursorShape(MouseDirection);
        const int32_t picked = ChooseSource("Select object to duplicate (TAB=choose direction)");
        if (picked < 0) return;
        // For a selection, picked is 0 and record 0 stands in for the whole group, so the same
        // drag code serves both cases.
        const float start[3] = {ObjectTable[picked]->translate[0], ObjectTable[picked]->translate[1],
                                ObjectTable[picked]->translate[2]};
        if (!DragObjectPosition(picked, ViewOfCurrent())) continue;
        float offset[3];
        for (int k = 0; k < 3; ++k) offset[k] = ObjectTable[picked]->translate[k] - start[k];
        // The drag moves the object itself and only serves to measure the offset. The start
        // position is put back so that the source stays in place and copy k lands exactly k
        // offsets away.
        std::memcpy(ObjectTable[picked]->translate, start, sizeof start);
        double n = 0;
        if (!AskCount("Duplicate n objects", "Number to duplicate", 10, "Number of objects to linear duplicate", n))
            return;
        // Fractions are cut off, so 2.7 makes 2 copies, and anything below 1 ends the command. The
        // upper limit is applied before the cast, which keeps large entries within int.
        const int count = n < 1 ? 0 : n > ObjectCapacity ? ObjectCapacity : static_cast<int>(n);
        if (count == 0) return;
        const std::vector<int32_t> sources = Sources(picked);
        if (!OffsetCopiesFinite(sources, offset, count)) {
            ShowErrorBox("%s", ResultTooLarge);
            continue;
        }
        const int automatic = count >= 2 && AskAutoNaming() ? 1 : 0;
        const int32_t first = ObjectCount + 1;
        for (int k = 1; k <= count; ++k) {
            // Each round is its own batch, so that the operands of round k are tied to the base
            // copied in round k. A single picked object is copied outside a batch, and
            // DuplicateObject then asks about its relation.
            if (picked == 0) BeginCopyBatch();
            for (int32_t source : sources) {
                if (!DuplicateObject(source, automatic)) continue;
                SceneObject& c = *ObjectTable[ObjectCount];
                // Every copy starts from the source position, not from the previous copy, so
                // rounding does not build up along the row.
                for (int a = 0; a < 3; ++a) c.translate[a] += offset[a] * static_cast<float>(k);
            }
            if (picked == 0) EndCopyBatch();
        }
        if (ObjectCount >= first) DrawObjects(first, ObjectCount);
        DrawStatusCounters();
    }
}

namespace {

// Whether every copy would be placed at finite numbers: tried in the scratch
// record, so a radius too large for the placement adds nothing.
bool RotationCopiesFinite(const std::vector<int32_t>& sources, int count, double angle, double radius,
                          int direction, bool affect, int v, const float* pivot) {
    // Record 0 is borrowed as the target and restored before returning, whatever the result. The
    // pivot may be passed along because the caller takes it from PivotBox, not from this record.
    SceneObject& scratch = *ObjectTable[0];
    const SceneObject kept = scratch;
    bool finite = true;
    // Limits the trial to copies that still fit in the table. With 3 free places and 2 sources,
    // both are tried for k = 1, one for k = 2, and then the loops stop.
    int64_t room = ObjectCapacity - ObjectCount;   // the copies that can be made
    for (int k = 1; k <= count && finite && room > 0; ++k)
        for (int32_t source : sources) {
            if (room-- <= 0) break;
            PlaceRotationCopy(0, source, k, count, angle, radius, direction, affect, v, pivot);
            if (!ObjectNumbersFinite(scratch)) finite = false;
        }
    scratch = kept;
    return finite;
}

}  // namespace

void DuplicateObjectByRotation() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    const int32_t picked = ChooseSource("Select object to duplicate by rotation");
    if (picked < 0) return;
    const int v = ViewOfCurrent();
    const int32_t x1 = ScreenCentreX - 110, y1 = ScreenCentreY - 90, x2 = ScreenCentreX + 110, y2 = ScreenCentreY + 90;
    double n = RotationCopy.count, a = RotationCopy.angle, r = RotationCopy.radius;
    bool affect = true, clockwise = true, read = true;
    int choice = DialogAutoAnswer();
    if (choice < 0) {
        OpenCloseWindow(x1, y1, x2, y2, "objects rotation", 1);
        DefineNumberEdit(0, x1 + 120, y1 + 25, "How many objects", "%.0f", n, 7, "Nb of objects to duplicate");
        DefineNumberEdit(1, x1 + 120, y1 + 45, "Rotation angle", "%.4g", a, 7, "Rotation degrees");
        DefineNumberEdit(2, x1 + 120, y1 + 65, "Radius", "%.4g", r, 7, "with a radius of");
        DefineToggleBox(10, x1 + 15, y1 + 95, "Affect initial object's rotation", 1, "Affect initial object's rotation");
        DefineToggleBox(11, x1 + 15, y1 + 115, "Copy Clockwise", 1, "Copy Clockwise");
        for (int f = 0; f < 3; ++f) DrawEditField(f);
        DrawToggleBox(10);
        DrawToggleBox(11);
        DialogControls controls;
        controls.fieldFirst = 0, controls.fieldLast = 2;
        controls.toggleFirst = 10, controls.toggleLast = 11;
        choice = RunDialogLoop(x1, x2, y2, 1, controls);
        read = ReadFieldNumber(0, n) && ReadFieldNumber(1, a) && ReadFieldNumber(2, r);
        affect = ToggleBoxes[10].state != 0;
        clockwise = ToggleBoxes[11].state != 0;
        OpenCloseWindow(x1, y1, x2, y2, "", 0);
    }
    if (choice != 0) return;
    if (!read) {
        ShowErrorBox("Invalid value: a number is expected.");
        return;
    }
    // The count is limited to the table's capacity before it is stored; angle and radius are kept
    // as typed.
    RotationCopy.count = n < 0 ? 0 : n > ObjectCapacity ? ObjectCapacity : static_cast<int>(n);
    RotationCopy.angle = a;
    RotationCopy.radius = r;
    if (RotationCopy.count == 0 || a == 0) return;
    const int direction = clockwise ? 1 : -1;
    const std::vector<int32_t> sources = Sources(picked);
    // Only a selection turns about a common centre; a single object passes no pivot.
    const float* pivot = picked == 0 ? PivotBox.centre : nullptr;
    // All placements are tried before the first copy is made, so a refusal leaves the scene
    // unchanged.
    if (!RotationCopiesFinite(sources, RotationCopy.count, a, r, direction, affect, v, pivot)) {
        ShowErrorBox("%s", ResultTooLarge);
        return;
    }
    const int automatic = RotationCopy.count > 1 && AskAutoNaming() ? 1 : 0;
    const int32_t first = ObjectCount + 1;
    for (int k = 1; k <= RotationCopy.count; ++k) {
        if (picked == 0) BeginCopyBatch();
        for (int32_t source : sources) {
            if (!DuplicateObject(source, automatic)) continue;
            PlaceRotationCopy(ObjectCount, source, k, RotationCopy.count, a, r, direction, affect, v, pivot);
        }
        if (picked == 0) EndCopyBatch();
    }
    if (ObjectCount >= first) DrawObjects(first, ObjectCount);
    DrawStatusCounters();
}

void AlignObjects() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    const int32_t picked = ChooseSource("Select object to align");
    if (picked < 0) return;
    PrintStatusLine("Select object for alignment");
    const int32_t reference = PickObject(0, 2, 1);
    if (reference == 0) return;
    if (reference == picked) {
        ShowErrorBox("Cannot be the same objects !");
        return;
    }
    const int v = ViewOfCurrent();
    const int32_t x1 = ScreenCentreX - 130, y1 = ScreenCentreY - 55, x2 = ScreenCentreX + 130, y2 = ScreenCentreY + 55;
    const char* const labels[6] = {"Top", "Center", "Bottom", "Left", "Center", "Right"};
    int vertical = -1, horizontal = -1;
    int choice = DialogAutoAnswer();
    if (choice < 0) {
        OpenCloseWindow(x1, y1, x2, y2, "objects alignment", 1);
        for (int k = 0; k < 6; ++k) {
            DefineOptionButton(20 + k, x1 + 15 + (k % 3) * 80, y1 + 30 + (k / 3) * 25, labels[k], 0, labels[k]);
            DrawOptionButton(20 + k);
        }
        // The call with 1 sets up the choice buttons before the loop polls them with 0. Rows 20 to
        // 22 and 23 to 25 are polled apart, so each keeps its own selection.
        PollChoiceButtons(x1, x2, y2, 1, 1);
        while (choice < 0) {
            PollOptionButtons(20, 22);
            PollOptionButtons(23, 25);
            choice = PollChoiceButtons(x1, x2, y2, 0, 1);
            if (choice < 0) DropUnusedKey();
            ClockDelay(1);
        }
        vertical = FindSelectedOption(20, 22);
        horizontal = FindSelectedOption(23, 25);
        OpenCloseWindow(x1, y1, x2, y2, "", 0);
    }
    if (choice != 0) return;
    // The selection's box was measured with the pivot; measure it again in
    // the current view.
    const AlignBox box = MeasureObjectBox(picked, v);
    const AlignBox against = MeasureObjectBox(reference, v);
    float dx = 0, dy = 0;
    // Button numbers become alignment choices: 20 to 22 give 1 to 3 vertically, and 23 to 25 give
    // 1 to 3 horizontally. A row without a selection gives 0 and no movement on that axis.
    AlignmentOffset(box, against, vertical < 0 ? 0 : vertical - 19, horizontal < 0 ? 0 : horizontal - 22, dx, dy);
    // Maps the view's axes to stored coordinates: the left view shows z and y, the top view x and
    // z, and the front view x and y.
    const int h = v == ViewLeft ? 2 : 0, w = v == ViewTop ? 2 : 1;
    // Every source gets the same offset, so a selection keeps its inner arrangement.
    for (int32_t i : Sources(picked)) {
        ObjectTable[i]->translate[h] += dx;
        ObjectTable[i]->translate[w] += dy;
    }
    RedrawViewports(AllViewports, 1);
}
