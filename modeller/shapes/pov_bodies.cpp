// Sections: prism, lathe and patch bodies from the vertex list; the height
// field; the B-spline sweep; raw-triangle meshes.
#include "modeller/shapes/pov_bodies.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/maths.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/pov_line.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/mesh_writer.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"

// ---- Vertex-list bodies -----------------------------------------------------------

namespace {

// Writes the inner text of several POV-Ray objects: prisms, lathes and patches from an object's
// vertex list, a height field, a B-spline sweep made of spheres and cones, and triangle meshes.
// The writers find their object by its number in ObjectTable and print through PovLine, with
// PovFinite applied to coordinates taken from the scene. The prism, the sweep and the raw meshes
// also turn the sign of y. Meshes go through the mesh writer's shared state, so a store must be
// fed before WriteSmoothMesh is called.
struct ProfilePoint {
    double x, y;
    bool operator==(const ProfilePoint& other) const { return x == other.x && y == other.y; }
};

// The prism's profile as written, (x, -y) of each vertex, closed.
std::vector<ProfilePoint> ClosedProfile(const SceneObject& o) {
    std::vector<ProfilePoint> points;
    int32_t i = 0;
    // Stops at the end of the list or at vertexCount, whichever comes first.
    for (const VertexNode* n = o.vertexHead; n != nullptr && i < o.vertexCount; n = n->next, ++i)
        points.push_back({PovFinite(n->x), PovFinite(-n->y)});
    // The comparison is exact. A square of 4 vertices becomes 5 points, while a profile that
    // already ends on its first point, or has just one, is left alone.
    if (!points.empty() && !(points.front() == points.back())) points.push_back(points.front());
    return points;
}

}  // namespace

// Includes the closing point, but not the extra control points that WritePrismBody adds for
// splines.
int32_t PrismProfilePointCount(int32_t k) { return static_cast<int32_t>(ClosedProfile(*ObjectTable[k]).size()); }

void WritePrismBody(FILE* file, int32_t k, uint8_t level) {
    const SceneObject& o = *ObjectTable[k];
    const std::vector<ProfilePoint> points = ClosedProfile(o);
    if (points.empty()) return;
    const int32_t m = static_cast<int32_t>(points.size());
    int32_t count = m;
    // The count has to match the points written below. A quadratic spline needs one control point
    // before the profile, a cubic one also needs one after it: a closed square of 5 points is
    // announced as 5, 6 or 7.
    switch (o.splineKind) {
        case 1: PovLine<"quadratic_spline\n">(file, level); count = m + 1; break;
        case 2: PovLine<"cubic_spline\n">(file, level); count = m + 2; break;
        default: PovLine<"linear_spline\n">(file, level); break;
    }
    PovLine<"1,-1,%d,\n">(file, level, count);
    if (o.splineKind == 1 || o.splineKind == 2) PovLine<"<%.4g,%.4g>,\n">(file, level, points[0].x, points[0].y);
    for (int32_t i = 0; i < m; ++i)
        PovLine<"<%.4g,%.4g>%c\n">(file, level, points[i].x, points[i].y, i + 1 < m ? ',' : ' ');
    // The loop ends its last point without a comma, so this line brings its own.
    if (o.splineKind == 2) PovLine<",<%.4g,%.4g>\n">(file, level, points[1].x, points[1].y);
    const bool open = o.shape[0] != 0.0f;
    // POV-Ray 3.7 takes "open" only before "sturm".
    if (open && PovIs37()) PovLine<"open\n">(file, level);
    PovLine<"sturm\n">(file, level);
    if (open && !PovIs37()) PovLine<"open\n">(file, level);
}

void WriteLatheBody(FILE* file, int32_t k, uint8_t level) {
    const SceneObject& o = *ObjectTable[k];
    switch (o.splineKind) {
        case 0: PovLine<"linear_spline\n">(file, level); break;
        case 1: PovLine<"quadratic_spline\n">(file, level); break;
        case 2: PovLine<"cubic_spline\n">(file, level); break;
        default: break;
    }
    PovLine<"%d,\n">(file, level, o.vertexCount);
    int32_t i = 0;
    for (const VertexNode* n = o.vertexHead; n != nullptr && i < o.vertexCount; n = n->next, ++i) {
        // POV-Ray takes no negative radius inside the profile (its two ends
        // may lie left of the axis): such a point is written on the axis.
        const bool inside = i > 0 && i + 1 < o.vertexCount;
        // Written as !(x >= 0), the test also catches NaN. An x of -0.2 becomes 0 in the middle of
        // the profile but stays -0.2 at either end.
        const double x = inside && !(n->x >= 0) ? 0.0 : PovFinite(n->x);
        PovLine<"<%.4g,%.4g>%c\n">(file, level, x, PovFinite(n->y), i + 1 < o.vertexCount ? ',' : ' ');
    }
    PovLine<"sturm\n">(file, level);
}

void WriteBicubicPatchBody(FILE* file, int32_t k, uint8_t level) {
    const SceneObject& o = *ObjectTable[k];
    PovLine<"type %d\n">(file, level, o.splineKind > 1 ? 1 : o.splineKind);   // POV-Ray knows types 0 and 1
    PovLine<"flatness %.4g\n">(file, level, PovFinite(o.shape[0]));
    PovLine<"u_steps %.4g\n">(file, level, PovFinite(o.shape[1]));
    PovLine<"v_steps %.4g,\n">(file, level, PovFinite(o.shape[2]));
    int32_t i = 0;
    // A bicubic patch has 4 by 4 control points, so the loop stops at 16 however long the list is.
    for (const VertexNode* n = o.vertexHead; n != nullptr && i < 16; n = n->next, ++i)
        PovLine<"<%.4g,%.4g,%.4g>%c\n">(file, level, PovFinite(n->x), PovFinite(n->y), PovFinite(n->z), i < 15 ? ',' : ' ');
}

// ---- Height field -------------------------------------------------------------------

void WriteHeightFieldBody(FILE* file, int32_t k, uint8_t level) {
    const SceneObject& o = *ObjectTable[k];
    const std::string source = o.sourceFile.c_str();
    PovLine<"height_field {\n">(file, level);
    // The search minds case, and a name without ".GIF" is declared as tga.
    PovLine<"%s\n">(file, level + 1, source.find(".GIF") != std::string::npos ? "gif" : "tga");
    PovLine<"\"%s\"\n">(file, level + 1, PovFilePath(source).c_str());
    PovLine<"%s\n">(file, level + 1, o.smooth ? "smooth" : "// smooth");
    // The water level the user set is written whenever it is set.
    if (o.waterLevel != 0.0f) PovLine<"water_level %.4g\n">(file, level + 1, PovFinite(o.waterLevel));
    PovLine<"}\n">(file, level);
    // Centres the field before the scaling, so the order of these two lines matters. With
    // hfMaxHeight 0.5 the shift is 0.25 and the factor 4, which takes heights from 0 to 0.5 onto
    // -1 to 1.
    PovLine<"translate <-0.5,-%.4g,-0.5>\n">(file, level, PovFinite(o.hfMaxHeight * 0.5));
    PovLine<"scale <2,%.4g,2>\n">(file, level, PovSafeDivide(2.0, o.hfMaxHeight));
}

// ---- B-spline sweep ---------------------------------------------------------------------

namespace {

// The wireframe rotations of a point, in place (an angle of exactly zero
// leaves the point as it is).
void RotatePoint(double p[3], const float angles[3]) {
    for (int axis = 0; axis < 3; ++axis) {
        if (angles[axis] == 0.0f) continue;
        double a = angles[axis] * DegreesToRadians, c = std::cos(a), s = std::sin(a);
        // u and v are the two axes that turn, in rising order. An angle of 90 about the first axis
        // takes (0, 1, 0) to (0, 0, -1).
        int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
        // Both old values are kept, because p[u] is overwritten before p[v] is worked out.
        double pu = p[u], pv = p[v];
        p[u] = pu * c + pv * s;
        p[v] = pv * c - pu * s;
    }
}

// Turns z on the way in and y and z on the way out, so the rotation happens in the wireframe's
// orientation. Without rotation or shift and at scale 1, (1, 2, 3) comes out as (1, -2, 3). The
// radius is not scaled.
SweepSphere CarryToScene(const SceneObject& o, const BSplineVertex& v) {
    double p[3] = {v.x * static_cast<double>(o.scale[0]), v.y * static_cast<double>(o.scale[1]),
                   -v.z * static_cast<double>(o.scale[2])};
    RotatePoint(p, o.rotate);
    for (int i = 0; i < 3; ++i) p[i] += o.translate[i];
    return {PovFinite(p[0]), PovFinite(-p[1]), PovFinite(-p[2]), PovFinite(v.radius)};
}

void WriteSphere(FILE* file, const SweepSphere& s) {
    PovLine<"    sphere { <%.4g,%.4g,%.4g>,%.4g }\n">(file, 0, s.x, s.y, s.z, s.radius);
}

}  // namespace

void WriteTangentCone(const SweepSphere& a, const SweepSphere& b, FILE* file) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // When one sphere lies inside the other no cone touches both, so none is written. The test
    // also keeps the acos argument below strictly between -1 and 1.
    if (!(length > 0) || std::fabs(a.radius - b.radius) >= length) return;
    const double azimuth = std::atan2(dz, dx);
    const double elevation = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
    // The angle between the axis and the radius to the touching circle. Radii 2 and 1 at distance
    // 2 give 60 degrees: the cone runs from 1 with radius 1.732 to 2.5 with radius 0.866 along x.
    const double beta = std::acos((a.radius - b.radius) / length);

    Vector3 rotation{0, 0, 0};
    if (Transform* t = CreateTransform()) {
        // The cone is first built along x, then lifted about z and turned about y. POV-Ray's
        // rotate applies x, y, z in that order, so the two steps are multiplied and broken down
        // into one equivalent triple.
        Vector3 step{0, 0, static_cast<float>(elevation * RadiansToDegrees)};
        RotateTransform(t, step, '+');
        step = {0, static_cast<float>(-azimuth * RadiansToDegrees), 0};
        RotateTransform(t, step, '+');
        Vector3 scale, shear, translation;
        DecomposeMatrix(t->matrix, scale, shear, rotation, translation);
        FreeTransform(t);
    }
    PovLine<"    cone {\n">(file, 0);
    PovLine<"      <%.4g,%.4g,%.4g>,%.4g\n">(file, 0, PovFinite(a.radius * std::cos(beta)), 0.0, 0.0,
                 PovFinite(a.radius * std::sin(beta)));
    PovLine<"      <%.4g,%.4g,%.4g>,%.4g\n">(file, 0, PovFinite(length + b.radius * std::cos(beta)), 0.0, 0.0,
                 PovFinite(b.radius * std::sin(beta)));
    PovLine<"      rotate <%.4g,%.4g,%.4g>\n">(file, 0, PovFinite(rotation.x), PovFinite(rotation.y), PovFinite(rotation.z));
    PovLine<"      translate <%.4g,%.4g,%.4g>\n">(file, 0, a.x, a.y, a.z);
    PovLine<"    }\n">(file, 0);
}

void WriteBSplineSweep(int32_t k, FILE* file) {
    const SceneObject& o = *ObjectTable[k];
    BSplinePath* path = BSplinePaths[o.dataIndex];
    const int n = path->lastVertex;
    const int order = path->order;
    const int m = n * path->subdivision;
    // Samples up to m and vertices up to n must fit their arrays, so this check has to come before
    // the sampling.
    if (n < 1 || m < 1 || m >= BSplineSampleCapacity || n >= BSplineVertexCapacity) return;
    SampleBSplinePath(n, m, order, o.dataIndex);
    path->written = 1;

    PovLine<"  merge {\n">(file, 0);
    SweepSphere previous = CarryToScene(o, path->samples[0]);
    WriteSphere(file, previous);
    for (int j = 1; j <= m - 1; ++j) {
        SweepSphere current = CarryToScene(o, path->samples[j]);
        WriteSphere(file, current);
        WriteTangentCone(previous, current, file);
        previous = current;
    }
    // The last sphere sits on the last vertex itself, not on a sample. With m at 20, samples 0 to
    // 19 and this vertex make 21 spheres.
    SweepSphere end = CarryToScene(o, path->vertices[n]);
    WriteSphere(file, end);
    WriteTangentCone(previous, end, file);
    PovLine<"  }\n">(file, 0);
}

// ---- Raw-triangle meshes ------------------------------------------------------------------

int FeedRawMesh(int32_t store) {
    const TriangleStore* s = TriangleStores[store];
    if (s == nullptr) return 0;
    // lastTriangle is an index, not a count, so a value of -1 reserves nothing and skips the loop.
    const int32_t last = s->lastTriangle < TrianglesPerStore ? s->lastTriangle : TrianglesPerStore - 1;
    ReserveMeshTriangles(last + 1);
    for (int32_t i = 0; i <= last; ++i) {
        const float* a = s->first[i];
        const float* b = s->second[i];
        const float* c = s->third[i];
        // y changes sign because the mesh writer expects triangles in POV-Ray orientation.
        AddMeshTriangle(a[0], -a[1], a[2], b[0], -b[1], b[2], c[0], -c[1], c[2]);
    }
    // Degenerate triangles are not collected, so this can be less than the store holds.
    return MeshWriterTriangleCount();
}

// Writes what was fed before, then frees the writer; object k supplies only the smooth flag.
void WriteSmoothMesh(FILE* file, int32_t k) { WriteSmoothMeshBody(file, ObjectTable[k]->smooth != 0); }

void WriteRawMesh(int32_t store, FILE* file, int32_t k) {
    // An absent store feeds nothing.
    FeedRawMesh(store);
    WriteSmoothMesh(file, k);
}
