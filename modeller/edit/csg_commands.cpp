/*
 * Sets up, clears, hides and inverts boolean relations between scene objects, held in the csgRole,
 * csgPartner and csgInverse fields of each record. SetCsgOperation asks for a base, then for one
 * or more operands, and passes each pair to LinkCsgOperand, the one place here where an object
 * becomes an operand. LinkCsgOperand turns the base through MakeBase and uses CountCsgOperands to
 * stop an object that still has operands from becoming one itself. The hide and invert commands
 * read the same fields to decide which objects they may touch.
 */
#include "modeller/edit/csg_commands.h"

#include "modeller/core/scene_object.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"

namespace {

bool IsOperand(const SceneObject& o) { return o.csgRole != CsgNone && o.csgRole != CsgBase; }

// Clearing the partner takes the object out of the group it was in, while objects that already
// name it stay its operands. Running it again on an existing base therefore keeps that group.
void MakeBase(int32_t base) {
    SceneObject& b = *ObjectTable[base];
    b.csgRole = CsgBase;
    b.csgPartner = 0;
    b.csgInverse = 0;
}

// Drawn once in the viewport colour: the dashed style of CSG members shows
// at the next redraw.
void ShowLinked(int32_t i) { EraseOrDrawObject(i, 0); }

}  // namespace

int CountCsgOperands(int32_t base) {
    int n = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (i != base && IsOperand(o) && o.csgPartner == base) ++n;
    }
    return n;
}

int LinkCsgOperand(int32_t base, int32_t operand, int operation) {
    if (operand < 1 || operand > ObjectCount) return 0;
    SceneObject& o = *ObjectTable[operand];
    if (operation == 0) {
        // A base is left alone and still reported as done, since clearing its role would leave its
        // operands naming an object that is no base. This branch precedes the base check, so
        // callers may pass base 0.
        if (o.csgRole != CsgBase) {
            o.csgRole = CsgNone;
            o.csgPartner = 0;
            o.csgInverse = 0;
        }
        return 1;
    }
    if (base < 1 || base > ObjectCount || base == operand) return 0;
    // The base is turned first so that it no longer counts as an operand of the other object. If 5
    // is the only operand of 3, linking 3 under 5 clears 5's partner, the count for 3 drops to 0
    // and the two swap roles.
    MakeBase(base);
    if (o.csgRole == CsgBase && CountCsgOperands(operand) > 0) return 0;
    o.csgRole = static_cast<uint8_t>(operation);
    o.csgPartner = base;
    return 1;
}

bool SetCsgOperation(int operation) {
    if (WarnIfNoObjects(1) || !RequireSelection()) return false;
    if (operation != 0 && (operation < CsgUnion || operation > CsgMerge)) return false;
    int32_t base = 0;
    if (operation != 0) {
        PrintStatusLine(operation == CsgDifference ? "Select object to substract with"
                                                   : "Select first object for boolean operation");
        base = PickObject(0, 3, 1);
        if (base == 0) return false;
    }
    PrintStatusLine(operation == CsgDifference ? "Select object to substract from"
                                               : "Select second object for boolean operation");
    const bool selection = SelectionMode();
    int32_t operand = 0;
    if (selection) {
        if (!WaitForViewportClick()) return false;
    } else {
        operand = PickObject(0, 3, 1);
        if (operand == 0) return false;
        if (operand == base) {
            ShowErrorBox("Cannot be the same objects !");
            return false;
        }
        // Tested before anything is written, so a refused pick leaves both objects as they were.
        if (operation != 0 && ObjectTable[operand]->csgRole == CsgBase && CountCsgOperands(operand) > 0) {
            ShowErrorBox("Boolean relation error|The object %s is the base|of other boolean operations !",
                         ObjectTable[operand]->name);
            return false;
        }
    }
    if (selection) {
        int refused = 0;
        if (base) MakeBase(base);
        // Number order affects refusals. With base 1 and the selection 3 and 5, where 3 is the
        // only operand of 5, 3 moves to base 1 first and 5 can follow. If the operand were 7
        // instead, 5 would be refused before 7 moved.
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            const SceneObject& o = *ObjectTable[i];
            if (!o.selected || o.hidden || i == base) continue;
            if (!LinkCsgOperand(base, i, operation)) {
                ++refused;
                continue;
            }
            if (operation == 0)
                EraseOrDrawObject(i, 1);
            else
                ShowLinked(i);
        }
        if (refused)
            ShowErrorBox("Boolean relation error|%d selected object(s) are the base|of other boolean operations !",
                         refused);
    } else {
        LinkCsgOperand(base, operand, operation);
        if (operation == 0)
            EraseOrDrawObject(operand, 1);
        else
            ShowLinked(operand);
    }
    return true;
}

void ShowHideCsgObjects(int show) {
    if (WarnIfNoObjects(1)) return;
    if (show) {
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            if (o.hidden && o.csgPartner != 0) {
                o.hidden = 0;
                DrawObjects(i, i);
            }
        }
        return;
    }
    if (!RequireSelection()) return;
    PrintStatusLine("Select the CSG object to hide");
    auto hide = [](int32_t i) {
        SetObjectSelected(i, 0);
        EraseOrDrawObject(i, 0);
        ObjectTable[i]->hidden = 1;
    };
    if (SelectionMode()) {
        if (!WaitForViewportClick()) return;
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            const SceneObject& o = *ObjectTable[i];
            if (o.selected && !o.hidden && o.csgPartner != 0) hide(i);
        }
    } else {
        const int32_t i = PickObject(0, 3, 1);
        // A base has partner 0, so picking one ends the command without hiding it.
        if (i == 0 || ObjectTable[i]->csgPartner == 0) return;
        hide(i);
    }
    DrawStatusCounters();
}

void ToggleCsgInverse() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    for (;;) {
        PrintStatusLine("Select the object to inverse the CSG operation");
        if (SelectionMode()) {
            if (!WaitForViewportClick()) return;
            for (int32_t i = 1; i <= ObjectCount; ++i) {
                SceneObject& o = *ObjectTable[i];
                if (o.selected && !o.hidden && IsOperand(o)) o.csgInverse = !o.csgInverse;
            }
        } else {
            const int32_t i = PickObject(0, 3, 1);
            if (i == 0) return;
            // Only an operand is written inverted: a flag on any other object
            // would turn up unseen once it became one.
            if (IsOperand(*ObjectTable[i])) ObjectTable[i]->csgInverse = !ObjectTable[i]->csgInverse;
        }
    }
}
