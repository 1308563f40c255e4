// Sections: vertex table, triangle collection, group tree (bounds, split
// search, split), normals and output.
#include "modeller/shapes/mesh_writer.h"

#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "modeller/render/pov_line.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "shared/text_format.h"

namespace {

constexpr double BoundCost = 1.6;
constexpr double SmoothingAngle = 70.0;
constexpr float EmptyLow = 1e37f;
constexpr float EmptyHigh = -1e37f;

struct MeshVertex {
    float p[3];
};

struct MeshTriangle {
    int32_t v[3];
    float normal[3];   // unit face normal
};

// A group of the tree. A split cuts a group's triangle list (kept in the
// order the triangles came, never sorted) at one position and keeps each
// part's order, so every group holds one run of consecutive triangles,
// [begin, end), and the leaves in child order hold them all in order.
struct MeshGroup {
    int32_t begin, end;
    float low[3], high[3];
    float area;
    int32_t triangleCount;
    int32_t childCount;
    int32_t inPlaceSplits;
    int32_t parent, nextSibling, firstChild;
};

// A slot of the vertex table: the point and its index, -1 when free. The
// recent table holds the last vertex looked up at each hash: most lookups of
// a mesh meet a vertex that a recent triangle brought, and find it there
// without touching the large table.
struct VertexSlot {
    float p[3];
    int32_t index;
};
constexpr size_t RecentVertexCount = 8192;
constexpr size_t PendingMax = 256;   // triangles merged at a time

struct MeshWriterState {
    bool initialised = false;
    std::vector<MeshVertex> vertices;
    std::vector<MeshTriangle> triangles;
    std::vector<float> low[3], high[3];   // each triangle's extent per axis
    std::vector<MeshGroup> groups;
    int32_t groupCount = 0;
    int32_t lastGroupCount = 0;
    // Open-addressing table of the vertices (exact coordinate match).
    std::vector<VertexSlot> slots;
    std::vector<VertexSlot> recent;
    // Triangles added but not yet merged into the tables (see MergePending).
    std::vector<std::array<float, 9>> pending;
};

MeshWriterState Writer;

// ---- Vertex table -------------------------------------------------------------

float CanonicalZero(float v) { return v == 0.0f ? 0.0f : v; }

uint32_t HashVertex(const float* p) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < 3; ++i) {
        float v = CanonicalZero(p[i]);
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 16777619u;
        h ^= h >> 15;
    }
    return h;
}

constexpr VertexSlot FreeSlot = {{0, 0, 0}, -1};

// A table of at least twice `vertices` slots, holding the vertices so far.
void SizeSlots(size_t vertices) {
    size_t size = 2048;
    while (size < 2 * vertices) size *= 2;
    if (size <= Writer.slots.size()) return;
    std::vector<VertexSlot> slots(size, FreeSlot);
    for (const VertexSlot& old : Writer.slots) {
        if (old.index < 0) continue;
        size_t at = HashVertex(old.p) & (size - 1);
        while (slots[at].index >= 0) at = (at + 1) & (size - 1);
        slots[at] = old;
    }
    Writer.slots.swap(slots);
}

bool SamePoint(const float* a, float x, float y, float z) { return a[0] == x && a[1] == y && a[2] == z; }

// The index of the vertex at p, added when new; `hash` is HashVertex(p) and
// the table has room for one more.
int32_t FindOrAddMeshVertex(const float* p, uint32_t hash) {
    const float x = p[0], y = p[1], z = p[2];
    VertexSlot& recent = Writer.recent[(hash >> 16 ^ hash) & (RecentVertexCount - 1)];
    if (recent.index >= 0 && SamePoint(recent.p, x, y, z)) return recent.index;

    const size_t mask = Writer.slots.size() - 1;
    size_t at = hash & mask;
    while (Writer.slots[at].index >= 0 && !SamePoint(Writer.slots[at].p, x, y, z)) at = (at + 1) & mask;
    VertexSlot& slot = Writer.slots[at];
    if (slot.index < 0) {
        Writer.vertices.push_back({{x, y, z}});
        slot = {{x, y, z}, static_cast<int32_t>(Writer.vertices.size() - 1)};
    }
    recent = slot;
    return slot.index;
}

// ---- Triangle collection ----------------------------------------------------------

int32_t NewGroup(int32_t begin, int32_t end) {
    MeshGroup g{};
    g.begin = begin;
    g.end = end;
    for (int k = 0; k < 3; ++k) {
        g.low[k] = EmptyLow;
        g.high[k] = EmptyHigh;
    }
    g.parent = g.nextSibling = g.firstChild = -1;
    Writer.groups.push_back(g);
    return static_cast<int32_t>(Writer.groups.size() - 1);
}

void InitMeshWriter() {
    Writer = MeshWriterState{};
    Writer.vertices.reserve(1000);
    Writer.recent.assign(RecentVertexCount, FreeSlot);
    Writer.pending.reserve(PendingMax);
    NewGroup(0, 0);  // the root
    Writer.groupCount = 1;
    Writer.initialised = true;
}

void FaceNormal(MeshTriangle& t) {
    const float* p1 = Writer.vertices[static_cast<size_t>(t.v[0])].p;
    const float* p2 = Writer.vertices[static_cast<size_t>(t.v[1])].p;
    const float* p3 = Writer.vertices[static_cast<size_t>(t.v[2])].p;
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = static_cast<double>(p3[i]) - p1[i];
        b[i] = static_cast<double>(p2[i]) - p1[i];
    }
    double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int i = 0; i < 3; ++i) t.normal[i] = length > 0 ? static_cast<float>(n[i] / length) : 0.0f;
}

// The pending triangles merged into the tables, in the order they came. The
// slots of their vertices are fetched from memory a few vertices ahead of
// their lookups, so the lookups of new vertices do not wait one by one.
void MergePending() {
    const size_t count = Writer.pending.size();
    if (count == 0) return;
    const size_t points = count * 3;
    if ((Writer.vertices.size() + points) * 2 >= Writer.slots.size()) SizeSlots(Writer.vertices.size() + points);
    uint32_t hashes[PendingMax * 3];
    for (size_t i = 0; i < points; ++i) hashes[i] = HashVertex(&Writer.pending[i / 3][(i % 3) * 3]);
    const size_t mask = Writer.slots.size() - 1;
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < Ahead && i < points; ++i) __builtin_prefetch(&Writer.slots[hashes[i] & mask]);
    for (size_t n = 0; n < count; ++n) {
        const float* p = Writer.pending[n].data();
        MeshTriangle t{};
        for (int v = 0; v < 3; ++v) {
            const size_t i = n * 3 + static_cast<size_t>(v);
            if (i + Ahead < points) __builtin_prefetch(&Writer.slots[hashes[i + Ahead] & mask]);
            t.v[v] = FindOrAddMeshVertex(p + 3 * v, hashes[i]);
        }
        FaceNormal(t);
        Writer.triangles.push_back(t);
        for (int k = 0; k < 3; ++k) {
            float a = p[k], b = p[3 + k], c = p[6 + k];
            Writer.low[k].push_back(std::fmin(a, std::fmin(b, c)));
            Writer.high[k].push_back(std::fmax(a, std::fmax(b, c)));
        }
    }
    MeshGroup& root = Writer.groups[0];
    root.end += static_cast<int32_t>(count);
    root.triangleCount += static_cast<int32_t>(count);
    Writer.pending.clear();
}

// The pending triangles merged, with the out-of-memory box when they could
// not be; true when they were.
bool MergePendingOrSay() {
    try {
        MergePending();
        return true;
    } catch (const std::bad_alloc&) {
        Writer.pending.clear();
        ShowErrorBox("No memory for triangles.");
        return false;
    }
}

// ---- Group tree ---------------------------------------------------------------------

bool IsLeaf(const MeshGroup& g) { return g.firstChild < 0; }

void UpdateMeshGroupBounds(int32_t id) {
    MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
    if (IsLeaf(g)) {
        for (int k = 0; k < 3; ++k) {
            float low = EmptyLow, high = EmptyHigh;
            const float* lows = Writer.low[k].data();
            const float* highs = Writer.high[k].data();
            for (int32_t i = g.begin; i < g.end; ++i) {
                low = lows[i] < low ? lows[i] : low;
                high = highs[i] > high ? highs[i] : high;
            }
            g.low[k] = low;
            g.high[k] = high;
        }
        g.triangleCount = g.end - g.begin;
    } else {
        for (int k = 0; k < 3; ++k) {
            g.low[k] = EmptyLow;
            g.high[k] = EmptyHigh;
        }
        int32_t children = 0, count = 0;
        for (int32_t c = g.firstChild; c >= 0; c = Writer.groups[static_cast<size_t>(c)].nextSibling) {
            const MeshGroup& child = Writer.groups[static_cast<size_t>(c)];
            for (int k = 0; k < 3; ++k) {
                if (child.low[k] < g.low[k]) g.low[k] = child.low[k];
                if (child.high[k] > g.high[k]) g.high[k] = child.high[k];
            }
            ++children;
            count += child.triangleCount;
        }
        g.childCount = children;
        g.triangleCount = count;
    }
    float dx = g.high[0] - g.low[0], dy = g.high[1] - g.low[1], dz = g.high[2] - g.low[2];
    g.area = 2.0f * (dx * dy + dy * dz + dx * dz);
}

struct SplitChoice {
    double change;
    int32_t at;   // first triangle of the right part, -1 when none
};

// The split between two neighbours of the group's list with the lowest
// estimated cost along axis k (the first of equals), its cost taken again
// with the parts' exact extents, as a change against not splitting.
SplitChoice FindBestMeshSplit(int32_t id, int k) {
    const MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
    const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
    const double a = static_cast<double>(g.high[k1]) - g.low[k1];
    const double b = static_cast<double>(g.high[k2]) - g.low[k2];
    const double A = a * b;
    const double n = g.triangleCount;
    const double lo = g.low[k], hi = g.high[k];
    auto cost = [&](double hL, double hR, double e) {
        return 2.0 * (A + b * hR + a * hR) * (n - e) + 2.0 * (A + b * hL + a * hL) * e;
    };

    const float* lows = Writer.low[k].data();
    const float* highs = Writer.high[k].data();
    // Two neighbours at a time, each lane the same operations as the
    // scalar cost, so the same doubles: a lane keeps its first cheapest,
    // and the lanes' cheapest with the lowest position wins.
    double best = 1e37;
    int32_t split = -1;
    int32_t i = g.begin;
    if (g.end - g.begin > 8) {
        using Doubles = double __attribute__((vector_size(16)));
        const Doubles A2 = {A, A}, a2 = {a, a}, b2 = {b, b}, n2 = {n, n}, lo2 = {lo, lo}, hi2 = {hi, hi};
        Doubles e2 = {1.0, 2.0};
        Doubles best2 = {1e37, 1e37}, at2 = {-1.0, -1.0};
        for (; i + 2 < g.end; i += 2) {
            const Doubles hL = Doubles{highs[i], highs[i + 1]} - lo2;
            const Doubles hR = hi2 - Doubles{lows[i + 1], lows[i + 2]};
            const Doubles c = 2.0 * (A2 + b2 * hR + a2 * hR) * (n2 - e2) + 2.0 * (A2 + b2 * hL + a2 * hL) * e2;
            const auto cheaper = c < best2;
            best2 = cheaper ? c : best2;
            at2 = cheaper ? e2 : at2;
            e2 += 2.0;
        }
        for (int lane = 0; lane < 2; ++lane) {
            if (at2[lane] < 0) continue;
            const int32_t at = g.begin + static_cast<int32_t>(at2[lane]);
            if (best2[lane] < best || (best2[lane] == best && at < split)) {
                best = best2[lane];
                split = at;
            }
        }
    }
    for (; i + 1 < g.end; ++i) {
        const double c = cost(highs[i] - lo, hi - lows[i + 1], i + 1 - g.begin);
        if (c < best) {
            best = c;
            split = i + 1;
        }
    }

    double d = 1e37;
    if (split >= 0) {
        float leftHigh = EmptyHigh, rightLow = EmptyLow;
        for (int32_t i = g.begin; i < split; ++i) leftHigh = highs[i] > leftHigh ? highs[i] : leftHigh;
        for (int32_t i = split; i < g.end; ++i) rightLow = lows[i] < rightLow ? lows[i] : rightLow;
        d = cost(leftHigh - lo, hi - rightLow, split - g.begin);
    }

    double change;
    if (g.parent >= 0 && g.inPlaceSplits < 2) {
        double parentArea = Writer.groups[static_cast<size_t>(g.parent)].area;
        change = (d - static_cast<double>(g.area) * n) / parentArea + BoundCost;
    } else {
        change = d / g.area + 2.0 * BoundCost - n;
    }
    return {change, split};
}

struct SplitResult {
    int32_t first, second;
};

// The group cut before triangle `at`: into itself and a new next sibling
// while its parent may take one (two in-place splits), else into two
// children.
SplitResult SplitMeshGroup(int32_t id, int32_t at) {
    const int32_t begin = Writer.groups[static_cast<size_t>(id)].begin;
    const int32_t end = Writer.groups[static_cast<size_t>(id)].end;
    SplitResult result;
    MeshGroup& g0 = Writer.groups[static_cast<size_t>(id)];
    if (g0.parent >= 0 && g0.inPlaceSplits < 2) {
        const int32_t right = NewGroup(at, end);
        MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
        MeshGroup& R = Writer.groups[static_cast<size_t>(right)];
        g.end = at;
        R.parent = g.parent;
        R.nextSibling = g.nextSibling;
        R.inPlaceSplits = g.inPlaceSplits + 2;
        g.nextSibling = right;
        g.inPlaceSplits += 1;
        Writer.groupCount += 1;
        result = {id, right};
    } else {
        const int32_t left = NewGroup(begin, at);
        const int32_t right = NewGroup(at, end);
        MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
        Writer.groups[static_cast<size_t>(left)].parent = id;
        Writer.groups[static_cast<size_t>(left)].nextSibling = right;
        Writer.groups[static_cast<size_t>(right)].parent = id;
        g.firstChild = left;
        Writer.groupCount += 2;
        result = {left, right};
    }
    const int32_t parent = Writer.groups[static_cast<size_t>(id)].parent;
    UpdateMeshGroupBounds(result.first);
    UpdateMeshGroupBounds(result.second);
    if (parent >= 0) UpdateMeshGroupBounds(parent);
    return result;
}

// A progress window open for one step of the write (closed on the way out,
// also when memory runs out).
class ProgressStep {
public:
    explicit ProgressStep(const char* title) { ShowProgressWindow(0, 1, 0, 0, title); }
    ~ProgressStep() { ShowProgressWindow(0, 0, 0, 0, ""); }
    ProgressStep(const ProgressStep&) = delete;
    ProgressStep& operator=(const ProgressStep&) = delete;
};

// The "BUILD GROUP" window: the number of groups beside its label, drawn
// at most once a frame while the tree grows and always at the end.
class BuildGroupWindow {
public:
    BuildGroupWindow() {
        OpenCloseWindow(ScreenCentreX - 120, ScreenCentreY - 30, ScreenCentreX + 120, ScreenCentreY + 31, "BUILD GROUP",
                        1);
        DrawText(ScreenCentreX - 105, ScreenCentreY + 2, "SUBDIVIDE OBJECT GROUPS:", InterfaceColors.text);
        Draw();
    }
    ~BuildGroupWindow() {
        if (shown_ != Writer.groupCount) Draw();
        OpenCloseWindow(ScreenCentreX - 120, ScreenCentreY - 30, ScreenCentreX + 120, ScreenCentreY + 31, "", 0);
    }
    BuildGroupWindow(const BuildGroupWindow&) = delete;
    BuildGroupWindow& operator=(const BuildGroupWindow&) = delete;

    void CountChanged() {
        if (ClockMilliseconds() - drawnAt_ >= StatusLineFrameMs) Draw();
    }

private:
    void Draw() {
        DrawTextPanelF(ScreenCentreX + 45, ScreenCentreY + 2, InterfaceColors.text, InterfaceColors.ColorTextBackground,
                       0, 7, "%d", Writer.groupCount);
        shown_ = Writer.groupCount;
        drawnAt_ = ClockMilliseconds();
    }
    int32_t shown_ = -1;
    uint64_t drawnAt_ = 0;
};

void SubdivideMeshGroup(int32_t root, BuildGroupWindow& window) {
    // Depth first, the first part before the second, as a recursion would.
    std::vector<int32_t> pending{root};
    while (!pending.empty()) {
        int32_t id = pending.back();
        pending.pop_back();
        double best = 0.0;
        int32_t at = -1;
        for (int k = 0; k < 3; ++k) {
            SplitChoice c = FindBestMeshSplit(id, k);
            if (c.at >= 0 && c.change < best) {
                best = c.change;
                at = c.at;
            }
        }
        if (at < 0) continue;
        SplitResult parts = SplitMeshGroup(id, at);
        window.CountChanged();
        pending.push_back(parts.second);
        pending.push_back(parts.first);
    }
}

// ---- Normals and output ----------------------------------------------------------------

struct VertexTriangles {
    std::vector<int32_t> start;   // per vertex, into list
    std::vector<int32_t> list;
    // Per vertex: the normal every corner there gets when all its faces lie
    // within the smoothing angle of each other, else NaN (see below).
    std::vector<std::array<float, 3>> common;
};

const double CosSmoothingLimit = std::cos(SmoothingAngle * 3.14159265358979323846 / 180.0);

double NormalDot(const float* u, const float* t) {
    return static_cast<double>(u[0]) * t[0] + static_cast<double>(u[1]) * t[1] + static_cast<double>(u[2]) * t[2];
}

// The sum of the vertex's face normals that meet `t` within the smoothing
// angle, in list order, as a unit vector; `t` itself when none is left.
void SmoothNormal(const VertexTriangles& vt, size_t v, const float* t, float normal[3]) {
    double sum[3] = {0, 0, 0};
    for (int32_t at = vt.start[v]; at < vt.start[v + 1]; ++at) {
        const float* u = Writer.triangles[static_cast<size_t>(vt.list[static_cast<size_t>(at)])].normal;
        if (NormalDot(u, t) > CosSmoothingLimit)
            for (int c = 0; c < 3; ++c) sum[c] += u[c];
    }
    const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    for (int c = 0; c < 3; ++c) normal[c] = length > 0 ? static_cast<float>(sum[c] / length) : t[c];
}

// A vertex whose face normals all lie within half the smoothing angle (less
// a margin) of their mean direction has every pair within the angle, so
// each corner there sums them all: the result is taken once.
void FindCommonNormals(VertexTriangles& vt) {
    const double cosHalf = std::cos((SmoothingAngle / 2 - 0.5) * 3.14159265358979323846 / 180.0);
    const float none = std::nanf("");
    const size_t vertexCount = vt.start.size() - 1;
    vt.common.assign(vertexCount, {none, none, none});
    for (size_t v = 0; v < vertexCount; ++v) {
        double sum[3] = {0, 0, 0};
        for (int32_t at = vt.start[v]; at < vt.start[v + 1]; ++at) {
            const float* u = Writer.triangles[static_cast<size_t>(vt.list[static_cast<size_t>(at)])].normal;
            for (int c = 0; c < 3; ++c) sum[c] += u[c];
        }
        const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        if (!(length > 0)) continue;
        const double mean[3] = {sum[0] / length, sum[1] / length, sum[2] / length};
        bool close = true;
        for (int32_t at = vt.start[v]; at < vt.start[v + 1] && close; ++at) {
            const float* u = Writer.triangles[static_cast<size_t>(vt.list[static_cast<size_t>(at)])].normal;
            close = u[0] * mean[0] + u[1] * mean[1] + u[2] * mean[2] > cosHalf;
        }
        if (close)
            for (int c = 0; c < 3; ++c) vt.common[v][c] = static_cast<float>(sum[c] / length);
    }
}

// The triangles of each vertex, latest first.
VertexTriangles BuildVertexTriangles() {
    VertexTriangles vt;
    const size_t vertexCount = Writer.vertices.size();
    vt.start.assign(vertexCount + 1, 0);
    for (const MeshTriangle& t : Writer.triangles)
        for (int i = 0; i < 3; ++i) ++vt.start[static_cast<size_t>(t.v[i]) + 1];
    for (size_t i = 0; i < vertexCount; ++i) vt.start[i + 1] += vt.start[i];
    vt.list.assign(static_cast<size_t>(vt.start[vertexCount]), 0);
    std::vector<int32_t> fill(vt.start.begin(), vt.start.end() - 1);
    for (size_t n = Writer.triangles.size(); n-- > 0;) {
        const MeshTriangle& t = Writer.triangles[n];
        for (int i = 0; i < 3; ++i) vt.list[static_cast<size_t>(fill[static_cast<size_t>(t.v[i])]++)] = static_cast<int32_t>(n);
    }
    return vt;
}

void ComputeVertexNormals(const MeshTriangle& t, const VertexTriangles& vt, float normals[3][3]) {
    for (int i = 0; i < 3; ++i) {
        const size_t v = static_cast<size_t>(t.v[i]);
        const std::array<float, 3>& common = vt.common[v];
        if (common[0] == common[0])
            std::memcpy(normals[i], common.data(), sizeof normals[i]);
        else
            SmoothNormal(vt, v, t.normal, normals[i]);
    }
}

// A mesh line as WritePovLine would write it, each vector "<%.4g,%.4g,%.4g>"
// (zero without a sign): made here directly, the mesh lines being most of
// a scene's POV-Ray file.
class MeshLine {
public:
    MeshLine(const char* head, NumberMemo& numbers) : numbers_(numbers) {
        const unsigned indent = PovIndent(3);
        std::memset(text_, ' ', indent);
        to_ = text_ + indent;
        Text(head);
    }
    MeshLine(const MeshLine&) = delete;
    MeshLine& operator=(const MeshLine&) = delete;

    void Text(const char* text) {
        while (*text) *to_++ = *text++;
    }
    void Vector(const float* p) {
        *to_++ = '<';
        for (int i = 0; i < 3; ++i) {
            if (i > 0) *to_++ = ',';
            to_ += numbers_.Format(to_, p[i]);
        }
        *to_++ = '>';
    }
    void Write(FILE* file) {
        *to_++ = '\r';
        *to_++ = '\n';
        if (file) PovWriteMadeLine(file, text_, static_cast<size_t>(to_ - text_));
    }

private:
    NumberMemo& numbers_;
    char text_[256 + 6 * (3 * 20 + 4) + 32];   // indent, six vectors, the words
    char* to_;
};

void WriteMeshTriangle(FILE* file, const MeshTriangle& t, bool smooth, const VertexTriangles& vt, NumberMemo& numbers) {
    // The gauge follows the triangle's first vertex against half the count.
    ShowProgressWindow(0, 14, t.v[0], static_cast<int32_t>(Writer.triangles.size() / 2), "");
    const float* p1 = Writer.vertices[static_cast<size_t>(t.v[0])].p;
    const float* p2 = Writer.vertices[static_cast<size_t>(t.v[1])].p;
    const float* p3 = Writer.vertices[static_cast<size_t>(t.v[2])].p;
    float n[3][3];
    bool flat = !smooth;
    if (!flat) {
        ComputeVertexNormals(t, vt, n);
        flat = std::memcmp(n[0], n[1], sizeof n[0]) == 0 && std::memcmp(n[0], n[2], sizeof n[0]) == 0;
    }
    if (flat) {
        MeshLine line("triangle { ", numbers);
        line.Vector(p1);
        line.Text(",");
        line.Vector(p2);
        line.Text(",");
        line.Vector(p3);
        line.Text(" }");
        line.Write(file);
    } else {
        MeshLine line("smooth_triangle { ", numbers);
        const float* corners[6] = {p1, n[0], p2, n[1], p3, n[2]};
        for (int i = 0; i < 6; ++i) {
            if (i > 0) line.Text(",");
            line.Vector(corners[i]);
        }
        line.Text(" }");
        line.Write(file);
    }
}

// The leaves in child order: every triangle in the order it came (see
// MeshGroup).
void WriteMeshGroup(FILE* file, bool smooth, const VertexTriangles& vt) {
    NumberMemo numbers('g', 4);
    for (const MeshTriangle& t : Writer.triangles) WriteMeshTriangle(file, t, smooth, vt, numbers);
}

}  // namespace

bool IsDegenerateTriangle(const float* vertices) {
    double p[9];
    for (int i = 0; i < 9; ++i) {
        if (!std::isfinite(vertices[i])) return true;
        p[i] = std::floor(static_cast<double>(vertices[i]) * 1e9 + 0.5) / 1e9;
    }
    double e1[3] = {p[0] - p[3], p[1] - p[4], p[2] - p[5]};
    double e2[3] = {p[0] - p[6], p[1] - p[7], p[2] - p[8]};
    double c[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) < 1e-8;
}

void ReserveMeshTriangles(int32_t triangles) {
    if (triangles <= 0) return;
    try {
        if (!Writer.initialised) InitMeshWriter();
        const size_t n = static_cast<size_t>(triangles);
        Writer.triangles.reserve(n);
        for (int k = 0; k < 3; ++k) {
            Writer.low[k].reserve(n);
            Writer.high[k].reserve(n);
        }
        Writer.vertices.reserve(n);
        SizeSlots(n / 2);
    } catch (const std::bad_alloc&) {
        // The triangles still go in as they come.
    }
}

int AddMeshTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3) {
    const float p[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
    if (IsDegenerateTriangle(p)) return -1;
    try {
        if (!Writer.initialised) InitMeshWriter();
        Writer.pending.push_back({x1, y1, z1, x2, y2, z2, x3, y3, z3});
    } catch (const std::bad_alloc&) {
        ShowErrorBox("No memory for triangles.");
        return 1;
    }
    if (Writer.pending.size() == PendingMax && !MergePendingOrSay()) return 1;
    return 0;
}

void WriteSmoothMeshBody(FILE* file, bool smooth) {
    MergePendingOrSay();
    if (!Writer.initialised || Writer.triangles.empty()) {
        FreeMeshWriter();
        return;
    }
    try {
        {
            ProgressStep step("ORDERING VERTICES");
            Writer.slots = std::vector<VertexSlot>();
            Writer.recent = std::vector<VertexSlot>();
            ShowProgressWindow(0, 14, 1, 1, "");
        }
        UpdateMeshGroupBounds(0);
        {
            BuildGroupWindow window;
            SubdivideMeshGroup(0, window);
        }
        Writer.lastGroupCount = Writer.groupCount;
        // The extents and the tree are done with (the lines keep the
        // triangles' order): their room goes to the normals.
        for (int k = 0; k < 3; ++k) {
            Writer.low[k] = std::vector<float>();
            Writer.high[k] = std::vector<float>();
        }
        Writer.groups = std::vector<MeshGroup>();
        VertexTriangles vt;
        if (smooth) {
            vt = BuildVertexTriangles();
            FindCommonNormals(vt);
        }
        {
            ProgressStep step("COMPUTING SMOOTH TRIANGLES");
            WriteMeshGroup(file, smooth, vt);
        }
        ProgressStep step("DELETING ARRAY");
        const int32_t vertices = static_cast<int32_t>(Writer.vertices.size());
        vt = VertexTriangles();
        ShowProgressWindow(0, 14, vertices, vertices, "");
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Insufficient memory for smooth triangles");
    }
    ProgressStep step("DELETE HASH TABLE");
    FreeMeshWriter();
    ShowProgressWindow(0, 14, 1, 1, "");
}

void FreeMeshWriter() {
    int32_t last = Writer.lastGroupCount;
    Writer = MeshWriterState{};
    Writer.lastGroupCount = last;
}

int MeshWriterVertexCount() {
    MergePendingOrSay();
    return static_cast<int>(Writer.vertices.size());
}
int MeshWriterTriangleCount() {
    MergePendingOrSay();
    return static_cast<int>(Writer.triangles.size());
}
int MeshWriterLastGroupCount() { return Writer.lastGroupCount; }
