#include "text3d_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

std::string DebianFont(const char* name) {
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/povray/"};
    for (const char* folder : folders) {
        std::string path = std::string(folder) + name;
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return "";
}

bool OpenDebianFont(const char* name, TrueTypeFont& font) {
    std::string path = DebianFont(name);
    if (path.empty()) {
        ADD_FAILURE() << name << " is not installed (fonts-dejavu-core, fonts-povray)";
        return false;
    }
    OpenTrueTypeFont(font, path.c_str(), 3, 1, 1033);
    if (font.status != TrueTypeReady) {
        ADD_FAILURE() << name << " opens with status " << font.status;
        return false;
    }
    return true;
}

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

int OpenEdgeCount(const std::vector<const TriangleList*>& lists) {
    std::map<std::tuple<double, double, double>, int> ids;
    auto id = [&](const Point3d& p) {
        auto [it, added] = ids.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(ids.size()));
        return it->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (const TriangleList* list : lists)
        for (const TextTriangle& t : list->triangles) {
            int v[3] = {id(t.v[0]), id(t.v[1]), id(t.v[2])};
            for (int k = 0; k < 3; ++k) {
                int a = v[k], b = v[(k + 1) % 3];
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        }
    int open = 0;
    for (const auto& [edge, count] : edges)
        if (count != 2) ++open;
    return open;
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
    int exitCode = -1;
    int started = ProcRunAndWait(request, exitCode);
    if (started != ProcOk || exitCode != 0) {
        ADD_FAILURE() << "fontTools oracle failed (start " << started << ", exit " << exitCode
                      << "); Debian's fonttools is needed";
        return "";
    }
    return folder.Read("oracle.txt");
}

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
