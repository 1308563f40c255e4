// Duplication and alignment: the one routine that copies an object record,
// the automatic-naming question, copies along a dragged offset, copies
// around a circle, and the alignment of an object (or the selection)
// against another.
#pragma once
#include <cstdint>

// Appends a copy of object `source` (unselected, its own unique name, its
// own B-spline path; triangle stores and vertex lists shared). Without the
// automatic flag the copy's name dialog opens; Cancel removes the copy.
// Outside a copy batch a CSG operand's relation is offered for the copy.
// 1 copied (the copy is object ObjectCount), 0 not (full table, no memory,
// no B-spline path left, cancelled name).
int DuplicateObject(int32_t source, int automaticName);

// A copy batch copies a set of objects together (the selection): partners
// between objects copied in the same batch are carried over to the copies
// through a map from each source number to its copy's number; an operand
// whose base is not copied loses its role in the copy. Batches do not nest.
void BeginCopyBatch();
void EndCopyBatch();

// Every selected visible object 1..ObjectCount (as the count stood at the
// call) copied in one batch, each copy moved by `offset` and drawn. The
// number of copies made.
int DuplicateSelection(const float offset[3], int automaticName);

// Tools menu commands.
void DuplicateObjectLinear();
void DuplicateObjectByRotation();
void AlignObjects();

// Places `copy` as copy k (1..count) of a rotation duplicate of `source` in
// viewport v: turned by angle / count x k x direction about the view's
// depth axis at `radius`; with `pivot` (the selection's centre) the object
// turns with its distance to the pivot. affectRotation keeps the source's
// own rotation under the turn.
void PlaceRotationCopy(int32_t copy, int32_t source, int k, int count, double angle, double radius, int direction,
                       bool affectRotation, int v, const float* pivot);

// Alignment choices: vertical 0 none, 1 top, 2 centre, 3 bottom;
// horizontal 0 none, 1 left, 2 centre, 3 right.
struct AlignBox {
    float minX, maxX, minY, maxY;   // a box on a view's two axes
};
// The offsets on the view's horizontal and vertical axes that bring `box`
// to its place against `reference`.
void AlignmentOffset(const AlignBox& box, const AlignBox& reference, int vertical, int horizontal, float& dx,
                     float& dy);
// The box of object i in viewport v (bound mode), or of the selection with 0.
AlignBox MeasureObjectBox(int32_t i, int v);

// The settings of the rotation duplicate that stay between calls.
struct RotationCopySettings {
    int count = 4;
    double angle = 360;
    double radius = 1;
};
extern RotationCopySettings RotationCopy;
