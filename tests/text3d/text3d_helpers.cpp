/*
 * Supplies the text mesh tests with fonts, measurements and generator runs. A result file is
 * parsed into triangles, which are then judged for closedness, thinness and volume, while the
 * expected area comes by a second route: the glyph's flattened contours are cut into horizontal
 * slabs and their non-zero fill is summed. The two meet only in the tests, so a mistake in the
 * generator's triangulation can't hide in the expected value. The generator runs change global
 * start paths and the message box answer, and put them back when the run object dies.
 */
#include "text3d_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <sstream>

#include "modeller/core/dosutil.h"

// The first folder with a readable file of that name wins; an empty string means that none has it,
// which callers must test before opening.
std::string DebianFont(const char* name) {
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/liberation2/",
                             "/usr/share/fonts/truetype/freefont/", "/usr/share/fonts/truetype/noto/",
                             "/usr/share/fonts/truetype/povray/"};
    for (const char* folder : folders) {
        std::string path = std::string(folder) + name;
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return "";
}

// A fixture path comes back without a look at the disk; only the Debian lookup reports a missing
// file by an empty string.
std::string TestFontPath(const std::string& name) {
    if (name.rfind("fixture/", 0) == 0) return std::string(MIRDAN_FIXTURES_DIR) + "/truetype/" + name.substr(8);
    return DebianFont(name.c_str());
}

const std::vector<const char*>& SweepFaces() {
    static const std::vector<const char*> faces = {
        "DejaVuSans.ttf",        "DejaVuSerif.ttf",           "LiberationSans-Regular.ttf",
        "LiberationSerif-Regular.ttf", "LiberationMono-Regular.ttf", "LiberationSerif-BoldItalic.ttf",
        "FreeSerif.ttf",         "FreeSerifItalic.ttf",       "FreeMono.ttf",
        "NotoSerif-Regular.ttf", "NotoSerif-Italic.ttf",      "NotoSansDisplay-Bold.ttf"};
    return faces;
}

// Failures are added with ADD_FAILURE because the ASSERT macros need a function returning void.
// The caller has to stop on false itself.
bool OpenDebianFont(const char* name, TrueTypeFont& font) {
    std::string path = DebianFont(name);
    if (path.empty()) {
        ADD_FAILURE() << name << " is not installed (scripts/setup-deps.sh installs the fonts)";
        return false;
    }
    OpenTrueTypeFont(font, path.c_str(), 3, 1, 1033);
    if (font.status != TrueTypeReady) {
        ADD_FAILURE() << name << " opens with status " << font.status;
        return false;
    }
    return true;
}

// Half the z part of the cross product, so this is the area seen along z: a wall parallel to z
// counts as 0, and the winding doesn't matter. Corners (0,0), (2,0), (0,3) give |2*3 - 0*0| / 2 =
// 3.
double TriangleArea(const TextTriangle& t) {
    double ax = t.v[1].x - t.v[0].x, ay = t.v[1].y - t.v[0].y;
    double bx = t.v[2].x - t.v[0].x, by = t.v[2].y - t.v[0].y;
    return std::fabs(ax * by - ay * bx) / 2;
}

double ListArea(const TriangleList& list) {
    double sum = 0;
    for (const TextTriangle& t : list.triangles) sum += TriangleArea(t);
    return sum;
}

int OpenEdgeCount(const std::vector<const TriangleList*>& lists) { return CheckMesh(lists).openEdges; }

// All lists share one corner numbering, so an edge in one list can find its partner in another.
// Corners are the same only when their coordinates are equal exactly; a gap of one last digit
// shows up as open edges.
MeshCheck CheckMesh(const std::vector<const TriangleList*>& lists) {
    MeshCheck check;
    std::map<std::tuple<double, double, double>, int> ids;
    auto id = [&](const Point3d& p) {
        auto [it, added] = ids.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(ids.size()));
        return it->second;
    };
    // Counts each edge by direction, from corner to corner, so that neighbours with the same
    // winding put their common edge under two opposite keys.
    std::map<std::pair<int, int>, int> directed;
    for (const TriangleList* list : lists)
        for (const TextTriangle& t : list->triangles) {
            ++check.triangles;
            const Point3d &a = t.v[0], &b = t.v[1], &c = t.v[2];
            double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            double twiceArea = std::sqrt(nx * nx + ny * ny + nz * nz);
            double longest = std::max({std::hypot(ux, uy, uz), std::hypot(vx, vy, vz),
                                       std::hypot(c.x - b.x, c.y - b.y, c.z - b.z)});
            // Twice the area over the longest side is the triangle's smallest height. The zero
            // test comes first because three equal corners would give 0/0, and a comparison with
            // NaN is false, which would let them pass.
            if (twiceArea == 0 || twiceArea / longest < 1e-7) ++check.thin;
            // Signed volume of the tetrahedron from the origin to this triangle. Over a closed
            // mesh the parts outside cancel, wherever the origin lies, and the sum is positive
            // when the normals point out.
            check.volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                             a.z * (b.x * c.y - b.y * c.x)) / 6;
            int v[3] = {id(a), id(b), id(c)};
            for (int k = 0; k < 3; ++k) ++directed[{v[k], v[(k + 1) % 3]}];
        }
    for (const auto& [edge, count] : directed) {
        // Needed beside the open edge test: two triangles running an edge the same way give 2 + 0
        // = 2, which that test accepts.
        if (count > 1) ++check.sameWayEdges;
        auto back = directed.find({edge.second, edge.first});
        const int reverse = back == directed.end() ? 0 : back->second;
        // An edge used both ways has two entries and is judged at the one starting from the lower
        // id; an edge used one way has a single entry and is judged there. A count of 1 + 0 is a
        // hole, and 2 + 2 means four triangles meeting at one edge.
        if ((edge.first < edge.second || reverse == 0) && count + reverse != 2) ++check.openEdges;
    }
    return check;
}

std::ostream& operator<<(std::ostream& out, const MeshCheck& c) {
    return out << c.triangles << " triangles, " << c.openEdges << " open edges, " << c.sameWayEdges
               << " edges run the same way twice, " << c.thin << " thin triangles, volume " << c.volume;
}

// Triangles are appended to the list, and those read before a bad line stay in it. The header is
// matched by its start, so a trailing carriage return passes. A blank line among the triangles
// fails; a file with the header alone succeeds with none.
bool ReadResultTriangles(const std::string& text, TriangleList& triangles) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line.rfind("TRUETYPE", 0) != 0) return false;
    while (std::getline(in, line)) {
        std::istringstream numbers(line);
        TextTriangle t;
        for (Point3d& p : t.v)
            if (!(numbers >> p.x >> p.y >> p.z)) return false;
        triangles.triangles.push_back(t);
    }
    return true;
}

// Exact comparison works for levels such as 0.5 that a double holds exactly. All three corners
// must be on the level, which leaves out walls and bevels that only touch it.
double AreaAtLevel(const TriangleList& list, double z) {
    double sum = 0;
    for (const TextTriangle& t : list.triangles)
        if (t.v[0].z == z && t.v[1].z == z && t.v[2].z == z) sum += TriangleArea(t);
    return sum;
}

namespace {

// One side of a polygon, stored from its lower end up; winding keeps the original direction, 1 for
// up and -1 for down. Level sides must stay out, since XAt would divide by zero.
struct FillEdge {
    double x0, y0, x1, y1;  // y0 < y1
    int winding;
    double XAt(double y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// Length of the filled part of the line at height y.
double FilledLength(const std::vector<const FillEdge*>& active, double y) {
    std::vector<std::pair<double, int>> crossings;
    for (const FillEdge* e : active) crossings.push_back({e->XAt(y), e->winding});
    std::sort(crossings.begin(), crossings.end());
    double length = 0;
    int winding = 0;
    // A gap counts while the running winding isn't zero. An outer outline from 0 to 10 with an
    // opposite hole from 3 to 7 gives windings 1, 0, 1 and a length of 3 + 3 = 6. Nothing follows
    // the last crossing, where closed polygons are back at 0.
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        if (winding != 0) length += crossings[i + 1].first - crossings[i].first;
    }
    return length;
}

// Area in the slab [low, high], which no corner lies inside: the filled
// length is linear in y unless two edges cross, so a slab whose edges keep
// their order takes the midpoint rule, and one where they swap is halved.
double SlabArea(const std::vector<const FillEdge*>& active, double low, double high, int depth) {
    std::vector<std::pair<double, double>> ends;
    for (const FillEdge* e : active) ends.push_back({e->XAt(low), e->XAt(high)});
    // Edges that start at one point are ordered by their upper ends, so a shared corner isn't
    // taken for a crossing. Edges going 0 to 1 and 1 to 0 do swap.
    std::sort(ends.begin(), ends.end());
    bool crossing = false;
    for (size_t i = 0; i + 1 < ends.size() && !crossing; ++i) crossing = ends[i + 1].second < ends[i].second;
    const double middle = (low + high) / 2;
    // Forty halvings shrink the slab left around a crossing to about 1e-12 of its height, so the
    // midpoint rule's error there is negligible. The tests on middle stop the halving once no
    // double lies between the bounds.
    if (!crossing || depth == 0 || middle <= low || middle >= high) return (high - low) * FilledLength(active, middle);
    return SlabArea(active, low, middle, depth - 1) + SlabArea(active, middle, high, depth - 1);
}

}  // namespace

// Every corner height becomes a slab bound. Two squares of side 0.4, the second moved by 0.2 both
// ways, make three slabs 0.2 high with filled lengths 0.4, 0.6 and 0.4: 0.08 + 0.12 + 0.08 = 0.28.
double NonZeroFillArea(const std::vector<std::vector<Point3d>>& polygons) {
    std::vector<FillEdge> edges;
    std::vector<double> heights;
    for (const std::vector<Point3d>& q : polygons)
        for (size_t i = 0; i < q.size(); ++i) {
            const Point3d& a = q[i];
            const Point3d& b = q[(i + 1) % q.size()];
            heights.push_back(a.y);
            if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
            else if (a.y > b.y) edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    double area = 0;
    std::vector<const FillEdge*> active;
    for (size_t k = 0; k + 1 < heights.size(); ++k) {
        active.clear();
        // An edge either spans a whole slab or misses its inside, as its ends are slab bounds
        // themselves. The heights are copies of the same doubles, so the comparisons need no
        // tolerance.
        for (const FillEdge& e : edges)
            if (e.y0 <= heights[k] && e.y1 >= heights[k + 1]) active.push_back(&e);
        area += SlabArea(active, heights[k], heights[k + 1], 40);
    }
    return area;
}

// The perimeter, written only when asked for, adds up whole contours, including stretches buried
// inside another contour's fill. A tolerance built from it is therefore never too small for
// overlapping components.
double GlyphOutlineArea(const TrueTypeFont& font, int glyph, int steps, double* perimeter) {
    double length = 0;
    std::vector<std::vector<Point3d>> polygons;
    TextPolygon p;
    for (size_t c = 0; c < font.glyphs[glyph].contours.size(); ++c) {
        FlattenGlyphContour(font, glyph, static_cast<int>(c), steps, 0, p);
        const auto& q = p.points;
        if (q.size() < 3) continue;
        for (size_t i = 0; i < q.size(); ++i) {
            const Point3d& a = q[i];
            const Point3d& b = q[(i + 1) % q.size()];
            length += std::hypot(b.x - a.x, b.y - a.y);
        }
        polygons.push_back(q);
    }
    if (perimeter) *perimeter = length;
    return NonZeroFillArea(polygons);
}

std::vector<int> DialogLatin1Codes() {
    std::vector<int> codes;
    for (int c = 128; c < 256; ++c) {
        char text[2] = {static_cast<char>(c), 0};
        ConvertToLatin1(text);
        // The cast matters where char is signed: the byte would be negative and differ from every
        // c, so unchanged codes would be listed too.
        if (static_cast<unsigned char>(text[0]) != c) codes.push_back(static_cast<unsigned char>(text[0]));
    }
    return codes;
}

// An empty result means the contours agree. The line holds x, y and an on-curve flag for each
// point, and at most three differences are spelled out.
std::string ContourMismatch(const std::vector<GlyphPoint>& mine, const std::string& oracleLine) {
    std::istringstream points(oracleLine);
    std::ostringstream why;
    size_t i = 0;
    int x, y, on, shown = 0;
    for (; points >> x >> y >> on; ++i) {
        // Skips the comparison but goes on reading, so that i ends as the oracle's point count.
        // With 4 points here and 6 there, the last two are only counted and the closing message
        // reports 4 against 6.
        if (i >= mine.size() || shown == 3) continue;
        const uint8_t kind = on ? GlyphPointOnCurve : GlyphPointOffCurve;
        if (mine[i].x == x && mine[i].y == y && mine[i].kind == kind) continue;
        why << "point " << i << " is (" << mine[i].x << ", " << mine[i].y << ", " << int{mine[i].kind}
            << "), fontTools (" << x << ", " << y << ", " << int{kind} << "); ";
        ++shown;
    }
    if (i != mine.size()) why << mine.size() << " points, fontTools " << i;
    return why.str();
}

// A folder that can't be opened is passed over, so callers should check how many fonts came back.
std::vector<std::string> FamilyFonts() {
    std::vector<std::string> fonts;
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/liberation2/",
                             "/usr/share/fonts/truetype/freefont/", "/usr/share/fonts/truetype/noto/"};
    for (const char* folder : folders) {
        DIR* dir = opendir(folder);
        if (!dir) continue;
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // The length test keeps size() - 4 from wrapping round on short names such as "." and
            // "..".
            if (name.size() < 4 || name.substr(name.size() - 4) != ".ttf") continue;
            // Noto: the Latin faces only (the others cover other scripts).
            if (name.rfind("Noto", 0) == 0 && name.rfind("NotoSans-", 0) != 0 && name.rfind("NotoSerif-", 0) != 0 &&
                name.rfind("NotoSansDisplay-", 0) != 0 && name.rfind("NotoSerifDisplay-", 0) != 0 &&
                name.rfind("NotoSansMono-", 0) != 0)
                continue;
            fonts.push_back(folder + name);
        }
        closedir(dir);
    }
    // readdir gives no fixed order; sorting makes runs comparable.
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

#include "platform/process.h"
#include "support/temp_folder.h"

std::string RunFontOracle(const std::string& fontPath, const std::vector<std::string>& parts) {
    TempFolder folder;
    ProcRequest request;
    request.program = "/usr/bin/python3";
    request.arguments = {std::string(MIRDAN_SOURCE_DIR) + "/tests/text3d/font_oracle.py", fontPath};
    request.arguments.insert(request.arguments.end(), parts.begin(), parts.end());
    request.environment = EnvSnapshot();
    request.stdoutFile = folder / "oracle.txt";
    // Starts at -1 so that a program that never ran isn't mistaken for one that exited with 0.
    int exitCode = -1;
    int started = ProcRunAndWait(request, exitCode);
    if (started != ProcOk || exitCode != 0) {
        ADD_FAILURE() << "fontTools oracle failed (start " << started << ", exit " << exitCode
                      << "); Debian's fonttools is needed";
        return "";
    }
    return folder.Read("oracle.txt");
}

// Builds a font holding one glyph, at index 0, without any file. Only the em size, the counts and
// the outline are filled in, so tests must address the glyph by index and not through a character.
TrueTypeFont FontWithContours(uint16_t unitsPerEm, const std::vector<std::vector<GlyphPoint>>& contours) {
    TrueTypeFont font;
    font.unitsPerEm = unitsPerEm;
    font.numGlyphs = 1;
    FontGlyph glyph;
    glyph.contourCount = static_cast<int16_t>(contours.size());
    for (const auto& c : contours) glyph.contours.push_back(GlyphContour{c});
    font.glyphs.push_back(glyph);
    return font;
}

#include "modeller/core/program.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/shapes/text3d_run.h"
#include "modeller/ui/window.h"

// Use one at a time: the destructor sets the message box answer to -1 and not to its earlier
// value, which would disturb an outer run still going.
FontRun::FontRun() {
    savedDrive_ = StartDrive;
    savedDirectory_ = StartDirectory;
    StartDrive = "D:";
    StartDirectory = "";
    MessageBoxAutoAnswer = 0;
}

FontRun::~FontRun() {
    StartDrive = savedDrive_;
    StartDirectory = savedDirectory_;
    MessageBoxAutoAnswer = -1;
}

FontRunOutcome FontRun::Run(const std::string& fontBytes, const std::string& text, float bevel) {
    drive_.folder.Write("FONT.TTF", fontBytes);
    // Removes the result of an earlier run, which would otherwise be read as this run's output if
    // the generator wrote nothing. On the first run there is no file and the failed removal is
    // harmless.
    std::remove((drive_.folder / FontResultFileName).c_str());
    FontMakerState dialog;
    dialog.fontName = "FONT.TTF";
    dialog.text = text;
    dialog.bevelEdges = bevel > 0;
    dialog.bevelLength = bevel;
    drive_.folder.Write("TRUETYPE.CMD", FontMakerOptionText(dialog, "D:"));
    // Has to come before the generator so that the boxes collected below belong to this run alone.
    ClearRecordedMessages();
    FontRunOutcome outcome;
    outcome.result = GenerateFontShape(1, nullptr);
    for (int i = 0; i < RecordedMessageCount(); ++i) outcome.boxes.push_back(RecordedMessageAt(i).text);
    // Without a result file, written stays empty and the caller judges by result and boxes.
    if (drive_.folder.Exists(FontResultFileName)) outcome.written = drive_.folder.Read(FontResultFileName);
    return outcome;
}
