// Objects drawn straight from their points: the fixed unit wireframes, the
// triangle stores and the shapes made from parameters or vertices are
// placed, walked and drawn in one pass over arrays, with the pixels,
// colours, pen position and colour the general drawers
// (modeller/views/view_draw.h) give. Only the built shapes write WireBuffer
// (the drawing thread's own, see UseOwnWireBuffer); nothing reads it after.
#pragma once
#include <cstdint>

#include "modeller/views/wire_buffer.h"

struct SceneObject;

// Builds the kept arrays of every fixed shape (it writes WireBuffer once);
// call before drawing from more than one thread.
void PrepareDirectDrawing();

// True when DrawObjectDirect draws the object in viewport 0..3 (a fixed
// shape without control points, a triangle store, a torus, tube, ring,
// truncated cone, lathe, extrusion, or a patch whose squares are not shown
// there; not thinned; in the camera view not during a live camera drag).
bool DirectDrawable(const SceneObject& o, int viewport);
// The points DrawObjectDirect places for the object (a measure of its work).
int32_t DirectPointCount(const SceneObject& o);

// What placement in the camera view reads of the camera, taken from the
// camera view as PrepareCameraView (modeller/views/projection.h) left it.
struct DirectCamera {
    float perspective;
    WireTurn yaw, pitch, roll;
    float eye[3];
};
DirectCamera CurrentDirectCamera();

// What a drawing did to the pen: a line drawn (the colour is the last
// line's), a drawable point met (the pen is on the last one); and whether
// it set the viewport's clip (not when an orthographic view had nothing to
// place).
struct DirectDrawn {
    bool line = false, point = false, clip = false;
};

// Draws a visible object (not hidden, its viewport on screen) that
// DirectDrawable accepts, as DrawObjectFront/Left/Top/Camera would (the
// camera drawer's mouse poll aside), with its turns given.
DirectDrawn DrawObjectDirect(int32_t object, int viewport, const ObjectTurns& turns, const DirectCamera& camera);
