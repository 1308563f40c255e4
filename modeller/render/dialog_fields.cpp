/*
 * Puts numbers into dialog edit fields as text and reads them back with a check. Each reader
 * parses into a local double and writes the caller's variable after the tests pass, so a refused
 * field leaves the old value in place. Refusals share one error box that quotes the field's text
 * and label.
 */
#include "modeller/render/dialog_fields.h"

#include <cmath>
#include <cstdio>

#include "modeller/edit/edit_dialog.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/window.h"

namespace {

void Refuse(int id, const char* what) {
    ShowErrorBox("The value \"%s\" of \"%s\"|isn't %s !", EditFields[id].value, EditFields[id].label, what);
}

}  // namespace

void DefineNumberField(int id, int32_t x, int32_t y, const char* label, const char* format, double value,
                       uint8_t width, const char* help) {
    DefineNumberEdit(id, x, y, label, format, value, width, help);
}

void DefineIntegerField(int id, int32_t x, int32_t y, const char* label, int32_t value, uint8_t width,
                        const char* help) {
    DefineNumberEdit(id, x, y, label, "%.0f", value, width, help);
}

void SetNumberField(int id, const char* format, double value) {
    // An id outside the table is ignored before it can index EditFields.
    if (id < 0 || id >= EditFieldCount) return;
    std::snprintf(EditFields[id].value, sizeof EditFields[id].value, format, value);
    SetEditFieldNumber(id, value);
    DrawEditField(id);
}

bool ReadDoubleField(int id, double& value) {
    double v = 0;
    // The limit lies just under the largest float, about 3.4e38, so ReadFloatField can narrow the
    // result without overflow.
    if (!ReadFieldNumber(id, v) || std::fabs(v) > 3.0e38) {
        Refuse(id, "a number");
        return false;
    }
    value = v;
    return true;
}

bool ReadFloatField(int id, float& value) {
    double v = 0;
    if (!ReadDoubleField(id, v)) return false;
    value = static_cast<float>(v);
    return true;
}

bool ReadFloatFieldWithin(int id, float low, float high, float& value) {
    double v = 0;
    // Written as a negated "inside" test so that a NaN, which fails both comparisons, is refused
    // too.
    if (!ReadFieldNumber(id, v) || !(v >= low && v <= high)) {
        char range[80];
        std::snprintf(range, sizeof range, "a number from %g to %g", static_cast<double>(low), static_cast<double>(high));
        Refuse(id, range);
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

bool ReadIntegerField(int id, int32_t low, int32_t high, int32_t& value) {
    double v = 0;
    // A fraction differs from its floor: 2.5 against 2 is refused, 3.0 passes. The range test
    // keeps the later cast within int32_t.
    if (!ReadFieldNumber(id, v) || v != std::floor(v) || v < low || v > high) {
        char range[80];
        std::snprintf(range, sizeof range, "a whole number from %d to %d", low, high);
        Refuse(id, range);
        return false;
    }
    value = static_cast<int32_t>(v);
    return true;
}

