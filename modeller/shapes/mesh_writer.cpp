// Sections: vertex table, triangle collection, group tree (bounds, split
// search, split), normals and output.
#include "modeller/shapes/mesh_writer.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "modeller/render/pov_line.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"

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
    uint8_t side;
    float low[3], high[3];   // the triangle's own extent per axis
    float normal[3];         // unit face normal
};

// One node of a circular doubly linked triangle list; a sentinel has tri -1.
struct ListNode {
    int32_t tri;
    int32_t prev, next;
};

struct MeshGroup {
    int32_t sentinel[3];
    float low[3], high[3];
    float area;
    int32_t triangleCount;
    int32_t childCount;
    int32_t inPlaceSplits;
    int32_t parent, nextSibling, firstChild;
};

struct MeshWriterState {
    bool initialised = false;
    std::vector<MeshVertex> vertices;
    std::vector<MeshTriangle> triangles;
    std::vector<ListNode> nodes;
    std::vector<MeshGroup> groups;
    int32_t groupCount = 0;
    int32_t lastGroupCount = 0;
    // Open-addressing table of vertex indices (exact coordinate match).
    std::vector<int32_t> slots;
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

void GrowSlots() {
    size_t size = Writer.slots.empty() ? 2048 : Writer.slots.size() * 2;
    std::vector<int32_t> slots(size, -1);
    for (size_t i = 0; i < Writer.vertices.size(); ++i) {
        size_t at = HashVertex(Writer.vertices[i].p) & (size - 1);
        while (slots[at] >= 0) at = (at + 1) & (size - 1);
        slots[at] = static_cast<int32_t>(i);
    }
    Writer.slots.swap(slots);
}

int32_t FindOrAddMeshVertex(float x, float y, float z) {
    if (Writer.vertices.size() * 2 >= Writer.slots.size()) GrowSlots();
    const float p[3] = {x, y, z};
    size_t mask = Writer.slots.size() - 1;
    size_t at = HashVertex(p) & mask;
    while (Writer.slots[at] >= 0) {
        const MeshVertex& v = Writer.vertices[static_cast<size_t>(Writer.slots[at])];
        if (v.p[0] == x && v.p[1] == y && v.p[2] == z) return Writer.slots[at];
        at = (at + 1) & mask;
    }
    Writer.vertices.push_back({{x, y, z}});
    int32_t index = static_cast<int32_t>(Writer.vertices.size() - 1);
    Writer.slots[at] = index;
    return index;
}

// ---- Triangle lists -------------------------------------------------------------

int32_t NewSentinel() {
    int32_t id = static_cast<int32_t>(Writer.nodes.size());
    Writer.nodes.push_back({-1, id, id});
    return id;
}

void LinkAtTail(int32_t sentinel, int32_t node) {
    ListNode& s = Writer.nodes[static_cast<size_t>(sentinel)];
    int32_t last = s.prev;
    Writer.nodes[static_cast<size_t>(node)].prev = last;
    Writer.nodes[static_cast<size_t>(node)].next = sentinel;
    Writer.nodes[static_cast<size_t>(last)].next = node;
    s.prev = node;
}

int32_t NewGroup() {
    MeshGroup g{};
    for (int k = 0; k < 3; ++k) {
        g.sentinel[k] = NewSentinel();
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
    NewGroup();  // the root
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

// ---- Group tree ---------------------------------------------------------------------

bool IsLeaf(const MeshGroup& g) { return g.firstChild < 0; }

void UpdateMeshGroupBounds(int32_t id) {
    MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
    for (int k = 0; k < 3; ++k) {
        g.low[k] = EmptyLow;
        g.high[k] = EmptyHigh;
    }
    if (IsLeaf(g)) {
        int32_t count = 0;
        int32_t s = g.sentinel[0];
        for (int32_t n = Writer.nodes[static_cast<size_t>(s)].next; n != s; n = Writer.nodes[static_cast<size_t>(n)].next) {
            const MeshTriangle& t = Writer.triangles[static_cast<size_t>(Writer.nodes[static_cast<size_t>(n)].tri)];
            for (int k = 0; k < 3; ++k) {
                if (t.low[k] < g.low[k]) g.low[k] = t.low[k];
                if (t.high[k] > g.high[k]) g.high[k] = t.high[k];
            }
            ++count;
        }
        g.triangleCount = count;
    } else {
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
    int32_t node;   // first node of the right part, -1 when none
};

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

    const int32_t s = g.sentinel[k];
    double best = 1e37;
    int32_t split = -1;
    int32_t leftCount = 0;
    int32_t e = 0;
    for (int32_t node = Writer.nodes[static_cast<size_t>(s)].next; node != s;) {
        ++e;
        int32_t next = Writer.nodes[static_cast<size_t>(node)].next;
        if (next == s) break;
        const MeshTriangle& t = Writer.triangles[static_cast<size_t>(Writer.nodes[static_cast<size_t>(node)].tri)];
        const MeshTriangle& u = Writer.triangles[static_cast<size_t>(Writer.nodes[static_cast<size_t>(next)].tri)];
        double c = cost(t.high[k] - lo, hi - u.low[k], e);
        if (c < best) {
            best = c;
            split = next;
            leftCount = e;
        }
        node = next;
    }

    double d = 1e37;
    if (split >= 0) {
        double leftHigh = -1e37, rightLow = 1e37;
        bool right = false;
        for (int32_t node = Writer.nodes[static_cast<size_t>(s)].next; node != s; node = Writer.nodes[static_cast<size_t>(node)].next) {
            if (node == split) right = true;
            const MeshTriangle& t = Writer.triangles[static_cast<size_t>(Writer.nodes[static_cast<size_t>(node)].tri)];
            if (right) {
                if (t.low[k] < rightLow) rightLow = t.low[k];
            } else if (t.high[k] > leftHigh) {
                leftHigh = t.high[k];
            }
        }
        d = cost(leftHigh - lo, hi - rightLow, leftCount);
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

SplitResult SplitMeshGroup(int32_t id, int k, int32_t splitNode) {
    {
        MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
        const int32_t s = g.sentinel[k];
        uint8_t side = 0;
        for (int32_t node = Writer.nodes[static_cast<size_t>(s)].next; node != s; node = Writer.nodes[static_cast<size_t>(node)].next) {
            if (node == splitNode) side = 1;
            Writer.triangles[static_cast<size_t>(Writer.nodes[static_cast<size_t>(node)].tri)].side = side;
        }
    }
    int32_t left = NewGroup();
    int32_t right = NewGroup();
    MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
    MeshGroup& L = Writer.groups[static_cast<size_t>(left)];
    MeshGroup& R = Writer.groups[static_cast<size_t>(right)];
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t s = g.sentinel[axis];
        int32_t node = Writer.nodes[static_cast<size_t>(s)].next;
        while (node != s) {
            int32_t next = Writer.nodes[static_cast<size_t>(node)].next;
            uint8_t side = Writer.triangles[static_cast<size_t>(Writer.nodes[static_cast<size_t>(node)].tri)].side;
            LinkAtTail(side == 0 ? L.sentinel[axis] : R.sentinel[axis], node);
            node = next;
        }
    }

    SplitResult result;
    if (g.parent >= 0 && g.inPlaceSplits < 2) {
        for (int axis = 0; axis < 3; ++axis) g.sentinel[axis] = L.sentinel[axis];
        R.parent = g.parent;
        R.nextSibling = g.nextSibling;
        R.inPlaceSplits = g.inPlaceSplits + 2;
        g.nextSibling = right;
        g.inPlaceSplits += 1;
        Writer.groupCount += 1;
        result = {id, right};
    } else {
        L.parent = id;
        R.parent = id;
        L.nextSibling = right;
        R.nextSibling = -1;
        L.inPlaceSplits = 0;
        R.inPlaceSplits = 0;
        g.firstChild = left;
        Writer.groupCount += 2;
        result = {left, right};
    }
    const int32_t parent = g.parent;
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

// The "BUILD GROUP" window: the number of groups beside its label.
void ShowGroupCount() {
    DrawTextPanelF(ScreenCentreX + 45, ScreenCentreY + 2, InterfaceColors.text, InterfaceColors.ColorTextBackground, 0,
                   7, "%d", Writer.groupCount);
}

class BuildGroupWindow {
public:
    BuildGroupWindow() {
        OpenCloseWindow(ScreenCentreX - 120, ScreenCentreY - 30, ScreenCentreX + 120, ScreenCentreY + 31, "BUILD GROUP",
                        1);
        DrawText(ScreenCentreX - 105, ScreenCentreY + 2, "SUBDIVIDE OBJECT GROUPS:", InterfaceColors.text);
        ShowGroupCount();
    }
    ~BuildGroupWindow() {
        OpenCloseWindow(ScreenCentreX - 120, ScreenCentreY - 30, ScreenCentreX + 120, ScreenCentreY + 31, "", 0);
    }
    BuildGroupWindow(const BuildGroupWindow&) = delete;
    BuildGroupWindow& operator=(const BuildGroupWindow&) = delete;
};

void SubdivideMeshGroup(int32_t root) {
    // Depth first, the first part before the second, as a recursion would.
    std::vector<int32_t> pending{root};
    while (!pending.empty()) {
        int32_t id = pending.back();
        pending.pop_back();
        double best = 0.0;
        int axis = -1;
        int32_t node = -1;
        for (int k = 0; k < 3; ++k) {
            SplitChoice c = FindBestMeshSplit(id, k);
            if (c.node >= 0 && c.change < best) {
                best = c.change;
                axis = k;
                node = c.node;
            }
        }
        if (axis < 0) continue;
        SplitResult parts = SplitMeshGroup(id, axis, node);
        ShowGroupCount();
        pending.push_back(parts.second);
        pending.push_back(parts.first);
    }
}

// ---- Normals and output ----------------------------------------------------------------

struct VertexTriangles {
    std::vector<int32_t> start;   // per vertex, into list
    std::vector<int32_t> list;
};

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
    const double cosLimit = std::cos(SmoothingAngle * 3.14159265358979323846 / 180.0);
    for (int i = 0; i < 3; ++i) {
        double sum[3] = {0, 0, 0};
        const size_t v = static_cast<size_t>(t.v[i]);
        for (int32_t at = vt.start[v]; at < vt.start[v + 1]; ++at) {
            const MeshTriangle& u = Writer.triangles[static_cast<size_t>(vt.list[static_cast<size_t>(at)])];
            double dot = static_cast<double>(u.normal[0]) * t.normal[0] + static_cast<double>(u.normal[1]) * t.normal[1] +
                         static_cast<double>(u.normal[2]) * t.normal[2];
            if (dot > cosLimit)
                for (int c = 0; c < 3; ++c) sum[c] += u.normal[c];
        }
        double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        for (int c = 0; c < 3; ++c)
            normals[i][c] = length > 0 ? static_cast<float>(sum[c] / length) : t.normal[c];
    }
}

void WriteMeshTriangle(FILE* file, const MeshTriangle& t, bool smooth, const VertexTriangles& vt) {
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
        WritePovLine(file, 3, "triangle { <%.4g,%.4g,%.4g>,<%.4g,%.4g,%.4g>,<%.4g,%.4g,%.4g> }\n", p1[0], p1[1], p1[2], p2[0],
                     p2[1], p2[2], p3[0], p3[1], p3[2]);
    } else {
        WritePovLine(file, 3,
                     "smooth_triangle { <%.4g,%.4g,%.4g>,<%.4g,%.4g,%.4g>,<%.4g,%.4g,%.4g>,<%.4g,%.4g,%.4g>,<%.4g,%.4g,%.4g>,"
                     "<%.4g,%.4g,%.4g> }\n",
                     p1[0], p1[1], p1[2], n[0][0], n[0][1], n[0][2], p2[0], p2[1], p2[2], n[1][0], n[1][1], n[1][2], p3[0],
                     p3[1], p3[2], n[2][0], n[2][1], n[2][2]);
    }
}

void WriteMeshGroup(FILE* file, int32_t root, bool smooth, const VertexTriangles& vt) {
    std::vector<int32_t> pending{root};
    while (!pending.empty()) {
        int32_t id = pending.back();
        pending.pop_back();
        const MeshGroup& g = Writer.groups[static_cast<size_t>(id)];
        if (!IsLeaf(g)) {
            std::vector<int32_t> children;
            for (int32_t c = g.firstChild; c >= 0; c = Writer.groups[static_cast<size_t>(c)].nextSibling) children.push_back(c);
            for (size_t i = children.size(); i-- > 0;) pending.push_back(children[i]);
            continue;
        }
        const int32_t s = g.sentinel[0];
        for (int32_t node = Writer.nodes[static_cast<size_t>(s)].next; node != s; node = Writer.nodes[static_cast<size_t>(node)].next)
            WriteMeshTriangle(file, Writer.triangles[static_cast<size_t>(Writer.nodes[static_cast<size_t>(node)].tri)], smooth, vt);
    }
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

int AddMeshTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3) {
    const float p[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
    if (IsDegenerateTriangle(p)) return -1;
    try {
        if (!Writer.initialised) InitMeshWriter();
        MeshTriangle t{};
        t.v[0] = FindOrAddMeshVertex(x1, y1, z1);
        t.v[1] = FindOrAddMeshVertex(x2, y2, z2);
        t.v[2] = FindOrAddMeshVertex(x3, y3, z3);
        for (int k = 0; k < 3; ++k) {
            float a = p[k], b = p[3 + k], c = p[6 + k];
            t.low[k] = std::fmin(a, std::fmin(b, c));
            t.high[k] = std::fmax(a, std::fmax(b, c));
        }
        FaceNormal(t);
        int32_t index = static_cast<int32_t>(Writer.triangles.size());
        Writer.triangles.push_back(t);
        const MeshGroup& root = Writer.groups[0];
        for (int axis = 0; axis < 3; ++axis) {
            Writer.nodes.push_back({index, -1, -1});
            LinkAtTail(root.sentinel[axis], static_cast<int32_t>(Writer.nodes.size() - 1));
        }
        Writer.groups[0].triangleCount += 1;
        return 0;
    } catch (const std::bad_alloc&) {
        ShowErrorBox("No memory for triangles.");
        return 1;
    }
}

void WriteSmoothMeshBody(FILE* file, bool smooth) {
    if (!Writer.initialised || Writer.triangles.empty()) {
        FreeMeshWriter();
        return;
    }
    try {
        {
            ProgressStep step("ORDERING VERTICES");
            Writer.slots.clear();
            Writer.slots.shrink_to_fit();
            ShowProgressWindow(0, 14, 1, 1, "");
        }
        VertexTriangles vt = BuildVertexTriangles();
        UpdateMeshGroupBounds(0);
        {
            BuildGroupWindow window;
            SubdivideMeshGroup(0);
        }
        Writer.lastGroupCount = Writer.groupCount;
        {
            ProgressStep step("COMPUTING SMOOTH TRIANGLES");
            WriteMeshGroup(file, 0, smooth, vt);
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

int MeshWriterVertexCount() { return static_cast<int>(Writer.vertices.size()); }
int MeshWriterTriangleCount() { return static_cast<int>(Writer.triangles.size()); }
int MeshWriterLastGroupCount() { return Writer.lastGroupCount; }
