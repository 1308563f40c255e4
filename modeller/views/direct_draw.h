// Objects drawn straight from their points: the fixed unit wireframes, the
// triangle stores and the shapes made from parameters or vertices are
// placed, walked and drawn in one pass over arrays, with the pixels,
// colours, pen position and colour the general drawers
// (modeller/views/view_draw.h) give. Only the built shapes write WireBuffer
// (the drawing thread's own, see UseOwnWireBuffer); nothing reads it after.
#pragma once
#include <cstddef>
#include <cstdint>

#include "modeller/ui/graphics.h"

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

// Where a drawing leaves the pen and the colour.
struct DirectEnd {
    bool anyLine = false, anyDrawable = false;
    uint8_t lineColour = 0;
    int32_t penX = 0, penY = 0;
};

// Where DrawObjectDirect's drawing goes, in this order for an object:
// Begin, Lines (none or more), End. As it is, each call draws at once; an
// output that keeps the calls can have them made later on another thread,
// with the same pixels and drawing state.
class DirectOutput {
public:
    virtual ~DirectOutput() = default;
    // The viewport's clip (and the dashed line style when `dashed`).
    virtual void Begin(int viewport, bool dashed);
    virtual void Lines(const GraphSegment* lines, size_t count);
    // The pen and colour as the drawing leaves them, then the solid style
    // again when `dashed`.
    virtual void End(const DirectEnd& end, bool dashed);
};
// This thread's output that draws at once.
DirectOutput& DirectToScreen();

// Draws a visible object (not hidden, its viewport on screen) that
// DirectDrawable accepts, as DrawObjectFront/Left/Top/Camera would (the
// camera drawer's mouse poll aside), with its turns given. The placement
// reads only the object, the viewport and the camera, so that it can run on
// a thread other than the one the output draws on.
DirectDrawn DrawObjectDirect(int32_t object, int viewport, const ObjectTurns& turns, const DirectCamera& camera,
                             DirectOutput& output = DirectToScreen());
