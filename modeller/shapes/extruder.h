// The extruder: a 2D profile drawn and edited with the mouse, turned into an
// extruded object (type 32, a POV-Ray prism). The B-spline path editor
// borrows the profile table and its editing operations.
//
// The editing operations work in CurrentViewport (the extruder makes the
// front view current), on the profile's two world axes of that view. Their
// `path` argument is 0 for the extruder; otherwise 1 + the index of the
// B-spline path whose vertices the profile holds (the path's vertex records
// move with the profile's points when one is deleted, and the view is
// redrawn with the scene around the profile).
#pragma once
#include <cstdint>

constexpr int ExtruderPointCapacity = 500;

// Points 0..n form the polyline; n = 0 is an empty shape (point 0 may hold
// the start of the drawing in progress). At most 500 points (n <= 499).
struct ExtruderProfile {
    float x[ExtruderPointCapacity];
    float y[ExtruderPointCapacity];
    int32_t n;
};
extern ExtruderProfile ExtruderShape;

// The menu command: asks for a new shape or an extruded object to edit,
// runs the extruder's button column until "Generate" made an object or
// "Quit", then puts the screen back. 1 when an object was made or changed.
int RunExtruder();

// Adds points at the end of the shape with the mouse. 1 when ended with the
// right button or Esc after a start click (the extruder then closes a shape
// of three points or more and recentres it; fewer are discarded); 0 when
// aborted before any click, the shape unchanged.
int AppendExtruderVertices(int32_t path);
// Breaks the segment under each click with a new point there.
void InsertExtruderVertex(int32_t path);
// Deletes the point under each click.
void DeleteExtruderVertex(int32_t path);
// Drags the point under each click (both ends of a closed shape together).
void MoveExtruderVertex(int32_t path);

// Clears the view (background, grid, axes) and draws the shape.
void RedrawExtruderShape();
// Moves the shape so that its bounding box is centred on the origin, redraws.
void RecentreExtruderShape();
// Appends point 0 again when the last point differs from it, redraws.
void CloseExtruderShape();
// With an empty shape: the error beep (when beep is set), "Sorry, there's
// no vertices..." and 1; else 0.
int RequireExtruderVertices(int beep);
// The first segment (point i to i + 1) whose projection passes within 3
// pixels of the mouse, or -1.
int32_t FindExtruderSegment(int32_t path);
// The first point whose projection lies within 3 pixels of the mouse, or -1.
int32_t FindExtruderVertex();
// Waits for a left click in a view with the cursor shown: true then; false
// for the right button, Esc or a left click outside the views, as a pick
// ends (other keys are dropped). The arrow shows over the buttons, the
// shape the tool set over the views.
bool WaitProfileClick();
// The count in the counter bar ("%03d").
void ShowExtruderVertexCount();

// The "EXTRUDING SHAPE" dialog (spline kind, open shape), then the shape
// through "EXTRUDE.$$$" into `target` (its place kept) or, with 0, into a
// new extruded object. 1 when an object was made or changed.
int GenerateExtrudedObject(int32_t target);
