// Glyph contours: flattening, orientation, inside test, hole bridges and ear
// clipping.
#include "modeller/shapes/glyph_contours.h"

#include <cmath>
#include <new>

#include "modeller/ui/window.h"

namespace {

bool SamePoint(const Point3d& a, const Point3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Point3d Mid(const Point3d& a, const Point3d& b) { return Point3d{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// Start point and the inner points of an arc, not its end point.
void AppendArc(std::vector<Point3d>& out, const Point3d& a, const Point3d& c, const Point3d& b, int steps) {
    for (int s = 0; s < steps; ++s) out.push_back(EvalQuadraticBezier(a, c, b, static_cast<double>(s) / steps));
}

double Distance(const Point3d& a, const Point3d& b) {
    double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Unit vector from a towards b; zero when they coincide.
Point3d UnitTowards(const Point3d& a, const Point3d& b) {
    double length = Distance(a, b);
    if (length == 0) return Point3d{};
    return Point3d{(b.x - a.x) / length, (b.y - a.y) / length, (b.z - a.z) / length};
}

// Tie-break sum of a bridge candidate: how far the hole point (outline point
// + d) lies from the points one unit along each edge of outline corner k.
double CornerSum(const std::vector<Point3d>& o, size_t k, const Point3d& d) {
    size_t n = o.size();
    Point3d p = UnitTowards(o[k], o[k == 0 ? n - 1 : k - 1]);
    Point3d q = UnitTowards(o[k], o[k + 1 == n ? 0 : k + 1]);
    Point3d origin{};
    return Distance(Point3d{d.x - p.x, d.y - p.y, d.z - p.z}, origin) +
           Distance(Point3d{d.x - q.x, d.y - q.y, d.z - q.z}, origin);
}

// (b - a) x (p - a) in the xy plane.
double Cross(const Point3d& a, const Point3d& b, const Point3d& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

Point3d EvalQuadraticBezier(const Point3d& p0, const Point3d& p1, const Point3d& p2, double t) {
    double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
    return Point3d{a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y, p0.z};
}

void FlattenGlyphContour(const TrueTypeFont& font, int glyph, int contour, int curveSteps, double z,
                         TextPolygon& out) {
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
    for (size_t t = 1; t < n; ++t) {
        const Point3d& prev = p[t - 1];
        const Point3d& cur = p[t];
        size_t nextIndex = t + 1 < n ? t + 1 : 0;
        const Point3d& next = p[nextIndex];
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
    if (result.size() > 1 && SamePoint(result.back(), result.front())) result.pop_back();
    RemoveDuplicatePoints(out);
    out.orientation = static_cast<int16_t>(IsContourCounterClockwise(out));
}

void RemoveDuplicatePoints(TextPolygon& polygon) {
    std::vector<Point3d>& p = polygon.points;
    size_t kept = 0;
    for (size_t i = 0; i < p.size(); ++i)
        if (kept == 0 || !SamePoint(p[i], p[kept - 1])) p[kept++] = p[i];
    p.resize(kept);
}

int IsContourCounterClockwise(const TextPolygon& polygon) {
    const std::vector<Point3d>& p = polygon.points;
    size_t n = p.size();
    if (n == 0) return 1;
    double s = p[n - 1].x * p[0].y - p[0].x * p[n - 1].y;
    for (size_t i = 0; i + 1 < n; ++i) s += p[i].x * p[i + 1].y - p[i].y * p[i + 1].x;
    return s >= 0 ? 1 : 0;
}

int IsPointInPolygon(const TextPolygon& a, const TextPolygon& b) {
    if (a.points.empty() || b.points.empty()) return 0;
    double x = a.points[0].x, y = a.points[0].y;
    const std::vector<Point3d>& p = b.points;
    size_t n = p.size();
    int inside = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((p[i].y <= y && y < p[j].y) || (p[j].y <= y && y < p[i].y)) {
            if (x < p[i].x + (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y)) inside ^= 1;
        }
    }
    return inside;
}

void BridgeHoleIntoOutline(TextPolygon& outline, const TextPolygon& hole) {
    const std::vector<Point3d>& o = outline.points;
    const std::vector<Point3d>& h = hole.points;
    size_t n = o.size(), m = h.size();
    if (n == 0 || m == 0) return;
    ShowProgressWindow(1, 1, 0, 0, "Computing geometry");
    size_t bi = 0, bj = 0;
    double best = 1e30;
    for (size_t i = 0; i < n; ++i) {
        ShowProgressWindow(1, 14, static_cast<int32_t>(i), static_cast<int32_t>(n), "");
        for (size_t j = 0; j < m; ++j) {
            double d = Distance(o[i], h[j]);
            if (d < best) {
                best = d;
                bi = i;
                bj = j;
            } else if (d == best) {
                Point3d delta{h[j].x - o[i].x, h[j].y - o[i].y, h[j].z - o[i].z};
                if (CornerSum(o, bi, delta) > CornerSum(o, i, delta)) {
                    bi = i;
                    bj = j;
                }
            }
        }
    }
    std::vector<Point3d> merged;
    merged.reserve(n + m + 2);
    merged.insert(merged.end(), o.begin(), o.begin() + bi + 1);
    merged.insert(merged.end(), h.begin() + bj, h.end());
    merged.insert(merged.end(), h.begin(), h.begin() + bj + 1);
    merged.insert(merged.end(), o.begin() + bi, o.end());
    outline.points.swap(merged);
    ShowProgressWindow(1, 0, 0, 0, "");
}

int IsConvexCorner(const Point3d& a, const Point3d& b, const Point3d& p) {
    double cross = Cross(a, b, p);
    if (cross > 0) return 1;
    if (cross < 0) return 0;
    return (SamePoint(a, b) || SamePoint(a, p) || SamePoint(b, p)) ? 0 : 1;
}

int IsEarEmpty(const TextPolygon& polygon, const std::vector<int>& remaining, size_t prev, size_t cur,
               size_t next) {
    const std::vector<Point3d>& pts = polygon.points;
    const Point3d& a = pts[remaining[prev]];
    const Point3d& b = pts[remaining[cur]];
    const Point3d& c = pts[remaining[next]];
    int o = polygon.orientation;
    for (size_t k = 0; k < remaining.size(); ++k) {
        if (k == prev || k == cur || k == next) continue;
        const Point3d& p = pts[remaining[k]];
        if (o == 1) {
            // Counter-clockwise: outside only when strictly left of an edge
            // walked backwards. A point on an edge (a reflex corner lying on
            // the diagonal) blocks the ear, or the triangle would leave the
            // polygon.
            if (Cross(b, a, p) > 0 || Cross(a, c, p) > 0 || Cross(c, b, p) > 0) continue;
        } else if (IsConvexCorner(b, a, p) == o || IsConvexCorner(a, c, p) == o || IsConvexCorner(c, b, p) == o) {
            continue;
        }
        if (!SamePoint(p, a) && !SamePoint(p, b) && !SamePoint(p, c)) return 0;
    }
    return 1;
}

int TriangulatePolygon(const TextPolygon& polygon, TriangleList& list) {
    const std::vector<Point3d>& pts = polygon.points;
    if (pts.size() < 3) return PolygonDone;
    std::vector<int> remaining;
    try {
        remaining.resize(pts.size());
    } catch (const std::bad_alloc&) {
        return PolygonNoMemory;
    }
    for (size_t i = 0; i < pts.size(); ++i) remaining[i] = static_cast<int>(i);
    while (remaining.size() > 3) {
        size_t count = remaining.size();
        bool cut = false;
        for (size_t i = 0; i < count; ++i) {
            size_t prev = i == 0 ? count - 1 : i - 1;
            size_t next = i + 1 == count ? 0 : i + 1;
            if (IsConvexCorner(pts[remaining[prev]], pts[remaining[i]], pts[remaining[next]]) != polygon.orientation)
                continue;
            if (!IsEarEmpty(polygon, remaining, prev, i, next)) continue;
            TextTriangle t{{pts[remaining[prev]], pts[remaining[i]], pts[remaining[next]]}};
            if (!AppendTriangle(list, t)) return PolygonNoMemory;
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut) return PolygonNoEar;
    }
    TextTriangle last{{pts[remaining[0]], pts[remaining[1]], pts[remaining[2]]}};
    return AppendTriangle(list, last) ? PolygonDone : PolygonNoMemory;
}

int AppendTriangle(TriangleList& list, const TextTriangle& triangle) {
    try {
        list.triangles.push_back(triangle);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

void FreeTriangleList(TriangleList& list) { std::vector<TextTriangle>().swap(list.triangles); }

void TranslatePolygon(TextPolygon& polygon, const Point3d& offset) {
    for (Point3d& p : polygon.points) {
        p.x += offset.x;
        p.y += offset.y;
        p.z += offset.z;
    }
}

void SetPolygonZ(TextPolygon& polygon, double z) {
    for (Point3d& p : polygon.points) p.z = z;
}
