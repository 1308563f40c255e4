// Glyph contours: flattening, orientation, triangle lists.
#include "modeller/shapes/glyph_contours.h"

#include <new>

namespace {

// Turns a contour of on-curve and off-curve points into a plain polygon, and holds the small
// operations on polygons and triangle lists. FlattenGlyphContour scales the points, walks them in
// threes and lets each piece add its start but not its end, which the next piece supplies.
// Repeated points are dropped next, and the orientation is taken last from what remains. Points
// are compared exactly, without a tolerance.
bool SamePoint(const Point3d& a, const Point3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// TrueType leaves out the on-curve point halfway between two successive off-curve points; this
// restores it.
Point3d Mid(const Point3d& a, const Point3d& b) { return Point3d{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// Start point and the inner points of an arc, not its end point.
void AppendArc(std::vector<Point3d>& out, const Point3d& a, const Point3d& c, const Point3d& b, int steps) {
    // With 4 steps t takes 0, 0.25, 0.5 and 0.75. The cast keeps s / steps from being an integer
    // division.
    for (int s = 0; s < steps; ++s) out.push_back(EvalQuadraticBezier(a, c, b, static_cast<double>(s) / steps));
}

}  // namespace

Point3d EvalQuadraticBezier(const Point3d& p0, const Point3d& p1, const Point3d& p2, double t) {
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
    return Point3d{a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y, p0.z};
}

void FlattenGlyphContour(const TrueTypeFont& font, int glyph, int contour, int curveSteps, double z,
                         TextPolygon& out) {
    // Cleared before the index checks, so a refused call leaves no points of an earlier contour
    // behind.
    out.points.clear();
    out.orientation = 1;
    if (glyph < 0 || glyph >= font.numGlyphs || static_cast<size_t>(glyph) >= font.glyphs.size()) return;
    const FontGlyph& g = font.glyphs[glyph];
    if (g.contours.empty() || contour < 0 || static_cast<size_t>(contour) >= g.contours.size()) return;
    const std::vector<GlyphPoint>& source = g.contours[contour].points;
    size_t n = source.size();
    double u = font.unitsPerEm;
    std::vector<Point3d> p(n);
    std::vector<bool> on(n);
    for (size_t i = 0; i < n; ++i) {
        p[i] = Point3d{source[i].x / u, source[i].y / u, z / u};
        on[i] = source[i].kind == GlyphPointOnCurve;
    }
    std::vector<Point3d>& result = out.points;
    // For on, off, on, on: t = 1 takes the arc over points 0 to 2 and skips ahead, then t = 3 adds
    // points 2 and 3. The edge from the last point back to the first stays implied.
    for (size_t t = 1; t < n; ++t) {
        const Point3d& prev = p[t - 1];
        const Point3d& cur = p[t];
        size_t nextIndex = t + 1 < n ? t + 1 : 0;
        const Point3d& next = p[nextIndex];
        // When an arc ends on the last point no later step would add that point, so the arc's
        // branch must.
        bool nextIsLast = nextIndex == n - 1;
        if (on[t - 1] && on[t]) {
            result.push_back(prev);
            if (t == n - 1) result.push_back(cur);
        } else if (on[t - 1] && on[nextIndex]) {
            AppendArc(result, prev, cur, next, curveSteps);
            if (nextIsLast) result.push_back(next);
            ++t;
        } else if (on[t - 1]) {
            AppendArc(result, prev, cur, Mid(cur, next), curveSteps);
        } else if (on[t]) {
            // an on-curve point after an off-curve one ends an arc already taken
        } else if (on[nextIndex]) {
            AppendArc(result, Mid(prev, cur), cur, next, curveSteps);
            if (nextIsLast) result.push_back(next);
            ++t;
        } else {
            AppendArc(result, Mid(prev, cur), cur, Mid(cur, next), curveSteps);
        }
    }
    // RemoveDuplicatePoints compares neighbours in the list only, so a last point equal to the
    // first has to go here.
    if (result.size() > 1 && SamePoint(result.back(), result.front())) result.pop_back();
    RemoveDuplicatePoints(out);
    out.orientation = static_cast<int16_t>(IsContourCounterClockwise(out));
}

void RemoveDuplicatePoints(TextPolygon& polygon) {
    std::vector<Point3d>& p = polygon.points;
    size_t kept = 0;
    // Compacts in place: kept never passes i, so no point is overwritten before it is read.
    for (size_t i = 0; i < p.size(); ++i)
        if (kept == 0 || !SamePoint(p[i], p[kept - 1])) p[kept++] = p[i];
    p.resize(kept);
}

int IsContourCounterClockwise(const TextPolygon& polygon) {
    const std::vector<Point3d>& p = polygon.points;
    size_t n = p.size();
    if (n == 0) return 1;
    // Starts the sum with the closing edge from last to first. The total is twice the signed area:
    // a unit square counter-clockwise from the origin gives 2.
    double s = p[n - 1].x * p[0].y - p[0].x * p[n - 1].y;
    for (size_t i = 0; i + 1 < n; ++i) s += p[i].x * p[i + 1].y - p[i].y * p[i + 1].x;
    return s >= 0 ? 1 : 0;
}

// A push_back that runs out of memory leaves the list as it was, so the triangles already stored
// stay usable.
int AppendTriangle(TriangleList& list, const TextTriangle& triangle) {
    try {
        list.triangles.push_back(triangle);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

// Swapping with an empty vector gives the memory back; clear() would keep the capacity.
void FreeTriangleList(TriangleList& list) { std::vector<TextTriangle>().swap(list.triangles); }

void TranslatePolygon(TextPolygon& polygon, const Point3d& offset) {
    for (Point3d& p : polygon.points) {
        p.x += offset.x;
        p.y += offset.y;
        p.z += offset.z;
    }
}

// Orientation depends on x and y alone, so it still holds afterwards.
void SetPolygonZ(TextPolygon& polygon, double z) {
    for (Point3d& p : polygon.points) p.z = z;
}
