// The object modify dialogs: "MODIFY OBJECT PARAMETERS", the SET / ADD
// dialogs of scale, rotation and translation, "MODIFY SELECTED OBJECTS",
// the blob component options, and the blob group functions the POV-Ray
// writer walks the blob groups with.
//
// Values typed in these dialogs follow the dialogs' convention: a
// translation's Y and Z are shown and read with their stored sign inverted.
#pragma once
#include <cstdint>

struct SceneObject;

// Loop: pick an object (not frozen), the dialog, store; ends when the pick
// is abandoned.
void EditObjectParameters();
// The dialog for one object: 1 Ok (stored, or refused with a box), 0 Abort.
int EditObjectDialog(int32_t object);
// Operation 0 scale, 1 rotate, 2 translate: 1 after the dialog, 0 when
// nothing was picked.
int ModifyObjectNumeric(int operation);
void EditSelectedAttributes();
void EditBlobOptions(int pickFlag, int32_t object);

int FindNextBlobGroup(int g);          // smallest group above g, 0 when none
float GetBlobGroupThreshold(int g);    // threshold of the group's first component, 0 when none
int FindBlobGroupByThreshold(float t); // group of the first component with threshold t, 0 when none
void ShowBlobScaleError();
void ShowNoParametersMessage();

// ---- The values behind the dialogs ---------------------------------------------

// The object dialog's eighteen values (scale, rotation, translation, then
// the texture's), switches and display mode, in the dialog's convention.
struct ObjectDialogValues {
    double values[18];
    uint8_t looksLike, hollow, selected, ignored, frozen, hidden, castShadows, scaleTexture;
    uint8_t displayMode;
};
void ReadObjectDialogValues(const SceneObject& object, ObjectDialogValues& v);
// Stores the values: 0 (nothing stored, ShowBlobScaleError) for a blob
// component scaled along two axes, else 1. SelectedCount follows the
// "Selected" switch; a frozen object is always left unselected.
int StoreObjectDialogValues(int32_t object, const ObjectDialogValues& v);

// The remembered entries of the SET / ADD dialogs, per operation.
struct NumericEntry {
    double values[3];
    uint8_t use[3];
};
extern NumericEntry NumericEntries[3];
// SET (add false) or ADD of the typed values on the used axes. False, and
// the object as it was, when the result would not be finite.
bool ApplyNumericChange(int32_t object, int operation, const double values[3], const uint8_t use[3], bool add);

// Choices of "MODIFY SELECTED OBJECTS" for shadows, scale texture, hollow,
// freeze and looks_like: 0 Off, 1 Let, 2 On.
void ApplySelectedAttributes(const int choice[5]);

// The blob dialog's Ok: 1 stored; 0 refused (with its box) or cancelled at
// the threshold question.
int ApplyBlobOptions(int32_t object, int group, double threshold, double strength);

// The summary line's type text ("CYLINDER", "TRIANGLE Faces: %d %s", ...).
void FormatObjectTypeText(const SceneObject& object, char* text, int size);
