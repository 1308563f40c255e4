// Scenes for the drawing tests and screenshots.
#pragma once
#include <cstdint>

struct SceneObject;

// Every scene kind once, on a 6 x 5 grid in x and y (z following x), each
// in its own bright colour, with the data its wireframe needs, one camera
// looking at the grid from the front, above and right, and an omni light.
void BuildEveryKindScene();
// The colour BuildEveryKindScene gives object i (1..30): none of the
// interface colours the views use.
uint8_t DemoColour(int32_t i);

// A spot, an area and a cylindrical light around the demo grid.
void AddDemoLights();
// `stores` raw-triangle objects side by side, each with its own store of
// `triangles` small random triangles (the third vertex spread by up to
// `depthSpread` in z), turned about y, scaled 1.5.
void AddRandomTriangleStores(int stores, int triangles, uint64_t seed, float depthSpread);
// `count` objects of the kinds whose wireframes are built from their
// parameters or vertices (tori, tubes, rings, truncated cones, lathes,
// extrusions, patches), with random places, turns, scales (some negative),
// parameters and vertex counts (some lathes and extrusions with none), in
// every state: selected, frozen, dashed, cubic, hidden.
void AddRandomBuiltKinds(int count, uint64_t seed, float spread);
// One of the states the drawers know, by `pick` % 8: selected, frozen,
// dashed, cubic, hidden, frozen + dashed + selected, or none.
void GiveDrawingState(SceneObject& o, uint32_t pick);
// Far and non-finite values on objects 1..6 and 9 (which must exist): huge
// scales and places, an infinite scale, a NaN turn, an infinite place.
void GiveFarAndBrokenValues();
