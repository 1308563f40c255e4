// The modify dialogs and the blob group functions.
//
//   values ........... ReadObjectDialogValues, StoreObjectDialogValues
//   object dialog .... EditObjectDialog, EditObjectParameters
//   SET / ADD ........ ApplyNumericChange, ModifyObjectNumeric
//   attributes ....... ApplySelectedAttributes, EditSelectedAttributes
//   blobs ............ group functions, ApplyBlobOptions, EditBlobOptions
#include "modeller/edit/modify_dialogs.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/creation.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/placement.h"
#include "modeller/edit/selection.h"
#include "modeller/render/texture_commands.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "platform/clock.h"
#include "platform/input.h"

// Each dialog works on copies of an object's numbers: values are read from the record, shown in
// fields, read back as text, checked, and written to the record only on Ok. The object dialog
// converts through ObjectDialogValues, and the SET / ADD dialog hands its numbers to
// ApplyNumericChange, which undoes itself if the result is not finite. The wireframe on screen is
// erased with the old numbers and drawn again with the new ones, so the order of erase, change and
// draw matters. Blob components carry strength, threshold and group in shape[0] to shape[2], and
// components of one group are meant to share one threshold. The table below remembers the last SET
// / ADD entries and starts with neutral numbers, 1 for scale and 0 for the others.
NumericEntry NumericEntries[3] = {
    {{1, 1, 1}, {1, 1, 1}},
    {{0, 0, 0}, {1, 1, 1}},
    {{0, 0, 0}, {1, 1, 1}},
};

namespace {

bool IsBlob(const SceneObject& o) { return o.type == ObjSphericalBlob || o.type == ObjCylindricalBlob; }
// The group number is stored as a float and has this meaning for blob types only, so callers test
// IsBlob first.
int GroupOf(const SceneObject& o) { return static_cast<int>(o.shape[2]); }

// Dialog ids: own buttons from 53 (50..52 are the choice row), check boxes
// from 10 and option buttons from 20, clear of the main screen's controls.
constexpr int FirstButton = 53, FirstToggle = 10, FirstOption = 20;

}  // namespace

// ---- Values ------------------------------------------------------------------------

void ReadObjectDialogValues(const SceneObject& o, ObjectDialogValues& v) {
    // The order of these six groups fixes the layout of values[]: group g, axis k sits at g * 3 +
    // k. StoreObjectDialogValues and the label tables use the same order, so all of them must
    // change together.
    const float* groups[6] = {o.scale, o.rotate, o.translate, o.textureScale, o.textureRotate, o.textureTranslate};
    for (int g = 0; g < 6; ++g)
        for (int k = 0; k < 3; ++k) {
            double value = groups[g][k];
            // Groups 2 and 5 are the two translations. A stored translation of (1, 2, 3) is shown
            // as 1, -2, -3; the store step flips the signs back.
            if ((g == 2 || g == 5) && k > 0) value = -value;
            v.values[g * 3 + k] = value;
        }
    // A link whose kind mark was toggled off keeps its number but links
    // nothing.
    v.looksLike = o.looksLike != 0 && (o.looksLikeKind == LightOmni || o.looksLikeKind == LightArea);
    v.hollow = o.hollow != 0;
    v.selected = o.selected != 0;
    v.ignored = o.ignored != 0;
    v.frozen = o.frozen != 0;
    v.hidden = o.hidden != 0;
    v.castShadows = o.castShadows != 0;
    v.scaleTexture = o.scaleTexture != 0;
    // A mode beyond the last known one falls back to normal, so that one of the three option
    // buttons is always lit.
    v.displayMode = o.displayMode <= DisplayCubic ? o.displayMode : uint8_t{DisplayNormal};
}

// Nothing is written before the blob test has passed, so a refusal leaves the whole record as it
// was.
int StoreObjectDialogValues(int32_t object, const ObjectDialogValues& v) {
    SceneObject& o = *ObjectTable[object];
    // X has to equal Y or Z. Scales of 1, 1, 2 are accepted, while 1, 2, 3 and 1, 2, 2 are
    // refused.
    if (IsBlob(o) && v.values[0] != v.values[1] && v.values[0] != v.values[2]) {
        ShowBlobScaleError();
        return 0;
    }
    float* groups[6] = {o.scale, o.rotate, o.translate, o.textureScale, o.textureRotate, o.textureTranslate};
    for (int g = 0; g < 6; ++g)
        for (int k = 0; k < 3; ++k) {
            double value = v.values[g * 3 + k];
            if ((g == 2 || g == 5) && k > 0) value = -value;
            groups[g][k] = static_cast<float>(value);
        }
    // The switch can only remove a link. Turning it on for an object without one stores nothing,
    // because no light number comes with it.
    if (!v.looksLike) {
        o.looksLike = 0;
        o.looksLikeKind = 0;
    }
    o.hollow = v.hollow;
    o.ignored = v.ignored;
    o.frozen = v.frozen;
    o.hidden = v.hidden;
    o.castShadows = v.castShadows;
    o.scaleTexture = v.scaleTexture;
    o.displayMode = v.displayMode;
    // Selection goes through SetObjectSelected rather than a plain assignment, because the count
    // of selected objects has to follow. Frozen wins when both switches are on.
    SetObjectSelected(object, v.selected && !v.frozen);
    return 1;
}

// Every branch writes through snprintf, so a long text is cut to fit `size` and stays terminated.
// `size` must be at least 1, since the default branch reads the text back.
void FormatObjectTypeText(const SceneObject& o, char* text, int size) {
    const size_t n = static_cast<size_t>(size);
    switch (o.type) {
    case ObjCylinder: std::snprintf(text, n, "CYLINDER"); break;
    case ObjSphere: std::snprintf(text, n, "SPHERE"); break;
    case ObjBox: std::snprintf(text, n, "CUBE"); break;
    case ObjCone: std::snprintf(text, n, "CONE"); break;
    case ObjTruncatedCone: std::snprintf(text, n, "CONE TRONQUE"); break;
    case ObjTorus: std::snprintf(text, n, "TORUS"); break;
    case ObjTube: std::snprintf(text, n, "TUBE"); break;
    case ObjPlaneX: std::snprintf(text, n, "PLANE-X"); break;
    case ObjPlaneY: std::snprintf(text, n, "PLANE-Y"); break;
    case ObjPlaneZ: std::snprintf(text, n, "PLANE-Z"); break;
    case ObjRawTriangles: {
        int faces = 0;
        // lastTriangle is an index, hence the + 1: a last index of 11 means 12 faces. An index out
        // of range or an empty store slot is reported as 0 faces.
        if (o.dataIndex >= 0 && o.dataIndex <= LastTriangleStore && TriangleStores[o.dataIndex])
            faces = TriangleStores[o.dataIndex]->lastTriangle + 1;
        std::snprintf(text, n, "TRIANGLE Faces: %d %s", faces, o.smooth ? "smooth" : "flat");
        break;
    }
    case ObjRing: std::snprintf(text, n, "RING"); break;
    case ObjDisk: std::snprintf(text, n, "DISK"); break;
    case ObjHalfSphere: std::snprintf(text, n, "1/2 SPHERE"); break;
    case ObjQuarterTorus: std::snprintf(text, n, "1/4 TORUS"); break;
    case ObjQuarterTube: std::snprintf(text, n, "1/4 RING"); break;
    case ObjSphericalBlob:
    case ObjCylindricalBlob:
        std::snprintf(text, n, "BLOB Group: %d threshold: %.2f Strength: %.2f", GroupOf(o), o.shape[1], o.shape[0]);
        break;
    case ObjFalsePrism:
    case ObjExtruded: std::snprintf(text, n, "PRISM"); break;
    case ObjPyramid: std::snprintf(text, n, "PYRAMID"); break;
    case ObjHeightField: std::snprintf(text, n, "HEIGHT-FIELD"); break;
    default: {
        const char* prefix = ObjectTypePrefix(o.type);
        std::snprintf(text, n, "%s", prefix ? prefix : "");
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char* c = text; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        break;
    }
    }
}

// ---- Object dialog ---------------------------------------------------------------------

namespace {

// The position in this table is at once the edit field's id and the index into values[]. The table
// also supplies the name in the error box for an unreadable number.
const char* const FieldLabels[18] = {
    "Scale X",  "Scale Y",  "Scale Z",  "Rotate X",  "Rotate Y",  "Rotate Z",
    "Translate X", "Translate Y", "Translate Z", "Scale MX", "Scale MY", "Scale MZ",
    "Rotate MX", "Rotate MY", "Rotate MZ", "Translate MX", "Translate MY", "Translate MZ",
};
const char* const FieldHelps[18] = {
    "Modify X scale",     "Modify Y scale",     "Modify Z scale",     "Modify X rotation",  "Modify Y rotation",
    "Modify Z rotation",  "Modify X position",  "Modify Y position",  "Modify Z position",  "Texture X scale",
    "Texture Y scale",    "Texture Z scale",    "Texture X rotation", "Texture Y rotation", "Texture Z rotation",
    "Texture X position", "Texture Y position", "Texture Z position",
};

// Ties a check box to its member of ObjectDialogValues by a member pointer, so that one loop can
// define the boxes and another can read them back.
struct Switch {
    const char* label;
    const char* help;
    uint8_t ObjectDialogValues::*field;
};
// Entry s is drawn as toggle FirstToggle + s, so the eight entries take ids 10 to 17. More than
// ten entries would run into the option buttons at 20.
const Switch Switches[8] = {
    {"Looks_like", "Object looks_like light or not", &ObjectDialogValues::looksLike},
    {"Hollow", "Set hollow to object", &ObjectDialogValues::hollow},
    {"Selected", "Selected object or not", &ObjectDialogValues::selected},
    {"Ignored object", "Ignored object during re-centering", &ObjectDialogValues::ignored},
    {"Freezed object", "Visible object but can't work with", &ObjectDialogValues::frozen},
    {"Hidden object", "Unused object or not visible", &ObjectDialogValues::hidden},
    {"Cast shadows", "Cast or not a shadow", &ObjectDialogValues::castShadows},
    {"Scale texture", "Scale texture with object", &ObjectDialogValues::scaleTexture},
};

// The values must stay in the order of the button labels in RunObjectDialog, which defines them as
// FirstButton + b. ButtonParameters must stay last, as it closes the polled range.
enum DialogButton { ButtonName = FirstButton, ButtonColour, ButtonMaterial, ButtonParameters };

// The "Parameters" button: the type's own dialog.
void EditSpecialParameters(int32_t object) {
    switch (ObjectTable[object]->type) {
    case ObjTorus:
    case ObjQuarterTorus: EditTorusRadii(object); break;
    case ObjTube:
    case ObjQuarterTube:
    case ObjTruncatedCone: EditConeRadii(object); break;
    case ObjSphericalBlob:
    // Pick flag 0 makes the blob dialog work on this object instead of asking for one.
    case ObjCylindricalBlob: EditBlobOptions(0, object); break;
    case ObjHeightField: EditWaterLevel(object); break;
    default: ShowNoParametersMessage(); break;
    }
}

// Shows the object's values and polls until Ok (1) or Abort (0); the typed
// values are in `v`.
int RunObjectDialog(int32_t object, ObjectDialogValues& v) {
    const int32_t x1 = ScreenCentreX - 280, y1 = ScreenCentreY - 175, x2 = ScreenCentreX + 280, y2 = ScreenCentreY + 175;
    OpenCloseWindow(x1, y1, x2, y2, "MODIFY OBJECT PARAMETERS", 1);
    PrintStatusLine("Enter new coordinates for the object");
    auto defineField = [&](int f, double value) {
        // Places a field by its number: each group of three is a column, and the texture groups
        // start four rows down, leaving a free row for their heading. Field 10 (Scale MY) gets
        // column 0 and row 1 + 4 = 5, so it lies at y1 + 150.
        const int column = (f / 3) % 3, row = f % 3 + (f >= 9 ? 4 : 0);
        DefineNumberEdit(f, x1 + 95 + column * 180, y1 + 50 + row * 20, FieldLabels[f], "%.6f", value, 10,
                         FieldHelps[f]);
        DrawEditField(f);
    };
    for (int f = 0; f < 18; ++f) defineField(f, v.values[f]);
    // A button's own dialog may change values the fields show (the cone's
    // base radius scales the object): those fields take the new values, so
    // that Ok does not put the old ones back.
    auto runSubDialog = [&](auto dialog) {
        // The record is read before and after the button's dialog, and only fields whose stored
        // value differs are defined anew. Numbers already typed in the other fields but not yet
        // stored are therefore kept.
        ObjectDialogValues was;
        ReadObjectDialogValues(*ObjectTable[object], was);
        dialog();
        ObjectDialogValues now;
        ReadObjectDialogValues(*ObjectTable[object], now);
        for (int f = 0; f < 18; ++f)
            if (now.values[f] != was.values[f]) defineField(f, now.values[f]);
    };
    DrawText(x1 + 12, y1 + 113, "Texture:", InterfaceColors.text);
    for (int s = 0; s < 8; ++s) {
        const int id = FirstToggle + s;
        // Four boxes to a row: switch 5 lands in column 1 of the second row, at x1 + 150, y1 +
        // 220.
        DefineToggleBox(id, x1 + 15 + (s % 4) * 135, y1 + 200 + (s / 4) * 20, Switches[s].label, v.*Switches[s].field,
                        Switches[s].help);
        DrawToggleBox(id);
    }
    const char* const modes[3][2] = {{"Normal display", "Display all faces"},
                                     {"Quick display", "Display some faces"},
                                     {"Cubic display", "Display bounding boxes"}};
    for (int m = 0; m < 3; ++m) {
        // The button's offset m is compared with the display mode itself, so the rows of `modes`
        // must follow the numeric order of the modes.
        DefineOptionButton(FirstOption + m, x1 + 15 + m * 135, y1 + 245, modes[m][0], v.displayMode == m, modes[m][1]);
        DrawOptionButton(FirstOption + m);
    }
    char type[96];
    FormatObjectTypeText(*ObjectTable[object], type, sizeof type);
    char summary[192];
    std::snprintf(summary, sizeof summary, "%s [%04d] Name: \"%s\" Tex.: \"%s\"", type, object,
                  ObjectTable[object]->name, ObjectTable[object]->texture);
    DrawText(x1 + 12, y1 + 28, summary, InterfaceColors.text);
    const char* const labels[4][2] = {{"Modify name", "Modify object's name"},
                                      {"Change color", "Change color of an object"},
                                      {"Material param.", "Change minor texture parameters"},
                                      {"Parameters", "Edit special parmeters"}};
    for (int b = 0; b < 4; ++b) {
        DefineButton(FirstButton + b, x1 + 15 + b * 105, y2 - 29, 100, 20, labels[b][0], 1, 0, labels[b][1]);
        DrawButton(FirstButton + b);
    }
    DefineButton(ButtonOk, x2 - 125, y2 - 29, 50, 20, "Ok", 1, 0, "Do command...");
    DefineButton(ButtonAbort, x2 - 60, y2 - 29, 50, 20, "Abort", 1, 0, "Another day...");
    DrawButton(ButtonOk);
    DrawButton(ButtonAbort);

    // -1 means the dialog is still open. Later tests in a pass overwrite earlier ones, so an abort
    // beats an Enter taken by the edit fields in the same pass.
    int result = -1;
    while (result < 0) {
        if (PollEditFields(0, 17) >= 0) result = 1;
        PollToggleBoxes(FirstToggle, FirstToggle + 7);
        PollOptionButtons(FirstOption, FirstOption + 2);
        if (CheckUserAbort()) result = 0;
        const int button = PollButtons(ButtonOk, ButtonParameters);
        if (button == ButtonOk) result = 1;
        if (button == ButtonAbort) result = 0;
        if (button == ButtonName) runSubDialog([&] { RenameObject(0, object); });
        if (button == ButtonColour) runSubDialog([&] { ChangeObjectColour(object); });
        if (button == ButtonMaterial) runSubDialog([&] { EditTextureFinish(object); });
        if (button == ButtonParameters) runSubDialog([&] { EditSpecialParameters(object); });
        // Keys are read here only after the fields, boxes and buttons have been polled, so this
        // takes just what they left over.
        if (result < 0 && KeyWaiting()) {
            const int key = KeyRead();
            if (key == 13) result = 1;
            if (key == 27) result = 0;   // an Esc that came after the abort test
            if (key == 9) KeyPushBack(key);   // TAB that came after the fields' poll: theirs next pass
            // A code of 0 announces an extended key whose second code follows. That code is taken
            // too, or the next pass would treat it as an ordinary key.
            if (key == 0 && KeyWaiting()) KeyRead();
        }
        ClockDelay(1);
    }
    // Reading goes into a copy, so `v` keeps its old contents on Abort and when a number is
    // refused.
    ObjectDialogValues typed = v;
    int refused = -1;
    // Stops at the first field that does not hold a number; its index picks the label for the
    // error box.
    for (int f = 0; f < 18 && refused < 0; ++f)
        if (!ReadFieldNumber(f, typed.values[f])) refused = f;
    for (int s = 0; s < 8; ++s) typed.*Switches[s].field = ToggleBoxes[FirstToggle + s].state ? 1 : 0;
    const int mode = FindSelectedOption(FirstOption, FirstOption + 2);
    typed.displayMode = static_cast<uint8_t>(mode >= 0 ? mode - FirstOption : DisplayNormal);
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    // Tested before `refused`, so that leaving with Abort never complains about half-typed
    // numbers.
    if (result != 1) return 0;
    if (refused >= 0) {
        ShowErrorBox("Invalid value for \"%s\": a number is expected.", FieldLabels[refused]);
        return 0;
    }
    v = typed;
    return 1;
}

}  // namespace

int EditObjectDialog(int32_t object) {
    // Record 0 is the scratch record, so valid objects run from 1 to ObjectCount.
    if (object < 1 || object > ObjectCount) return 0;
    ObjectDialogValues v;
    ReadObjectDialogValues(*ObjectTable[object], v);
    // The buttons' own dialogs (colour, radii, ...) change the record while
    // the dialog is open, and stay even after "Abort": the old appearance
    // is the one from before the dialog.
    const SceneObject before = *ObjectTable[object];
    // An automatic answer of 0 or more replaces the dialog: 0 counts as Ok and stores the values
    // just read, anything else counts as Abort.
    const int answer = DialogAutoAnswer();
    const bool ok = answer >= 0 ? answer == 0 : RunObjectDialog(object, v) == 1;
    // The result of the store is not passed on. A blob refused for its scale has shown its own
    // box, and the function still returns 1.
    if (ok) StoreObjectDialogValues(object, v);
    // The whole record is compared, so a change made by one of the buttons' dialogs is redrawn
    // even after Abort, and an unchanged object causes no redraw.
    if (std::memcmp(&before, ObjectTable[object], sizeof before) != 0) {
        // The old appearance goes through a copy in the scratch record.
        SceneObject& scratch = *ObjectTable[0];
        const SceneObject kept = scratch;
        scratch = before;
        // `before` is a plain copy whose pointers refer to the live object's vertex list. They are
        // cleared so that erasing record 0 cannot work on vertices that belong to the object.
        scratch.vertexHead = scratch.vertexTail = nullptr;
        scratch.vertexCount = 0;
        EraseOrDrawObject(0, 0);
        // The scratch record gets its former contents back before anything else is drawn.
        scratch = kept;
        EraseOrDrawObject(object, 1);
        DrawStatusCounters();
    }
    return ok ? 1 : 0;
}

void EditObjectParameters() {
    if (WarnIfNoObjects(1)) return;
    for (;;) {
        PrintStatusLine("Select an object to modify");
        const int32_t object = PickObject(0, 3, 1);
        if (object == 0) return;
        // The answer is ignored on purpose of the loop: after Ok or Abort the user picks again,
        // and only an abandoned pick ends it.
        EditObjectDialog(object);
    }
}

// ---- SET / ADD -------------------------------------------------------------------

namespace {

// SET writes the used axes straight into the record. ADD instead composes the object's present
// placement with the change as a transform and takes scale, rotation and translation back from the
// result, because added turns cannot simply be summed angle by angle.
void ChangeByNumbers(SceneObject& o, int operation, const double values[3], const uint8_t use[3], bool add) {
    // Translations in the dialogs' convention: Y and Z typed as shown.
    double typed[3];
    // Typed Y and Z translations are flipped to the stored sign: SET with Y 5 stores -5, and ADD
    // with Y 5 moves a stored -2 to -7, shown as 7.
    for (int k = 0; k < 3; ++k) typed[k] = operation == 2 && k > 0 ? -values[k] : values[k];
    if (!add) {
        float* target = operation == 0 ? o.scale : operation == 1 ? o.rotate : o.translate;
        for (int k = 0; k < 3; ++k)
            if (use[k]) target[k] = static_cast<float>(typed[k]);
        return;
    }
    // An unused axis takes part in ADD with a number that changes nothing. For scale that is 1,
    // since adding a scale multiplies: 1.5 on an unrotated object of scale 2 gives 3.
    const float neutral = operation == 0 ? 1.0f : 0.0f;
    float change[3];
    for (int k = 0; k < 3; ++k) change[k] = use[k] ? static_cast<float>(typed[k]) : neutral;
    if (operation == 1) change[2] = -change[2];
    Transform t;
    ResetTransform(&t);
    // The order of these calls is the result. An added scale or turn comes after the object's own
    // scale and rotation but before its translation, so it acts about the object's origin and does
    // not swing the object around the scene's.
    ScaleTransformBy(t, o.scale);
    RotateTransform(&t, Vector3{o.rotate[0], o.rotate[1], o.rotate[2]}, '+');
    if (operation == 0) ScaleTransformBy(t, change);
    if (operation == 1) RotateTransform(&t, Vector3{change[0], change[1], change[2]}, '+');
    TranslateTransformBy(t, o.translate, 1);
    if (operation == 2) TranslateTransformBy(t, change, 1);
    TakeObjectPlacement(o, t, PlaceAll);
}

}  // namespace

// `object` must be a valid index, as it is not checked here. An unknown operation returns false
// with the record untouched.
bool ApplyNumericChange(int32_t object, int operation, const double values[3], const uint8_t use[3], bool add) {
    if (operation < 0 || operation > 2) return false;
    SceneObject& o = *ObjectTable[object];
    // The full record is saved, because ADD may rewrite more than the one group of numbers being
    // edited.
    const SceneObject before = o;
    ChangeByNumbers(o, operation, values, use, add);
    if (ObjectNumbersFinite(o)) return true;
    o = before;
    return false;
}

int ModifyObjectNumeric(int operation) {
    if (operation < 0 || operation > 2 || WarnIfNoObjects(1)) return 0;
    PrintStatusLine("Select an object to modify");
    const int32_t object = PickObject(0, 3, 1);
    if (object == 0) return 0;
    PrintStatusLine("Enter new values for adding or setting to the object");
    static const char* const titles[3] = {"MODIFY OBJECT : SCALE", "MODIFY OBJECT : ROTATE",
                                          "MODIFY OBJECT : TRANSLATE"};
    static const char* const names[3] = {"Scale", "Rotate", "Translate"};
    static const char* const helps[3] = {"scale", "rotate", "translate"};
    NumericEntry& entry = NumericEntries[operation];
    // 20 pixels taller than 100: the third row of fields and boxes would lie
    // under the buttons.
    const int32_t x1 = ScreenCentreX - 130, y1 = ScreenCentreY - 60, x2 = ScreenCentreX + 130, y2 = ScreenCentreY + 60;
    // Working copies: the remembered entry is updated only after the dialog was accepted and every
    // number could be read.
    double values[3];
    uint8_t use[3];
    for (int k = 0; k < 3; ++k) {
        values[k] = entry.values[k];
        use[k] = entry.use[k] ? 1 : 0;
    }
    bool read = true;
    // The choice equals the button's offset: 0 SET, 1 ADD, 2 CANCEL. An automatic answer of 0 acts
    // as SET with the remembered entry, any other one as CANCEL.
    int choice = DialogAutoAnswer() >= 0 ? (DialogAutoAnswer() == 0 ? 0 : 2) : -1;
    if (choice < 0) {
        OpenCloseWindow(x1, y1, x2, y2, titles[operation], 1);
        for (int k = 0; k < 3; ++k) {
            char label[24], help[40];
            std::snprintf(label, sizeof label, "%s %c", names[operation], "xyz"[k]);
            std::snprintf(help, sizeof help, "Modify %c %s", "XYZ"[k], helps[operation]);
            DefineNumberEdit(k, x1 + 80, y1 + 25 + k * 20, label, "%.4f", entry.values[k], 6, help);
            char useLabel[8], useHelp[32];
            std::snprintf(useLabel, sizeof useLabel, "Use %c", "XYZ"[k]);
            std::snprintf(useHelp, sizeof useHelp, "Use entry on %c axis", "XYZ"[k]);
            DefineToggleBox(FirstToggle + k, x1 + 175, y1 + 27 + k * 20, useLabel, entry.use[k], useHelp);
            DrawEditField(k);
            DrawToggleBox(FirstToggle + k);
        }
        DefineButton(FirstButton, x1 + 10, y2 - 29, 70, 20, "SET", 1, 0, "Set the value to the object");
        DefineButton(FirstButton + 1, x1 + 95, y2 - 29, 70, 20, "ADD", 1, 0, "Add the value to the object");
        DefineButton(FirstButton + 2, x1 + 180, y2 - 29, 70, 20, "CANCEL", 1, 0, "Exit the window");
        for (int b = 0; b < 3; ++b) DrawButton(FirstButton + b);
        while (choice < 0) {
            PollEditFields(0, 2);
            PollToggleBoxes(FirstToggle, FirstToggle + 2);
            if (CheckUserAbort()) choice = 2;
            const int button = PollButtons(FirstButton, FirstButton + 2);
            if (button >= 0) choice = button - FirstButton;
            DropUnusedKey();
            ClockDelay(1);
        }
        for (int k = 0; k < 3; ++k) {
            use[k] = ToggleBoxes[FirstToggle + k].state ? 1 : 0;
            // All three fields are read, used or not, so an unreadable number on an unused axis
            // also stops the command.
            if (!ReadFieldNumber(k, values[k])) read = false;
        }
        OpenCloseWindow(x1, y1, x2, y2, "", 0);
    }
    // Cancel comes before the check of the numbers, so it shows no error box. The return is 1
    // because an object was picked.
    if (choice == 2) return 1;
    if (!read) {
        ShowErrorBox("Invalid value: a number is expected.");
        return 1;
    }
    SceneObject& o = *ObjectTable[object];
    // Both are put back after the change, so the command alters the placement without affecting
    // selection or colour.
    const uint8_t selected = o.selected, colour = o.color;
    // Must come before the change, while the record still holds the numbers the object was drawn
    // with.
    EraseOrDrawObject(object, 0);
    const double neutral = operation == 0 ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        // An unused axis is remembered as neutral, not as typed. Scales 2, 3, 4 with Y off come
        // back next time as 2, 1, 4. This happens even if the change is then refused as too large.
        entry.values[k] = use[k] ? values[k] : neutral;
        entry.use[k] = use[k];
    }
    const bool changed = ApplyNumericChange(object, operation, values, use, choice == 1);
    o.selected = selected, o.color = colour;
    EraseOrDrawObject(object, 1);
    if (!changed) ShowErrorBox("Invalid value: the result is too large.");
    return 1;
}

// ---- Attributes of the selection ------------------------------------------------------

void ApplySelectedAttributes(const int choice[5]) {
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        if (!o.selected || o.hidden) continue;
        // These members must stay in the order of the first four rows of the dialog in
        // EditSelectedAttributes; the fifth choice is handled apart because it sets two members.
        uint8_t* fields[4] = {&o.castShadows, &o.scaleTexture, &o.hollow, &o.frozen};
        for (int k = 0; k < 4; ++k)
            if (choice[k] != 1) *fields[k] = choice[k] == 2 ? 1 : 0;
        // Off clears number and kind together. On replaces whatever link the object had, but does
        // nothing while the scene has no omni light to link to.
        if (choice[4] == 0) {
            o.looksLike = 0;
            o.looksLikeKind = 0;
        } else if (choice[4] == 2 && OmniLightCount >= 1) {
            // Linked to the first omni light, a light the writer knows.
            o.looksLike = 1;
            o.looksLikeKind = LightOmni;
        }
    }
}

void EditSelectedAttributes() {
    if (SelectedCount == 0) {
        ShowErrorBox("There's no selected objects...");
        return;
    }
    // Starts with Let in each row, so pressing Ok at once, or an automatic Ok, changes nothing.
    int choice[5] = {1, 1, 1, 1, 1};
    const int answer = DialogAutoAnswer();
    if (answer >= 0) {
        if (answer == 0) ApplySelectedAttributes(choice);
        return;
    }
    const int32_t x1 = ScreenCentreX - 90, y1 = ScreenCentreY - 91, x2 = ScreenCentreX + 90, y2 = ScreenCentreY + 92;
    OpenCloseWindow(x1, y1, x2, y2, "MODIFY SELECTED OBJECTS", 1);
    const char* const rows[5][3] = {
        {"Shadows", "Don't cast shadows", "Cast shadows"},
        {"Scale tex.", "Don't scale texture", "Scale texture with object"},
        {"Hollow", "Don't make hollow to object", "Set object to hollow"},
        {"Freeze", "Don't freeze objects", "Freeze objects"},
        {"Looks_like", "Object don't looks_like light", "Object looks_like light"},
    };
    DrawText(x1 + 88, y1 + 25, "Off", InterfaceColors.text);
    DrawText(x1 + 113, y1 + 25, "Let", InterfaceColors.text);
    DrawText(x1 + 140, y1 + 25, "On", InterfaceColors.text);
    for (int r = 0; r < 5; ++r) {
        DrawText(x1 + 10, y1 + 42 + r * 20, rows[r][0], InterfaceColors.text);
        for (int c = 0; c < 3; ++c) {
            // Three ids per row from FirstOption: row 4, column 2 is 20 + 12 + 2 = 34, still below
            // the choice row at 50.
            const int id = FirstOption + r * 3 + c;
            const char* help = c == 0 ? rows[r][1] : c == 1 ? "Let parameter like it is" : rows[r][2];
            DefineOptionButton(id, x1 + 90 + c * 26, y1 + 42 + r * 20, "", c == 1, help);
            DrawOptionButton(id);
        }
    }
    int result = -1;
    PollChoiceButtons(x1, x2, y2, 1, 1);
    while (result < 0) {
        // Each row is polled as a range of its own, so that choosing in one row does not release
        // the button of another.
        for (int r = 0; r < 5; ++r) PollOptionButtons(FirstOption + r * 3, FirstOption + r * 3 + 2);
        result = PollChoiceButtons(x1, x2, y2, 0, 1);
        if (result < 0) DropUnusedKey();
        ClockDelay(1);
    }
    for (int r = 0; r < 5; ++r) {
        const int id = FindSelectedOption(FirstOption + r * 3, FirstOption + r * 3 + 2);
        // The offset within the row is the choice. Id 28 belongs to row 2 and gives 28 - 26 = 2,
        // so Hollow is set On.
        choice[r] = id >= 0 ? id - (FirstOption + r * 3) : 1;
    }
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    if (result == 0) ApplySelectedAttributes(choice);
}

// ---- Blobs ---------------------------------------------------------------------------------

int FindNextBlobGroup(int g) {
    int best = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (!IsBlob(o)) continue;
        const int group = GroupOf(o);
        if (group > g && (best == 0 || group < best)) best = group;
    }
    return best;
}

// One component can speak for its group because ApplyBlobOptions changes a threshold for the whole
// group at once.
float GetBlobGroupThreshold(int g) {
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (IsBlob(o) && GroupOf(o) == g) return o.shape[1];
    }
    return 0;
}

int FindBlobGroupByThreshold(float t) {
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        // An exact float comparison, so `t` must be the stored value itself and not a rounded one.
        if (IsBlob(o) && o.shape[1] == t) return GroupOf(o);
    }
    return 0;
}

void ShowBlobScaleError() { ShowErrorBox("Blob's shapes cannot be scaled along 2 axis."); }
void ShowNoParametersMessage() { ShowErrorBox("This type of object has no specific parameters."); }

// `object` must be a blob component; EditBlobOptions tests that before calling. All questions and
// refusals come before the component's own values are stored.
int ApplyBlobOptions(int32_t object, int group, double threshold, double strength) {
    SceneObject& o = *ObjectTable[object];
    if (group <= 0) {
        ShowErrorBox("Invalid group number (<=0)");
        return 0;
    }
    if (threshold <= 0) {
        ShowErrorBox("Invalid blob threshold value (<=0)");
        return 0;
    }
    // Only 0 is refused; a negative strength is accepted.
    if (strength == 0) {
        ShowErrorBox("Invalid component strength (=0)");
        return 0;
    }
    // Narrowed first, since the stored thresholds are floats: 0.6 as a double never equals 0.6 as
    // a float and would look like a change.
    const float t = static_cast<float>(threshold);
    const int oldGroup = GroupOf(o);
    // A new threshold within the same group concerns every component of it, so the user is asked
    // first. Any answer but 0 leaves them all unchanged.
    if (t != o.shape[1] && group == oldGroup) {
        if (ShowMessageBoxF(0, 0, 1, 1, "THRESHOLD|Change threshold group, which was %.4f ?", o.shape[1]) != 0)
            return 0;
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& other = *ObjectTable[i];
            if (IsBlob(other) && GroupOf(other) == oldGroup) other.shape[1] = t;
        }
    }
    // Joining another group requires exactly its threshold. A group without components reports 0,
    // which a positive threshold does not match, so moving to a new group number is refused as
    // well.
    if (group != oldGroup && GetBlobGroupThreshold(group) != t) {
        ShowErrorBox("No correlation between threshold and group !");
        return 0;
    }
    o.shape[0] = static_cast<float>(strength);
    o.shape[1] = t;
    o.shape[2] = static_cast<float>(group);
    // The accepted values become the current blob settings, which EditBlobOptions shows in its
    // pick prompt.
    BlobStrength = o.shape[0];
    BlobThreshold = o.shape[1];
    BlobGroup = o.shape[2];
    return 1;
}

// With a pick flag the `object` argument is ignored and the user picks a component; without one
// the argument is used after a range check.
void EditBlobOptions(int pickFlag, int32_t object) {
    if (pickFlag) {
        if (WarnIfNoObjects(1)) return;
        PrintStatusLine("Select the component to modify. Current : Strength: %.2f Threshold: %.2f Group: %d",
                        BlobStrength, BlobThreshold, static_cast<int>(BlobGroup));
        object = PickObject(0, 2, 1);
        if (object == 0) return;
    }
    if (object < 1 || object > ObjectCount) return;
    if (!IsBlob(*ObjectTable[object])) {
        ShowNoParametersMessage();
        return;
    }
    const SceneObject& o = *ObjectTable[object];
    const int32_t x1 = ScreenCentreX - 95, y1 = ScreenCentreY - 67, x2 = ScreenCentreX + 95, y2 = ScreenCentreY + 68;
    double g = GroupOf(o), t = o.shape[1], s = o.shape[0];
    bool read = true;
    // An automatic answer skips the window, and 0 then applies the component's present values
    // again.
    int choice = DialogAutoAnswer();
    if (choice < 0) {
        OpenCloseWindow(x1, y1, x2, y2, "BLOB'S OPTIONS", 1);
        DefineNumberEdit(0, x1 + 90, y1 + 25, "Group", "%.0f", g, 10, "Group of component");
        DefineNumberEdit(1, x1 + 90, y1 + 45, " Threshold", "%.6f", t, 10, "Threshold of component");
        DefineNumberEdit(2, x1 + 90, y1 + 65, " Strength", "%.6f", s, 10, "Strength of blob");
        for (int f = 0; f < 3; ++f) DrawEditField(f);
        DialogControls controls;
        controls.fieldFirst = 0, controls.fieldLast = 2;
        choice = RunDialogLoop(x1, x2, y2, 1, controls);
        // The fields are read before the window closes. The chain stops at the first unreadable
        // one, and the values are then dropped.
        read = ReadFieldNumber(0, g) && ReadFieldNumber(1, t) && ReadFieldNumber(2, s);
        OpenCloseWindow(x1, y1, x2, y2, "", 0);
    }
    if (choice != 0) return;
    // The group must be a whole number, so 2.5 is refused, and NaN fails the same comparison. The
    // limit of 1e6 keeps the cast to int in range and the number exact when stored as a float.
    if (!read || g != std::floor(g) || std::fabs(g) > 1e6) {
        ShowErrorBox("Invalid value: a number is expected.");
        return;
    }
    ApplyBlobOptions(object, static_cast<int>(g), t, s);
}
