// Projections, bound boxes, pixel/world conversions, the viewport clip and
// the rulers.
#include "modeller/views/projection.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "modeller/core/scene_object.h"
#include "modeller/edit/cameras.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/views/picking.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wire_buffer.h"
#include "modeller/views/wireframes.h"

// Turns an object's unit wireframe into the pixels of one viewport, then either tests the result
// against the mouse or grows the viewport's bound box by it. The placing functions leave their
// points in the shared WireBuffer, so these have to be used before the next shape is built or
// placed. Camera placement also reads the yaw, pitch and perspective that PrepareCameraView works
// out, so that call comes first. Drawing relies on the two origins here: SetClipToViewport sets
// them and the View calls add them, separately in each thread.
constinit thread_local int32_t ViewOriginX = 0, ViewOriginY = 0;

namespace {

constexpr double DegreeFactor = 0.0174532925199433;

float& Axis(WirePoint& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// The index ObjectCapacity itself is accepted, so the table holds one entry more than that number.
// A bad index and an empty slot both give nullptr, and callers need one test for the two.
const SceneObject* ObjectRecord(int32_t object) {
    if (object < 0 || object > ObjectCapacity) return nullptr;
    return ObjectTable[object];
}

// An object displayed as a box is also picked and measured by its box, whatever the mode.
bool UseUnitBox(const SceneObject& o, int mode) { return mode == 2 || o.displayMode == DisplayCubic; }

// Mode 0 over placed points: the first pen-down segment under the mouse.
// In the camera view a segment with an end at or behind the eye is not
// drawn, so it cannot be hit either.
uint8_t MouseTest(int32_t last, int hAxis, int vAxis, bool camera) {
    // HitTestSegment takes segment ends relative to CurrentViewport, so mode 0 needs
    // CurrentViewport to be the viewport the points were placed in.
    const int32_t mx = GetMouseX(), my = GetMouseY();
    int32_t px = 0, py = 0;
    bool previousDrawable = false;
    for (int32_t i = 0; i <= last; ++i) {
        WirePoint& p = WireBuffer[i];
        const float h = Axis(p, hAxis), v = Axis(p, vAxis);
        const bool drawable = PixelIsFinite(h) && PixelIsFinite(v) && (!camera || p.z < 0.0f);
        const int32_t x = ViewPixel(h), y = ViewPixel(v);
        // A pen-up point just starts a stroke. Point 0 never forms a segment, because
        // previousDrawable starts false and the (0, 0) in px, py is no real point.
        if (!p.penUp && drawable && previousDrawable && HitTestSegment(px, py, x, y, mx, my)) return 1;
        px = x;
        py = y;
        previousDrawable = drawable;
    }
    return 0;
}

uint8_t ProjectOrthographic(int32_t object, int viewport, int mode) {
    const SceneObject* o = ObjectRecord(object);
    if (!o || o->hidden) return 0;
    const int32_t last = PlaceObjectOrthographic(object, viewport, UseUnitBox(*o, mode));
    if (last < 0) return 0;
    const int hAxis = ViewHorizontalAxis(viewport), vAxis = ViewVerticalAxis(viewport);
    if (mode == 0) return MouseTest(last, hAxis, vAxis, false);
    const Viewport& V = Viewports[viewport];
    for (int32_t i = 0; i <= last; ++i) {
        WirePoint& p = WireBuffer[i];
        // Undoes the placement on this axis, leaving the translated and rotated world value. With
        // zoom 40, pan 1 and centre 100, world 2 was placed at (2 + 1) * 40 + 100 = 220, and (220
        // - 140) / 40 gives 2 again.
        const float h = (Axis(p, hAxis) - (V.zoom * V.panX + V.centreX)) / V.zoom;
        const float v = (Axis(p, vAxis) - (V.zoom * V.panY + V.centreY)) / V.zoom;
        GrowViewportBounds(viewport, h, v);
    }
    return 0;
}

// Camera numbers start at 1, so 0 means no current camera. The capacity test keeps the table index
// in range even if the count were larger.
bool CurrentCameraExists() { return CurrentCamera >= 1 && CurrentCamera <= CameraCount && CurrentCamera <= CameraCapacity; }

Camera DefaultViewCamera() {
    Camera camera{};
    camera.location[0] = 0.00001f;
    camera.location[1] = 0.00001f;
    camera.location[2] = 5.00001f;
    // The target shares x and y with the eye, so the default view runs straight along z over a
    // distance of 5.
    camera.lookAt[0] = camera.lookAt[1] = camera.lookAt[2] = 0.00001f;
    camera.fov = 75.0f;
    camera.focalDistance = 5.0f;
    return camera;
}

}  // namespace

// These two must agree with the H, V pairs chosen in PlaceShapeOrthographic, since the hit test
// and the bounds read the placed points back through them.
int ViewHorizontalAxis(int viewport) { return viewport == ViewLeft ? 2 : 0; }
int ViewVerticalAxis(int viewport) { return viewport == ViewTop ? 2 : 1; }

int32_t PlaceObjectOrthographic(int32_t object, int viewport, bool cubic) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    return PlaceShapeOrthographic(object, viewport, cubic ? static_cast<uint8_t>(ObjBoundingBox) : o->type);
}

namespace {

// The unit points of a shape: a fixed one from its kept copy, another one
// built into the buffer. nullptr when nothing was built.
const WirePoint* ShapePoints(uint8_t shape, int32_t object, int viewport, int32_t& last) {
    // A kept copy is handed out without touching WireBuffer. Any other shape overwrites the buffer
    // and is then placed in it, source and destination being the same array.
    if (const WirePoint* fixed = FixedWireframe(shape, last)) return fixed;
    last = BuildWireframe(shape, object, viewport);
    return last < 0 ? nullptr : WireBuffer;
}

// Points 0..last of `source` placed into the buffer through the camera.
// The point is worked on in locals and stored whole.
void PlaceCamera(const WirePoint* source, int32_t object, int32_t last, bool withRoll) {
    // The slot is used unchecked, so callers must pass an object that exists.
    const SceneObject& O = *ObjectTable[object];
    const Camera& camera = CameraViewCamera();
    const Viewport& V = Viewports[ViewCamera];
    const float f = CameraViewPerspective;
    const float roll = withRoll ? static_cast<float>(-camera.roll * DegreeFactor) : 0.0f;
    const ObjectTurns turns(O.rotate);
    const WireTurn yaw = MakeWireTurn(CameraViewYaw), pitch = MakeWireTurn(CameraViewPitch),
                   rollTurn = MakeWireTurn(roll);
    const float sx = O.scale[0], sy = O.scale[1], sz = O.scale[2];
    const float tx = O.translate[0], ty = O.translate[1], tz = O.translate[2];
    const float ex = camera.location[0], ey = camera.location[1], ez = camera.location[2];
    const float cx = V.centreX, cy = V.centreY;
    for (int32_t i = 0; i <= last; ++i) {
        const WirePoint& s = source[i];
        // Scaling comes before the turns so that it acts along the object's own axes. Translation
        // and the move to the eye follow, or they would be turned as well.
        float x = s.x * sx, y = s.y * sy, z = s.z * sz;
        turns.Apply(x, y, z);
        x = x + tx - ex;
        y = y + ty - ey;
        z = z + tz - ez;
        // Each turn works on the result of the one before, so yaw, pitch, roll is a fixed order;
        // swapping two of them gives another view.
        TurnWirePair(x, z, yaw);
        TurnWirePair(y, z, pitch);
        TurnWirePair(x, y, rollTurn);
        WirePoint& p = WireBuffer[i];
        p.penUp = s.penUp;
        p.colour = s.colour;
        // The perspective factor is negative, like z in front of the eye, so positive x lands
        // right of the centre: factor -375.8, x = 1 and z = -5 give about 75 pixels. A z of 0
        // yields an infinity or NaN here, which the readers in this file filter out by depth.
        p.x = f * x / z + cx;
        p.y = f * y / z + cy;
        p.z = z;
    }
}

// Points 0..last of `source` placed into orthographic viewport H/V.
template <int H, int V>
void PlaceOrthographic(const WirePoint* source, const SceneObject& O, const Viewport& view, int32_t last) {
    const float translate[3] = {O.translate[0], O.translate[1], O.translate[2]};
    const float originH = (translate[H] + view.panX) * view.zoom + view.centreX;
    const float originV = (translate[V] + view.panY) * view.zoom + view.centreY;
    const ObjectTurns turns(O.rotate);
    const float zoom = view.zoom, sx = O.scale[0], sy = O.scale[1], sz = O.scale[2];
    for (int32_t i = 0; i <= last; ++i) {
        const WirePoint& s = source[i];
        // Zoom is the same on all three axes, so applying it before the turns gives the same
        // picture and leaves the depth in zoomed units too.
        float c[3] = {s.x * zoom * sx, s.y * zoom * sy, s.z * zoom * sz};
        turns.Apply(c[0], c[1], c[2]);
        // The origin is added after the turns and on the two visible axes alone; the depth gets
        // neither translation nor pan.
        c[H] = originH + c[H];
        c[V] = originV + c[V];
        WirePoint& p = WireBuffer[i];
        p.penUp = s.penUp;
        p.colour = s.colour;
        p.x = c[0];
        p.y = c[1];
        p.z = c[2];
    }
}

}  // namespace

int32_t PlaceShapeOrthographic(int32_t object, int viewport, uint8_t shape) {
    const SceneObject* o = ObjectRecord(object);
    if (!o || viewport < 0 || viewport > 2) return -1;
    int32_t last = -1;
    const WirePoint* source = ShapePoints(shape, object, viewport, last);
    // This may run a builder that overwrites WireBuffer, so points placed earlier are gone even
    // when the result is -1.
    if (!source) return -1;
    // A builder may change the record it reads (the segment resets the scale).
    const SceneObject& O = *ObjectTable[object];
    const Viewport& V = Viewports[viewport];
    if (viewport == ViewLeft)
        PlaceOrthographic<2, 1>(source, O, V, last);
    else if (viewport == ViewTop)
        PlaceOrthographic<0, 2>(source, O, V, last);
    else
        PlaceOrthographic<0, 1>(source, O, V, last);
    return last;
}

// Works in place: each point is read completely before its own slot is written. The object must
// exist, as nothing checks it on this path.
void PlacePointsCamera(int32_t object, int32_t last, bool withRoll) { PlaceCamera(WireBuffer, object, last, withRoll); }

int32_t PlaceObjectCamera(int32_t object, bool cubic, bool withRoll) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    return PlaceShapeCamera(object, cubic ? static_cast<uint8_t>(ObjBoundingBox) : o->type, withRoll);
}

int32_t PlaceShapeCamera(int32_t object, uint8_t shape, bool withRoll) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    int32_t last = -1;
    const WirePoint* source = ShapePoints(shape, object, ViewCamera, last);
    if (!source) return -1;
    PlaceCamera(source, object, last, withRoll);
    return last;
}

uint8_t ProjectObjectFront(int32_t object, int mode) { return ProjectOrthographic(object, ViewFront, mode); }
uint8_t ProjectObjectLeft(int32_t object, int mode) { return ProjectOrthographic(object, ViewLeft, mode); }
uint8_t ProjectObjectTop(int32_t object, int mode) { return ProjectOrthographic(object, ViewTop, mode); }

uint8_t ProjectObjectCamera(int32_t object, int mode) {
    const SceneObject* o = ObjectRecord(object);
    if (!o || o->hidden) return 0;
    // Roll is included so that the hit test and the measure see the picture as turned by the
    // camera.
    const int32_t last = PlaceObjectCamera(object, UseUnitBox(*o, mode), true);
    if (last < 0) return 0;
    if (mode == 0) return MouseTest(last, 0, 1, true);
    // Points at or behind the eye have no place on the screen.
    for (int32_t i = 0; i <= last; ++i)
        if (WireBuffer[i].z < 0.0f) GrowViewportBounds(ViewCamera, WireBuffer[i].x, WireBuffer[i].y);
    return 0;
}

uint8_t ProjectObject(int32_t object, int viewport, int mode) {
    switch (viewport) {
    case ViewFront: return ProjectObjectFront(object, mode);
    case ViewLeft: return ProjectObjectLeft(object, mode);
    case ViewTop: return ProjectObjectTop(object, mode);
    case ViewCamera: return ProjectObjectCamera(object, mode);
    default: return 0;
    }
}

void ResetViewportBounds() {
    for (Viewport& v : Viewports) {
        // The inverted box makes the first point replace all four limits. A viewport that receives
        // no point keeps its minimum above its maximum.
        v.boundMaxX = v.boundMaxY = -FLT_MAX;
        v.boundMinX = v.boundMinY = FLT_MAX;
    }
}

void GrowViewportBounds(int viewport, float h, float v) {
    // A single infinity would stretch the box for good, so non-finite points are dropped before
    // any limit changes.
    if (viewport < 0 || viewport >= ViewportCount || !std::isfinite(h) || !std::isfinite(v)) return;
    Viewport& V = Viewports[viewport];
    // Maximum and minimum are tested independently because the first point after a reset has to
    // set both: h = 2 is above -FLT_MAX and below FLT_MAX.
    if (h > V.boundMaxX) V.boundMaxX = h;
    if (h < V.boundMinX) V.boundMinX = h;
    if (v > V.boundMaxY) V.boundMaxY = v;
    if (v < V.boundMinY) V.boundMinY = v;
}

void ScreenToWorld(int viewport, float sx, float sy, float& a, float& b) {
    const Viewport& V = Viewports[viewport];
    // Takes absolute pixels, while WorldToScreen returns corner-relative ones, so a round trip has
    // to add the corner. With left 10, centre 100, zoom 40 and pan 1, pixel 230 gives 120 / 40 - 1
    // = 2. Zoom must not be 0.
    a = (sx - V.screenLeft - V.centreX) / V.zoom - V.panX;
    b = (sy - V.screenTop - V.centreY) / V.zoom - V.panY;
}

void WorldToScreen(int viewport, float a, float b, float& sx, float& sy) {
    const Viewport& V = Viewports[viewport];
    sx = (a + V.panX) * V.zoom + V.centreX;
    sy = (b + V.panY) * V.zoom + V.centreY;
}

void SetClipToViewport(int viewport, int) {
    // The cursor is still hidden on return; showing it again is left to the caller.
    HideMouseCursor();
    if (viewport >= 0 && viewport < ViewportCount) {
        const Viewport& V = Viewports[viewport];
        // The far corner leaves out the last column and row: left 100 and width 300 pass 398,
        // while the viewport's last column is 399.
        SetDrawArea(V.screenLeft, V.screenTop, V.screenLeft + V.width - 2, V.screenTop + V.height - 2);
        ViewOriginX = V.screenLeft;
        ViewOriginY = V.screenTop;
    } else {
        SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        ViewOriginX = ViewOriginY = 0;
    }
}

// The origin belongs to the calling thread, so SetClipToViewport must have run on that same
// thread.
void ViewMovePen(int32_t x, int32_t y) { MovePen(x + ViewOriginX, y + ViewOriginY); }
void ViewLineTo(int32_t x, int32_t y, uint8_t colour) { DrawLineTo(x + ViewOriginX, y + ViewOriginY, colour); }
void ViewDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
    DrawLine(x1 + ViewOriginX, y1 + ViewOriginY, x2 + ViewOriginX, y2 + ViewOriginY, colour);
}
void ViewDrawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, int mode) {
    DrawBox(x1 + ViewOriginX, y1 + ViewOriginY, x2 + ViewOriginX, y2 + ViewOriginY, colour, mode);
}
void ViewDrawText(int32_t x, int32_t y, const char* text, uint8_t colour) {
    DrawText(x + ViewOriginX, y + ViewOriginY, text, colour);
}

void DrawViewportRulers(int viewport) {
    if (viewport < 0 || viewport > 2) return;
    const Viewport& V = Viewports[viewport];
    if (!V.shown || !V.coordinates) return;
    SetClipToViewport(viewport);
    // Integer division drops the remainder, so the marks stay evenly spaced: width 403 gives 80
    // and marks at 80, 160, 240 and 320.
    const int32_t stepX = V.width / 5, stepY = V.height / 5;
    // The longest finite float prints as a sign, 39 digits, a point and two decimals, 43
    // characters, which fits with its terminator.
    char text[48];
    for (int k = 1; k <= 4; ++k) {
        const int32_t px = k * stepX, py = k * stepY;
        float a, b;
        // ScreenToWorld expects absolute pixels, hence the added corner; the drawing calls below
        // take px and py without it.
        ScreenToWorld(viewport, static_cast<float>(V.screenLeft + px), static_cast<float>(V.screenTop + py), a, b);
        ViewDrawLine(px, 13, px, 15, InterfaceColors.optionMark);
        std::snprintf(text, sizeof text, "%+.2f", a);
        ViewDrawText(px - 15, 1, text, InterfaceColors.ColorGrid);
        ViewDrawLine(29, py, 30, py, InterfaceColors.optionMark);
        // Stored Y and Z are negated, so the vertical value is turned back to the sign users see.
        std::snprintf(text, sizeof text, "%+.2f", -b);
        ViewDrawText(1, py - 6, text, InterfaceColors.ColorGrid);
    }
    // Puts clip and origin back to the whole screen, so later View calls do not land in this
    // viewport.
    SetClipToViewport(AllViewports);
}

void PrepareCameraView() {
    if (!CurrentCameraExists()) {
        const Camera& camera = CameraViewCamera();
        // The fallback camera is in no table slot, so its values are worked out here. At width 400
        // and a field of view of 75, -(0.721 * 400) / tan(37.5 degrees) is about -375.8.
        CameraViewPerspective = static_cast<float>(-(0.721 * Viewports[ViewCamera].width) /
                                                   std::tan(camera.fov * DegreeFactor * 0.5));
        // The third difference runs from target to eye, opposite to the first two, so the default
        // camera passes (0, 0, 5). The casts make the subtractions run in double.
        DirectionAngles(static_cast<double>(camera.lookAt[0]) - camera.location[0],
                        static_cast<double>(camera.lookAt[1]) - camera.location[1],
                        static_cast<double>(camera.location[2]) - camera.lookAt[2], CameraViewPitch, CameraViewYaw);
        return;
    }
    ComputeCameraProjection(CurrentCamera);
}

// The choice is made anew at each call, so a reference kept across a change of CurrentCamera may
// name the wrong camera.
const Camera& CameraViewCamera() {
    static const Camera fallback = DefaultViewCamera();
    if (CurrentCameraExists()) return CameraTable[CurrentCamera];
    return fallback;
}
