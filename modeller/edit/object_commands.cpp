// Delete, re-initialise, re-centre, the Display operations, rename and the
// smooth switch.
#include "modeller/edit/object_commands.h"

#include <cstring>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/selection.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/tool_scope.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"

namespace {

// An object can be selected and hidden at once, so both flags are tested. The frozen flag plays no
// part here.
bool TargetOf(const SceneObject& o) { return o.selected && !o.hidden; }

// One target of a pick-or-selection command: a picked object, the whole
// selection (-1), or nothing (0, the user gave up).
int32_t ChooseTarget(const char* prompt, bool skipFrozen = true) {
    // Callers read the sign of the result: above 0 is an object number, -1 means apply to each
    // object that passes TargetOf, and 0 ends the command. In selection mode the click only
    // confirms; what lies under it does not matter.
    ShowToolPrompt("%s", prompt);
    if (SelectionMode()) return WaitForViewportClick() ? -1 : 0;
    return PickObject(0, 3, skipFrozen ? 1 : 0);
}

}  // namespace

// ---- Removal -----------------------------------------------------------------

int RemoveObjects(const uint8_t* doomed) {
    // The passes below all use the old numbers 1..count. ObjectCount itself is set only once the
    // table has been closed up.
    const int32_t count = ObjectCount;
    int removed = 0;
    for (int32_t i = 1; i <= count; ++i)
        if (doomed[i]) ++removed;
    // With nothing marked, the names, the relations and the selection count stay untouched.
    if (removed == 0) return 0;

    // Attached blocks go while their objects are still in the table; the
    // release calls renumber later stores and paths themselves and free a
    // block only with its last user. Highest numbers first, so that a
    // store's users are counted once each.
    for (int32_t i = count; i >= 1; --i) {
        if (!doomed[i]) continue;
        SceneObject& o = *ObjectTable[i];
        // A negative dataIndex means that no block is attached, either from the start or because
        // this loop has already let it go.
        if (o.dataIndex < 0) continue;
        const int32_t k = o.dataIndex;
        if (o.type == ObjBSplinePath) {
            ReleaseBSplinePath(k);
        } else if (o.type == ObjRawTriangles || o.type == ObjHeightField) {
            ReleaseTriangleStore(k);
        }
        // No longer a user of the block: a removed copy of the same store
        // further down then finds the right count.
        o.dataIndex = -1;
    }

    // Old number -> new number (0: removed).
    std::vector<int32_t> renumber(static_cast<size_t>(count) + 1, 0);
    // With five objects of which 2 and 4 go, the map becomes 1->1, 3->2, 5->3, while 2 and 4 stay
    // at 0.
    int32_t next = 0;
    for (int32_t i = 1; i <= count; ++i)
        if (!doomed[i]) renumber[static_cast<size_t>(i)] = ++next;

    // The relations of the survivors are put right while the old numbers still index both the
    // table and the map.
    for (int32_t i = 1; i <= count; ++i) {
        if (doomed[i]) continue;
        SceneObject& o = *ObjectTable[i];
        if (o.csgRole == CsgNone || o.csgRole == CsgBase) continue;
        const int32_t p = o.csgPartner;
        // A partner number outside 1..count is treated like a removed one, which also keeps the
        // lookup inside the map.
        const int32_t moved = p >= 1 && p <= count ? renumber[static_cast<size_t>(p)] : 0;
        // The operand has lost its base, so all three relation fields are reset together and it
        // stands alone.
        if (moved == 0) {
            o.csgRole = CsgNone;
            o.csgPartner = 0;
            o.csgInverse = 0;
        } else {
            // In the example above, an operand whose partner was object 5 now points to 3.
            o.csgPartner = moved;
        }
    }

    // Vertex lists: freed once, and only when no remaining object shares them.
    std::vector<VertexNode*> freed;
    // If removed objects 2 and 4 share a list, it is freed at 2 and found in `freed` at 4. If the
    // remaining object 3 shares it too, neither of them frees it.
    for (int32_t i = 1; i <= count; ++i) {
        if (!doomed[i]) continue;
        SceneObject& o = *ObjectTable[i];
        VertexNode* head = o.vertexHead;
        // The pointers are cleared before the list is freed, so the record no longer refers to it.
        // The local `head` keeps the address for the comparisons.
        o.vertexHead = o.vertexTail = nullptr;
        if (!head) continue;
        bool shared = false;
        for (int32_t j = 1; j <= count && !shared; ++j)
            if (!doomed[j] && ObjectTable[j]->vertexHead == head) shared = true;
        // Here `shared` also comes to mean "already freed", which prevents a second release of the
        // same list.
        for (VertexNode* f : freed)
            if (f == head) shared = true;
        if (!shared) {
            freed.push_back(head);
            FreeVertexNodes(head);
        }
    }

    // Called while the table still holds every record under its old number, before records are
    // freed or moved.
    ForgetObjectNamesFrom(1);
    int32_t kept = 0;
    // Closes the gaps in place. `kept` never runs ahead of i, so no unread entry is overwritten.
    // In the example, record 3 moves to slot 2, record 5 to slot 3, and slots 4 and 5 end up null.
    for (int32_t i = 1; i <= count; ++i) {
        SceneObject* record = ObjectTable[i];
        // Must come before the move: until the first removed object, ++kept equals i and the
        // record goes back into this same slot.
        ObjectTable[i] = nullptr;
        if (doomed[i]) {
            FreeTracked(record, sizeof(SceneObject));
        } else {
            ObjectTable[++kept] = record;
        }
    }
    // The new count is stored before the selection is recounted, so that the count and the
    // closed-up table agree by then.
    ObjectCount = kept;
    RecountSelection();
    // Keeps the current number inside the shorter table; it drops to 0 when the last object has
    // gone.
    if (CurrentObject > ObjectCount) CurrentObject = ObjectCount;
    return removed;
}

// Refusing the question leads back to the prompt. The command ends when the pick is abandoned or
// the scene runs empty.
void DeletePickedObject() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    for (;;) {
        // Tested on each round, because the previous round may have deleted the last object.
        if (ObjectCount == 0) return;
        const int32_t target = ChooseTarget("Select object to delete");
        if (target == 0) return;
        uint8_t answer;
        if (target < 0)
            answer = ShowMessageBoxF(0, 0, 1, 1, "DELETE AN OBJECT|Do you really want to delete|the current selection ?");
        else
            answer = ShowMessageBoxF(0, 0, 1, 1, "DELETE AN OBJECT|Do you really want to delete|object n\xF8%d \"%s\" ?",
                                     target, ObjectTable[target]->name);
        // The message box answers 0 for yes; anything else leaves the objects alone and asks for
        // another pick.
        if (answer != 0) continue;
        if (target > 0) {
            // The object is erased from the views first, while its number and record still exist.
            EraseOrDrawObject(target, 0);
            RemoveSceneObject(target, 1);
        } else {
            // The selection is marked first and removed in one pass. Removing objects one at a
            // time would renumber those not yet visited. Entry 0 is unused because objects count
            // from 1.
            std::vector<uint8_t> doomed(static_cast<size_t>(ObjectCount) + 1, 0);
            for (int32_t i = 1; i <= ObjectCount; ++i)
                if (TargetOf(*ObjectTable[i])) {
                    doomed[static_cast<size_t>(i)] = 1;
                    EraseOrDrawObject(i, 0);
                }
            RemoveObjects(doomed.data());
        }
        DrawStatusCounters();
    }
}

// Scale goes back to 1, rotation to 0 and colour to the default, and the object leaves the
// selection. Its translation is kept, so it stays in place.
void ReinitObject() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    auto reinit = [](int32_t i) {
        SceneObject& o = *ObjectTable[i];
        for (int k = 0; k < 3; ++k) o.scale[k] = 1, o.rotate[k] = 0;
        SetObjectSelected(i, 0);
        o.color = InterfaceColors.objectDefault;
    };
    for (;;) {
        const int32_t target = ChooseTarget("Select object to reinit");
        if (target == 0) return;
        if (ShowMessageBoxF(0, 0, 1, 1, "REINIT OBJECT|Do you really want to continue ?") != 0) continue;
        if (target > 0) {
            reinit(target);
        } else {
            // reinit deselects the object it is given, but each object is tested just before its
            // own call, so the loop still reaches every target.
            for (int32_t i = 1; i <= ObjectCount; ++i)
                if (TargetOf(*ObjectTable[i])) reinit(i);
        }
        DrawStatusCounters();
        // The old outlines were not erased one by one, so the viewports are redrawn as a whole.
        RedrawViewports(AllViewports, 1);
    }
}

void RecenterObject() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    for (;;) {
        const int32_t target = ChooseTarget("Select object to re-centering");
        if (target == 0) return;
        if (ShowMessageBoxF(0, 0, 1, 1, "RECENTERING AN OBJECT|Do you really want to|re-centering the object at <0,0,0> ?") != 0)
            continue;
        // One loop serves both cases: a picked object matches by number, a selection (-1) through
        // TargetOf. All targets land on the origin, so several selected objects lose their offsets
        // from one another. Scale, rotation and selection stay.
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            if (i == target || (target < 0 && TargetOf(o))) o.translate[0] = o.translate[1] = o.translate[2] = 0;
        }
        RedrawViewports(AllViewports, 1);
    }
}

// ---- Display operations ----------------------------------------------------------

namespace {

// The hidden flag is set last, so that deselecting and erasing still work on a visible object.
void Hide(int32_t i) {
    SetObjectSelected(i, 0);
    EraseOrDrawObject(i, 0);
    ObjectTable[i]->hidden = 1;
}

// KeepToolResult follows the message because the callers go straight back to their next prompt.
void ReportFlag(int32_t i, const char* state) {
    PrintStatusLine("Object : [%d] \"%s\" %s.", i, ObjectTable[i]->name, state);
    KeepToolResult();
}

void Freeze() {
    for (;;) {
        // Bit 4 of the shift state is Ctrl. It is tested at the start of each round, before the
        // prompt, and unfreezing everything ends the command.
        if (GetShiftState() & 4) {
            for (int32_t i = 1; i <= ObjectCount; ++i) {
                SceneObject& o = *ObjectTable[i];
                // A hidden object keeps its frozen flag and is not drawn.
                if (o.hidden || !o.frozen) continue;
                o.frozen = 0;
                DrawObjects(i, i);
            }
            return;
        }
        // Frozen objects must stay pickable here, otherwise a pick could not unfreeze one; hence
        // the false for skipFrozen.
        const int32_t target = ChooseTarget("Select object to freeze (CTRL=unfreeze all)", false);
        if (target == 0) return;
        auto toggle = [](int32_t i) {
            SceneObject& o = *ObjectTable[i];
            if (o.frozen) {
                o.frozen = 0;
                DrawObjects(i, i);
                return;
            }
            // A frozen object leaves the selection. It is erased in its old state, and the flag is
            // set before the redraw so that drawing sees the new one.
            SetObjectSelected(i, 0);
            EraseOrDrawObject(i, 0);
            o.frozen = 1;
            DrawObjects(i, i);
        };
        if (target > 0) {
            toggle(target);
            ReportFlag(target, ObjectTable[target]->frozen ? "frozen" : "not frozen");
        } else {
            // Each target flips on its own flag, so a selection of mixed states comes out swapped
            // rather than uniform.
            for (int32_t i = 1; i <= ObjectCount; ++i)
                if (TargetOf(*ObjectTable[i])) toggle(i);
        }
        DrawStatusCounters();
    }
}

void Ignore() {
    for (;;) {
        const int32_t target = ChooseTarget("Select object to ignore while re-centering");
        if (target == 0) return;
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            // The field holds 0 or 4, and any nonzero value flips to 0. Neither the selection nor
            // the drawing changes, so no redraw or counter update follows.
            if (i == target || (target < 0 && TargetOf(o))) o.ignored = o.ignored ? 0 : 4;
        }
        if (target > 0) ReportFlag(target, ObjectTable[target]->ignored ? "ignored" : "not ignored");
    }
}

}  // namespace

void ChangeObjectVisibility(int operation) {
    if (WarnIfNoObjects(1)) return;
    switch (operation) {
    // Only hidden objects are handled, so those already visible keep their selection. The others
    // come back unselected and are drawn one by one.
    case 0:
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            if (!o.hidden) continue;
            o.hidden = 0;
            SetObjectSelected(i, 0);
            DrawObjects(i, i);
        }
        DrawStatusCounters();
        break;
    case 1:
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SetObjectSelected(i, 0);
            ObjectTable[i]->hidden = 1;
        }
        // A single redraw after the loop takes the place of erasing each object.
        DrawStatusCounters();
        RedrawViewports(AllViewports, 1);
        break;
    case 2:
        for (;;) {
            ShowToolPrompt("Select object to hide");
            const int32_t i = PickObject(0, 3, 1);
            // This break leaves only the pick loop; the one after it leaves the switch.
            if (i == 0) break;
            Hide(i);
            DrawStatusCounters();
            ReportFunctionEnded("%s", "");
            KeepToolResult();
        }
        break;
    // With object 2 of three hidden, 1 and 3 become hidden and 2 visible. A visible selected
    // object is deselected before it disappears.
    case 3:
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            if (o.selected && !o.hidden) SetObjectSelected(i, 0);
            o.hidden = !o.hidden;
        }
        DrawStatusCounters();
        RedrawViewports(AllViewports, 1);
        break;
    // Acts on the highest-numbered object without a prompt. The flag is cleared before drawing but
    // set after erasing, so both calls meet a visible object. Its selection is left as it is.
    case 4: {
        const int32_t i = ObjectCount;
        SceneObject& o = *ObjectTable[i];
        if (o.hidden) {
            o.hidden = 0;
            DrawObjects(i, i);
        } else {
            EraseOrDrawObject(i, 0);
            o.hidden = 1;
        }
        break;
    }
    case 5:
        for (int32_t i = 1; i <= ObjectCount; ++i)
            if (ObjectTable[i]->selected) Hide(i);
        DrawStatusCounters();
        ReportFunctionEnded("%s", "");
        break;
    case 6:
        if (RequireSelection()) Freeze();
        break;
    case 7:
        if (RequireSelection()) Ignore();
        break;
    default:
        break;
    }
}

// ---- Rename --------------------------------------------------------------------------

bool CleanObjectName(char* name) {
    // The cut comes before the check, so only the kept part is judged: "LongCylinderTop" is tested
    // as "LongCylinder". The buffer must be writable.
    if (std::strlen(name) > ObjectNameMaxLength) name[ObjectNameMaxLength] = '\0';
    return IsValidObjectName(name);
}

namespace {

// The "OBJECT'S NAME" dialog for one object: 1 renamed (or kept), 0 cancelled.
int RenameDialog(int32_t slot) {
    const int32_t x1 = ScreenCentreX - 110, y1 = ScreenCentreY - 50, x2 = ScreenCentreX + 110, y2 = ScreenCentreY + 50;
    char name[64];
    // Editing happens on a copy; the record's name changes only after both checks have passed.
    SetText(name, ObjectTable[slot]->name);
    // With an automatic answer no window opens and the stored name is left as it is. The result is
    // 1 only for answer 0 with a name that passes the rule.
    if (DialogAutoAnswer() >= 0) return DialogAutoAnswer() == 0 && CleanObjectName(name) ? 1 : 0;
    // A refused name reopens the window with that text still in the field, since `name` carries it
    // into the next round.
    for (;;) {
        OpenCloseWindow(x1, y1, x2, y2, "OBJECT'S NAME", 1);
        DefineEditField(0, x1 + 90, y1 + 30, "New Name", name, 12, "Change object's name");
        DrawEditField(0);
        PollChoiceButtons(x1, x2, y2, 1, 1);
        // -1 means undecided, 0 accepts, and any other choice cancels. Each control is asked only
        // while the earlier ones have not decided.
        int8_t choice = -1;
        while (choice < 0) {
            if (PollEditFields(0, 0) == 0) choice = 0;
            if (choice < 0) choice = PollChoiceButtons(x1, x2, y2, 0, 1);
            if (choice < 0) DropStrayKey(true);   // a key no control took would block TAB, Enter and Esc
        }
        SetText(name, EditFields[0].value);
        OpenCloseWindow(x1, y1, x2, y2, "", 0);
        if (choice != 0) return 0;
        if (!CleanObjectName(name)) {
            ShowMessageBoxF(0, 0, 1, 0, "Error with this name|A name cannot be empty or hold a blank !");
            continue;
        }
        // Tested after the cut, because shortening can turn a new name into an existing one.
        if (ObjectNameExists(name, slot)) {
            ShowMessageBoxF(0, 0, 1, 0, "Error with this name|An object already exist with this name !");
            continue;
        }
        SetText(ObjectTable[slot]->name, name);
        return 1;
    }
}

}  // namespace

int RenameObject(int pickFlag, int32_t slot) {
    if (!pickFlag) {
        // Slot 0 stands for the last object. In an empty scene it stays 0, and the range test then
        // returns 0.
        if (slot == 0) slot = ObjectCount;
        if (slot < 1 || slot > ObjectCount) return 0;
        return RenameDialog(slot);
    }
    if (WarnIfNoObjects(1)) return 0;
    int result = 0;
    for (;;) {
        PrintStatusLine("Select object to rename");
        const int32_t i = PickObject(0, 3, 1);
        if (i == 0) return result;
        // Only the latest dialog counts: a rename followed by a cancelled one returns 0.
        result = RenameDialog(i);
    }
}

// ---- Smooth ----------------------------------------------------------------------------

void ToggleSmoothTriangles() {
    if (WarnIfNoObjects(1)) return;
    for (;;) {
        ShowToolPrompt("Select a raw or height-field object");
        const int32_t i = PickObject(0, 3, 1);
        if (i == 0) return;
        SceneObject& o = *ObjectTable[i];
        // Other types are refused with a beep and the pick is repeated, so a wrong pick does not
        // end the command.
        if (o.type != ObjRawTriangles && o.type != ObjHeightField) {
            PlayErrorBeep();
            PrintStatusLine("This object isn't a raw or height-field object !");
            KeepToolResult();
            continue;
        }
        o.smooth = !o.smooth;
        PrintStatusLine("Object n\xF8%d \"%s\" %s", i, o.name, o.smooth ? "with smooth triangles" : "with flat triangles");
        KeepToolResult();
    }
}

// ---- Colour ---------------------------------------------------------------------------

namespace {

// The palette, asking again while the choice is the selection colour and
// the user declines it. -1 when the user gave up.
int ChooseObjectColour() {
    for (;;) {
        const int colour = PickPaletteColour();
        if (colour < 0) return -1;
        if (colour != InterfaceColors.ColorSelection) return colour;
        // Only answer 0 accepts the selection colour; otherwise the palette opens again.
        if (ShowMessageBoxF(0, 0, 1, 1,
                            "MODIFY COLOR OF AN OBJECT|give this object the same color|as the one reserved for "
                            "selection ?") == 0)
            return colour;
    }
}

}  // namespace

void ChangeObjectColour(int32_t object) {
    // An abandoned palette leaves the colour unchanged, and a number beyond the table is ignored.
    if (object > 0) {
        if (object > ObjectCount) return;
        const int colour = ChooseObjectColour();
        if (colour >= 0) ObjectTable[object]->color = static_cast<uint8_t>(colour);
        return;
    }
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    for (;;) {
        const int32_t target = ChooseTarget("Select object to modify color");
        if (target == 0) return;
        const int colour = ChooseObjectColour();
        // Giving up in the palette ends the whole command, whereas refusing the question below
        // only returns to the pick.
        if (colour < 0) return;
        uint8_t answer;
        if (target < 0)
            answer = ShowMessageBoxF(0, 0, 1, 1,
                                     "MODIFY COLOR OF AN OBJECT|Do you really want to|modify the color|of selected "
                                     "objects ?");
        else
            answer = ShowMessageBoxF(0, 0, 1, 1,
                                     "MODIFY COLOR OF AN OBJECT|Do you really want to|modify the color|of object "
                                     "n\xF8%d ?",
                                     target);
        if (answer != 0) continue;
        if (target > 0) {
            ObjectTable[target]->color = static_cast<uint8_t>(colour);
            EraseOrDrawObject(target, 1);
        } else {
            for (int32_t i = 1; i <= ObjectCount; ++i)
                if (TargetOf(*ObjectTable[i])) ObjectTable[i]->color = static_cast<uint8_t>(colour);
        }
    }
}
