// Wireframes that depend on an object's parameters or attached data.
//
//   torus family ..... BuildTorusWireframe, BuildQuarterTorusWireframe
//   tubes and rings .. BuildTubeWireframe, BuildTruncatedConeWireframe,
//                      BuildQuarterTubeWireframe, BuildRingWireframe
//   attached data .... BuildSplineWireframe, BuildLatheWireframe,
//                      BuildExtrusionWireframe, BuildBezierPatchWireframe,
//                      BuildRawWireframe
//   auxiliary ........ BuildSegmentWireframe
//
// Every computation stays in single precision, as the point counts of the
// sweeps depend on it.
#include <cmath>
#include <vector>

#include "modeller/core/scene_object.h"
#include "modeller/edit/view_marks.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/wire_writer.h"
#include "modeller/views/wireframes.h"

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double DegreeFactor = 0.0174532925199433;

// Index 0, the scratch object's slot, is accepted, and so is ObjectCapacity itself. A slot in
// range can still be null, so the builders test the result and return -1.
const SceneObject* ObjectRecord(int32_t object) {
    if (object < 0 || object > ObjectCapacity) return nullptr;
    return ObjectTable[object];
}

// An outline point taken out of WireBuffer, because the builders write their result into the very
// buffer the outline came in.
struct SectionPoint {
    float x, y, z;   // as stored
    uint8_t penUp;
};

// Points 0..count-1 as BuildWireframe left them.
std::vector<SectionPoint> CopySection(int count) {
    std::vector<SectionPoint> section(count);
    for (int i = 0; i < count; ++i)
        section[i] = {WireBuffer[i].x, WireBuffer[i].y, WireBuffer[i].z, WireBuffer[i].penUp};
    return section;
}

// The object's vertex list, at most vertexCount nodes.
std::vector<PatchPoint> ObjectVertices(const SceneObject& o) {
    std::vector<PatchPoint> points;
    const VertexNode* node = o.vertexHead;
    for (int32_t k = 0; k < o.vertexCount && node; ++k, node = node->next) points.push_back({node->x, node->y, node->z});
    return points;
}

// Sections and sweep circles of the torus family over the given angles.
int32_t SweepSection(const std::vector<SectionPoint>& section, const std::vector<float>& angles) {
    // Each section point is written twice per angle, and the check takes the last index: 13 points
    // at 25 angles make 650 entries, the last being 649. It runs before the first write, so a
    // refused sweep leaves the buffer as it was.
    if (!WirePointsFit(static_cast<int64_t>(section.size()) * angles.size() * 2 - 1)) return -1;
    std::vector<WireTurn> turns;
    turns.reserve(angles.size());
    for (float t : angles) turns.push_back(MakeWireTurn(t));
    WirePoint* const out = WireBuffer;
    int32_t next = 0;
    auto put = [&](const SectionPoint& p, uint8_t penUp, const WireTurn& turn) {
        WirePoint& q = out[next++];
        q = WirePoint{p.x, p.y, p.z, penUp, WireObjectColour};
        TurnWirePointY(q, turn);
    };
    // First the whole section at each angle, with the outline's own pen flags, then each outline
    // point traced through the angles. For 13 points and 25 angles that is 0 to 324 and 325 to
    // 649.
    for (const WireTurn& turn : turns)
        for (const SectionPoint& p : section) put(p, p.penUp, turn);
    for (const SectionPoint& p : section)
        for (size_t k = 0; k < turns.size(); ++k) put(p, k == 0, turns[k]);
    return next - 1;
}

// The circular section of radius m placed at -R (stored z scaled by m).
std::vector<SectionPoint> TorusSection(const SceneObject& o) {
    std::vector<SectionPoint> section = CopySection(13);
    const float R = o.shape[0], m = o.shape[1];
    for (SectionPoint& p : section) {
        // With R 2 and m 0.5, x values of 1 and -1 become -1.5 and -2.5, so the section lies
        // between R - m and R + m from the sweep axis.
        p.x = m * p.x - R;
        p.z = m * p.z;
    }
    return section;
}

}  // namespace

int32_t BuildTorusWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    const std::vector<SectionPoint> section = TorusSection(*o);
    const float step = 6.2831855f / static_cast<float>(TorusSegmentCount());
    std::vector<float> angles;
    // The bound is one step beyond a full turn, so the sweep closes and may overlap itself by one
    // section. With 24 segments the 24th step closes the circle and the 25th falls right at the
    // bound, where float rounding decides whether it counts. Computing the angle as k * step, or
    // in double, could change the number of points.
    for (float t = 0.0f; static_cast<double>(t) <= static_cast<double>(step) + TwoPi; t += step) angles.push_back(t);
    return SweepSection(section, angles);
}

int32_t BuildQuarterTorusWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    const std::vector<SectionPoint> section = TorusSection(*o);
    // Two integer divisions: 18 segments give 20, then 10 degrees, so the sweep reaches 90; 16
    // segments give 22, then 11, and it ends at 88. The loop's bound is 91 degrees.
    const int degrees = (360 / TorusSegmentCount()) / 2;
    const float step = static_cast<float>(degrees * DegreeFactor);
    std::vector<float> angles;
    for (float t = 0.0f; static_cast<double>(t) <= 1.58824961931484; t += step) angles.push_back(t);
    const int32_t last = SweepSection(section, angles);
    // Doubling and shifting centres the quarter: with shape values 2 and 0.5 the shift is 2.5, so
    // x -2.5 stays and x 0 goes to 2.5. After a failed sweep last is -1 and the loop does nothing.
    const float shift = o->shape[0] + o->shape[1];
    for (int32_t i = 0; i <= last; ++i) {
        WireBuffer[i].x = 2.0f * WireBuffer[i].x + shift;
        WireBuffer[i].z = 2.0f * WireBuffer[i].z - shift;
    }
    return last;
}

int32_t BuildTubeWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    const std::vector<SectionPoint> ring = CopySection(25);
    const float r = o->shape[0];
    // Entries 0 to 49 are the lengthwise lines of the unit wall, 50 to 99 its two end rings, and
    // 100 to 199 the same for the wall scaled by r. In the line pairs the even entry lifts the pen
    // and the odd one draws.
    for (int i = 0; i <= 24; ++i) {
        const float a = ring[i].x, b = ring[i].y;
        SetWirePoint(2 * i, a, b, -1, 1, -1);
        SetWirePoint(2 * i + 1, a, b, 1, 0, -1);
        SetWirePoint(50 + i, a, b, -1, ring[i].penUp, -1);
        SetWirePoint(75 + i, a, b, 1, ring[i].penUp, -1);
        SetWirePoint(100 + 2 * i, r * a, r * b, -1, 1, -1);
        SetWirePoint(101 + 2 * i, r * a, r * b, 1, 0, -1);
        SetWirePoint(150 + i, r * a, r * b, -1, ring[i].penUp, -1);
        SetWirePoint(175 + i, r * a, r * b, 1, ring[i].penUp, -1);
    }
    return 199;
}

int32_t BuildTruncatedConeWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    const std::vector<SectionPoint> section = CopySection(13);
    const float r = o->shape[0];
    // Entries 0 to 25 are the slanted lines, 26 to 38 the ring at -1 and 39 to 51 the one at 1,
    // which r scales: 1 gives a cylinder and 0 a full cone.
    for (int i = 0; i <= 12; ++i) {
        const float a = section[i].x, b = section[i].y;
        SetWirePoint(2 * i, a, b, -1, 1, -1);
        SetWirePoint(2 * i + 1, r * a, r * b, 1, 0, -1);
        SetWirePoint(26 + i, a, b, -1, section[i].penUp, -1);
        SetWirePoint(39 + i, r * a, r * b, 1, section[i].penUp, -1);
    }
    return 51;
}

// Needs no outline from the buffer, unlike the full tube. It computes quarter arcs of ten points,
// joins the two ends with lines, and adds the four edges that close the cut sides.
int32_t BuildQuarterTubeWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    const float r = o->shape[0];
    for (int k = 0; k <= 9; ++k) {
        const double theta = (180 + 10 * k) * DegreeFactor;
        const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(-std::sin(theta));
        const uint8_t pen = k == 0;
        SetWirePoint(k, c, s, 1, pen, -1);
        SetWirePoint(10 + k, c, s, -1, pen, -1);
        SetWirePoint(20 + k, r * c, r * s, 1, pen, -1);
        SetWirePoint(30 + k, r * c, r * s, -1, pen, -1);
    }
    for (int k = 0; k <= 9; ++k) {
        const WirePoint outer = WireBuffer[k], inner = WireBuffer[20 + k];
        SetWirePoint(40 + 2 * k, outer.x, outer.y, 1, 1, -1);
        SetWirePoint(41 + 2 * k, outer.x, outer.y, -1, 0, -1);
        SetWirePoint(60 + 2 * k, inner.x, inner.y, 1, 1, -1);
        SetWirePoint(61 + 2 * k, inner.x, inner.y, -1, 0, -1);
    }
    const WirePoint p0 = WireBuffer[0], p9 = WireBuffer[9], p20 = WireBuffer[20], p29 = WireBuffer[29];
    SetWirePoint(80, p0.x, p0.y, 1, 1, -1);
    SetWirePoint(81, p20.x, p20.y, 1, 0, -1);
    SetWirePoint(82, p0.x, p0.y, -1, 1, -1);
    SetWirePoint(83, p20.x, p20.y, -1, 0, -1);
    SetWirePoint(84, p9.x, p9.y, 1, 1, -1);
    SetWirePoint(85, p29.x, p29.y, 1, 0, -1);
    SetWirePoint(86, p9.x, p9.y, -1, 1, -1);
    SetWirePoint(87, p29.x, p29.y, -1, 0, -1);
    for (int i = 0; i <= 87; ++i) {
        // The arc ran from (-1, 0) to (0, 1), so this makes the quarter fill the range -1 to 1 on
        // both axes. It has to come last: the edges above copy unscaled arc points and would
        // otherwise be scaled twice.
        WireBuffer[i].x = 2.0f * WireBuffer[i].x + 1.0f;
        WireBuffer[i].y = 2.0f * WireBuffer[i].y - 1.0f;
    }
    return 87;
}

int32_t BuildRingWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    const std::vector<SectionPoint> section = CopySection(13);
    const float r = o->shape[0];
    for (int i = 0; i <= 12; ++i) {
        const float a = section[i].x, b = section[i].y;
        SetWirePoint(i, a, b, 0, section[i].penUp, -1);
        SetWirePoint(13 + i, r * a, r * b, 0, section[i].penUp, -1);
    }
    // Twelve spokes for thirteen points: on a closed outline the last point falls on the first,
    // which already has its spoke.
    for (int k = 0; k <= 11; ++k) {
        const float a = section[k].x, b = section[k].y;
        SetWirePoint(26 + 2 * k, a, b, 0, 1, -1);
        SetWirePoint(27 + 2 * k, r * a, r * b, 0, 0, -1);
    }
    return 49;
}

// Draws the vertex spheres straight to the viewport, then leaves the control polygon and the curve
// in WireBuffer. With n 3 and subdivision 4, M is 12: entries 0 to 3 are the polygon and 4 to 16
// the curve, so 16 is returned.
int32_t BuildSplineWireframe(int32_t object, int viewport) {
    const SceneObject* o = ObjectRecord(object);
    if (!o || o->dataIndex < 0 || o->dataIndex > LastBSplinePath || o->dataIndex >= BSplinePathCapacity) return -1;
    BSplinePath* path = BSplinePaths[o->dataIndex];
    if (!path || path->lastVertex < 0 || path->lastVertex >= BSplineVertexCapacity) return -1;
    if (path->order < 2 || path->order > 6) return -1;
    const int n = path->lastVertex;
    // Values below 1 count as 1. The loop below lowers the subdivision until the samples fit, the
    // + 1 standing for the end point.
    int subdivision = path->subdivision < 1 ? 1 : path->subdivision;
    while (subdivision > 1 && subdivision * n + 1 > BSplineSampleCapacity) --subdivision;
    const int M = subdivision * n;
    const SceneObject path0 = *o;   // the scratch record may be the object itself

    // The vertex spheres, through the scratch object.
    if (AllocateScratchObject()) {
        // Without a scratch object the spheres are left out and the wireframe is still built. They
        // come first because drawing an object can refill WireBuffer, which must hold the polygon
        // and curve on return.
        SceneObject& scratch = *ObjectTable[0];
        const SceneObject saved = scratch;
        for (int j = 0; j <= n; ++j) {
            const BSplineVertex& v = path->vertices[j];
            // Transformed like an object point, in a spare buffer entry.
            WirePoint& p = WireBuffer[WireBufferCapacity - 1];
            p.x = v.x * path0.scale[0];
            p.y = v.y * path0.scale[1];
            p.z = -v.z * path0.scale[2];
            RotateWirePointX(WireBufferCapacity - 1, static_cast<float>(path0.rotate[0] * DegreeFactor));
            RotateWirePointY(WireBufferCapacity - 1, static_cast<float>(path0.rotate[1] * DegreeFactor));
            RotateWirePointZ(WireBufferCapacity - 1, static_cast<float>(path0.rotate[2] * DegreeFactor));
            // The object's scale moves the sphere but does not size it: radius 2 under scale 3
            // gives a sphere of scale 2 at three times the vertex position.
            const float scale[3] = {v.radius, v.radius, v.radius}, rotate[3] = {0, 0, 0};
            const float translate[3] = {p.x + path0.translate[0], p.y + path0.translate[1], p.z + path0.translate[2]};
            PrepareScratchObject(ObjSphere, scale, rotate, translate, path0.color);
            scratch.selected = path0.selected;
            scratch.hidden = path0.hidden;
            scratch.displayMode = path0.displayMode;
            DrawObjectInViewport(0, viewport);
        }
        // Puts the record back, so o can be read again below even when it is object 0 itself.
        scratch = saved;
    }

    for (int j = 0; j <= n; ++j) {
        const BSplineVertex& v = path->vertices[j];
        SetWirePoint(j, v.x, v.y, v.z, j == 0, WireControlPoint);
    }
    SampleBSplinePath(n, M, path->order, o->dataIndex);
    const int32_t colour = path0.color == InterfaceColors.ColorViewport ? InterfaceColors.ColorViewport : 4;
    for (int k = 0; k <= M; ++k) {
        const BSplineVertex& s = path->samples[k];
        SetWirePoint(n + 1 + k, s.x, s.y, s.z, k == 0, colour);
    }
    const BSplineVertex& end = path->vertices[n];
    // Replaces the last sample with the vertex itself, so the curve ends exactly on it.
    SetWirePoint(n + 1 + M, end.x, end.y, end.z, 0, colour);
    return n + 1 + M;
}

int32_t BuildLatheWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    std::vector<PatchPoint> profile = ObjectVertices(*o);
    if (profile.empty()) return -1;
    // 26 ring points and 12 meridians of the profile.
    const size_t fits = static_cast<size_t>((WireBufferCapacity - 26) / 12);
    // A longer profile loses its tail, and the closing ring then sits on the last node kept.
    if (profile.size() > fits) profile.resize(fits);
    // The turns at 0, 30, ... 360 degrees, the angle summed in steps.
    WireTurn turns[13];
    float t = 0.0f;
    for (WireTurn& turn : turns) {
        // Turn 12 is the full circle and only closes the rings; the meridians stop at turn 11, as
        // 12 would draw the first one again.
        turn = MakeWireTurn(t);
        t += 0.5235988f;
    }
    WireWriter w;
    auto put = [&](const PatchPoint& v, bool penUp, const WireTurn& turn) {
        w.Put(v.x, -v.y, v.z, penUp);
        TurnWirePointY(WireBuffer[w.Last()], turn);
    };
    auto ring = [&](const PatchPoint& v) {
        for (int k = 0; k <= 12; ++k) put(v, k == 0, turns[k]);
    };
    ring(profile.front());
    // Twelve meridians, 0 to 330 degrees.
    for (int meridian = 0; meridian < 12; ++meridian)
        for (size_t k = 0; k < profile.size(); ++k) put(profile[k], k == 0, turns[meridian]);
    ring(profile.back());
    return w.Last();
}

int32_t BuildExtrusionWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    std::vector<PatchPoint> profile = ObjectVertices(*o);
    if (profile.empty()) return -1;
    const size_t fits = static_cast<size_t>((WireBufferCapacity - 2) / 4);
    if (profile.size() > fits) profile.resize(fits);
    const int32_t c = static_cast<int32_t>(profile.size());
    for (int32_t k = 0; k < c; ++k) {
        // The profile is drawn out from -1 to 1 along the second axis, and the nodes' z is not
        // used. For c 3, entries 0 to 5 are the uprights, 6 to 8 and 10 to 12 the two outlines,
        // and 9 and 13 close them.
        SetWirePoint(2 * k, profile[k].x, -1, -profile[k].y, 1, -1);
        SetWirePoint(2 * k + 1, profile[k].x, 1, -profile[k].y, 0, -1);
        SetWirePoint(2 * c + k, profile[k].x, -1, -profile[k].y, k == 0, -1);
        SetWirePoint(3 * c + 1 + k, profile[k].x, 1, -profile[k].y, k == 0, -1);
    }
    SetWirePoint(3 * c, profile[0].x, -1, -profile[0].y, 0, -1);
    SetWirePoint(4 * c + 1, profile[0].x, 1, -profile[0].y, 0, -1);
    return 4 * c + 1;
}

int32_t BuildSegmentWireframe(int32_t) {
    SceneObject* s = ObjectTable[0];
    if (!s) return -1;
    // The scratch record serves as a carrier here: shape holds one end of the segment and scale
    // the other.
    SetWirePoint(0, s->shape[0], s->shape[1], -s->shape[2], 1, -1);
    SetWirePoint(1, s->scale[0], s->scale[1], -s->scale[2], 0, -1);
    // Back to 1, so that the end point does not act as a scale on the segment. It has to be stored
    // again before each build.
    s->scale[0] = s->scale[1] = s->scale[2] = 1.0f;
    return 1;
}

int32_t BuildBezierPatchWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o) return -1;
    const std::vector<PatchPoint> control = ObjectVertices(*o);
    if (control.size() < 16) return -1;
    // Entry 0 is unused, 1 to 16 hold the control points and 17 to 116 receive the surface.
    PatchPoint points[117] = {};
    for (int k = 0; k < 16; ++k) points[1 + k] = control[k];
    static const bool tableBuilt = (BuildBernsteinTable(), true);   // once, before any drawing thread reads it
    (void)tableBuilt;
    BuildPatchWireframe(points);
    WireWriter w;
    // The surface grid is drawn along one direction and then, with the index factors swapped,
    // along the other: 200 entries, followed by 16 separate control points, so the last is 215.
    for (int q = 0; q <= 9; ++q)
        for (int i = 0; i <= 9; ++i) {
            const PatchPoint& p = points[17 + 10 * q + i];
            w.Put(p.x, -p.y, p.z, i == 0);
        }
    for (int q = 0; q <= 9; ++q)
        for (int j = 0; j <= 9; ++j) {
            const PatchPoint& p = points[17 + q + 10 * j];
            w.Put(p.x, -p.y, p.z, j == 0);
        }
    for (int k = 0; k < 16; ++k) w.Up(control[k].x, -control[k].y, control[k].z, WireControlPoint);
    return w.Last();
}

int32_t BuildRawWireframe(int32_t object) {
    const SceneObject* o = ObjectRecord(object);
    if (!o || o->dataIndex < 0 || o->dataIndex >= TriangleStoreCapacity) return -1;
    const TriangleStore* store = TriangleStores[o->dataIndex];
    if (!store || store->lastTriangle < 0) return -1;
    // lastTriangle is an index, hence the + 1; a value past the store is held to its capacity.
    const int32_t count = store->lastTriangle < TrianglesPerStore ? store->lastTriangle + 1 : TrianglesPerStore;
    WireWriter w;
    for (int32_t t = 0; t < count; ++t) {
        const float* v1 = store->first[t];
        const float* v2 = store->second[t];
        const float* v3 = store->third[t];
        w.Up(v1[0], v1[1], v1[2]);
        w.Down(v2[0], v2[1], v2[2]);
        w.Down(v3[0], v3[1], v3[2]);
        w.Down(v1[0], v1[1], v1[2]);
    }
    return w.Last();
}

// ---- Bicubic patches ---------------------------------------------------------

float BernsteinTable[10][4];

// t runs 0, 0.11, ... 0.88, 1, so the last gap is 0.12. Setting both ends exactly makes row 0
// equal to 1, 0, 0, 0 and row 9 to 0, 0, 0, 1, which puts the patch corners on control points. For
// t 0.11 the weights are about 0.705, 0.261, 0.032 and 0.001.
void BuildBernsteinTable() {
    float t = 0.0f;
    for (int row = 0; row < 10; ++row) {
        if (row == 0) {
            t = 0.0f;
        } else if (row == 9) {
            t = 1.0f;
        } else {
            t += 0.11f;
        }
        const float u = 1.0f - t;
        BernsteinTable[row][0] = u * u * u;
        BernsteinTable[row][1] = 3.0f * t * u * u;
        BernsteinTable[row][2] = 3.0f * t * t * u;
        BernsteinTable[row][3] = t * t * t;
    }
}

// Works in two passes: each row of four control points becomes a curve of ten points, then the
// four curves are blended across. Entry 17 equals control point 1 and entry 116 control point 16.
// BuildBernsteinTable must have run before, or the zero table puts the whole surface at the
// origin.
void BuildPatchWireframe(PatchPoint points[117]) {
    PatchPoint rows[4][10];
    for (int q = 0; q < 4; ++q)
        for (int j = 0; j < 10; ++j) {
            PatchPoint sum = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const PatchPoint& p = points[4 * q + 1 + k];
                const float b = BernsteinTable[j][k];
                sum.x += b * p.x;
                sum.y += b * p.y;
                sum.z += b * p.z;
            }
            rows[q][j] = sum;
        }
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i) {
            PatchPoint sum = {0, 0, 0};
            for (int q = 0; q < 4; ++q) {
                const float b = BernsteinTable[i][q];
                sum.x += b * rows[q][j].x;
                sum.y += b * rows[q][j].y;
                sum.z += b * rows[q][j].z;
            }
            points[17 + 10 * j + i] = sum;
        }
}
