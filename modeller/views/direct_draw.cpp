// Objects drawn straight from their points.
//
// The general drawer builds a wireframe into WireBuffer, places it there and
// walks it. Here the unit points are kept as arrays (the fixed shapes), read
// from the triangle store or built into the drawing thread's WireBuffer and
// copied out (the shapes made from parameters and vertices), placed a whole pass at a time in the order of
// operations of PlaceOrthographic and PlaceCamera (projection.cpp), turned
// into pixels as WalkLines does (view_draw.cpp), and the lines gathered for
// one DrawSegments call. A point is drawable when both its pixel values are
// finite (in the camera view also in front of the eye); a pen-down point
// draws from the previous point when both are drawable.
#include "modeller/views/direct_draw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/views/projection.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wireframes.h"

namespace {

constexpr int32_t ChunkTriangles = 512;

// A fixed shape's unit points as arrays; count 0 when the type has none or
// has control points (their squares need the general walk).
struct DirectShape {
    int32_t count = 0;
    std::vector<float> x, y, z;
    std::vector<int32_t> colour;
    std::vector<int32_t> ends;   // points i >= 1 with the pen down
};

std::vector<DirectShape> BuildShapes() {
    std::vector<DirectShape> shapes(256);
    for (int type = 0; type < 256; ++type) {
        int32_t last = -1;
        const WirePoint* points = FixedWireframe(static_cast<uint8_t>(type), last);
        if (!points) continue;
        DirectShape& s = shapes[static_cast<size_t>(type)];
        bool controlPoints = false;
        for (int32_t i = 0; i <= last; ++i) {
            const WirePoint& p = points[i];
            controlPoints = controlPoints || p.colour == WireControlPoint;
            s.x.push_back(p.x);
            s.y.push_back(p.y);
            s.z.push_back(p.z);
            s.colour.push_back(p.colour);
            if (i >= 1 && !p.penUp) s.ends.push_back(i);
        }
        s.count = controlPoints ? 0 : last + 1;
    }
    return shapes;
}

const std::vector<DirectShape>& Shapes() {
    static const std::vector<DirectShape> shapes = BuildShapes();
    return shapes;
}

// The working arrays of one drawing thread (colour and ends: a shape built
// into the thread's WireBuffer, as DirectShape keeps them).
struct Scratch {
    std::vector<float> x, y, z;
    std::vector<int32_t> px, py;
    std::vector<uint8_t> ok;
    std::vector<GraphSegment> lines;
    std::vector<int32_t> colour, ends;
    void Fit(size_t points) {
        if (x.size() >= points) return;
        x.resize(points), y.resize(points), z.resize(points);
        px.resize(points), py.resize(points), ok.resize(points);
        lines.resize(points);
    }
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

inline bool Finite(float v) { return std::fabs(v) <= FLT_MAX; }

// The pair (a, b) turned at every point, as TurnWirePair does.
void TurnAll(float* __restrict a, float* __restrict b, int32_t n, const WireTurn& t) {
    if (t.none) return;
    const float c = t.c, s = t.s;
    for (int32_t i = 0; i < n; ++i) {
        const float a0 = a[i], b0 = b[i];
        a[i] = a0 * c + b0 * s;
        b[i] = b0 * c - a0 * s;
    }
}

// Pixels of the placed values h, v (view-relative) with the drawing origin
// added, and which points are drawable: ViewPixel of a finite value.
template <bool Camera>
void Pixels(const float* __restrict hs, const float* __restrict vs, const float* __restrict depth, int32_t n,
            Scratch& s) {
    const int32_t ox = ViewOriginX, oy = ViewOriginY;
    int32_t* __restrict px = s.px.data();
    int32_t* __restrict py = s.py.data();
    uint8_t* __restrict ok = s.ok.data();
    for (int32_t i = 0; i < n; ++i) {
        float h = hs[i], v = vs[i];
        const bool drawable = Finite(h) && Finite(v) && (!Camera || depth[i] < 0.0f);
        h = drawable ? h : 0.0f;
        v = drawable ? v : 0.0f;
        px[i] = static_cast<int32_t>(std::min(std::max(h, -1.0e8f), 1.0e8f)) + ox;
        py[i] = static_cast<int32_t>(std::min(std::max(v, -1.0e8f), 1.0e8f)) + oy;
        ok[i] = drawable;
    }
}

// Unit points in s.x, s.y, s.z placed in orthographic view H/V as
// PlaceOrthographic does, then made pixels.
template <int H, int V>
void PlaceOrthographic(int32_t n, const SceneObject& O, const Viewport& view, const ObjectTurns& t, Scratch& s) {
    float* __restrict x = s.x.data();
    float* __restrict y = s.y.data();
    float* __restrict z = s.z.data();
    const float zoom = view.zoom, sx = O.scale[0], sy = O.scale[1], sz = O.scale[2];
    for (int32_t i = 0; i < n; ++i) {
        x[i] = x[i] * zoom * sx;
        y[i] = y[i] * zoom * sy;
        z[i] = z[i] * zoom * sz;
    }
    TurnAll(y, z, n, t.x);
    TurnAll(x, z, n, t.y);
    TurnAll(x, y, n, t.z);
    const float translate[3] = {O.translate[0], O.translate[1], O.translate[2]};
    const float originH = (translate[H] + view.panX) * view.zoom + view.centreX;
    const float originV = (translate[V] + view.panY) * view.zoom + view.centreY;
    float* c[3] = {x, y, z};
    float* __restrict h = c[H];
    float* __restrict v = c[V];
    for (int32_t i = 0; i < n; ++i) {
        h[i] = originH + h[i];
        v[i] = originV + v[i];
    }
    Pixels<false>(h, v, nullptr, n, s);
}

// The same through the camera, as PlaceCamera does.
void PlaceCamera(int32_t n, const SceneObject& O, const ObjectTurns& t, const DirectCamera& camera, Scratch& s) {
    const Viewport& V = Viewports[ViewCamera];
    const float f = camera.perspective;
    float* __restrict x = s.x.data();
    float* __restrict y = s.y.data();
    float* __restrict z = s.z.data();
    const float sx = O.scale[0], sy = O.scale[1], sz = O.scale[2];
    for (int32_t i = 0; i < n; ++i) {
        x[i] = x[i] * sx;
        y[i] = y[i] * sy;
        z[i] = z[i] * sz;
    }
    TurnAll(y, z, n, t.x);
    TurnAll(x, z, n, t.y);
    TurnAll(x, y, n, t.z);
    const float tx = O.translate[0], ty = O.translate[1], tz = O.translate[2];
    const float ex = camera.eye[0], ey = camera.eye[1], ez = camera.eye[2];
    for (int32_t i = 0; i < n; ++i) {
        x[i] = x[i] + tx - ex;
        y[i] = y[i] + ty - ey;
        z[i] = z[i] + tz - ez;
    }
    TurnAll(x, z, n, camera.yaw);
    TurnAll(y, z, n, camera.pitch);
    TurnAll(x, y, n, camera.roll);
    const float cx = static_cast<float>(V.centreX), cy = static_cast<float>(V.centreY);
    for (int32_t i = 0; i < n; ++i) {
        x[i] = f * x[i] / z[i] + cx;
        y[i] = f * y[i] / z[i] + cy;
    }
    Pixels<true>(x, y, z, n, s);
}

void Place(int viewport, int32_t n, const SceneObject& O, const ObjectTurns& t, const DirectCamera& camera,
           Scratch& s) {
    switch (viewport) {
    case ViewLeft: PlaceOrthographic<2, 1>(n, O, Viewports[viewport], t, s); break;
    case ViewTop: PlaceOrthographic<0, 2>(n, O, Viewports[viewport], t, s); break;
    case ViewCamera: PlaceCamera(n, O, t, camera, s); break;
    default: PlaceOrthographic<0, 1>(n, O, Viewports[viewport], t, s); break;
    }
}




// Unit points 0..n-1 in s.x, s.y, s.z placed and drawn: a line into every
// pen-down point of `ends`, in `fixed` or the point's colour.
void DrawPoints(int32_t n, const std::vector<int32_t>& colours, const std::vector<int32_t>& ends, int viewport,
                const SceneObject& O, const ObjectTurns& t, const DirectCamera& camera, int32_t fixed, DirectEnd& end,
                Scratch& s, DirectOutput& output) {
    Place(viewport, n, O, t, camera, s);
    const int32_t* px = s.px.data();
    const int32_t* py = s.py.data();
    const uint8_t* ok = s.ok.data();
    GraphSegment* out = s.lines.data();
    const uint8_t objectColour = O.color;
    for (const int32_t i : ends) {
        if (!(ok[i] && ok[i - 1])) continue;
        const int32_t c = colours[static_cast<size_t>(i)];
        const uint8_t colour = static_cast<uint8_t>(fixed >= 0 ? fixed : c < 0 ? objectColour : c);
        *out++ = GraphSegment{px[i - 1], py[i - 1], px[i], py[i], colour};
    }
    const size_t lines = static_cast<size_t>(out - s.lines.data());
    if (lines) {
        output.Lines(s.lines.data(), lines);
        end.anyLine = true;
        end.lineColour = out[-1].colour;
    }
    for (int32_t i = n - 1; i >= 0; --i)
        if (ok[i]) {
            end.anyDrawable = true;
            end.penX = px[i], end.penY = py[i];
            break;
        }
}

void DrawShape(const DirectShape& shape, int viewport, const SceneObject& O, const ObjectTurns& t,
               const DirectCamera& camera, int32_t fixed, DirectEnd& end, DirectOutput& output) {
    Scratch& s = ThreadScratch();
    s.Fit(static_cast<size_t>(shape.count));
    std::copy(shape.x.begin(), shape.x.end(), s.x.begin());
    std::copy(shape.y.begin(), shape.y.end(), s.y.begin());
    std::copy(shape.z.begin(), shape.z.end(), s.z.begin());
    DrawPoints(shape.count, shape.colour, shape.ends, viewport, O, t, camera, fixed, end, s, output);
}

// Points 0..last of this thread's WireBuffer, as a built shape.
void DrawBuilt(int32_t last, int viewport, const SceneObject& O, const ObjectTurns& t, const DirectCamera& camera,
               int32_t fixed, DirectEnd& end, DirectOutput& output) {
    Scratch& s = ThreadScratch();
    const int32_t n = last + 1;
    s.Fit(static_cast<size_t>(n));
    s.colour.resize(static_cast<size_t>(n));
    s.ends.clear();
    const WirePoint* points = WireBuffer;
    for (int32_t i = 0; i < n; ++i) {
        const WirePoint& p = points[i];
        s.x[static_cast<size_t>(i)] = p.x;
        s.y[static_cast<size_t>(i)] = p.y;
        s.z[static_cast<size_t>(i)] = p.z;
        s.colour[static_cast<size_t>(i)] = p.colour;
        if (i >= 1 && !p.penUp) s.ends.push_back(i);
    }
    DrawPoints(n, s.colour, s.ends, viewport, O, t, camera, fixed, end, s, output);
}

// Every triangle: vertex 1 (pen up), 2, 3 and 1 again.
void DrawStore(const TriangleStore& store, int viewport, const SceneObject& O, const ObjectTurns& t,
               const DirectCamera& camera, uint8_t colour, DirectEnd& end, DirectOutput& output) {
    Scratch& s = ThreadScratch();
    s.Fit(3 * ChunkTriangles + 1);
    const int32_t count = store.lastTriangle < TrianglesPerStore ? store.lastTriangle + 1 : TrianglesPerStore;
    for (int32_t first = 0; first < count; first += ChunkTriangles) {
        const int32_t m = std::min(ChunkTriangles, count - first);
        const float(*const roles[3])[3] = {store.first + first, store.second + first, store.third + first};
        for (int r = 0; r < 3; ++r) {
            float* __restrict x = s.x.data() + r * m;
            float* __restrict y = s.y.data() + r * m;
            float* __restrict z = s.z.data() + r * m;
            const float(*v)[3] = roles[r];
            for (int32_t k = 0; k < m; ++k) {
                x[k] = v[k][0];
                y[k] = v[k][1];
                z[k] = -v[k][2];
            }
        }
        Place(viewport, 3 * m, O, t, camera, s);
        const int32_t* px = s.px.data();
        const int32_t* py = s.py.data();
        const uint8_t* ok = s.ok.data();
        GraphSegment* out = s.lines.data();
        // Each line written, and kept when both its ends are drawable.
        for (int32_t k = 0; k < m; ++k) {
            const int32_t a = k, b = m + k, c = 2 * m + k;
            *out = GraphSegment{px[a], py[a], px[b], py[b], colour};
            out += ok[a] & ok[b];
            *out = GraphSegment{px[b], py[b], px[c], py[c], colour};
            out += ok[b] & ok[c];
            *out = GraphSegment{px[c], py[c], px[a], py[a], colour};
            out += ok[c] & ok[a];
        }
        const size_t lines = static_cast<size_t>(out - s.lines.data());
        if (lines) {
            output.Lines(s.lines.data(), lines);
            end.anyLine = true;
            end.lineColour = colour;
        }
        for (int32_t k = m - 1; k >= 0; --k) {
            const int32_t a = k, b = m + k, c = 2 * m + k;
            const int32_t last = ok[a] ? a : ok[c] ? c : ok[b] ? b : -1;
            if (last < 0) continue;
            end.anyDrawable = true;
            end.penX = px[last], end.penY = py[last];
            break;
        }
    }
}

const TriangleStore* StoreOf(const SceneObject& o) {
    if (o.type != ObjRawTriangles && o.type != ObjHeightField) return nullptr;
    if (o.dataIndex < 0 || o.dataIndex >= TriangleStoreCapacity) return nullptr;
    const TriangleStore* store = TriangleStores[o.dataIndex];
    return store && store->lastTriangle >= 0 ? store : nullptr;
}

uint8_t ShapeOf(const SceneObject& o) { return o.displayMode == DisplayCubic ? static_cast<uint8_t>(ObjBoundingBox) : o.type; }

// Shapes built from the object's parameters or vertices that depend on
// nothing else and have no control-point squares to draw in the viewport.
bool Built(const SceneObject& o, int viewport) {
    switch (o.type) {
    case ObjTorus:
    case ObjQuarterTorus:
    case ObjRing:
    case ObjTruncatedCone:
    case ObjTube:
    case ObjQuarterTube:
    case ObjLathe:
    case ObjSurfaceOfRevolution:
    case ObjExtruded: return true;
    case ObjBezierPatch:
        return viewport == ViewCamera || !(o.displayMode == DisplayNormal && Config.ShowControlPoint);
    default: return false;
    }
}

// About the points a built shape has.
int32_t BuiltPointCount(const SceneObject& o) {
    const int32_t vertices = std::max(o.vertexCount, 0);
    switch (o.type) {
    case ObjTorus:
    case ObjQuarterTorus: return 26 * (TorusSegmentCount() + 2);
    case ObjRing: return 50;
    case ObjTruncatedCone: return 52;
    case ObjTube: return 200;
    case ObjQuarterTube: return 88;
    case ObjLathe:
    case ObjSurfaceOfRevolution: return 26 + 12 * vertices;
    case ObjExtruded: return 2 + 4 * vertices;
    case ObjBezierPatch: return 216;
    default: return 0;
    }
}

}  // namespace

void PrepareDirectDrawing() { Shapes(); }

bool DirectDrawable(const SceneObject& o, int viewport) {
    if (o.displayMode == DisplayFast) return false;
    if (viewport == ViewCamera && LiveCameraDrag) return false;
    const uint8_t shape = ShapeOf(o);
    if (Shapes()[shape].count > 0) return true;
    return shape == o.type && (StoreOf(o) != nullptr || Built(o, viewport));
}

int32_t DirectPointCount(const SceneObject& o) {
    const int32_t fixed = Shapes()[ShapeOf(o)].count;
    if (fixed > 0) return fixed;
    const TriangleStore* store = StoreOf(o);
    if (!store) return BuiltPointCount(o);
    return 3 * (store->lastTriangle < TrianglesPerStore ? store->lastTriangle + 1 : TrianglesPerStore);
}

DirectCamera CurrentDirectCamera() {
    const Camera& camera = CameraViewCamera();
    return DirectCamera{CameraViewPerspective,
                        MakeWireTurn(CameraViewYaw),
                        MakeWireTurn(CameraViewPitch),
                        MakeWireTurn(static_cast<float>(-camera.roll * 0.0174532925199433)),
                        {camera.location[0], camera.location[1], camera.location[2]}};
}

void DirectOutput::Begin(int viewport, bool dashed) {
    if (dashed) SetLineStyle(3);
    SetClipToViewport(viewport);
}

void DirectOutput::Lines(const GraphSegment* lines, size_t count) { DrawSegments(lines, count); }

void DirectOutput::End(const DirectEnd& end, bool dashed) {
    if (end.anyLine) SetDrawColour(end.lineColour);
    if (end.anyDrawable) MovePen(end.penX, end.penY);
    if (dashed) SetLineStyle(0);
}

DirectDrawn DrawObjectDirect(int32_t object, int viewport, const ObjectTurns& turns, const DirectCamera& camera,
                             DirectOutput& output) {
    const SceneObject& O = *ObjectTable[object];
    const InterfaceColorTable& C = InterfaceColors;
    const bool dashed = O.csgPartner != 0;
    int32_t fixed;
    if (viewport == ViewCamera) {
        fixed = O.selected ? C.ColorSelection : O.color;
        if (!dashed && O.frozen) fixed = C.ColorGrid;
    } else {
        fixed = O.frozen ? C.ColorGrid : O.selected ? C.ColorSelection : -1;
    }
    const DirectShape& shape = Shapes()[ShapeOf(O)];
    const TriangleStore* store = shape.count > 0 ? nullptr : StoreOf(O);
    int32_t built = -1;
    if (shape.count == 0 && !store) {
        built = BuildWireframe(O.type, object, viewport);
        if (built < 0) {
            // Nothing to place: the camera drawer has set its clip by then.
            if (viewport != ViewCamera) return DirectDrawn{};
            output.Begin(viewport, false);
            output.End(DirectEnd{}, false);
            return DirectDrawn{false, false, true};
        }
    }
    output.Begin(viewport, dashed);
    // Placement makes pixels from this thread's drawing origin.
    ViewOriginX = Viewports[viewport].screenLeft, ViewOriginY = Viewports[viewport].screenTop;
    DirectEnd end;
    if (shape.count > 0)
        DrawShape(shape, viewport, O, turns, camera, fixed, end, output);
    else if (store)
        DrawStore(*store, viewport, O, turns, camera, static_cast<uint8_t>(fixed >= 0 ? fixed : O.color), end, output);
    else
        DrawBuilt(built, viewport, O, turns, camera, fixed, end, output);
    output.End(end, dashed);
    return DirectDrawn{end.anyLine, end.anyDrawable, true};
}

DirectOutput& DirectToScreen() {
    thread_local DirectOutput screen;
    return screen;
}
