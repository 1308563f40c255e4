// B-spline path records: their table, sampling, frame changes and the
// scene-file block.
#include "modeller/shapes/bspline_path.h"

#include <cmath>
#include <cstring>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/ui/window.h"

// Holds up to 20 spline records in a pointer table that scene objects name by index, and turns
// their vertices into sampled curve points. A record is reserved at the end of the table and
// filled by the default shape, by a copy or by the file reader. NormaliseBSplinePath then moves
// its vertices between world form and a unit frame whose extents live in the object. Releasing a
// record closes the gap and renumbers the objects, so an index kept elsewhere goes stale. The knot
// array is shared by all paths and is rebuilt for each sampling run.
BSplinePath* BSplinePaths[BSplinePathCapacity];
int32_t LastBSplinePath = -1;
// Sampling fills entries 0 to n + k. With n at most 99 and an order of 6 the last one used is 105,
// inside the 107 available.
float BSplineKnots[BSplineVertexCapacity + 7];

// LastBSplinePath moves up after the allocation has succeeded, so both failures leave the table as
// it was. The new record belongs to no object until the caller stores the index in a dataIndex.
int ReserveBSplinePath() {
    if (LastBSplinePath + 1 >= BSplinePathCapacity) {
        ShowErrorBox("The max number of B-Spline is %d", BSplinePathCapacity);
        return 0;
    }
    auto* path = static_cast<BSplinePath*>(AllocTracked(sizeof(BSplinePath)));
    if (!path) {
        ShowMessageBoxF(0, 0, 0, 0, "Out of memory.|Try to add more virtual memory.");
        return 0;
    }
    std::memset(path, 0, sizeof *path);
    // The vertex loops run from 0 to lastVertex inclusive, so -1 stands for no vertices and they
    // do nothing.
    path->lastVertex = -1;
    path->order = 3;
    path->subdivision = 5;
    ++LastBSplinePath;
    BSplinePaths[LastBSplinePath] = path;
    return 1;
}

void FreeBSplinePath(int32_t k) {
    // An empty slot is accepted, which lets FreeAllBSplinePaths walk the whole table.
    // LastBSplinePath and the objects' indices are left to the caller.
    if (k < 0 || k >= BSplinePathCapacity || !BSplinePaths[k]) return;
    FreeTracked(BSplinePaths[k], sizeof(BSplinePath));
    BSplinePaths[k] = nullptr;
}

void FreeAllBSplinePaths() {
    for (int32_t k = 0; k < BSplinePathCapacity; ++k) FreeBSplinePath(k);
    LastBSplinePath = -1;
}

// Counts the objects naming record k and keeps it when two or more do. A count of zero also
// releases it, which LoadBSplinePath relies on to give back a record that no object names yet.
void ReleaseBSplinePath(int32_t k) {
    if (k < 0 || k > LastBSplinePath) return;
    int users = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (ObjectTable[i]->type == ObjBSplinePath && ObjectTable[i]->dataIndex == k) ++users;
    if (users > 1) return;
    BSplinePath* released = BSplinePaths[k];
    // The pointers above k slide down and the released one is parked in the last slot, where
    // FreeBSplinePath frees and clears it. With k = 1 and four records, 2 and 3 become 1 and 2,
    // and slot 3 is emptied.
    for (int32_t j = k; j < LastBSplinePath; ++j) BSplinePaths[j] = BSplinePaths[j + 1];
    BSplinePaths[LastBSplinePath] = released;
    FreeBSplinePath(LastBSplinePath);
    --LastBSplinePath;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        // Indices above k follow their records down. An object that names k itself keeps its
        // number, which now means the next record, so it has to be on its way out.
        if (o.type == ObjBSplinePath && o.dataIndex > k) --o.dataIndex;
    }
}

// Both records must already exist, as neither index is checked. The destination's old samples stay
// until SampleBSplinePath runs on it.
void CopyBSplinePath(int32_t destination, int32_t source) {
    BSplinePath& to = *BSplinePaths[destination];
    const BSplinePath& from = *BSplinePaths[source];
    to.written = from.written;
    to.lastVertex = from.lastVertex;
    to.reserved = from.reserved;
    to.order = from.order;
    to.subdivision = from.subdivision;
    for (int32_t i = 0; i <= from.lastVertex && i < BSplineVertexCapacity; ++i) to.vertices[i] = from.vertices[i];
}

void ClearBSplineWrittenFlags() {
    for (int32_t k = 0; k <= LastBSplinePath; ++k)
        if (BSplinePaths[k]) BSplinePaths[k]->written = 0;
}

// ---- Sampling ----------------------------------------------------------------

float EvalBSplineBasis(int i, int k, float t) {
    // The Cox-de Boor recursion: an order 1 function is 1 inside its own knot span, and a higher
    // order blends two neighbours of the order below. Spans include their start but not their end,
    // so a parameter on an inner knot counts once.
    const float* K = BSplineKnots;
    if (k == 1) return (K[i] <= t && t < K[i + 1]) ? 1.0f : 0.0f;
    float a = K[i + k - 1] - K[i];
    float b = K[i + k] - K[i + 1];
    // Repeated knots give a span of zero width. Its term counts as 0, which avoids dividing by
    // zero at the clamped ends.
    float first = a >= 1e-10f ? (t - K[i]) / a * EvalBSplineBasis(i, k - 1, t) : 0.0f;
    float second = b >= 1e-10f ? (K[i + k] - t) / b * EvalBSplineBasis(i + 1, k - 1, t) : 0.0f;
    return first + second;
}

void SampleBSplinePath(int n, int m, int k, int32_t pathIndex) {
    if (pathIndex < 0 || pathIndex > LastBSplinePath || !BSplinePaths[pathIndex]) return;
    if (n < 0 || n >= BSplineVertexCapacity || k < 1 || m < 0 || m >= BSplineSampleCapacity) return;
    BSplinePath& path = *BSplinePaths[pathIndex];
    // The knots are clamped: k zeros, then whole steps, then k copies of the top value, so the
    // curve starts at the first vertex and ends at the last. For n = 3 and k = 3 they are 0 0 0 1
    // 2 2 2.
    for (int i = 0; i <= n + k; ++i)
        BSplineKnots[i] = i < k ? 0.0f : i <= n ? static_cast<float>(i - k + 1) : static_cast<float>(n - k + 2);
    // The last knot span is half-open: the top parameter is kept just inside it
    // (an offset of 1e-8 vanishes in float arithmetic and gives a zero sample).
    const float top = static_cast<float>(n - k + 2);
    const float inside = std::nextafter(top, 0.0f);
    for (int j = 0; j <= m; ++j) {
        float t = m > 0 ? static_cast<float>(static_cast<double>(top) * j / m) : 0.0f;
        // At exactly the top value no half-open span would contain t, all weights would be 0 and
        // the last sample would fall on the origin.
        if (t > inside) t = inside;
        BSplineVertex sum = {0, 0, 0, 0};
        // The radius is blended with the same weights as the position, so thickness changes
        // smoothly along the curve.
        for (int i = 0; i <= n; ++i) {
            float w = EvalBSplineBasis(i, k, t);
            sum.x += w * path.vertices[i].x;
            sum.y += w * path.vertices[i].y;
            sum.z += w * path.vertices[i].z;
            sum.radius += w * path.vertices[i].radius;
        }
        path.samples[j] = sum;
    }
}

// ---- Frames ------------------------------------------------------------------

namespace {

// The wireframe point rotations: about X, then Y, then Z (radians).
void Rotate(float& x, float& y, float& z, const float angles[3]) {
    // The angles arrive in degrees. A turn of 90 about X takes y = 1, z = 0 to y = 0, z = -1.
    const double toRadians = 0.0174532925199433;
    if (angles[0] != 0) {
        double c = std::cos(angles[0] * toRadians), s = std::sin(angles[0] * toRadians);
        // Both results are computed before either is stored, since each needs the old y and z.
        float y2 = static_cast<float>(y * c + z * s), z2 = static_cast<float>(z * c - y * s);
        y = y2, z = z2;
    }
    if (angles[1] != 0) {
        double c = std::cos(angles[1] * toRadians), s = std::sin(angles[1] * toRadians);
        float x2 = static_cast<float>(x * c + z * s), z2 = static_cast<float>(z * c - x * s);
        x = x2, z = z2;
    }
    if (angles[2] != 0) {
        double c = std::cos(angles[2] * toRadians), s = std::sin(angles[2] * toRadians);
        float x2 = static_cast<float>(x * c + y * s), y2 = static_cast<float>(y * c - x * s);
        x = x2, y = y2;
    }
}

}  // namespace

// Works on the path the object names and does nothing when the index has no record. Mode 1 leaves
// the object's scale, rotation and translation in place, so running it twice would apply them
// twice. Mode 0 overwrites scale and translation and does not look at the rotation.
void NormaliseBSplinePath(int32_t slot, uint8_t mode) {
    SceneObject& o = *ObjectTable[slot];
    if (o.dataIndex < 0 || o.dataIndex > LastBSplinePath || !BSplinePaths[o.dataIndex]) return;
    BSplinePath& path = *BSplinePaths[o.dataIndex];
    int32_t n = path.lastVertex;
    if (mode == 1) {
        for (int32_t i = 0; i <= n; ++i) {
            BSplineVertex& v = path.vertices[i];
            // Scale, then rotation, then translation: another order would give different points.
            float x = v.x * o.scale[0], y = v.y * o.scale[1], z = v.z * o.scale[2];
            Rotate(x, y, z, o.rotate);
            v.x = o.translate[0] + x;
            v.y = o.translate[1] + y;
            v.z = o.translate[2] + z;
        }
        return;
    }
    // The extremes start at the ends of the float range, so the first vertex replaces both.
    float low[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    float high[3] = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    for (int32_t i = 0; i <= n; ++i) {
        const float p[3] = {path.vertices[i].x, path.vertices[i].y, path.vertices[i].z};
        for (int a = 0; a < 3; ++a) {
            if (p[a] < low[a]) low[a] = p[a];
            if (p[a] > high[a]) high[a] = p[a];
        }
    }
    float centre[3], half[3];
    for (int a = 0; a < 3; ++a) {
        centre[a] = (high[a] + low[a]) * 0.5f;
        // Half the extent on this axis: values from 1 to 5 give centre 3 and half 2, and the
        // vertex at 5 becomes 1.
        half[a] = (std::fabs(high[a] - centre[a]) + std::fabs(low[a] - centre[a])) * 0.5f;
        // A flat axis, such as y in a straight path along X, gets 1. That prevents a division by
        // zero here and a zero scale in the object.
        if (half[a] <= 1e-8f) half[a] = 1.0f;
    }
    for (int32_t i = 0; i <= n; ++i) {
        BSplineVertex& v = path.vertices[i];
        v.x = (v.x - centre[0]) / half[0];
        v.y = (v.y - centre[1]) / half[1];
        v.z = (v.z - centre[2]) / half[2];
    }
    for (int a = 0; a < 3; ++a) {
        o.scale[a] = half[a];
        o.translate[a] = centre[a];
    }
}

int CreateDefaultBSplinePath(int32_t slot) {
    if (!ReserveBSplinePath()) return 0;
    BSplinePath& path = *BSplinePaths[LastBSplinePath];
    // The index is stored first because NormaliseBSplinePath finds the path through the object.
    ObjectTable[slot]->dataIndex = LastBSplinePath;
    path.lastVertex = 3;
    // The x values -1.5, -0.5, 0.5 and 1.5 normalise to -1, -1/3, 1/3 and 1, with 1.5 as the
    // object's x scale. Normalising does not touch the radius.
    for (int i = 0; i <= 3; ++i) path.vertices[i] = {static_cast<float>(i) - 1.5f, 0.0f, 0.0f, 0.5f};
    NormaliseBSplinePath(slot, 0);
    for (int i = 0; i <= 3; ++i) path.vertices[i].z = -path.vertices[i].z;
    return 1;
}

// ---- Scene file block ----------------------------------------------------------

void SaveBSplinePath(FILE* file, int32_t fileNumber, int32_t slot) {
    int32_t k = ObjectTable[slot]->dataIndex;
    if (k < 0 || k > LastBSplinePath || !BSplinePaths[k]) return;
    BSplinePath& path = *BSplinePaths[k];
    if (path.written) return;
    // Several objects naming one path write it once. ClearBSplineWrittenFlags has to run before
    // the next save, or the block would be left out.
    path.written = 1;
    // The header carries the last index, not the count: four vertices are announced as 3.
    WriteDosText(file, "Object %05d: %d %d %d %d\n", fileNumber, path.lastVertex, path.reserved, path.order,
                 path.subdivision);
    for (int32_t i = 0; i <= path.lastVertex && i < BSplineVertexCapacity; ++i) {
        const BSplineVertex& v = path.vertices[i];
        WriteDosText(file, "Object %05d: %.4g %.4g %.4g %.4g\n", fileNumber, v.x, v.y, v.z, v.radius);
    }
}

int LoadBSplinePath(TextLineReader& reader, const char* groupKey, int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    LineTokenTable tokens;
    std::string line;
    if (!reader.Read(line)) {
        NoteFileProblem("Object %s: B-spline block missing", o.name);
        return 0;
    }
    SplitLineIntoTokens(line.c_str(), ' ', tokens);
    if (tokens.count < 6 || !TokensBelongToGroup(tokens, groupKey)) {
        // The line may open another block, so it is handed back for the next reader.
        reader.Unread();
        NoteFileProblem("Object %s: B-spline block missing", o.name);
        return 0;
    }
    int32_t announced = ParseInt(tokens.token[2]);
    if (announced < 1) {
        NoteFileProblem("Object %s: B-spline of %d vertices", o.name, announced + 1);
        return 0;
    }
    if (!ReserveBSplinePath()) return 0;
    int32_t k = LastBSplinePath;
    BSplinePath& path = *BSplinePaths[k];
    path.written = 1;
    path.reserved = static_cast<uint8_t>(ParseInt(tokens.token[3]));
    path.order = static_cast<uint8_t>(ParseInt(tokens.token[4]));
    path.subdivision = static_cast<uint8_t>(ParseInt(tokens.token[5]));
    PrintStatusLine("Reading vertices for spline %s", o.name);
    PrintStatusLine("Poly %d nb %d", k, announced);
    int32_t read = 0;
    bool badNumber = false;
    // The announced number is the last index, so one more line than that is expected.
    for (int32_t i = 0; i <= announced; ++i) {
        if (!reader.Read(line)) break;
        SplitLineIntoTokens(line.c_str(), ' ', tokens);
        if (!TokensBelongToGroup(tokens, groupKey) || tokens.count < 6) {
            reader.Unread();
            break;
        }
        // Vertices beyond the 100th are still read and dropped, so the reader ends up behind the
        // block.
        if (read >= BSplineVertexCapacity) continue;
        float values[4] = {0, 0, 0, 0};
        for (int c = 0; c < 4; ++c)
            if (!ParseFloat(tokens.token[2 + c], values[c])) {
                values[c] = 0;
                badNumber = true;
            }
        path.vertices[read++] = {values[0], values[1], values[2], values[3]};
    }
    if (read < 2) {
        ReleaseBSplinePath(k);   // no object names it yet
        NoteFileProblem("Object %s: B-spline path cut short", o.name);
        return 0;
    }
    // Set from the lines really read, so a shortened block still gives a path with no unfilled
    // vertices.
    path.lastVertex = read - 1;
    if (announced + 1 > BSplineVertexCapacity && read == BSplineVertexCapacity)
        NoteFileProblem("Object %s: %d B-spline vertices, only %d kept", o.name, announced + 1, BSplineVertexCapacity);
    else if (read < announced + 1)
        NoteFileProblem("Object %s: %d of %d B-spline vertices read", o.name, read, announced + 1);
    if (badNumber) NoteFileProblem("Object %s: a B-spline value is not a finite number (0 used)", o.name);
    // An order the vertices cannot carry, or no subdivision, would give no curve.
    int maxOrder = path.lastVertex + 1 < 6 ? path.lastVertex + 1 : 6;
    if (path.order < 2 || path.order > maxOrder || path.subdivision < 1 || path.subdivision > 6) {
        NoteFileProblem("Object %s: B-spline order %d or subdivision %d out of range", o.name, path.order,
                        path.subdivision);
        // The order is clamped to between 2 and the vertex count, with 6 as the ceiling: order 5
        // on four vertices becomes 4.
        if (path.order < 2) path.order = 2;
        if (path.order > maxOrder) path.order = static_cast<uint8_t>(maxOrder);
        if (path.subdivision < 1) path.subdivision = 1;
        if (path.subdivision > 6) path.subdivision = 6;
    }
    // The object is linked last, so a failed load leaves its dataIndex untouched.
    o.dataIndex = k;
    return 1;
}
