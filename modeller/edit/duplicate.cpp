// Duplication of object records, copy batches with their partner map, the
// linear and rotation duplicates and the alignment of objects.
#include "modeller/edit/duplicate.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "modeller/core/program.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/placement.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_calls.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"

RotationCopySettings RotationCopy;

namespace {

bool IsOperand(const SceneObject& o) { return o.csgRole != CsgNone && o.csgRole != CsgBase; }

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
    if (partner < 1 || partner > ObjectCount || partner == copy) {
        c.csgRole = CsgNone, c.csgPartner = 0, c.csgInverse = 0;
        return;
    }
    SceneObject& p = *ObjectTable[partner];
    if (ShowMessageBoxF(0, 0, 1, 1,
                        "Boolean operator copy|Do you want to save the boolean relation|between objects %s and %s ?",
                        c.name, p.name) != 0) {
        c.csgRole = CsgNone, c.csgPartner = 0, c.csgInverse = 0;
        return;
    }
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

}  // namespace

void BeginCopyBatch() {
    Batch.open = true;
    Batch.copyOf.clear();
    Batch.order.clear();
}

void EndCopyBatch() {
    if (!Batch.open) return;
    Batch.open = false;
    for (int32_t source : Batch.order) {
        auto found = Batch.copyOf.find(source);
        if (found == Batch.copyOf.end()) continue;
        const int32_t copy = found->second;
        if (copy < 1 || copy > ObjectCount) continue;
        SceneObject& c = *ObjectTable[copy];
        if (!IsOperand(c)) continue;
        auto base = Batch.copyOf.find(ObjectTable[source]->csgPartner);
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

int DuplicateObject(int32_t source, int automaticName) {
    if (source < 1 || source > ObjectCount || !ObjectTable[source]) return 0;
    if (ObjectCount >= ObjectCapacity) return 0;
    ++ObjectCount;
    const int32_t copy = ObjectCount;
    if (!AllocateObjectRecord(copy)) return 0;
    SceneObject& c = *ObjectTable[copy];
    c = *ObjectTable[source];
    c.selected = 0;
    c.csgLink = 0;
    AssignUniqueObjectName(copy);
    CurrentObject = copy;

    if (c.type == ObjBSplinePath) {
        const int32_t from = c.dataIndex;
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
        Batch.copyOf[source] = copy;
        Batch.order.push_back(source);
    } else {
        OfferRelation(copy);
    }

    if (!automaticName && !RenameObject(0, copy)) {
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
    const int32_t count = ObjectCount;
    int made = 0;
    BeginCopyBatch();
    for (int32_t i = 1; i <= count; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (!o.selected || o.hidden) continue;
        if (!DuplicateObject(i, automaticName)) continue;
        SceneObject& c = *ObjectTable[ObjectCount];
        for (int k = 0; k < 3; ++k) c.translate[k] += offset[k];
        ++made;
    }
    const int32_t first = count + 1;
    EndCopyBatch();
    if (made) DrawObjects(first, ObjectCount);
    return made;
}

// ---- Rotation copies ------------------------------------------------------------

void PlaceRotationCopy(int32_t copy, int32_t source, int k, int count, double angle, double radius, int direction,
                       bool affectRotation, int v, const float* pivot) {
    SceneObject& c = *ObjectTable[copy];
    const SceneObject& s = *ObjectTable[source];
    const double step = count != 0 ? angle / count * k * direction : 0;
    float arm[3] = {0, static_cast<float>(radius), 0};
    int axis = 2;
    double turn = -step;
    if (v == ViewLeft) axis = 0, turn = step;
    if (v == ViewTop) arm[1] = 0, arm[2] = static_cast<float>(-radius), axis = 1, turn = -step;
    Transform t;
    ResetTransform(&t);
    if (affectRotation) RotateTransform(&t, Vector3{s.rotate[0], s.rotate[1], s.rotate[2]}, '+');
    TranslateTransformBy(t, arm, 1);
    float distance[3] = {0, 0, 0};
    if (pivot)
        for (int n = 0; n < 3; ++n) distance[n] = s.translate[n] - pivot[n];
    if (pivot) TranslateTransformBy(t, distance, 1);
    TurnTransformAbout(t, axis, turn);
    if (pivot) TranslateTransformBy(t, distance, -1);
    Vector3 scale, shear, rotation, translation;
    DecomposeMatrix(t.matrix, scale, shear, rotation, translation);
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
    if (view.boundMinX > view.boundMaxX || view.boundMinY > view.boundMaxY) return AlignBox{0, 0, 0, 0};
    return AlignBox{view.boundMinX, view.boundMaxX, view.boundMinY, view.boundMaxY};
}

bool AskAutoNaming() {
    return ShowMessageBoxF(0, 0, 1, 1,
                           "Naming new objects|Do you want the new names to be automatic|(%s choose the name for "
                           "you) or to specify a new|name in the dialog box for each new object ?|Auto naming ?",
                           ProgramName) == 0;
}
