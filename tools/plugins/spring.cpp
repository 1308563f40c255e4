// SPRING: a coil spring as a B-spline path swept by spheres and cones,
// its wire optionally tapered. A sample plugin of the modeller.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugin_kit.h"

namespace {

const char* const kScript =
    "; Dialog of the SPRING plugin\r\n"
    "TITLE: Coil_spring\r\n"
    "COPYRIGHT: A_sample_plugin_of_MIRDAN\r\n"
    "WINDOW: 300 200\r\n"
    "TEXTZONE: 110 45 Turns 4 Number_of_turns_(1_to_12)\r\n"
    "TEXTZONE: 110 68 Radius 1 Radius_of_the_coil\r\n"
    "TEXTZONE: 110 91 Height 3 Height_of_the_spring\r\n"
    "TEXTZONE: 110 114 Wire 0.12 Radius_of_the_wire\r\n"
    "CASE: 20 140 Tapered 0 The_wire_thins_towards_the_top\r\n"
    "RADIO: 200 45 Smooth 1 Cubic_curve 1\r\n"
    "RADIO: 200 68 Rough 0 Quadratic_curve 1\r\n";

constexpr double kPi = 3.14159265358979323846;
constexpr int kPerTurn = 8;

struct Vertex {
    double x, y, z, r;   // stored coordinates (Y and Z negated), radius
};

// The path block: the vertices centred and divided by their half extents
// per axis (z then negated), the object's scale and position the extents
// and the centre.
plugin::Object Path(const std::vector<Vertex>& v, int order, int index) {
    double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
    for (const Vertex& p : v) {
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) low[k] = std::fmin(low[k], c[k]), high[k] = std::fmax(high[k], c[k]);
    }
    plugin::Object o;
    o.type = 40;
    o.name = "Spring";
    o.colour = 12;
    o.dataIndex = index;
    double centre[3], half[3];
    for (int k = 0; k < 3; ++k) {
        centre[k] = (high[k] + low[k]) / 2;
        half[k] = (high[k] - low[k]) / 2;
        if (half[k] <= 1e-8) half[k] = 1;
        o.scale[k] = half[k];
    }
    // WriteGroup takes the user's coordinates.
    o.at[0] = centre[0], o.at[1] = -centre[1], o.at[2] = -centre[2];
    char line[200];
    std::snprintf(line, sizeof line, "%zu 0 %d 5", v.size() - 1, order);
    o.block.push_back(line);
    for (const Vertex& p : v) {
        std::snprintf(line, sizeof line, "%.4g %.4g %.4g %.4g", (p.x - centre[0]) / half[0], (p.y - centre[1]) / half[1],
                      -(p.z - centre[2]) / half[2], p.r);
        o.block.push_back(line);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "/ASK") == 0) return plugin::WriteScript(plugin::SiblingFile(argv[0], ".PLG"), kScript);

    const int turns = static_cast<int>(plugin::Value(argc, argv, 0, 4, 1, 12));
    const double radius = plugin::Value(argc, argv, 1, 1, 0.01, 1000);
    const double height = plugin::Value(argc, argv, 2, 3, 0.01, 1000);
    const double wire = plugin::Value(argc, argv, 3, 0.12, 0.001, 100);
    const bool tapered = plugin::Value(argc, argv, 4, 0, 0, 1) >= 0.5;
    const int order = plugin::Value(argc, argv, 5, 0, 0, 1) >= 0.5 ? 3 : 4;

    std::vector<Vertex> vertices;
    const int last = turns * kPerTurn;
    for (int i = 0; i <= last; ++i) {
        const double a = 2 * kPi * i / kPerTurn, t = static_cast<double>(i) / last;
        const double r = tapered ? wire * (1 - 0.6 * t) : wire;
        // The user's (x, y, z), stored with Y and Z negated.
        vertices.push_back({radius * std::cos(a), -(height * t), -(radius * std::sin(a)), r});
    }
    std::vector<plugin::Object> objects;
    objects.push_back(Path(vertices, order, 0));
    return plugin::WriteResult(plugin::SiblingFile(argv[0], ".INC"), objects);
}
