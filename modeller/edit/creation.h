// Creation by mouse of the circular objects (centre and radii dragged in an
// orthographic viewport), the "Properties" dialogs of cones and tori, and
// the creation command of the Objects menu.
#pragma once
#include <cstdint>

// For ObjTorus and ObjQuarterTorus, on CurrentObject: the outer and inner
// radius. False when cancelled.
bool CreateTorusByMouse();
// For ObjTube, ObjTruncatedCone, ObjRing, ObjQuarterTube (outer and inner
// radius) and ObjDisk (outer radius), on CurrentObject. 1 placed, 0 cancelled.
int CreateRoundShapeByMouse(int type);

// The values a torus (or quarter torus) of outer radius R and inner radius r
// placed from viewport v takes; the centre's two coordinates are set by the
// caller.
void SetTorusRadii(int32_t object, float outer, float inner, int v);
// The same for the circular shapes (inner radius unused for the disk).
void SetRoundShapeRadii(int32_t object, int type, float outer, float inner, int v);

// "Properties" dialogs of the modify dialog.
void EditConeRadii(int32_t object);
void EditTorusRadii(int32_t object);
// Ok of the cone dialog: top stored relative to the base, the base a factor
// on the current size. False (nothing changed) for a base of 0 or a result
// that is not finite.
bool ApplyConeRadii(int32_t object, double top, double base);

// The Objects menu's creation of one object type: a new object with its
// name dialog, drawn (the Raw item imports a file, Height-field builds one
// from a picture, Superellipsoide offers the library). 1 created.
int CreateObjectOfType(int type);
