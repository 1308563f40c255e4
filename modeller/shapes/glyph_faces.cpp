// Glyph faces, bevel bands and side walls.
#include "modeller/shapes/glyph_faces.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "modeller/ui/window.h"

namespace {

// A contour of fewer points encloses nothing: it gets neither faces nor walls.
constexpr size_t kMinContourPoints = 3;

int ContourCount(const TrueTypeFont& font, int glyph) {
    if (glyph < 0 || glyph >= font.numGlyphs || static_cast<size_t>(glyph) >= font.glyphs.size()) return 0;
    return static_cast<int>(font.glyphs[glyph].contours.size());
}

void OffsetPoints(const std::vector<Point3d>& source, std::vector<Point3d>& destination, double d) {
    destination = source;
    size_t n = source.size();
    if (d == 0 || n < 2) return;
    for (size_t k = 0; k < n; ++k) {
        const Point3d& prev = source[k == 0 ? n - 1 : k - 1];
        const Point3d& cur = source[k];
        const Point3d& next = source[k + 1 == n ? 0 : k + 1];
        double e1x = cur.x - prev.x, e1y = cur.y - prev.y;
        double e2x = next.x - cur.x, e2y = next.y - cur.y;
        double l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
        if (l1 == 0 || l2 == 0) continue;  // zero-length edge: no direction
        e1x /= l1, e1y /= l1, e2x /= l2, e2y /= l2;
        // Bisector of the right-hand normals (dy, -dx) of both edges.
        double nx = e1y + e2y, ny = -e1x - e2x;
        double nl = std::hypot(nx, ny);
        if (nl < 1e-12) continue;  // spike: the edges run back on each other
        double phi = std::acos(std::clamp(-(e1x * e2x + e1y * e2y), -1.0, 1.0));
        double h = std::max(phi / 2, 0.15);
        double move = d / std::sin(h);
        double x = cur.x + nx / nl * move, y = cur.y + ny / nl * move;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        destination[k].x = x;
        destination[k].y = y;
    }
}

bool Active(const TextPolygon& p) { return p.points.size() >= kMinContourPoints; }

Point3d At(const Point3d& p, double z) { return Point3d{p.x, p.y, z}; }

// Cuts one face; false when memory ran out.
bool CutFace(TextPolygon& polygon, const Point3d& pen, double z, TriangleList& list, int* failures) {
    TranslatePolygon(polygon, pen);
    SetPolygonZ(polygon, z);
    int result = TriangulatePolygon(polygon, list);
    if (result == PolygonNoMemory) return false;
    if (result == PolygonNoEar && failures) ++*failures;
    return true;
}

}  // namespace

GlyphLevels ComputeGlyphLevels(const FontOptions& o) {
    GlyphLevels l;
    if (o.alignZ == FontAlignBehind) {
        l.front = o.depth;
        l.back = 0;
    } else if (o.alignZ == FontAlignCentre) {
        l.front = o.depth * 0.5;
        l.back = -o.depth * 0.5;
    } else {
        l.front = 0;
        l.back = -o.depth;
    }
    l.wallFront = o.frontBevel ? l.front - o.frontBevelDepth : l.front;
    l.wallBack = o.backBevel ? l.back + o.backBevelDepth : l.back;
    return l;
}

void OffsetCapContour(TextPolygon& polygon, double d) {
    if (d == 0) return;
    std::vector<Point3d> moved;
    OffsetPoints(polygon.points, moved, d);
    polygon.points.swap(moved);
}

void OffsetBevelContour(const TextPolygon& source, TextPolygon& destination, double d) {
    OffsetPoints(source.points, destination.points, d);
    destination.orientation = source.orientation;
}

int BuildGlyphCaps(const TrueTypeFont& font, int glyph, const FontOptions& o, const Point3d& pen,
                   TriangleList& frontFaces, TriangleList& backFaces, int* polygonFailures) {
    if (!o.frontFaces && !o.backFaces) return 0;
    int count = ContourCount(font, glyph);
    if (count == 0) return 0;
    try {
        size_t n = static_cast<size_t>(count);
        std::vector<TextPolygon> front(o.frontFaces ? n : 0), back(o.backFaces ? n : 0);
        for (size_t i = 0; i < n; ++i) {
            if (o.frontFaces) {
                FlattenGlyphContour(font, glyph, static_cast<int>(i), o.curveSteps, 0, front[i]);
                OffsetCapContour(front[i], o.frontBevelInset);
            }
            if (o.backFaces) {
                FlattenGlyphContour(font, glyph, static_cast<int>(i), o.curveSteps, 0, back[i]);
                OffsetCapContour(back[i], o.backBevelInset);
            }
        }
        const std::vector<TextPolygon>& reference = o.frontFaces ? front : back;

        // inside[e * n + i]: 0 for i = e, 2 when contour i starts inside
        // contour e, 1 otherwise; 3 once i is merged into e as its hole.
        std::vector<uint8_t> inside(n * n, 1);
        for (size_t e = 0; e < n; ++e)
            for (size_t i = 0; i < n; ++i)
                inside[e * n + i] = e == i ? 0 : IsPointInPolygon(reference[i], reference[e]) ? 2 : 1;

        for (size_t e = 0; e < n; ++e) {
            if (reference[e].orientation != 0 || !Active(reference[e])) continue;
            for (size_t i = 0; i < n; ++i) {
                if (inside[e * n + i] != 2 || reference[i].orientation != 1 || !Active(reference[i])) continue;
                bool nested = false;  // i lies in a contour that lies in e
                for (size_t j = 0; j < n && !nested; ++j)
                    nested = j != e && j != i && inside[j * n + i] == 2 && inside[e * n + j] == 2;
                if (nested) continue;
                if (o.frontFaces) BridgeHoleIntoOutline(front[e], front[i]);
                if (o.backFaces) BridgeHoleIntoOutline(back[e], back[i]);
                inside[e * n + i] = 3;
            }
        }

        for (size_t e = 0; e < n; ++e) {
            if (!Active(reference[e])) continue;
            if (reference[e].orientation == 1) {
                bool hole = false;
                for (size_t i = 0; i < n && !hole; ++i) hole = inside[i * n + e] == 2 || inside[i * n + e] == 3;
                if (hole) continue;
            }
            GlyphLevels levels = ComputeGlyphLevels(o);
            if (o.frontFaces && !CutFace(front[e], pen, levels.front, frontFaces, polygonFailures)) return 1;
            if (o.backFaces && !CutFace(back[e], pen, levels.back, backFaces, polygonFailures)) return 1;
        }
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return 0;
}

int BuildGlyphSidesAndBevels(const TrueTypeFont& font, int glyph, const FontOptions& o, const Point3d& pen,
                             TriangleList& frontBevels, TriangleList& backBevels, TriangleList& sideWalls) {
    int count = ContourCount(font, glyph);
    if (count == 0) return 0;
    bool frontBand = o.frontBevelInset != 0 || o.frontBevelDepth != 0;
    bool backBand = o.backBevelInset != 0 || o.backBevelDepth != 0;
    GlyphLevels z = ComputeGlyphLevels(o);
    try {
        TextPolygon p, fb, bb;
        for (int i = 0; i < count; ++i) {
            FlattenGlyphContour(font, glyph, i, o.curveSteps, 0, p);
            if (!Active(p)) continue;
            if (frontBand) OffsetBevelContour(p, fb, o.frontBevelInset);
            if (backBand) OffsetBevelContour(p, bb, o.backBevelInset);
            TranslatePolygon(p, pen);
            if (frontBand) TranslatePolygon(fb, pen);
            if (backBand) TranslatePolygon(bb, pen);
            size_t n = p.points.size();
            for (size_t b = 0; b < n; ++b) {
                size_t c = b + 1 == n ? 0 : b + 1;
                const Point3d& pb = p.points[b];
                const Point3d& pc = p.points[c];
                sideWalls.triangles.push_back({{At(pb, z.wallFront), At(pb, z.wallBack), At(pc, z.wallBack)}});
                sideWalls.triangles.push_back({{At(pb, z.wallFront), At(pc, z.wallBack), At(pc, z.wallFront)}});
                if (frontBand) {
                    const Point3d& fbb = fb.points[b];
                    const Point3d& fbc = fb.points[c];
                    frontBevels.triangles.push_back({{At(fbb, z.front), At(fbc, z.front), At(pb, z.wallFront)}});
                    frontBevels.triangles.push_back({{At(fbc, z.front), At(pb, z.wallFront), At(pc, z.wallFront)}});
                }
                if (backBand) {
                    const Point3d& bbb = bb.points[b];
                    const Point3d& bbc = bb.points[c];
                    backBevels.triangles.push_back({{At(pb, z.wallBack), At(bbb, z.back), At(pc, z.wallBack)}});
                    backBevels.triangles.push_back({{At(bbb, z.back), At(bbc, z.back), At(pc, z.wallBack)}});
                }
            }
        }
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Out of memory.|Try to add more virtual memory.");
        return 1;
    }
    return 0;
}
