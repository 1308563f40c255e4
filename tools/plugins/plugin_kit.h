// What the sample plugins share: the exchange file names beside the program,
// the values of the second run, and object groups in the scene format.
//
// Positions are given as the user sees them (Y up, Z away from the viewer);
// the scene format stores Y and Z negated, and POV-Ray gets an object's
// rotation <rx, ry, rz> as <-rx, -ry, rz>.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace plugin {

// The program's own path with its extension replaced (".PLG", ".INC").
inline std::string SiblingFile(const char* argv0, const char* extension) {
    std::string path = argv0;
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    return path + extension;
}

// Value `index` of the second run (blank-separated numbers), kept within
// low..high; `fallback` when it is missing or no number.
inline double Value(int argc, char** argv, int index, double fallback, double low, double high) {
    double v = fallback;
    if (index + 1 < argc) {
        char* end = nullptr;
        const double read = std::strtod(argv[index + 1], &end);
        if (end != argv[index + 1] && std::isfinite(read)) v = read;
    }
    return v < low ? low : v > high ? high : v;
}

struct Object {
    int type;               // 0 cylinder, 1 sphere, 2 box, 40 B-spline path
    double shape[3] = {0, 0, 0};
    double scale[3] = {1, 1, 1};
    double rotate[3] = {0, 0, 0};   // degrees, as the modeller stores them
    double at[3] = {0, 0, 0};       // the user's coordinates
    int colour = 7;
    std::string name;
    int dataIndex = -1;
    std::vector<std::string> block;   // lines after the data index, without the prefix
};

// One object group of the scene format (CR LF line ends).
inline void WriteGroup(FILE* f, int number, const Object& o) {
    auto line = [&](const char* text) { std::fprintf(f, "Object %05d: %s\r\n", number, text); };
    char t[512];
    std::snprintf(t, sizeof t, "%d", o.type), line(t);
    std::snprintf(t, sizeof t, "%.4g %.4g %.4g", o.shape[0], o.shape[1], o.shape[2]), line(t);
    std::snprintf(t, sizeof t, "%.4g %.4g %.4g", o.scale[0], o.scale[1], o.scale[2]), line(t);
    std::snprintf(t, sizeof t, "%.4g %.4g %.4g", o.rotate[0], o.rotate[1], o.rotate[2]), line(t);
    std::snprintf(t, sizeof t, "%.4g %.4g %.4g", o.at[0], -o.at[1], -o.at[2]), line(t);
    std::snprintf(t, sizeof t, "%d", o.colour), line(t);
    line("Default");
    line("0");
    line("0");
    line(o.name.c_str());
    std::snprintf(t, sizeof t, "%d", o.dataIndex), line(t);
    for (const std::string& b : o.block) line(b.c_str());
    line("0");                  // display mode
    line("1 1 1");              // texture scale
    line("0 0 0");              // texture rotation
    line("0 0 0");              // texture translation
    line("1");                  // smooth
    line("0");                  // frozen
    line("0");                  // ignored
    line("0 0");                // no CSG
    line("0");
    line("1");                  // casts shadows
    line("1");
    line("1.00 0 0 0 0 0 0 0 0 0 0 0 0 0");
    line("00000000000000");     // no finish override
    line("1 0");                // hollow, water level
    line("# 0 0 0 0 0 0 0 0");  // no image map
    line("# 0 0 0 0 0 0 0 0");  // no bump map
    line("0 0");                // no looks_like
    std::fprintf(f, "\r\n");
}

// The result file: the objects' groups, numbered from 1.
inline int WriteResult(const std::string& path, const std::vector<Object>& objects) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::fprintf(f, ";MIRDAN plugin result\r\nNb-Object: %zu\r\n\r\n[EndInitSection]\r\n\r\n", objects.size());
    // Names are unique within the file: the object's number follows them.
    for (size_t i = 0; i < objects.size(); ++i) {
        Object named = objects[i];
        named.name += std::to_string(i + 1);
        WriteGroup(f, static_cast<int>(i + 1), named);
    }
    std::fprintf(f, "End of file: plugin\r\n");
    return std::fclose(f) == 0 ? 0 : 1;
}

inline int WriteScript(const std::string& path, const char* text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::fputs(text, f);
    return std::fclose(f) == 0 ? 0 : 1;
}

}  // namespace plugin
