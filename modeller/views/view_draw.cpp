// Drawing inside the viewports.
//
//   object drawers ..... DrawObjectFront/Left/Top/Camera, DrawObjects,
//                        EraseOrDrawObject
//   whole views ........ RedrawViewports, DrawViewportGrid, DrawViewportAxes
//   figures ............ DrawEditGhost, SelectViewportUnderMouse
//   colours, glyphs .... GetObjectTypeColour, DrawOmniLightInCamera
#include "modeller/views/view_draw.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/views/direct_draw.h"
#include "modeller/views/projection.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wire_buffer.h"
#include "modeller/views/wire_writer.h"
#include "platform/input.h"
#include "platform/testing.h"

namespace {

const InterfaceColorTable& C() { return InterfaceColors; }

SceneObject* ObjectRecord(int32_t object) {
    if (object < 0 || object > ObjectCapacity) return nullptr;
    return ObjectTable[object];
}

// The pixels of the segment (x0, y0)-(x1, y1), both ends included, that lie
// inside 0..width-1 x 0..height-1 (the segment is cut to that rectangle
// first, so that far ends cost nothing).
void AddSegmentPixels(std::set<std::pair<int32_t, int32_t>>& pixels, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t width, int32_t height) {
    double t0 = 0, t1 = 1;
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x0), width - 1.0 - x0, static_cast<double>(y0), height - 1.0 - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0 && t > t0) t0 = t;
        if (p[k] > 0 && t < t1) t1 = t;
    }
    if (t0 > t1) return;
    int32_t ax = static_cast<int32_t>(std::lround(x0 + t0 * dx)), ay = static_cast<int32_t>(std::lround(y0 + t0 * dy));
    const int32_t bx = static_cast<int32_t>(std::lround(x0 + t1 * dx)), by = static_cast<int32_t>(std::lround(y0 + t1 * dy));
    const int32_t sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    const int32_t ex = std::abs(bx - ax), ey = -std::abs(by - ay);
    int32_t error = ex + ey;
    for (;;) {
        if (ax >= 0 && ay >= 0 && ax < width && ay < height) pixels.insert({ax, ay});
        if (ax == bx && ay == by) break;
        const int32_t e2 = 2 * error;
        if (e2 >= ey) error += ey, ax += sx;
        if (e2 <= ex) error += ex, ay += sy;
    }
}

// How the lines of a walk are coloured: all in `fixed` when it is a palette
// index, else each in its point's own index, the object's colour standing
// for WireObjectColour and WireControlPoint.
struct WalkColours {
    int32_t fixed;
    uint8_t object;
    uint8_t Of(const WirePoint& p) const {
        if (fixed >= 0) return static_cast<uint8_t>(fixed);
        return p.colour < 0 ? object : static_cast<uint8_t>(p.colour);
    }
};

// Walks placed points 0..last: pen-up points move, pen-down points draw from
// a drawable previous point. A point is drawable when both coordinates are
// finite (and, in the camera view, it lies in front of the eye). `Fast`
// keeps one incoming segment in six. `marker` is called for every control
// point, the lines before it drawn first. The lines go to the graph library
// in batches; the pen ends on the last drawable point, in the colour of the
// last line.
template <int HAxis, int VAxis, bool Camera, bool Fast, typename Marker>
void WalkLines(int32_t last, WalkColours colours, Marker marker) {
    constexpr int Capacity = 512;
    GraphSegment batch[Capacity];
    GraphSegment* out = batch;
    int thin = 0;
    bool previousDrawable = false, anyDrawable = false, anyLine = false;
    int32_t penX = 0, penY = 0;
    uint8_t lineColour = 0;
    const int32_t ox = ViewOriginX, oy = ViewOriginY;
    for (int32_t i = 0; i <= last; ++i) {
        const WirePoint& p = WireBuffer[i];
        bool penUp = p.penUp != 0;
        if (Fast) {
            if (!penUp && thin != 0) penUp = true;
            thin = thin == 5 ? 0 : thin + 1;
        }
        const float* c = &p.x;
        const float h = c[HAxis], v = c[VAxis];
        if (!(PixelIsFinite(h) && PixelIsFinite(v) && (!Camera || p.z < 0.0f))) {
            previousDrawable = false;
            continue;
        }
        // ViewPixel of a finite value.
        const int32_t x = static_cast<int32_t>(std::min(std::max(h, -1.0e8f), 1.0e8f)) + ox;
        const int32_t y = static_cast<int32_t>(std::min(std::max(v, -1.0e8f), 1.0e8f)) + oy;
        if (!penUp && previousDrawable) {
            lineColour = colours.Of(p);
            *out++ = GraphSegment{penX, penY, x, y, lineColour};
            anyLine = true;
            if (out == batch + Capacity) {
                DrawSegments(batch, Capacity);
                out = batch;
            }
        }
        penX = x, penY = y;
        anyDrawable = true;
        previousDrawable = true;
        if (p.colour == WireControlPoint) {
            if (out != batch) DrawSegments(batch, static_cast<size_t>(out - batch));
            out = batch;
            marker(p, x - ox, y - oy);
        }
    }
    if (out != batch) DrawSegments(batch, static_cast<size_t>(out - batch));
    if (anyLine) SetDrawColour(lineColour);
    if (anyDrawable) MovePen(penX, penY);
}

template <int HAxis, int VAxis, bool Camera, typename Marker>
void WalkLinesThinned(int32_t last, bool fast, WalkColours colours, Marker marker) {
    if (fast)
        WalkLines<HAxis, VAxis, Camera, true>(last, colours, marker);
    else
        WalkLines<HAxis, VAxis, Camera, false>(last, colours, marker);
}

template <typename Marker>
void WalkPoints(int32_t last, int hAxis, int vAxis, bool camera, bool fast, WalkColours colours, Marker marker) {
    if (camera)
        WalkLinesThinned<0, 1, true>(last, fast, colours, marker);
    else if (hAxis == 2)
        WalkLinesThinned<2, 1, false>(last, fast, colours, marker);
    else if (vAxis == 2)
        WalkLinesThinned<0, 2, false>(last, fast, colours, marker);
    else
        WalkLinesThinned<0, 1, false>(last, fast, colours, marker);
}

// An exclusive-or outline whose segments lie on one another: the segments
// are gathered as one set of pixels inside `width` x `height` and each
// pixel is drawn once, in `colour`.
void WalkDistinctPixels(int32_t last, int hAxis, int vAxis, bool camera, uint8_t colour, int32_t width, int32_t height) {
    bool previousDrawable = false, moved = false;
    int32_t penX = 0, penY = 0, moveX = 0, moveY = 0;
    std::set<std::pair<int32_t, int32_t>> pixels;
    for (int32_t i = 0; i <= last; ++i) {
        const WirePoint& p = WireBuffer[i];
        const float* c = &p.x;
        const float h = c[hAxis], v = c[vAxis];
        if (!(PixelIsFinite(h) && PixelIsFinite(v) && (!camera || p.z < 0.0f))) {
            previousDrawable = false;
            continue;
        }
        const int32_t x = ViewPixel(h), y = ViewPixel(v);
        if (!p.penUp && previousDrawable) {
            AddSegmentPixels(pixels, penX, penY, x, y, width, height);
        } else {
            moveX = x, moveY = y;   // only moves change the pen here
            moved = true;
        }
        penX = x, penY = y;
        previousDrawable = true;
    }
    if (moved) ViewMovePen(moveX, moveY);
    for (const auto& [x, y] : pixels) DrawPixel(x + ViewOriginX, y + ViewOriginY, colour);
}

void DrawOrthographic(int32_t object, int v) {
    if (!ViewportOnScreen(v)) return;
    const SceneObject* o = ObjectRecord(object);
    if (!o || o->hidden) return;
    const int32_t last = PlaceObjectOrthographic(object, v, o->displayMode == DisplayCubic);
    if (last < 0) return;
    const SceneObject& O = *ObjectTable[object];
    const bool dashed = O.csgPartner != 0;
    if (dashed) SetLineStyle(3);
    SetClipToViewport(v);
    // Control-point squares; an object being erased (drawn in the
    // background colour) takes its squares away with it.
    const bool erasing = O.color == C().ColorViewport && !O.selected;
    const bool showMarkers = O.displayMode == DisplayNormal && Config.ShowControlPoint;
    // Frozen objects take the grid colour, selected ones the selection
    // colour; others each point's colour (the object's for its own points).
    const WalkColours colours{O.frozen ? C().ColorGrid : O.selected ? C().ColorSelection : -1, O.color};
    auto marker = [&](const WirePoint&, int32_t x, int32_t y) {
        if (showMarkers) ViewDrawBox(x - 2, y - 2, x + 2, y + 2, erasing ? C().ColorViewport : C().text, 1);
    };
    WalkPoints(last, ViewHorizontalAxis(v), ViewVerticalAxis(v), false, O.displayMode == DisplayFast, colours, marker);
    if (dashed) SetLineStyle(0);
}

// Ghost and auxiliary outlines: one colour, no thinning; `distinct` as for
// WalkDistinctPixels.
void DrawPlaced(int32_t last, int viewport, uint8_t colour, bool distinct = false) {
    SetClipToViewport(viewport);
    const bool camera = viewport == ViewCamera;
    const int hAxis = camera ? 0 : ViewHorizontalAxis(viewport), vAxis = camera ? 1 : ViewVerticalAxis(viewport);
    if (distinct)
        WalkDistinctPixels(last, hAxis, vAxis, camera, colour, Viewports[viewport].width, Viewports[viewport].height);
    else
        WalkPoints(last, hAxis, vAxis, camera, false, WalkColours{colour, colour}, [](const WirePoint&, int32_t, int32_t) {});
}

void FillBackground(int k) {
    const Viewport& V = Viewports[k];
    DrawBox(V.screenLeft, V.screenTop, V.screenLeft + V.width - 1, V.screenTop + V.height - 1, C().ColorViewport, 1);
}

void DrawCameraGlyphs();

void DrawMarkers(int view) {
    for (int i = 1; i <= CameraCount && i <= CameraCapacity; ++i) DrawCamera(i, view, 0);
    for (int i = 1; i <= OmniLightCount && i <= LightCapacity; ++i) DrawOmniLight(i, view, 0);
    for (int i = 1; i <= SpotLightCount && i <= LightCapacity; ++i) DrawSpotLight(i, view, 0, SpotLights[i].showCone);
    for (int i = 1; i <= AreaLightCount && i <= LightCapacity; ++i) DrawAreaLight(i, view, 0);
    for (int i = 1; i <= CylindricalLightCount && i <= LightCapacity; ++i)
        DrawCylindricalLight(i, view, 0, CylindricalLights[i].showCone);
}

// The light glyphs of the camera view.
void DrawCameraGlyphs() {
    for (int i = 1; i <= OmniLightCount && i <= LightCapacity; ++i) DrawOmniLightInCamera(i, C().helpText);
    for (int i = 1; i <= SpotLightCount && i <= LightCapacity; ++i) DrawSpotLightInCamera(i, C().helpText);
    for (int i = 1; i <= AreaLightCount && i <= LightCapacity; ++i) DrawAreaLightInCamera(i, C().helpText);
    for (int i = 1; i <= CylindricalLightCount && i <= LightCapacity; ++i) DrawCylindricalLightSymbol(i, C().helpText);
}

// The turns of objects 1..ObjectCount, worked out once for a redraw.
std::vector<ObjectTurns>& RedrawTurns() {
    static std::vector<ObjectTurns> turns;
    return turns;
}

void PrepareRedrawTurns() {
    std::vector<ObjectTurns>& turns = RedrawTurns();
    turns.resize(static_cast<size_t>(ObjectCount) + 1);
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject* o = ObjectRecord(i);
        if (o && !o->hidden) turns[static_cast<size_t>(i)] = ObjectTurns(o->rotate);
    }
}

// Whether object i is drawn in viewport k at all, as its drawer decides.
bool Drawn(const SceneObject* o, bool onScreen) { return onScreen && o && !o->hidden; }

// Objects 1..ObjectCount in viewport k, each as its drawer draws it, with a
// user abort after each; the camera view also ends when its drawer says so.
void DrawViewObjects(int k) {
    const std::vector<ObjectTurns>& turns = RedrawTurns();
    const bool onScreen = ViewportOnScreen(k);
    bool cameraReady = false;
    DirectCamera camera{};
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject* o = ObjectRecord(i);
        if (Drawn(o, onScreen) && DirectDrawable(*o, k)) {
            if (k == ViewCamera) {
                if (!cameraReady) {
                    PrepareCameraView();
                    camera = CurrentDirectCamera();
                    cameraReady = true;
                }
                int32_t x, y;
                GetMouseRawPosition(x, y);   // as the camera drawer polls
            }
            DrawObjectDirect(i, k, turns[static_cast<size_t>(i)], camera);
        } else if (k == ViewCamera) {
            if (DrawObjectCamera(i)) break;
        } else {
            DrawObjectInViewport(i, k);
        }
        if (CheckUserAbort()) break;
    }
}

// ---- The objects of the left, top and camera views on helper threads -----
//
// While this thread draws the front view, one helper thread per other view
// draws that view's objects (each in its own clip, with its own drawing
// state). The user-abort polls stay here and keep their order: after the
// front view's objects, those of the left view follow as its helper gets
// through them, and so on. A poll that stops a view after object a puts the
// view's pixels back as they were and draws objects 1..a again here. Each
// view's markers are drawn here after its objects, and the pen and colour
// are left as the views drawn one after the other leave them.

int32_t ThreadMinimum = -1;   // -1: the default
uint64_t HelpedRedraws = 0;

int32_t RedrawThreadMinimum() {
    if (ThreadMinimum >= 0) return ThreadMinimum;
    return std::thread::hardware_concurrency() >= 2 ? DefaultRedrawThreadMinimum : INT32_MAX;
}

int PipelineMode = -1;

// One step of a wait for another thread: yields at first, then short
// sleeps, so that a long wait leaves the core to the threads at work.
void PauseWhileWaiting(int& rounds) {
    if (++rounds < 64)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::microseconds(20));
}

// Pipelines take seven threads: worth it only while that many cores are
// idle (a busy host does better with one helper per view).
bool UsePipelines() {
    if (PipelineMode >= 0) return PipelineMode == 1;
    double load = 0;
    if (getloadavg(&load, 1) != 1) return false;
    return static_cast<double>(std::thread::hardware_concurrency()) - load >= 8.0;
}

// A view's objects placed on one thread and drawn on another: the placer
// keeps DrawObjectDirect's calls in a ring (with a Done mark after each
// object), the drawer makes them in the same order. Either side gives up
// waiting once `stop` is set.
class ViewPipeline final : public DirectOutput {
public:
    // Made on first use (a redraw that has no pipelines leaves them unmade).
    void Reset(const std::atomic<bool>* stop) {
        if (events_.empty()) events_.resize(EventCapacity), lines_.resize(LineCapacity);
        stop_ = stop;
        head_ = lineHead_ = 0;
        produced_.store(0), consumed_.store(0), linesFreed_.store(0);
    }

    // ---- The placer's side.
    void Begin(int viewport, bool dashed) override { Push(Event{Kind::Begin, dashed, viewport}); }
    void Lines(const GraphSegment* lines, size_t count) override {
        for (size_t first = 0; first < count;) {
            const size_t n = std::min(Piece, count - first);
            uint64_t at = lineHead_;
            if (at % LineCapacity + n > LineCapacity) at += LineCapacity - at % LineCapacity;   // to the ring's start
            for (int rounds = 0; at + n - linesFreed_.load(std::memory_order_acquire) > LineCapacity;)
                if (!Wait(rounds)) return;
            std::copy(lines + first, lines + first + n, lines_.begin() + static_cast<ptrdiff_t>(at % LineCapacity));
            lineHead_ = at + n;
            Event e{Kind::Lines};
            e.start = at % LineCapacity, e.count = n, e.linesEnd = lineHead_;
            Push(e);
            first += n;
        }
    }
    void End(const DirectEnd& end, bool dashed) override {
        Event e{Kind::End, dashed};
        e.end = end;
        Push(e);
    }
    void Done(int32_t object, DirectDrawn drawn) {
        Event e{Kind::Done, false, object};
        e.drawn = drawn;
        Push(e);
    }
    void Finish() { Push(Event{Kind::Finish}); }

    // ---- The drawer's side: the calls made in order, `done` told of each
    // object, until Finish or `stop`.
    template <typename OnDone>
    void Drain(OnDone done) {
        DirectOutput& screen = DirectToScreen();
        uint64_t tail = 0;
        for (;;) {
            uint64_t available;
            for (int rounds = 0; (available = produced_.load(std::memory_order_acquire)) == tail;)
                if (!Wait(rounds)) return;
            for (; tail < available; ++tail) {
                const Event& e = events_[tail % EventCapacity];
                switch (e.kind) {
                case Kind::Begin: screen.Begin(e.value, e.dashed); break;
                case Kind::Lines:
                    screen.Lines(lines_.data() + e.start, e.count);
                    linesFreed_.store(e.linesEnd, std::memory_order_release);
                    break;
                case Kind::End: screen.End(e.end, e.dashed); break;
                case Kind::Done:
                    done(e.value, e.drawn);
                    if (stop_->load(std::memory_order_relaxed)) return;
                    break;
                case Kind::Finish: return;
                }
            }
            consumed_.store(tail, std::memory_order_release);
        }
    }

private:
    enum class Kind : uint8_t { Begin, Lines, End, Done, Finish };
    struct Event {
        Kind kind;
        bool dashed = false;
        int32_t value = 0;   // the viewport (Begin), the object (Done)
        DirectEnd end{};
        DirectDrawn drawn{};
        size_t start = 0, count = 0;
        uint64_t linesEnd = 0;
    };
    static constexpr size_t EventCapacity = 512, LineCapacity = 8192, Piece = 1536;

    bool Wait(int& rounds) {
        if (stop_->load(std::memory_order_relaxed)) return false;
        PauseWhileWaiting(rounds);
        return true;
    }
    void Push(const Event& e) {
        for (int rounds = 0; head_ - consumed_.load(std::memory_order_acquire) >= EventCapacity;)
            if (!Wait(rounds)) return;
        events_[head_ % EventCapacity] = e;
        produced_.store(++head_, std::memory_order_release);
    }

    const std::atomic<bool>* stop_ = nullptr;
    std::vector<Event> events_;
    std::vector<GraphSegment> lines_;
    uint64_t head_ = 0, lineHead_ = 0;   // the placer's
    alignas(64) std::atomic<uint64_t> produced_{0};
    alignas(64) std::atomic<uint64_t> consumed_{0};
    alignas(64) std::atomic<uint64_t> linesFreed_{0};
};

struct ViewHelper {
    int view = 0;
    bool onScreen = false;
    std::thread thread;
    std::thread placer;             // with a pipeline
    ViewPipeline* pipe = nullptr;
    std::atomic<int32_t> done{0};   // objects 1..done drawn
    std::atomic<bool> stop{false};
    bool anyObject = false, anyLine = false, anyPoint = false;
    GraphThreadState end{};
    int32_t clip[4] = {0, 0, -1, -1};
    std::vector<uint8_t>* pixels = nullptr;   // the clip's pixels before the objects (kept between redraws)
    WirePoint* wires = nullptr;     // the helper's WireBuffer
};

void NoteDrawn(ViewHelper& h, int32_t object, DirectDrawn d) {
    h.anyObject = h.anyObject || d.clip;
    h.anyLine = h.anyLine || d.line;
    h.anyPoint = h.anyPoint || d.point;
    h.done.store(object, std::memory_order_release);
}

void HelperDraws(ViewHelper& h, GraphThreadState start, int32_t originX, int32_t originY, DirectCamera camera) {
    GraphSetThreadState(start);
    ViewOriginX = originX, ViewOriginY = originY;
    WireBuffer = h.wires;   // for the shapes built from parameters
    const std::vector<ObjectTurns>& turns = RedrawTurns();
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        if (h.stop.load(std::memory_order_relaxed)) break;
        const SceneObject* o = ObjectRecord(i);
        NoteDrawn(h, i, Drawn(o, h.onScreen) ? DrawObjectDirect(i, h.view, turns[static_cast<size_t>(i)], camera) : DirectDrawn{});
    }
    h.end = GraphGetThreadState();
}

// The two sides of a pipelined view.
void PipelinePlaces(ViewHelper& h, DirectCamera camera) {
    WireBuffer = h.wires;
    const std::vector<ObjectTurns>& turns = RedrawTurns();
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        if (h.stop.load(std::memory_order_relaxed)) break;
        const SceneObject* o = ObjectRecord(i);
        h.pipe->Done(i, Drawn(o, h.onScreen) ? DrawObjectDirect(i, h.view, turns[static_cast<size_t>(i)], camera, *h.pipe)
                                             : DirectDrawn{});
    }
    h.pipe->Finish();
}

void PipelineDraws(ViewHelper& h, GraphThreadState start, int32_t originX, int32_t originY) {
    GraphSetThreadState(start);
    ViewOriginX = originX, ViewOriginY = originY;
    h.pipe->Drain([&h](int32_t object, DirectDrawn d) { NoteDrawn(h, object, d); });
    h.end = GraphGetThreadState();
}

// The front view's objects placed on a helper and drawn here, with the
// polls DrawViewObjects makes, when every one of them is drawn straight
// from its points; false (nothing done) otherwise.
bool DrawFrontPipelined(ViewPipeline& pipe, const DirectCamera& camera) {
    ViewHelper h;
    h.view = ViewFront;
    h.onScreen = ViewportOnScreen(ViewFront);
    for (int32_t i = 1; i <= ObjectCount && h.onScreen; ++i) {
        const SceneObject* o = ObjectRecord(i);
        if (Drawn(o, h.onScreen) && !DirectDrawable(*o, ViewFront)) return false;
    }
    h.pipe = &pipe;
    h.wires = SpareWireBuffer(3);
    pipe.Reset(&h.stop);
    h.placer = std::thread(PipelinePlaces, std::ref(h), camera);
    pipe.Drain([&h](int32_t, DirectDrawn) {
        if (CheckUserAbort()) h.stop = true;
    });
    h.placer.join();
    return true;
}

// True when the left, top and camera views can be drawn on helper threads:
// a large scene, every object there drawn straight from its points, solid
// replace-mode lines, no recording of lines, no live camera drag.
bool HelpersCanDraw(int viewport) {
    if (viewport != AllViewports || !FourViewports || ObjectCount < 1) return false;
    if (TestRecordingSegments() || LiveCameraDrag) return false;
    if (GraphGetLineStyle() != 0xFFFF || GraphGetPlotAction() != GraphReplace) return false;
    int64_t points = 0;
    for (int k = ViewLeft; k <= ViewCamera; ++k) {
        const bool onScreen = ViewportOnScreen(k);
        for (int32_t i = 1; i <= ObjectCount && onScreen; ++i) {
            const SceneObject* o = ObjectRecord(i);
            if (!Drawn(o, onScreen)) continue;
            if (!DirectDrawable(*o, k)) return false;
            points += DirectPointCount(*o);
        }
    }
    return points >= RedrawThreadMinimum();
}

void SaveClipPixels(ViewHelper& h) {
    SetClipToViewport(h.view);
    GraphGetClip(h.clip[0], h.clip[1], h.clip[2], h.clip[3]);
    h.pixels->resize(GraphImageSize(h.clip[0], h.clip[1], h.clip[2], h.clip[3]));
    GraphGetImage(h.clip[0], h.clip[1], h.clip[2], h.clip[3], h.pixels->data());
}

// The polls of view h after its objects, in order, each once the helper has
// drawn the object. Returns the object after which the view stops, or
// ObjectCount.
int32_t PollAlong(ViewHelper& h) {
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        for (int rounds = 0; h.done.load(std::memory_order_acquire) < i;) PauseWhileWaiting(rounds);
        if (h.view == ViewCamera && Drawn(ObjectRecord(i), h.onScreen)) {
            int32_t x, y;
            GetMouseRawPosition(x, y);   // as the camera drawer polls
        }
        if (CheckUserAbort()) return i;
    }
    return ObjectCount;
}

void DrawViewsWithHelpers() {
    static std::vector<uint8_t> savedPixels[3];
    static ViewPipeline pipes[3];
    const bool pipelined = UsePipelines();
    ++HelpedRedraws;
    ViewHelper helpers[3];
    const GraphThreadState start = GraphGetThreadState();
    const int32_t originX = ViewOriginX, originY = ViewOriginY;
    // The camera view as its drawer will see it, without changing it yet.
    const float perspective = CameraViewPerspective, yaw = CameraViewYaw, pitch = CameraViewPitch;
    PrepareCameraView();
    const DirectCamera camera = CurrentDirectCamera();
    CameraViewPerspective = perspective, CameraViewYaw = yaw, CameraViewPitch = pitch;
    for (int n = 0; n < 3; ++n) {
        ViewHelper& h = helpers[n];
        h.view = ViewLeft + n;
        h.onScreen = ViewportOnScreen(h.view);
        h.wires = SpareWireBuffer(n);
        h.pixels = &savedPixels[n];
        if (h.onScreen) SaveClipPixels(h);
    }
    GraphSetThreadState(start);
    ViewOriginX = originX, ViewOriginY = originY;
    for (int n = 0; n < 3; ++n) {
        ViewHelper& h = helpers[n];
        if (pipelined) {
            h.pipe = &pipes[n];
            h.pipe->Reset(&h.stop);
            h.thread = std::thread(PipelineDraws, std::ref(h), start, originX, originY);
            h.placer = std::thread(PipelinePlaces, std::ref(h), camera);
        } else {
            h.thread = std::thread(HelperDraws, std::ref(h), start, originX, originY, camera);
        }
    }

    static ViewPipeline frontPipe;
    if (!pipelined || !DrawFrontPipelined(frontPipe, camera)) DrawViewObjects(ViewFront);
    DrawMarkers(ViewFront);
    const std::vector<ObjectTurns>& turns = RedrawTurns();
    for (ViewHelper& h : helpers) {
        const int32_t last = PollAlong(h);
        if (last < ObjectCount) h.stop = true;
        h.thread.join();
        if (h.placer.joinable()) h.placer.join();
        bool anyObject = h.anyObject;
        if (last < ObjectCount) {
            // Stopped early: the view from its pixels before, objects 1..last.
            anyObject = false;
            if (h.onScreen) {
                const GraphThreadState now = GraphGetThreadState();
                const int32_t nowX = ViewOriginX, nowY = ViewOriginY;
                SetClipToViewport(h.view);
                GraphPutImage(h.clip[0], h.clip[1], h.pixels->data(), GraphReplace);
                GraphSetThreadState(now);
                ViewOriginX = nowX, ViewOriginY = nowY;
            }
            for (int32_t i = 1; i <= last; ++i)
                if (Drawn(ObjectRecord(i), h.onScreen))
                    anyObject = DrawObjectDirect(i, h.view, turns[static_cast<size_t>(i)], camera).clip || anyObject;
        } else {
            if (h.anyObject) SetClipToViewport(h.view);
            if (h.anyLine) SetDrawColour(static_cast<uint8_t>(h.end.colour));
            if (h.anyPoint) MovePen(h.end.posX, h.end.posY);
        }
        if (h.view == ViewCamera && anyObject) PrepareCameraView();
        if (h.view != ViewCamera) DrawMarkers(h.view);
    }
}

void HighlightBox(uint8_t colour) {
    const Viewport& v = Viewports[CurrentViewport];
    DrawBox(v.screenLeft - 2, v.screenTop - 2, v.screenLeft + v.width + 1, v.screenTop + v.height + 1, colour, 0);
}

}  // namespace

void DrawObjectFront(int32_t object) { DrawOrthographic(object, ViewFront); }
void DrawObjectLeft(int32_t object) { DrawOrthographic(object, ViewLeft); }
void DrawObjectTop(int32_t object) { DrawOrthographic(object, ViewTop); }

uint8_t DrawObjectCamera(int32_t object) {
    if (!ViewportOnScreen(ViewCamera)) return 0;
    const SceneObject* o = ObjectRecord(object);
    if (!o || o->hidden) return 0;
    const bool cubic = LiveCameraDrag || o->displayMode == DisplayCubic;
    if (!LiveCameraDrag) {
        PrepareCameraView();
        SetClipToViewport(ViewCamera);
    }
    int32_t rawX, rawY;
    GetMouseRawPosition(rawX, rawY);
    const int32_t last = PlaceObjectCamera(object, cubic, true);
    if (last >= 0) {
        const SceneObject& O = *ObjectTable[object];
        uint8_t colour = O.selected ? C().ColorSelection : O.color;
        const bool dashed = O.csgPartner != 0;
        if (dashed)
            SetLineStyle(3);
        else if (O.frozen)
            colour = C().ColorGrid;
        if (!LiveCameraDrag) SetClipToViewport(ViewCamera);
        WalkPoints(last, 0, 1, true, !LiveCameraDrag && O.displayMode == DisplayFast, WalkColours{colour, colour},
                   [](const WirePoint&, int32_t, int32_t) {});
        if (dashed) SetLineStyle(0);
    }
    if (!LiveCameraDrag) return 0;
    int32_t x, y;
    GetMouseRawPosition(x, y);
    // A peek: the click stays for the drag loop that ends on it.
    return x != rawX || y != rawY || (MousePeekButtons() & 3) != 0;
}

void DrawObjectInViewport(int32_t object, int viewport) {
    switch (viewport) {
    case ViewFront: DrawObjectFront(object); break;
    case ViewLeft: DrawObjectLeft(object); break;
    case ViewTop: DrawObjectTop(object); break;
    case ViewCamera: DrawObjectCamera(object); break;
    default: break;
    }
}

void DrawObjects(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
        DrawObjectFront(i);
        DrawObjectLeft(i);
        DrawObjectTop(i);
        DrawObjectCamera(i);
        if (CheckUserAbort()) break;
    }
}

void EraseOrDrawObject(int32_t object, int mode) {
    SceneObject* o = ObjectRecord(object);
    if (!o) return;
    if (mode == 0) {
        const uint8_t selected = o->selected, colour = o->color;
        o->selected = 0;
        o->color = C().ColorViewport;
        DrawObjects(object, object);
        o->selected = selected;
        o->color = colour;
    } else if (mode == 1) {
        DrawObjects(object, object);
    }
}

void DrawViewportGrid(int viewport) {
    if (!Config.DisplayGrid || viewport < 0 || viewport > 2) return;
    const float one[3] = {1, 1, 1}, zero[3] = {0, 0, 0};
    if (!AllocateScratchObject() || !PrepareScratchObject(ObjGrid, one, zero, zero, C().ColorGrid)) return;
    WireWriter w;
    if (Config.GrilleType != 0) {
        for (float c = -100.0f; c <= 100.0f; c += 1.0f) {
            if (viewport == ViewFront) {
                w.Segment(c, 100, 0, c, -100, 0);
                w.Segment(100, c, 0, -100, c, 0);
            } else if (viewport == ViewLeft) {
                w.Segment(0, 100, c, 0, -100, c);
                w.Segment(0, c, 100, 0, c, -100);
            } else {
                w.Segment(c, 0, 100, c, 0, -100);
                w.Segment(100, 0, c, -100, 0, c);
            }
        }
    } else {
        for (int a = -12; a <= 12; ++a)
            for (int b = -12; b <= 12; ++b) {
                const float fa = static_cast<float>(a), fb = static_cast<float>(b);
                if (viewport == ViewFront) w.Segment(fa, fb, 0, fa, fb, 0);
                if (viewport == ViewLeft) w.Segment(0, fa, fb, 0, fa, fb);
                if (viewport == ViewTop) w.Segment(fa, 0, fb, fa, 0, fb);
            }
    }
    DrawObjectInViewport(0, viewport);
    SetXorMode(0);
}

void DrawViewportAxes(int viewport) {
    if (!Config.DisplayAxis || viewport < 0 || viewport > 2) return;
    const float hundred[3] = {100, 100, 100}, zero[3] = {0, 0, 0};
    if (!AllocateScratchObject() || !PrepareScratchObject(ObjAxes, hundred, zero, zero, C().ColorAxis)) return;
    DrawObjectInViewport(0, viewport);
}

void RedrawViewports(int viewport, int withFrame) {
    const bool cursorShown = MouseCursorState == 1;
    HideMouseCursor();
    SetClipToViewport(AllViewports);
    SetXorMode(0);
    if (!FourViewports) viewport = CurrentViewport;
    auto concerned = [&](int k) { return viewport == AllViewports || viewport == k; };
    if (withFrame) {
        for (int k = 0; k < ViewportCount; ++k)
            if (concerned(k)) FillBackground(k);
        for (int k = 0; k < 3; ++k)
            if (concerned(k)) {
                DrawViewportGrid(k);
                DrawViewportAxes(k);
                DrawViewportRulers(k);
            }
        SetClipToViewport(AllViewports);
        static const char* const labels[ViewportCount] = {"front", "left", "top", "Cam"};
        for (int k = 0; k < ViewportCount; ++k)
            if (concerned(k) && (FourViewports || k == CurrentViewport)) {
                const Viewport& V = Viewports[k];
                DrawText(V.screenLeft + 2, V.screenTop + V.height - 13, labels[k], 2);
            }
    }
    SetXorMode(0);
    PrepareDirectDrawing();
    PrepareRedrawTurns();
    if (HelpersCanDraw(viewport)) {
        DrawViewsWithHelpers();
    } else {
        for (int k = 0; k < 3; ++k) {
            if (!concerned(k)) continue;
            DrawViewObjects(k);
            DrawMarkers(k);
        }
        if (concerned(ViewCamera)) DrawViewObjects(ViewCamera);
    }
    if (concerned(ViewCamera)) DrawCameraGlyphs();
    SetClipToViewport(AllViewports);
    if (cursorShown) ShowMouseCursor();
}

void DrawEditGhost(uint8_t first, uint8_t last) {
    const SceneObject* o = ObjectRecord(CurrentObject);
    if (!o) return;
    const bool circle = first == 255 && last == 255;
    if (AllocateScratchObject() && ObjectTable[0]) ObjectTable[0]->displayMode = DisplayNormal;
    uint8_t colour = static_cast<uint8_t>(C().ColorViewport | C().helpText);
    bool xorMode = true;
    if (!FourViewports) {
        first = last = CurrentViewport;
    } else if (circle) {
        first = 0;
        last = 2;
    }
    if (last == 14) {
        colour = o->color;
        xorMode = false;
        last = first;
    }
    if (last > ViewCamera) last = ViewCamera;
    SetXorMode(xorMode ? 1 : 0);
    for (int i = first; i <= last; ++i) {
        const float* r = o->rotate;
        uint8_t shape = ObjSelectionPivot;
        if (circle)
            shape = i <= ViewLeft ? ObjCircleYZ : ObjCircleXZ;
        else if (o->type == ObjTextureGizmo)
            shape = ObjTextureGizmo;
        else if (i == ViewFront && r[0] == 0.0f && r[1] == 0.0f)
            shape = ObjFrameXY;
        else if (i == ViewLeft && r[2] == 0.0f && r[1] == 0.0f)
            shape = ObjFrameYZ;
        else if (i == ViewTop && r[0] == 0.0f && r[2] == 0.0f)
            shape = ObjFrameXZ;
        int32_t points;
        if (i == ViewCamera) {
            if (!LiveCameraDrag) PrepareCameraView();
            points = PlaceShapeCamera(CurrentObject, shape, false);
        } else {
            points = PlaceShapeOrthographic(CurrentObject, i, shape);
        }
        // The gizmo's box seen along an axis lays edges on edges: each pixel
        // is drawn once, or the exclusive-or would take them away again.
        if (points >= 0) DrawPlaced(points, i, colour, shape == ObjTextureGizmo && xorMode);
    }
    SetXorMode(0);
}

uint8_t SelectViewportUnderMouse(uint8_t mode) {
    if (FourViewports == 0) return CurrentViewport;
    int found = -1;
    if (mode == 0) {
        const int32_t mx = GetMouseX(), my = GetMouseY();
        for (int i = 0; i < ViewportCount; ++i) {
            const Viewport& v = Viewports[i];
            if (v.screenLeft < mx && mx < v.screenLeft + v.width && v.screenTop < my && my < v.screenTop + v.height)
                found = i;
        }
        if (found < 0 || found == CurrentViewport) return CurrentViewport;
    }
    HideMouseCursor();
    SetClipToViewport(AllViewports);
    if (mode == 0 || mode == 2) HighlightBox(C().ColorInterface);
    if (mode == 0) CurrentViewport = static_cast<uint8_t>(found);
    if (mode == 0 || mode == 1) HighlightBox(C().helpText);
    ShowMouseCursor();
    return CurrentViewport;
}

uint8_t GetObjectTypeColour(uint8_t type) {
    switch (type) {
    case 14:
    case 24:
    case 25:
    case 29:
    case 46: return C().helpText;
    case 23: return C().ColorCamera;
    default: return C().objectDefault;
    }
}

void DrawOmniLightInCamera(int light, uint8_t colour) { DrawLightInCamera(LightOmni, light, colour); }

void SetRedrawThreadMinimum(int32_t points) { ThreadMinimum = points; }
void SetRedrawPipelines(int mode) { PipelineMode = mode; }
uint64_t RedrawsWithHelpers() { return HelpedRedraws; }
