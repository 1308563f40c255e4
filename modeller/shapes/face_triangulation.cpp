// Face triangulation on an integer grid: a sweep from the top adds the
// diagonals that cut the region into y-monotone pieces, each piece is cut
// into triangles by the usual stack walk, and edge flips then make the
// triangles as Delaunay as their fixed edges allow (fewer slivers).
//
//   1. Sweep: vertices top to bottom (y down, then x up); each is a start,
//      end, split, merge or regular vertex; split and merge vertices get a
//      diagonal to the helper of the edge left of them.
//   2. Pieces: the faces of the boundary plus diagonals, traced with the
//      region on the left.
//   3. Stack walk per piece; an ear-clipping pass takes over a piece whose
//      walk would make a zero-area triangle.
//   4. Flips, then a check: every triangle counter-clockwise, the areas add
//      up to the region's, the count is what the ring and hole counts give.
#include "modeller/shapes/face_triangulation.h"

#include <algorithm>
#include <cmath>

namespace {

using Wide = __int128;

bool Above(const GridPoint& a, const GridPoint& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); }

Wide Cross(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
    return static_cast<Wide>(b.x - a.x) * (c.y - a.y) - static_cast<Wide>(b.y - a.y) * (c.x - a.x);
}

enum class Kind : uint8_t { Start, End, Split, Merge, Regular };

struct Region {
    std::vector<GridPoint> p;
    std::vector<int> prev, next;
    std::vector<Kind> kind;
};

// x of edge a-b (a above b, not horizontal) at height y, as num / den with
// den > 0.
struct Intercept {
    Wide num, den;
};
Intercept XAt(const GridPoint& a, const GridPoint& b, int64_t y) {
    Wide den = b.y - a.y;
    Wide num = static_cast<Wide>(a.x) * den + static_cast<Wide>(y - a.y) * (b.x - a.x);
    if (den < 0) num = -num, den = -den;
    return {num, den};
}

// The active edge (by its start vertex) nearest to the left of v; -1 when none.
int EdgeLeftOf(const Region& r, const std::vector<int>& active, int v) {
    const GridPoint& q = r.p[v];
    int best = -1;
    Intercept bestX{0, 1};
    for (int e : active) {
        const GridPoint& a = r.p[e];
        const GridPoint& b = r.p[r.next[e]];
        if (a.y == b.y) continue;  // never spans a vertex being swept
        Intercept x = XAt(Above(a, b) ? a : b, Above(a, b) ? b : a, q.y);
        if (!(x.num < static_cast<Wide>(q.x) * x.den)) continue;
        if (best < 0 || x.num * bestX.den > bestX.num * x.den) best = e, bestX = x;
    }
    return best;
}

bool AddDiagonals(const Region& r, std::vector<std::pair<int, int>>& diagonals) {
    const int n = static_cast<int>(r.p.size());
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return Above(r.p[a], r.p[b]); });
    std::vector<int> active, helper(n, -1);
    auto erase = [&](int e) {
        auto it = std::find(active.begin(), active.end(), e);
        if (it == active.end()) return false;
        *it = active.back();
        active.pop_back();
        return true;
    };
    auto isMerge = [&](int v) { return v >= 0 && r.kind[v] == Kind::Merge; };
    for (int v : order) {
        const int e = r.prev[v];
        switch (r.kind[v]) {
        case Kind::Start:
            active.push_back(v);
            helper[v] = v;
            break;
        case Kind::End:
            if (isMerge(helper[e])) diagonals.push_back({v, helper[e]});
            if (!erase(e)) return false;
            break;
        case Kind::Split: {
            int left = EdgeLeftOf(r, active, v);
            if (left < 0) return false;
            diagonals.push_back({v, helper[left]});
            helper[left] = v;
            active.push_back(v);
            helper[v] = v;
            break;
        }
        case Kind::Merge: {
            if (isMerge(helper[e])) diagonals.push_back({v, helper[e]});
            if (!erase(e)) return false;
            int left = EdgeLeftOf(r, active, v);
            if (left < 0) return false;
            if (isMerge(helper[left])) diagonals.push_back({v, helper[left]});
            helper[left] = v;
            break;
        }
        case Kind::Regular:
            if (Above(r.p[r.prev[v]], r.p[v])) {  // going down: the region is on the right
                if (isMerge(helper[e])) diagonals.push_back({v, helper[e]});
                if (!erase(e)) return false;
                active.push_back(v);
                helper[v] = v;
            } else {
                int left = EdgeLeftOf(r, active, v);
                if (left < 0) return false;
                if (isMerge(helper[left])) diagonals.push_back({v, helper[left]});
                helper[left] = v;
            }
            break;
        }
    }
    return true;
}

// True when b comes before c turning clockwise from direction `ref` (all
// three are vectors from the same vertex).
bool ClockwiseBefore(const GridPoint& ref, const GridPoint& b, const GridPoint& c) {
    auto group = [&](const GridPoint& a) {
        Wide cr = static_cast<Wide>(ref.x) * a.y - static_cast<Wide>(ref.y) * a.x;
        Wide dot = static_cast<Wide>(ref.x) * a.x + static_cast<Wide>(ref.y) * a.y;
        if (cr < 0) return 0;
        if (cr == 0 && dot < 0) return 1;
        if (cr > 0) return 2;
        return 3;
    };
    int gb = group(b), gc = group(c);
    if (gb != gc) return gb < gc;
    return static_cast<Wide>(b.x) * c.y - static_cast<Wide>(b.y) * c.x < 0;
}

// Emits a counter-clockwise triangle; false for a zero-area one.
bool Emit(const Region& r, int a, int b, int c, std::vector<std::array<int, 3>>& out) {
    Wide s = Cross(r.p[a], r.p[b], r.p[c]);
    if (s == 0) return false;
    if (s > 0) out.push_back({a, b, c});
    else out.push_back({a, c, b});
    return true;
}

// Ear clipping of one simple piece (counter-clockwise): an ear is strictly
// convex and its closed triangle holds no other vertex.
bool ClipEars(const Region& r, std::vector<int> piece, std::vector<std::array<int, 3>>& out) {
    size_t guard = piece.size() * piece.size() + 8;
    size_t i = 0;
    while (piece.size() > 3 && guard-- > 0) {
        const size_t n = piece.size();
        const int a = piece[(i + n - 1) % n], b = piece[i % n], c = piece[(i + 1) % n];
        bool ear = Cross(r.p[a], r.p[b], r.p[c]) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            int v = piece[k];
            if (v == a || v == b || v == c) continue;
            const GridPoint& q = r.p[v];
            ear = !(Cross(r.p[a], r.p[b], q) >= 0 && Cross(r.p[b], r.p[c], q) >= 0 && Cross(r.p[c], r.p[a], q) >= 0);
        }
        if (ear) {
            out.push_back({a, b, c});
            piece.erase(piece.begin() + static_cast<std::ptrdiff_t>(i % n));
            i = i % n == 0 ? 0 : i % n - 1;
        } else {
            ++i;
        }
    }
    if (piece.size() != 3) return false;
    return Emit(r, piece[0], piece[1], piece[2], out);
}

// Stack walk over one y-monotone piece given counter-clockwise.
bool CutMonotone(const Region& r, const std::vector<int>& piece, std::vector<std::array<int, 3>>& out) {
    const size_t n = piece.size();
    if (n < 3) return false;
    if (n == 3) return Emit(r, piece[0], piece[1], piece[2], out);
    size_t top = 0, bottom = 0;
    for (size_t i = 1; i < n; ++i) {
        if (Above(r.p[piece[i]], r.p[piece[top]])) top = i;
        if (Above(r.p[piece[bottom]], r.p[piece[i]])) bottom = i;
    }
    // Counter-clockwise from the top runs down the left chain.
    std::vector<std::pair<int, bool>> sorted;  // vertex, on the left chain
    sorted.reserve(n);
    size_t l = top, rr = top;
    sorted.push_back({piece[top], true});
    for (size_t k = 1; k < n; ++k) {
        size_t ln = (l + 1) % n, rn = (rr + n - 1) % n;
        bool takeLeft = l != bottom && (rr == bottom || Above(r.p[piece[ln]], r.p[piece[rn]]));
        if (takeLeft) {
            l = ln;
            sorted.push_back({piece[l], true});
        } else {
            rr = rn;
            sorted.push_back({piece[rr], rn == bottom});
        }
    }
    const size_t before = out.size();
    std::vector<std::pair<int, bool>> stack = {sorted[0], sorted[1]};
    for (size_t j = 2; j + 1 < n; ++j) {
        const auto [u, left] = sorted[j];
        if (left != stack.back().second) {
            for (size_t i = 0; i + 1 < stack.size(); ++i)
                if (!Emit(r, u, stack[i].first, stack[i + 1].first, out)) goto fallback;
            stack = {sorted[j - 1], sorted[j]};
        } else {
            auto last = stack.back();
            stack.pop_back();
            while (!stack.empty()) {
                int t = stack.back().first;
                Wide turn = left ? Cross(r.p[t], r.p[last.first], r.p[u]) : Cross(r.p[u], r.p[last.first], r.p[t]);
                if (turn <= 0) break;
                if (!Emit(r, u, last.first, t, out)) goto fallback;
                last = stack.back();
                stack.pop_back();
            }
            stack.push_back(last);
            stack.push_back(sorted[j]);
        }
    }
    for (size_t i = 0; i + 1 < stack.size(); ++i)
        if (!Emit(r, sorted[n - 1].first, stack[i].first, stack[i + 1].first, out)) goto fallback;
    return true;
fallback:
    out.resize(before);
    return ClipEars(r, piece, out);
}

bool CutPieces(const Region& r, const std::vector<std::pair<int, int>>& diagonals,
               std::vector<std::array<int, 3>>& out) {
    const int n = static_cast<int>(r.p.size());
    // Half-edges leaving each vertex (its boundary edge and its diagonals),
    // packed per vertex: from[start[v]] .. from[start[v + 1]].
    std::vector<int> start(n + 1, 1), to;
    for (auto [a, b] : diagonals) ++start[a], ++start[b];
    int sum = 0;
    for (int v = 0; v <= n; ++v) {
        int c = v < n ? start[v] : 0;
        start[v] = sum;
        sum += c;
    }
    to.resize(static_cast<size_t>(sum));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int v = 0; v < n; ++v) to[fill[v]++] = r.next[v];
    for (auto [a, b] : diagonals) {
        to[fill[a]++] = b;
        to[fill[b]++] = a;
    }
    std::vector<char> used(to.size(), 0);
    auto vec = [&](int from, int end) { return GridPoint{r.p[end].x - r.p[from].x, r.p[end].y - r.p[from].y}; };
    std::vector<int> piece;
    for (int h0 = 0; h0 < sum; ++h0) {
        if (used[h0]) continue;
        piece.clear();
        int h = h0, from = static_cast<int>(std::upper_bound(start.begin(), start.end(), h0) - start.begin()) - 1;
        size_t guard = to.size() + 2;
        while (!used[h]) {
            if (guard-- == 0) return false;
            used[h] = 1;
            piece.push_back(from);
            const int at = to[h];
            // Next: the neighbour of `at` first clockwise from `from`, among
            // every edge at `at` (its incoming boundary edge bounds the turn
            // but is never walked).
            const GridPoint ref = vec(at, from);
            int best = r.prev[at], bestHalf = -1;
            for (int k = start[at]; k < start[at + 1]; ++k) {
                const int w = to[k];
                if (w != from && ClockwiseBefore(ref, vec(at, w), vec(at, best))) best = w, bestHalf = k;
            }
            if (bestHalf < 0) return false;
            from = at;
            h = bestHalf;
        }
        if (h != h0 || !CutMonotone(r, piece, out)) return false;
    }
    return true;
}

// Lawson flips: an inner edge whose opposite corners see each other inside
// their circumcircles is flipped when the quad is strictly convex.
void FlipTowardsDelaunay(const Region& r, std::vector<std::array<int, 3>>& t) {
    const int count = static_cast<int>(t.size());
    if (count < 2) return;
    // across[i * 3 + k]: the triangle on the other side of edge k of i
    // (from corner k to corner k + 1), -1 at the boundary.
    const int n = static_cast<int>(r.p.size());
    thread_local std::vector<int> start, edges, across, fill, stack;
    start.assign(static_cast<size_t>(n) + 1, 0);
    edges.resize(static_cast<size_t>(count) * 3);
    across.assign(static_cast<size_t>(count) * 3, -1);
    for (const std::array<int, 3>& tri : t)
        for (int v : tri) ++start[v + 1];
    for (int v = 0; v < n; ++v) start[v + 1] += start[v];
    fill.assign(start.begin(), start.end() - 1);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k) edges[fill[t[i][k]]++] = i * 3 + k;  // edges leaving each vertex
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k) {
            const int a = t[i][k], b = t[i][(k + 1) % 3];
            for (int e = start[b]; e < start[b + 1]; ++e) {
                const int j = edges[e] / 3, m = edges[e] % 3;
                if (t[j][(m + 1) % 3] == a) across[i * 3 + k] = j;
            }
        }
    auto edgeOf = [&](int i, int a, int b) {
        for (int k = 0; k < 3; ++k)
            if (t[i][k] == a && t[i][(k + 1) % 3] == b) return k;
        return -1;
    };
    // d inside the circle through a, b, c (counter-clockwise), in doubles
    // (exact for four-digit grids, near enough above): a nearly flat
    // triangle has a huge circle, and its flip matters most. Validity never
    // rests on it: a flip needs a strictly convex quad, tested exactly.
    auto inCircle = [&](int a, int b, int c, int d) {
        const GridPoint &pa = r.p[a], &pb = r.p[b], &pc = r.p[c], &pd = r.p[d];
        double ax = static_cast<double>(pa.x - pd.x), ay = static_cast<double>(pa.y - pd.y);
        double bx = static_cast<double>(pb.x - pd.x), by = static_cast<double>(pb.y - pd.y);
        double cx = static_cast<double>(pc.x - pd.x), cy = static_cast<double>(pc.y - pd.y);
        return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                   (cx * cx + cy * cy) * (ax * by - bx * ay) >
               0;
    };
    stack.clear();
    for (int i = 0; i < count * 3; ++i)
        if (across[i] > i / 3) stack.push_back(i);
    // As many flips as triangles: enough to clear the slivers of the fans,
    // and a bound on the work.
    int budget = count;
    while (!stack.empty() && budget > 0) {
        const int i = stack.back() / 3, k = stack.back() % 3;
        stack.pop_back();
        const int j = across[i * 3 + k];
        if (j < 0) continue;
        const int a = t[i][k], b = t[i][(k + 1) % 3], c = t[i][(k + 2) % 3];
        const int m = edgeOf(j, b, a);
        if (m < 0) continue;
        const int d = t[j][(m + 2) % 3];
        if (!inCircle(a, b, c, d)) continue;
        // New triangles (c, a, d) and (d, b, c): both must turn left.
        if (Cross(r.p[c], r.p[a], r.p[d]) <= 0 || Cross(r.p[d], r.p[b], r.p[c]) <= 0) continue;
        --budget;
        const int nBC = across[i * 3 + (k + 1) % 3], nCA = across[i * 3 + (k + 2) % 3];
        const int nAD = across[j * 3 + (m + 1) % 3], nDB = across[j * 3 + (m + 2) % 3];
        t[i] = {c, a, d};
        t[j] = {d, b, c};
        across[i * 3 + 0] = nCA, across[i * 3 + 1] = nAD, across[i * 3 + 2] = j;
        across[j * 3 + 0] = nDB, across[j * 3 + 1] = nBC, across[j * 3 + 2] = i;
        auto relink = [&](int other, int from, int into, int x, int y) {
            if (other < 0) return;
            int e = edgeOf(other, x, y);
            if (e >= 0 && across[other * 3 + e] == from) across[other * 3 + e] = into;
        };
        relink(nAD, j, i, d, a);
        relink(nBC, i, j, c, b);
        for (int e = 0; e < 3; ++e) stack.push_back(i * 3 + e), stack.push_back(j * 3 + e);
    }
}

}  // namespace

__int128 GridCross(const GridPoint& a, const GridPoint& b, const GridPoint& c) { return Cross(a, b, c); }

__int128 GridRingArea2(const std::vector<GridPoint>& ring) {
    Wide s = 0;
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const GridPoint& a = ring[i];
        const GridPoint& b = ring[(i + 1) % n];
        s += static_cast<Wide>(a.x) * b.y - static_cast<Wide>(a.y) * b.x;
    }
    return s;
}

bool TriangulateGridRegion(const std::vector<std::vector<GridPoint>>& rings, std::vector<std::array<int, 3>>& triangles) {
    Region r;
    int outers = 0, holes = 0;
    Wide area = 0;
    for (const std::vector<GridPoint>& ring : rings) {
        const int n = static_cast<int>(ring.size());
        if (n < 3) return false;
        const int base = static_cast<int>(r.p.size());
        Wide a = GridRingArea2(ring);
        if (a == 0) return false;
        (a > 0 ? outers : holes) += 1;
        area += a;
        for (int i = 0; i < n; ++i) {
            r.p.push_back(ring[i]);
            r.prev.push_back(base + (i + n - 1) % n);
            r.next.push_back(base + (i + 1) % n);
        }
    }
    if (outers == 0 || area <= 0) return false;
    const int n = static_cast<int>(r.p.size());
    r.kind.resize(n);
    for (int v = 0; v < n; ++v) {
        const GridPoint &p = r.p[r.prev[v]], &q = r.p[v], &s = r.p[r.next[v]];
        if (p == q || q == s) return false;
        bool prevBelow = Above(q, p), nextBelow = Above(q, s);
        Wide turn = Cross(p, q, s);
        if (prevBelow == nextBelow && turn == 0) return false;  // a spike
        if (prevBelow && nextBelow) r.kind[v] = turn > 0 ? Kind::Start : Kind::Split;
        else if (!prevBelow && !nextBelow) r.kind[v] = turn > 0 ? Kind::End : Kind::Merge;
        else r.kind[v] = Kind::Regular;
    }
    std::vector<std::pair<int, int>> diagonals;
    std::vector<std::array<int, 3>> cut;
    cut.reserve(static_cast<size_t>(n) + 2 * static_cast<size_t>(holes));
    if (!AddDiagonals(r, diagonals) || !CutPieces(r, diagonals, cut)) return false;
    FlipTowardsDelaunay(r, cut);
    // The triangles tile the region exactly once.
    if (cut.size() != static_cast<size_t>(n + 2 * holes - 2 * outers)) return false;
    Wide sum = 0;
    for (const std::array<int, 3>& t : cut) {
        Wide s = Cross(r.p[t[0]], r.p[t[1]], r.p[t[2]]);
        if (s <= 0) return false;
        sum += s;
    }
    if (sum != area) return false;
    triangles.insert(triangles.end(), cut.begin(), cut.end());
    return true;
}
