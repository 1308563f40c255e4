// The closed mesh of a text: output grid, joined outlines, bevel insets that
// never cross, faces, bands and walls.
#include "modeller/shapes/glyph_mesh.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <new>

#include "modeller/shapes/face_triangulation.h"
#include "modeller/shapes/glyph_faces.h"

namespace {

using Wide = __int128;

// ---- The output grid ----------------------------------------------------------

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Coordinates are whole multiples of 10^exponent: with at most `digits`
// digits each, they print exactly in `precision` significant digits, and
// equal coordinates print equal.
struct TextGrid {
    int exponent = 0;

    int64_t Units(double v) const {
        double scaled = exponent < 0 ? v * kPowersOfTen[-exponent] : v / kPowersOfTen[exponent];
        return std::llround(scaled);
    }
    double Value(int64_t k) const {
        return exponent < 0 ? static_cast<double>(k) / kPowersOfTen[-exponent]
                            : static_cast<double>(k) * kPowersOfTen[exponent];
    }
    double Length(double v) const { return exponent < 0 ? v * kPowersOfTen[-exponent] : v / kPowersOfTen[exponent]; }
};

TextGrid MakeGrid(double magnitude, int precision) {
    const int digits = std::clamp(precision, 1, 9);
    TextGrid g;
    int e = 0;  // 10^(e-1) < magnitude <= 10^e
    if (magnitude > 0 && std::isfinite(magnitude)) e = static_cast<int>(std::ceil(std::log10(magnitude)));
    g.exponent = std::clamp(e - digits, -22, 22);
    const double limit = kPowersOfTen[digits];
    // log10 may be off by one at a power of ten: the largest coordinate must
    // keep to `digits` digits, and a finer grid is taken when it fits.
    for (int k = 0; k < 2; ++k) {
        if (g.exponent < 22 && std::fabs(g.Length(magnitude)) > limit) ++g.exponent;
        else if (g.exponent > -22 && std::fabs(g.Length(magnitude)) * 10 <= limit) --g.exponent;
    }
    return g;
}

// ---- Rings ----------------------------------------------------------------------

struct Ring {
    std::vector<GridPoint> p;
    bool hole = false;
    int region = 0;
};

// ---- Segment tests ----------------------------------------------------------------

bool OnSegment(const GridPoint& a, const GridPoint& b, const GridPoint& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments a-b and c-d meet (touching counts).
bool SegmentsMeet(const GridPoint& a, const GridPoint& b, const GridPoint& c, const GridPoint& d) {
    Wide o1 = GridCross(a, b, c), o2 = GridCross(a, b, d), o3 = GridCross(c, d, a), o4 = GridCross(c, d, b);
    if (o1 == 0 && OnSegment(a, b, c)) return true;
    if (o2 == 0 && OnSegment(a, b, d)) return true;
    if (o3 == 0 && OnSegment(c, d, a)) return true;
    if (o4 == 0 && OnSegment(c, d, b)) return true;
    return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

// A segment of the inset check. Ids name mesh vertices: equal ids are one
// vertex, different ids must lie apart. Owners are the outline points whose
// moves made it (-1: an outline edge, which never moves).
struct Segment {
    GridPoint a, b;
    int idA, idB;
    int owner1 = -1, owner2 = -1;
    int64_t minX, minY, maxX, maxY;
};

Segment MakeSegment(const GridPoint& a, const GridPoint& b, int idA, int idB, int owner1, int owner2) {
    return Segment{a, b, idA, idB, owner1, owner2, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                   std::max(a.y, b.y)};
}

bool Clash(const Segment& s, const Segment& u) {
    int shared = (s.idA == u.idA || s.idA == u.idB) + (s.idB == u.idA || s.idB == u.idB);
    if (shared == 2) return true;
    if (shared == 1) {
        // Meeting at their common vertex only: not along one line the same way.
        const bool atA = s.idA == u.idA || s.idA == u.idB;
        const GridPoint& c = atA ? s.a : s.b;
        const GridPoint& x = atA ? s.b : s.a;
        const bool uAtA = u.idA == (atA ? s.idA : s.idB);
        const GridPoint& y = uAtA ? u.b : u.a;
        if (GridCross(c, x, y) != 0) return false;
        return static_cast<Wide>(x.x - c.x) * (y.x - c.x) + static_cast<Wide>(x.y - c.y) * (y.y - c.y) > 0;
    }
    return SegmentsMeet(s.a, s.b, u.a, u.b);
}

// Uniform buckets over the text, each holding the segments whose box
// touches it.
class SegmentBuckets {
public:
    SegmentBuckets(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, size_t count, double reach) {
        minX_ = minX;
        minY_ = minY;
        double w = static_cast<double>(maxX - minX) + 1, h = static_cast<double>(maxY - minY) + 1;
        cell_ = std::max({std::sqrt(w * h / static_cast<double>(std::max<size_t>(count, 1))) * 2, reach, 1.0});
        nx_ = static_cast<int>(std::min(w / cell_ + 1, 4096.0));
        ny_ = static_cast<int>(std::min(h / cell_ + 1, 4096.0));
        cells_.resize(static_cast<size_t>(nx_) * static_cast<size_t>(ny_));
    }
    int CellX(double x) const { return std::clamp(static_cast<int>((x - static_cast<double>(minX_)) / cell_), 0, nx_ - 1); }
    int CellY(double y) const { return std::clamp(static_cast<int>((y - static_cast<double>(minY_)) / cell_), 0, ny_ - 1); }
    void Insert(int index, double x0, double y0, double x1, double y1) {
        for (int y = CellY(y0); y <= CellY(y1); ++y)
            for (int x = CellX(x0); x <= CellX(x1); ++x) cells_[static_cast<size_t>(y) * nx_ + x].push_back(index);
    }
    template <class F>
    void Visit(double x0, double y0, double x1, double y1, F f) const {
        for (int y = CellY(y0); y <= CellY(y1); ++y)
            for (int x = CellX(x0); x <= CellX(x1); ++x)
                for (int i : cells_[static_cast<size_t>(y) * nx_ + x]) f(i, x, y);
    }
    // Calls f(s, u) once for every two segments whose boxes overlap (in the
    // bucket of their boxes' common corner); stops when f returns true.
    template <class F>
    bool AnyPair(const std::vector<Segment>& segments, F f) const {
        for (size_t c = 0; c < cells_.size(); ++c) {
            const std::vector<int>& in = cells_[c];
            const int cx = static_cast<int>(c % nx_), cy = static_cast<int>(c / nx_);
            for (size_t i = 0; i < in.size(); ++i)
                for (size_t j = i + 1; j < in.size(); ++j) {
                    const Segment &s = segments[in[i]], &u = segments[in[j]];
                    if (s.maxX < u.minX || u.maxX < s.minX || s.maxY < u.minY || u.maxY < s.minY) continue;
                    if (CellX(static_cast<double>(std::max(s.minX, u.minX))) != cx ||
                        CellY(static_cast<double>(std::max(s.minY, u.minY))) != cy)
                        continue;
                    if (f(s, u)) return true;
                }
        }
        return false;
    }
    void InsertAll(const std::vector<Segment>& segments) {
        for (size_t i = 0; i < segments.size(); ++i) {
            const Segment& g = segments[i];
            Insert(static_cast<int>(i), static_cast<double>(g.minX), static_cast<double>(g.minY),
                   static_cast<double>(g.maxX), static_cast<double>(g.maxY));
        }
    }

private:
    int64_t minX_, minY_;
    double cell_;
    int nx_, ny_;
    std::vector<std::vector<int>> cells_;
};

// ---- Bevel inset ----------------------------------------------------------------

struct Move {
    double x = 0, y = 0;
};

// Inward move of every outline point for an inset d (grid units): along the
// bisector of the edges' inner normals, far enough that straight edges move
// by d, at most 2d at sharp corners.
std::vector<Move> InsetMoves(const std::vector<Ring>& rings, double d) {
    std::vector<Move> moves;
    for (const Ring& r : rings) {
        const size_t n = r.p.size();
        for (size_t k = 0; k < n; ++k) {
            const GridPoint& a = r.p[(k + n - 1) % n];
            const GridPoint& b = r.p[k];
            const GridPoint& c = r.p[(k + 1) % n];
            double e1x = static_cast<double>(b.x - a.x), e1y = static_cast<double>(b.y - a.y);
            double e2x = static_cast<double>(c.x - b.x), e2y = static_cast<double>(c.y - b.y);
            double l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
            e1x /= l1, e1y /= l1, e2x /= l2, e2y /= l2;
            double nx = -e1y - e2y, ny = e1x + e2x;  // sum of the left normals
            double nl = std::hypot(nx, ny);
            double cosTurn = e1x * e2x + e1y * e2y;
            Move m;
            if (nl > 1e-9) {
                double factor = 1 + cosTurn > 0.5 ? std::sqrt(2 / (1 + cosTurn)) : 2.0;
                factor = std::min(factor, 2.0);
                m.x = nx / nl * d * factor;
                m.y = ny / nl * d * factor;
            }
            moves.push_back(m);
        }
    }
    return moves;
}

class InsetSolver {
public:
    InsetSolver(const std::vector<Ring>& rings, double d) : rings_(rings), d_(d) {
        for (const Ring& r : rings) {
            first_.push_back(static_cast<int>(p_.size()));
            for (size_t k = 0; k < r.p.size(); ++k) {
                p_.push_back(r.p[k]);
                ring_.push_back(static_cast<int>(first_.size()) - 1);
            }
        }
        first_.push_back(static_cast<int>(p_.size()));
        n_ = static_cast<int>(p_.size());
        minX_ = minY_ = INT64_MAX;
        maxX_ = maxY_ = INT64_MIN;
        for (const GridPoint& q : p_) {
            minX_ = std::min(minX_, q.x), minY_ = std::min(minY_, q.y);
            maxX_ = std::max(maxX_, q.x), maxY_ = std::max(maxY_, q.y);
        }
        moves_ = InsetMoves(rings, d);
    }

    // The inset rings (same points, same order as the outline rings).
    std::vector<std::vector<GridPoint>> Solve() {
        std::vector<double> t = RayLimits();
        for (int round = 0; round < 40; ++round) {
            Place(t);
            std::vector<char> blamed(n_, 0);
            if (!FindClashes(blamed)) return Rings();
            for (int k = 0; k < n_; ++k)
                if (blamed[k]) t[k] = round < 12 ? t[k] * 0.5 : 0;
        }
        q_ = p_;
        return Rings();
    }

private:
    int Next(int k) const { return k + 1 < first_[ring_[k] + 1] ? k + 1 : first_[ring_[k]]; }
    int Prev(int k) const { return k > first_[ring_[k]] ? k - 1 : first_[ring_[k] + 1] - 1; }

    std::vector<std::vector<GridPoint>> Rings() const {
        std::vector<std::vector<GridPoint>> out(rings_.size());
        for (size_t r = 0; r < rings_.size(); ++r) out[r].assign(q_.begin() + first_[r], q_.begin() + first_[r + 1]);
        return out;
    }

    // Where each point may go at most: 0.45 of the way to the outline that
    // lies ahead of it (the point there moves towards it too).
    std::vector<double> RayLimits() const {
        constexpr double kReach = 2.25, kShare = 0.45;
        std::vector<double> t(n_, 1.0);
        SegmentBuckets buckets(minX_, minY_, maxX_, maxY_, static_cast<size_t>(n_), 4 * d_);
        for (int k = 0; k < n_; ++k) {
            const GridPoint &a = p_[k], &b = p_[Next(k)];
            buckets.Insert(k, static_cast<double>(std::min(a.x, b.x)), static_cast<double>(std::min(a.y, b.y)),
                           static_cast<double>(std::max(a.x, b.x)), static_cast<double>(std::max(a.y, b.y)));
        }
        std::vector<int> seen(n_, -1);
        for (int k = 0; k < n_; ++k) {
            const double px = static_cast<double>(p_[k].x), py = static_cast<double>(p_[k].y);
            const double vx = moves_[k].x * kReach, vy = moves_[k].y * kReach;
            if (vx == 0 && vy == 0) continue;
            double best = 1;
            buckets.Visit(std::min(px, px + vx), std::min(py, py + vy), std::max(px, px + vx), std::max(py, py + vy),
                          [&](int e, int, int) {
                              if (seen[e] == k || e == k || e == Prev(k)) return;
                              seen[e] = k;
                              const GridPoint &a = p_[e], &b = p_[Next(e)];
                              double ex = static_cast<double>(b.x - a.x), ey = static_cast<double>(b.y - a.y);
                              double denom = vx * ey - vy * ex;
                              if (std::fabs(denom) < 1e-12) return;
                              double wx = static_cast<double>(a.x) - px, wy = static_cast<double>(a.y) - py;
                              double s = (wx * ey - wy * ex) / denom, u = (wx * vy - wy * vx) / denom;
                              if (s > 0 && s < best && u >= 0 && u <= 1) best = s;
                          });
            t[k] = std::min(1.0, kShare * kReach * best);
        }
        return t;
    }

    void Place(const std::vector<double>& t) {
        q_.resize(n_);
        for (int k = 0; k < n_; ++k)
            q_[k] = GridPoint{p_[k].x + std::llround(moves_[k].x * t[k]), p_[k].y + std::llround(moves_[k].y * t[k])};
        // Ids: an unmoved point is its outline point; a run of equal
        // neighbours along a ring is one vertex.
        qid_.resize(n_);
        for (int k = 0; k < n_; ++k) qid_[k] = q_[k] == p_[k] ? k : n_ + k;
        for (size_t r = 0; r + 1 < first_.size(); ++r) {
            const int a = first_[r], b = first_[r + 1];
            for (int k = a + 1; k < b; ++k)
                if (qid_[k] >= n_ && q_[k] == q_[k - 1] && qid_[k - 1] >= n_) qid_[k] = qid_[k - 1];
            if (b - a > 1 && qid_[a] >= n_ && q_[a] == q_[b - 1] && qid_[b - 1] >= n_) {
                const int old = qid_[b - 1];
                for (int k = b - 1; k >= a && qid_[k] == old; --k) qid_[k] = qid_[a];
            }
        }
    }

    void Blame(std::vector<char>& blamed, const Segment& s) const {
        if (s.owner1 >= 0) blamed[s.owner1] = 1;
        if (s.owner2 >= 0) blamed[s.owner2] = 1;
    }

    // Marks the points whose moves make edges or moves cross, touch, fold
    // a band quad or turn an inset ring over. True when any did.
    bool FindClashes(std::vector<char>& blamed) const {
        std::vector<Segment> segments;
        segments.reserve(static_cast<size_t>(n_) * 3);
        for (int k = 0; k < n_; ++k) {
            const int c = Next(k);
            segments.push_back(MakeSegment(p_[k], p_[c], k, c, -1, -1));
            if (qid_[k] != k) segments.push_back(MakeSegment(p_[k], q_[k], k, qid_[k], k, -1));
            if (qid_[k] != qid_[c] && !(qid_[k] == k && qid_[c] == c))
                segments.push_back(MakeSegment(q_[k], q_[c], qid_[k], qid_[c], k, c));
        }
        bool any = false;
        SegmentBuckets buckets(minX_, minY_, maxX_, maxY_, segments.size(), 1);
        buckets.InsertAll(segments);
        buckets.AnyPair(segments, [&](const Segment& s, const Segment& u) {
            if (s.owner1 < 0 && u.owner1 < 0) return false;  // two outline edges
            if (Clash(s, u)) {
                Blame(blamed, s);
                Blame(blamed, u);
                any = true;
            }
            return false;
        });
        // Each band quad keeps its turn; each inset ring its orientation.
        for (size_t r = 0; r + 1 < first_.size(); ++r) {
            const int a = first_[r], b = first_[r + 1];
            bool ringBad = false;
            std::vector<GridPoint> inset;
            for (int k = a; k < b; ++k) {
                const int c = Next(k);
                if (qid_[k] != k || qid_[c] != c) {
                    std::vector<GridPoint> quad = {p_[k], p_[c], q_[c], q_[k]};
                    if (GridRingArea2(quad) <= 0) {
                        blamed[k] = blamed[c] = 1;
                        any = true;
                    }
                }
                if (inset.empty() || !(inset.back() == q_[k])) inset.push_back(q_[k]);
            }
            while (inset.size() > 1 && inset.front() == inset.back()) inset.pop_back();
            const Ring& ring = rings_[r];
            if (inset.size() >= 3) {
                Wide area = GridRingArea2(inset);
                ringBad = ring.hole ? area >= 0 : area <= 0;
            } else {
                // An outline may shrink to one point (a hole in it could not:
                // its face would then fail to cut, and the side goes without
                // inset).
                ringBad = ring.hole || inset.size() == 2;
            }
            if (ringBad) {
                for (int k = a; k < b; ++k) blamed[k] = 1;
                any = true;
            }
        }
        return any;
    }

    const std::vector<Ring>& rings_;
    double d_;
    std::vector<GridPoint> p_, q_;
    std::vector<int> ring_, first_, qid_;
    std::vector<Move> moves_;
    int n_ = 0;
    int64_t minX_, minY_, maxX_, maxY_;
};

// ---- Clean contours ----------------------------------------------------------------

// Winding number of the rings other than `self` around p (p on none of them).
int WindingAround(const std::vector<Ring>& rings, const std::vector<std::array<int64_t, 4>>& boxes, size_t self,
                  const GridPoint& p) {
    int w = 0;
    for (size_t r = 0; r < rings.size(); ++r) {
        const std::array<int64_t, 4>& b = boxes[r];
        if (r == self || p.x < b[0] || p.x > b[2] || p.y < b[1] || p.y > b[3]) continue;
        const std::vector<GridPoint>& q = rings[r].p;
        for (size_t i = 0, n = q.size(); i < n; ++i) {
            const GridPoint &a = q[i], &c = q[(i + 1) % n];
            if (a.y <= p.y) {
                if (c.y > p.y && GridCross(a, c, p) > 0) ++w;
            } else if (c.y <= p.y && GridCross(a, c, p) < 0) {
                --w;
            }
        }
    }
    return w;
}

// The contours as rings (material on the left; `clockwise` contours, as
// TrueType draws outlines, are turned round) when they need no joining: no
// two edges meet but neighbours at their common point, and each contour's
// turn agrees with its nesting (non-zero fill gives each point a winding of
// 0 or 1). Rings whose boxes overlap share a region. False when the
// contours need the union instead.
bool CleanRings(const std::vector<std::vector<GridPoint>>& contours, bool clockwise, std::vector<Ring>& rings) {
    rings.clear();
    for (const std::vector<GridPoint>& c : contours) {
        Ring r;
        for (size_t k = 0; k < c.size(); ++k) {
            const GridPoint& q = clockwise ? c[c.size() - 1 - k] : c[k];
            if (r.p.empty() || !(r.p.back() == q)) r.p.push_back(q);
        }
        while (r.p.size() > 1 && r.p.front() == r.p.back()) r.p.pop_back();
        if (r.p.size() < 3) continue;
        Wide area = GridRingArea2(r.p);
        if (area == 0) return false;
        r.hole = area < 0;
        rings.push_back(std::move(r));
    }
    if (rings.empty()) return false;
    std::vector<Segment> segments;
    std::vector<std::array<int64_t, 4>> boxes;
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    int id = 0;
    for (const Ring& r : rings) {
        std::array<int64_t, 4> box = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
        const int n = static_cast<int>(r.p.size());
        for (int k = 0; k < n; ++k) {
            const GridPoint& q = r.p[k];
            box = {std::min(box[0], q.x), std::min(box[1], q.y), std::max(box[2], q.x), std::max(box[3], q.y)};
            segments.push_back(MakeSegment(q, r.p[(k + 1) % n], id + k, id + (k + 1) % n, 0, -1));
        }
        id += n;
        boxes.push_back(box);
        minX = std::min(minX, box[0]), minY = std::min(minY, box[1]);
        maxX = std::max(maxX, box[2]), maxY = std::max(maxY, box[3]);
    }
    SegmentBuckets buckets(minX, minY, maxX, maxY, segments.size(), 1);
    buckets.InsertAll(segments);
    if (buckets.AnyPair(segments, Clash)) return false;
    for (size_t r = 0; r < rings.size(); ++r)
        if (WindingAround(rings, boxes, r, rings[r].p[0]) != (rings[r].hole ? 1 : 0)) return false;
    // Regions: rings whose boxes overlap, directly or through others.
    std::vector<int> group(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) group[r] = static_cast<int>(r);
    auto root = [&](int r) {
        while (group[r] != r) r = group[r] = group[group[r]];
        return r;
    };
    for (size_t a = 0; a < rings.size(); ++a)
        for (size_t b = a + 1; b < rings.size(); ++b)
            if (boxes[a][0] <= boxes[b][2] && boxes[b][0] <= boxes[a][2] && boxes[a][1] <= boxes[b][3] &&
                boxes[b][1] <= boxes[a][3])
                group[root(static_cast<int>(a))] = root(static_cast<int>(b));
    for (size_t r = 0; r < rings.size(); ++r) rings[r].region = root(static_cast<int>(r));
    std::stable_sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) { return a.region < b.region; });
    return true;
}

// The non-zero union of the contours, for glyphs that overlap, touch or
// cross themselves. Where the union's regions still touch at a point (no
// closed surface can share one), it is shrunk by one grid step and joined
// again. False when even that leaves it unclean (the rings are kept).
bool JoinContours(const std::vector<std::vector<GridPoint>>& contours, std::vector<Ring>& rings) {
    ClipperLib::Paths paths, joined;
    for (const std::vector<GridPoint>& c : contours) {
        ClipperLib::Path path;
        for (const GridPoint& q : c) path.emplace_back(q.x, q.y);
        paths.push_back(std::move(path));
    }
    auto toRings = [](const ClipperLib::Paths& from) {
        std::vector<std::vector<GridPoint>> out;
        for (const ClipperLib::Path& path : from) {
            std::vector<GridPoint> ring;
            for (const ClipperLib::IntPoint& q : path) ring.push_back(GridPoint{q.X, q.Y});
            out.push_back(std::move(ring));
        }
        return out;
    };
    try {
        for (int shrink = 0; shrink <= 3; ++shrink) {
            if (shrink > 0) {
                ClipperLib::ClipperOffset offset(2.0);
                offset.AddPaths(joined, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
                offset.Execute(paths, -1.0);
            }
            ClipperLib::Clipper clipper;
            clipper.StrictlySimple(true);
            clipper.AddPaths(paths, ClipperLib::ptSubject, true);
            joined.clear();
            clipper.Execute(ClipperLib::ctUnion, joined, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            if (CleanRings(toRings(joined), false, rings)) return true;
        }
    } catch (const ClipperLib::clipperException&) {
    }
    rings.clear();
    for (std::vector<GridPoint>& c : toRings(joined)) {
        Ring r;
        r.p = std::move(c);
        if (r.p.size() < 3 || GridRingArea2(r.p) == 0) continue;
        r.hole = GridRingArea2(r.p) < 0;
        rings.push_back(std::move(r));
    }
    return false;
}

// ---- Triangles ------------------------------------------------------------------

struct Vertex {
    int64_t x, y, z;
    bool operator==(const Vertex&) const = default;
};

class Emitter {
public:
    Emitter(const TextGrid& grid) : grid_(grid) {}

    void Triangle(TriangleList* list, const Vertex& a, const Vertex& b, const Vertex& c) const {
        if (!list) return;
        list->triangles.push_back({{Point(a), Point(b), Point(c)}});
    }

    // A quad given as a cycle that turns outward; corners that coincide are
    // dropped.
    void Quad(TriangleList* list, const Vertex (&corner)[4]) const {
        if (!list) return;
        Vertex v[4];
        int n = 0;
        for (const Vertex& c : corner)
            if (n == 0 || !(v[n - 1] == c)) v[n++] = c;
        while (n > 1 && v[0] == v[n - 1]) --n;
        if (n == 3) {
            if (!Degenerate(v[0], v[1], v[2])) Triangle(list, v[0], v[1], v[2]);
            return;
        }
        if (n < 4) return;
        // Seen from above a band quad turns one way; neither half may turn
        // the other way (a fold). Walls stand upright and turn neither way.
        const Wide turn = Turn(v[0], v[1], v[2]) + Turn(v[0], v[2], v[3]);
        const int sign = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        auto fits = [&](int a, int b, int c) {
            return !Degenerate(v[a], v[b], v[c]) && Turn(v[a], v[b], v[c]) * sign >= 0;
        };
        if (fits(0, 1, 2) && fits(0, 2, 3)) {
            Triangle(list, v[0], v[1], v[2]);
            Triangle(list, v[0], v[2], v[3]);
        } else {
            Triangle(list, v[0], v[1], v[3]);
            Triangle(list, v[1], v[2], v[3]);
        }
    }

private:
    static Wide Turn(const Vertex& a, const Vertex& b, const Vertex& c) {
        return static_cast<Wide>(b.x - a.x) * (c.y - a.y) - static_cast<Wide>(b.y - a.y) * (c.x - a.x);
    }
    static bool Degenerate(const Vertex& a, const Vertex& b, const Vertex& c) {
        Wide ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        return uy * vz - uz * vy == 0 && uz * vx - ux * vz == 0 && ux * vy - uy * vx == 0;
    }
    Point3d Point(const Vertex& v) const { return Point3d{grid_.Value(v.x), grid_.Value(v.y), grid_.Value(v.z)}; }
    const TextGrid& grid_;
};

std::vector<GridPoint> Deduplicated(const std::vector<GridPoint>& ring) {
    std::vector<GridPoint> out;
    for (const GridPoint& q : ring)
        if (out.empty() || !(out.back() == q)) out.push_back(q);
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

// Cuts the face of every region from its inset rings; false when one could
// not be cut. `triangles` gets the corners, counter-clockwise.
bool CutFaces(const std::vector<Ring>& rings, const std::vector<std::vector<GridPoint>>& inset,
              std::vector<std::array<GridPoint, 3>>& triangles) {
    bool ok = true;
    std::vector<std::vector<GridPoint>> region;
    std::vector<GridPoint> corners;
    std::vector<std::array<int, 3>> cut;
    for (size_t r = 0; r < rings.size();) {
        size_t end = r + 1;
        while (end < rings.size() && rings[end].region == rings[r].region) ++end;
        region.clear();
        for (size_t k = r; k < end; ++k) {
            std::vector<GridPoint> ring = Deduplicated(inset[k]);
            if (ring.size() >= 3) region.push_back(std::move(ring));
        }
        r = end;
        if (region.empty()) continue;  // shrunk to points
        cut.clear();
        if (!TriangulateGridRegion(region, cut)) {
            ok = false;
            continue;
        }
        corners.clear();
        for (const std::vector<GridPoint>& ring : region) corners.insert(corners.end(), ring.begin(), ring.end());
        for (const std::array<int, 3>& t : cut) triangles.push_back({corners[t[0]], corners[t[1]], corners[t[2]]});
    }
    return ok;
}

struct Side {
    std::vector<std::vector<GridPoint>> inset;
    std::vector<std::array<GridPoint, 3>> face;
    bool cut = true;
};

// The inset and face of one side; an inset whose face cannot be cut gives
// way to the outline itself.
Side MakeSide(const std::vector<Ring>& rings, double inset) {
    Side s;
    if (inset > 0) {
        s.inset = InsetSolver(rings, inset).Solve();
        if (CutFaces(rings, s.inset, s.face)) return s;
        s.face.clear();
    }
    s.inset.clear();
    for (const Ring& r : rings) s.inset.push_back(r.p);
    s.cut = CutFaces(rings, s.inset, s.face);
    return s;
}

}  // namespace

double SnapToTextGrid(double value, double magnitude, int precision) {
    TextGrid g = MakeGrid(magnitude, precision);
    return g.Value(g.Units(value));
}

namespace {

// The text's outline on its grid; false when it has no contours.
struct TextOutline {
    TextGrid grid;
    GlyphLevels levels;
    std::vector<Ring> rings;
    bool clean = true;  // false when even the joined outline touches itself
};

bool PrepareOutline(const TrueTypeFont& font, const std::vector<PlacedGlyph>& glyphs, const FontOptions& o,
                    TextOutline& out) {
    // Flattened contours at their pens, and the largest coordinate.
    std::vector<std::vector<Point3d>> contours;
    out.levels = ComputeGlyphLevels(o);
    double magnitude = std::max(std::fabs(out.levels.front), std::fabs(out.levels.back));
    TextPolygon flat;
    for (const PlacedGlyph& g : glyphs) {
        if (g.glyph < 0 || g.glyph >= font.numGlyphs || static_cast<size_t>(g.glyph) >= font.glyphs.size()) continue;
        const size_t count = font.glyphs[g.glyph].contours.size();
        for (size_t c = 0; c < count; ++c) {
            FlattenGlyphContour(font, g.glyph, static_cast<int>(c), o.curveSteps, 0, flat);
            if (flat.points.size() < 3) continue;
            for (Point3d& q : flat.points) {
                q.x += g.pen.x;
                q.y += g.pen.y;
                magnitude = std::max({magnitude, std::fabs(q.x), std::fabs(q.y)});
            }
            contours.push_back(std::move(flat.points));
        }
    }
    if (contours.empty()) return false;
    out.grid = MakeGrid(magnitude, o.precision);
    std::vector<std::vector<GridPoint>> snapped;
    for (const std::vector<Point3d>& c : contours) {
        std::vector<GridPoint> ring;
        ring.reserve(c.size());
        for (const Point3d& q : c) ring.push_back(GridPoint{out.grid.Units(q.x), out.grid.Units(q.y)});
        snapped.push_back(std::move(ring));
    }
    if (!CleanRings(snapped, true, out.rings)) out.clean = JoinContours(snapped, out.rings);
    return !out.rings.empty();
}

}  // namespace

std::vector<std::vector<std::vector<GridPoint>>> GlyphFaceRegions(const TrueTypeFont& font, int glyph,
                                                                  const FontOptions& o) {
    std::vector<std::vector<std::vector<GridPoint>>> regions;
    TextOutline outline;
    if (!PrepareOutline(font, {PlacedGlyph{glyph, Point3d{}}}, o, outline)) return regions;
    for (size_t r = 0; r < outline.rings.size(); ++r) {
        if (r == 0 || outline.rings[r].region != outline.rings[r - 1].region) regions.emplace_back();
        regions.back().push_back(outline.rings[r].p);
    }
    return regions;
}

int BuildTextMesh(const TrueTypeFont& font, const std::vector<PlacedGlyph>& glyphs, const FontOptions& o,
                  const TextMeshLists& lists, int* faceFailures) {
    try {
        TextOutline outline;
        if (!PrepareOutline(font, glyphs, o, outline)) return 0;
        if (!outline.clean && faceFailures) ++*faceFailures;
        const TextGrid& grid = outline.grid;
        const GlyphLevels& levels = outline.levels;
        const std::vector<Ring>& rings = outline.rings;

        // Levels on the grid: front above back, the wall ends between them.
        int64_t zf = grid.Units(levels.front), zb = grid.Units(levels.back);
        if (zf < zb) std::swap(zf, zb);
        int64_t wf = std::clamp(grid.Units(levels.wallFront), zb, zf);
        int64_t wb = std::clamp(grid.Units(levels.wallBack), zb, zf);
        if (wf < wb) wf = wb = zb + (zf - zb) / 2;
        const bool frontBand = zf > wf, backBand = wb > zb;

        const double frontInset = frontBand ? std::max(0.0, grid.Length(o.frontBevelInset)) : 0;
        const double backInset = backBand ? std::max(0.0, grid.Length(o.backBevelInset)) : 0;
        const Side front = MakeSide(rings, frontInset);
        const Side backOwn = backInset == frontInset ? Side{} : MakeSide(rings, backInset);
        const Side& back = backInset == frontInset ? front : backOwn;
        if (faceFailures) {
            *faceFailures += o.frontFaces && lists.frontFaces && !front.cut;
            *faceFailures += o.backFaces && lists.backFaces && !back.cut;
        }

        Emitter emit(grid);
        if (o.frontFaces)
            for (const auto& t : front.face)
                emit.Triangle(lists.frontFaces, {t[0].x, t[0].y, zf}, {t[1].x, t[1].y, zf}, {t[2].x, t[2].y, zf});
        if (o.backFaces)
            for (const auto& t : back.face)
                emit.Triangle(lists.backFaces, {t[0].x, t[0].y, zb}, {t[2].x, t[2].y, zb}, {t[1].x, t[1].y, zb});
        for (size_t r = 0; r < rings.size(); ++r) {
            const std::vector<GridPoint>& p = rings[r].p;
            const std::vector<GridPoint>& qf = front.inset[r];
            const std::vector<GridPoint>& qb = back.inset[r];
            for (size_t b = 0, n = p.size(); b < n; ++b) {
                const size_t c = b + 1 == n ? 0 : b + 1;
                if (frontBand)
                    emit.Quad(lists.frontBevels,
                              {{p[b].x, p[b].y, wf}, {p[c].x, p[c].y, wf}, {qf[c].x, qf[c].y, zf}, {qf[b].x, qf[b].y, zf}});
                if (backBand)
                    emit.Quad(lists.backBevels,
                              {{p[c].x, p[c].y, wb}, {p[b].x, p[b].y, wb}, {qb[b].x, qb[b].y, zb}, {qb[c].x, qb[c].y, zb}});
                if (wf > wb)
                    emit.Quad(lists.sideWalls,
                              {{p[b].x, p[b].y, wf}, {p[b].x, p[b].y, wb}, {p[c].x, p[c].y, wb}, {p[c].x, p[c].y, wf}});
            }
        }
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return 0;
}
