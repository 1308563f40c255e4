// STAIRS: a staircase of boxes, straight or turning around a pole, with a
// handrail or balusters. A sample plugin of the modeller.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugin_kit.h"

namespace {

// The starting values in the dialog match the fallbacks in main, which reads the fields in this
// order, so a change here needs the same change there.
const char* const kScript =
    "; Dialog of the STAIRS plugin\r\n"
    "TITLE: Staircase\r\n"
    "COPYRIGHT: A_sample_plugin_of_MIRDAN\r\n"
    "WINDOW: 320 210\r\n"
    "TEXTZONE: 105 45 Steps 10 Number_of_steps_(1_to_60)\r\n"
    "TEXTZONE: 105 68 Width 2 Width_of_a_step\r\n"
    "TEXTZONE: 105 91 Height 0.2 Height_of_a_step\r\n"
    "TEXTZONE: 105 114 Depth 0.35 Depth_of_a_step\r\n"
    "CASE: 20 140 Handrail 1 Add_a_handrail_or_balusters\r\n"
    "RADIO: 210 45 Straight 1 A_straight_flight 1\r\n"
    "RADIO: 210 68 Spiral 0 Steps_turning_around_a_pole 1\r\n"
    "MESSAGE: Staircase:_choose_the_steps\r\n";

constexpr double kPi = 3.14159265358979323846;

// Takes full sizes and the centre. The base box reaches 1 unit each way from its centre, so a
// width of 2 becomes a scale of 1.
plugin::Object Box(double w, double h, double d, double x, double y, double z, int colour) {
    plugin::Object o;
    o.type = 2;
    o.scale[0] = w / 2, o.scale[1] = h / 2, o.scale[2] = d / 2;
    o.at[0] = x, o.at[1] = y, o.at[2] = z;
    o.colour = colour;
    o.name = "Step";
    return o;
}

// A cylinder of radius r from a to b (the unit cylinder runs along Y).
plugin::Object Rod(const double a[3], const double b[3], double r, const char* name) {
    // Both ends must share the same x, as only a turn about X is stored: a difference in x would
    // lengthen the rod without tilting it sideways.
    plugin::Object o;
    o.type = 0;
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    o.scale[0] = o.scale[2] = r;
    o.scale[1] = length / 2;
    // Turned about X only: Y tilts towards +Z by atan2(dz, dy) in POV-Ray.
    o.rotate[0] = -std::atan2(d[2], d[1]) * 180 / kPi;
    for (int k = 0; k < 3; ++k) o.at[k] = (a[k] + b[k]) / 2;
    o.colour = 14;
    o.name = name;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    // With /ASK as the sole argument the program only writes its dialog; other calls build the
    // stairs.
    if (argc == 2 && std::strcmp(argv[1], "/ASK") == 0) return plugin::WriteScript(plugin::SiblingFile(argv[0], ".PLG"), kScript);

    // Value 0 is argv[1]. The cast drops fractions, so 10.7 gives 10 steps.
    const int steps = static_cast<int>(plugin::Value(argc, argv, 0, 10, 1, 60));
    const double width = plugin::Value(argc, argv, 1, 2, 0.05, 100);
    const double height = plugin::Value(argc, argv, 2, 0.2, 0.01, 100);
    const double depth = plugin::Value(argc, argv, 3, 0.35, 0.01, 100);
    const bool rail = plugin::Value(argc, argv, 4, 1, 0, 1) >= 0.5;
    const bool spiral = plugin::Value(argc, argv, 5, 0, 0, 1) >= 0.5;

    std::vector<plugin::Object> objects;
    if (!spiral) {
        for (int i = 0; i < steps; ++i) {
            // Each box stands on the floor and reaches up to its own tread: with the defaults, i =
            // 2 gives a top of 0.6, a centre height of 0.3 and a centre depth of 0.875.
            const double top = (i + 1) * height;
            objects.push_back(Box(width, top, depth, 0, top / 2, (i + 0.5) * depth, 7));
        }
        if (rail) {
            const double x = width / 2 - 0.05;
            // The rail runs from 0.9 above the middle of the first tread to 0.9 above the middle
            // of the last, 0.05 inside the edge.
            const double a[3] = {x, height + 0.9, 0.5 * depth};
            const double b[3] = {x, steps * height + 0.9, (steps - 0.5) * depth};
            // With the defaults the rail rises 1.8 over a run of 3.15, so Rod turns it by about
            // -60.3 degrees.
            objects.push_back(Rod(a, b, 0.04, "Handrail"));
            const double a0[3] = {x, height, 0.5 * depth}, b0[3] = {x, steps * height, (steps - 0.5) * depth};
            objects.push_back(Rod(a0, a, 0.03, "Post"));
            objects.push_back(Rod(b0, b, 0.03, "Post"));
        }
    } else {
        // At 30 degrees a step, 12 steps make a full turn.
        const double pole = 0.15, turn = 30 * kPi / 180;
        const double top[3] = {0, steps * height + 1.0, 0}, bottom[3] = {0, 0, 0};
        plugin::Object column = Rod(bottom, top, pole, "Pole");
        column.colour = 14;
        objects.push_back(column);
        // Puts the inner end of a step at the pole's surface: a width of 2 gives 1.15, and the
        // step reaches from 0.15 to 2.15.
        const double radius = pole + width / 2;
        for (int i = 0; i < steps; ++i) {
            const double a = i * turn;
            // Unlike the straight flight's boxes, these are slabs one step height thick, each
            // starting at the level where the one before ends.
            plugin::Object step = Box(width, height, depth, radius * std::cos(a), (i + 0.5) * height, radius * std::sin(a), 7);
            // POV-Ray gets -a and turns +X towards -Z for a positive angle:
            // the step's width points away from the pole.
            step.rotate[1] = a * 180 / kPi;
            objects.push_back(step);
            if (rail) {
                const double r = pole + width - 0.05;
                const double p[3] = {r * std::cos(a), (i + 1) * height, r * std::sin(a)};
                const double q[3] = {p[0], p[1] + 0.9, p[2]};
                objects.push_back(Rod(p, q, 0.03, "Baluster"));
            }
        }
    }
    return plugin::WriteResult(plugin::SiblingFile(argv[0], ".INC"), objects);
}
