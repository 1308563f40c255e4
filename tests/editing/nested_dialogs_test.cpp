// Every dialog that opens another one (a name box, a properties box, a file
// selector, a colour dialog, an error box): the inner dialog is closed each
// way (its Ok, its Cancel, Esc, the right button), then the outer one is
// ended with a click on its own Ok or Cancel. An untouched Ok stores
// nothing but the values its fields showed, bit for bit (the same as its
// Cancel); after an inner dialog that stored nothing, Cancel changes
// nothing; the screen under the inner window comes back; a click where the
// inner dialog's Ok was reaches nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "editing/dialog_rig.h"
#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/creation.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/modify_dialogs.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/height_field.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/tool_scope.h"
#include "modeller/ui/window.h"
#include "platform/video.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "support/monkey.h"
#include "support/png_image.h"
#include "support/scene_invariants.h"
#include "support/test_drive.h"

namespace {

// ---- What a dialog may change, part by part ----------------------------------------

struct Part {
    std::string name, bytes;
};
using Fingerprint = std::vector<Part>;

template <typename T>
void Add(Fingerprint& f, const char* name, const T& value) {
    f.push_back({name, std::string(reinterpret_cast<const char*>(&value), sizeof value)});
}

Fingerprint Take() {
    Fingerprint f;
    Add(f, "object count", ObjectCount);
    for (int32_t i = 1; i <= ObjectCount; ++i) Add(f, "object", *ObjectTable[i]);
    Add(f, "omni lights", OmniLights);
    Add(f, "spotlights", SpotLights);
    Add(f, "area lights", AreaLights);
    Add(f, "cylindrical lights", CylindricalLights);
    Add(f, "cameras", CameraTable);
    Add(f, "fog", FogLayers);
    Add(f, "atmosphere", Atmosphere);
    Add(f, "global settings", RayGlobal);
    Add(f, "radiosity", Radiosity);
    Add(f, "render flags", RenderOptionFlags);
    Add(f, "interface colours", InterfaceColors);
    f.push_back({"settings", Config.TrueTypePath + "|" + std::to_string(Config.AntiAliasValue) + "|" +
                                 std::to_string(Config.ResolutionX) + "|" + std::to_string(Config.GenerateHidden)});
    // Numbers held apart from any record, as exact text (no padding bytes).
    auto text = [](std::initializer_list<double> values) {
        std::string t;
        char one[40];
        for (double v : values) std::snprintf(one, sizeof one, "%a|", v), t += one;
        return t;
    };
    f.push_back({"render numbers", text({Config.AntiAliasValue, Config.JitterValue, double(Config.AntiAliasDepth),
                                         double(Config.ResolutionX), double(Config.ResolutionY)})});
    for (const Viewport& v : Viewports) f.push_back({"snap steps", text({v.snapStepX, v.snapStepY})});
    f.push_back({"blob settings", text({BlobStrength, BlobThreshold, BlobGroup})});
    for (const NumericEntry& e : NumericEntries)
        f.push_back({"SET / ADD entries", text({e.values[0], e.values[1], e.values[2], double(e.use[0]),
                                                double(e.use[1]), double(e.use[2])})});
    f.push_back({"rotation copies", text({double(RotationCopy.count), RotationCopy.angle, RotationCopy.radius})});
    return f;
}

void ExpectSame(const Fingerprint& a, const Fingerprint& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        size_t at = 0;
        while (at < a[i].bytes.size() && a[i].bytes[at] == b[i].bytes[at]) ++at;
        EXPECT_TRUE(a[i].bytes == b[i].bytes) << what << ": " << a[i].name << " differs from byte " << at;
    }
}

// ---- The cases --------------------------------------------------------------------------

enum class Inner {
    Choice,    // Ok and Cancel
    Box,       // a message box: Ok only
    Palette,   // the palette picker: a swatch clicked is its Ok
    Files,     // the file selector: Ok on the last entry (a file)
};
enum class Way { Ok, Cancel, Esc, Right };
const char* WayName(Way w) {
    return w == Way::Ok ? "inner Ok" : w == Way::Cancel ? "inner Cancel" : w == Way::Esc ? "inner Esc" : "inner right button";
}

struct Case {
    const char* name;
    std::function<void()> setup;           // the scene the dialog works on
    std::function<std::string()> into;     // script that leads into the outer dialog (a pick)
    std::function<void()> run;             // the outer dialog, modal
    int opener;                            // its push button that opens the inner one
    int refusedField = -1;                 // or: this field given `refused`, then the outer's Ok
    const char* refused = "";
    int outerOk = ButtonOk, outerCancel = ButtonCancel;   // -1: Esc instead of a click
    bool tryOk = true;                     // the outer's Ok is one of its ends
    Inner inner = Inner::Choice;
    // The inner Ok's choice (a file) is the outer dialog's value: its Ok
    // stores it, its Cancel stores nothing.
    bool innerOkIsAValue = false;
};

// What dialogs remember from one time to the next starts the same each run.
void ResetRemembered() {
    BlobStrength = 1.0f, BlobThreshold = 0.85f, BlobGroup = 1.0f;
    NumericEntries[0] = {{1, 1, 1}, {1, 1, 1}};
    NumericEntries[1] = NumericEntries[2] = {{0, 0, 0}, {1, 1, 1}};
    RotationCopy = RotationCopySettings{};
}

// The dialog runner.
class DialogTest : public DialogRig {
protected:
    // Runs the outer dialog on the script; fails the test when the script was
    // not played through (a dialog that stopped listening).
    void Run(const std::function<std::string()>& into, const std::function<void()>& run, const std::string& script) {
        ResetRemembered();
        std::string error;
        ASSERT_TRUE(TestLoadInputScript("wait 50\n" + (into ? into() : std::string()) + script, error)) << error;
        run();
        EXPECT_TRUE(TestInputScriptDone());
        EXPECT_EQ(OpenWindowCount(), 0);
    }
};

class NestedDialogs : public DialogTest, public ::testing::WithParamInterface<Case> {
protected:
    void Run(const Case& c, const std::string& script) { DialogTest::Run(c.into, c.run, script); }
    std::string OuterEnd(const Case& c, const DialogControlState& outer, bool ok) {
        const int id = ok ? c.outerOk : c.outerCancel;
        return id < 0 ? KeyIn("Esc") : ClickButton(outer.buttons[id]);
    }
    // What prepares the inner dialog (a value typed for refusal), then what
    // opens it.
    std::string Prepare(const Case& c, const DialogControlState& outer) {
        if (c.refusedField < 0) return "";
        const EditField& f = outer.fields[c.refusedField];
        std::string s = ClickAt(f.x + 4, f.y + 4) + "wait 50\nkey End\n";
        for (int i = 0; i < 12; ++i) s += "wait 20\nkey Backspace\n";
        // A click on the title bar ends the editing with the text stored.
        return s + "wait 20\ntype " + std::string(c.refused) + "\nwait 50\n" +
               ClickAt(outer.windowLeft + 20, outer.windowTop + 10);
    }
    std::string Opener(const Case& c, const DialogControlState& outer) {
        return ClickButton(outer.buttons[c.refusedField < 0 ? c.opener : c.outerOk]);
    }
    std::string CloseInner(const Case& c, const DialogControlState& inner, Way w) {
        switch (w) {
        case Way::Ok:
            if (c.inner == Inner::Palette) return ClickAt(185 + 10 * 5, 159 + 10 * 7);
            if (c.inner == Inner::Files) return KeyIn("PgDn") + ClickButton(inner.buttons[ButtonOk]);
            return ClickButton(inner.buttons[ButtonOk]);
        case Way::Cancel:
            return ClickButton(inner.buttons[ButtonCancel]);
        case Way::Esc:
            return KeyIn("Esc");
        case Way::Right:
            return ClickAt((inner.windowLeft + inner.windowRight) / 2, inner.windowTop + 10, "right");
        }
        return "";
    }
    static std::vector<Way> Ways(const Case& c) {
        if (c.inner == Inner::Box || c.inner == Inner::Palette) return {Way::Ok, Way::Esc, Way::Right};
        return {Way::Ok, Way::Cancel, Way::Esc, Way::Right};
    }
};

std::string Shot(const std::string& file) { return ShotTo(file); }

// The screens above the message row alike, but for the row of the button
// pressed (its press draws its caption again, which may run past its edges).
bool SameAboveMessageRow(const std::string& a, const std::string& b, const Button& pressed) {
    PngImage x, y;
    if (!ReadPngFile(a, x) || !ReadPngFile(b, y) || x.width != y.width) return false;
    for (int row = 0; row < MessageRowY; ++row)
        for (int col = 0; col < x.width; ++col) {
            const bool onPressed = row >= pressed.y && row <= pressed.y + pressed.h && col >= pressed.x - 60 &&
                                   col <= pressed.x + pressed.w + 60;
            if (!onPressed && x.At(col, row) != y.At(col, row)) return false;
        }
    return true;
}

TEST_P(NestedDialogs, TheOuterDialogWorksAfterItsInnerOneClosesEachWay) {
    const Case& c = GetParam();
    const std::string folder = TestOutputFolder();

    // Where the outer dialog's controls are, then the inner one's.
    c.setup();
    Run(c, KeyIn("Esc"));
    const DialogControlState outer = LastClosedDialogControls();
    c.setup();
    Run(c, Prepare(c, outer) + Opener(c, outer) + KeyIn("Esc") + KeyIn("Esc"));
    const DialogControlState inner = LastClosedDialogControls(1);
    ASSERT_NE(inner.windowRight, 0);

    // The outer dialog cancelled at once.
    c.setup();
    Run(c, OuterEnd(c, outer, false));
    const Fingerprint untouched = Take();

    const Button& opener = outer.buttons[c.refusedField < 0 ? c.opener : c.outerOk];
    const int32_t restX = opener.x + opener.w / 2, restY = opener.y + opener.h / 2;
    for (Way w : Ways(c)) {
        Fingerprint after[2];
        for (int ok = c.tryOk ? 1 : 0; ok >= 0; --ok) {
            SCOPED_TRACE(std::string(WayName(w)) + (ok ? ", then the outer Ok" : ", then the outer Cancel"));
            const std::string before = folder + "/before.png", back = folder + "/back.png", ghost = folder + "/ghost.png";
            std::string script =
                Prepare(c, outer) + MoveTo(restX, restY) + Shot(before) + Opener(c, outer) + CloseInner(c, inner, w);
            script += MoveTo(restX, restY) + Shot(back);
            // Where the inner dialog's Ok was, outside the outer window, nothing answers.
            const Button& innerOk = inner.buttons[ButtonOk];
            const int32_t gx = innerOk.x + innerOk.w / 2, gy = innerOk.y + innerOk.h / 2;
            const bool outside = gx < outer.windowLeft || gx > outer.windowRight + 5 || gy < outer.windowTop ||
                                 gy > outer.windowBottom + 5;
            if (c.inner != Inner::Palette && outside) script += ClickAt(gx, gy) + MoveTo(restX, restY) + Shot(ghost);
            script += OuterEnd(c, outer, ok);
            c.setup();
            Run(c, script);
            after[ok] = Take();
            // An inner Ok may change what the outer one shows (a colour, a
            // file name); any other end leaves the screen as it was.
            if (w != Way::Ok) {
                EXPECT_TRUE(SameAboveMessageRow(before, back, opener)) << "the inner window left a trace";
            }
            if (c.inner != Inner::Palette && outside) {
                EXPECT_TRUE(SameAboveMessageRow(back, ghost, opener)) << "a click where the inner Ok was did something";
            }
        }
        if (c.innerOkIsAValue && w == Way::Ok)
            ExpectSame(after[0], untouched, "inner Ok: the outer Cancel stored the inner choice");
        else if (c.tryOk)
            ExpectSame(after[1], after[0], std::string(WayName(w)) + ": an untouched Ok stored more than Cancel");
        if (w != Way::Ok) ExpectSame(after[0], untouched, std::string(WayName(w)) + ": the inner dialog changed something");
    }
}

// A click on camera 1's place in the front view (the pick shows the cursor
// with hot spot 7).
std::string PickCamera1() {
    const Pixel p = WorldPixel(ViewFront, CameraTable[1].location[0], CameraTable[1].location[1]);
    return "wait 20\n" + ClickAt(p.x - ViewCursorHotSpot, p.y - ViewCursorHotSpot) + "wait 20\n";
}

std::string PickObject1() {
    Script s;
    s.Pick(1, 0);
    return s.text;
}

void One(int type) {
    EmptyScene();
    CreateSceneObject(type, 0);
    SceneObject& o = *ObjectTable[1];
    // Values no field shows whole: an Ok that read them back from the text
    // would round them.
    o.scale[0] = 1.2345678f, o.scale[1] = 0.25f, o.scale[2] = 3.0000001f;
    o.translate[0] = 0.1f, o.rotate[1] = 33.333333f;
    o.textureScale[0] = 1e-7f;
    if (type == ObjSphericalBlob) {
        // A blob scales alike on all axes, in a group of its own.
        o.scale[1] = o.scale[2] = o.scale[0];
        o.shape[0] = 1.3333333f, o.shape[1] = 0.6f, o.shape[2] = 1;
    }
}

// A box the front view shows square, to be picked.
void PlainBox() {
    EmptyScene();
    CreateSceneObject(ObjBox, 0);
    ObjectTable[1]->textureScale[0] = 1e-7f;
}

// Values no field shows whole.
void Lights() {
    OneLightOfEachKind();
    OmniLights[1].fadeDistance = 12.3456789f;
    SpotLights[1].location[0] = 0.123456789f;
}

void WithCamera() { OneCamera(); }

enum : int { Name = 53, Colour = 54, Material = 55, Parameters = 56 };   // the object dialog's buttons

const Case Cases[] = {
    {"torus_parameters", [] { One(ObjTorus); }, nullptr, [] { EditObjectDialog(1); }, Parameters, -1, "", ButtonOk,
     ButtonAbort},
    {"cone_parameters", [] { One(ObjTruncatedCone); }, nullptr, [] { EditObjectDialog(1); }, Parameters, -1, "",
     ButtonOk, ButtonAbort},
    {"blob_parameters", [] { One(ObjSphericalBlob); }, nullptr, [] { EditObjectDialog(1); }, Parameters, -1, "",
     ButtonOk, ButtonAbort},
    {"water_level", [] { One(ObjHeightField); }, nullptr, [] { EditObjectDialog(1); }, Parameters, -1, "", ButtonOk,
     ButtonAbort},
    {"no_parameters_box", [] { One(ObjSphere); }, nullptr, [] { EditObjectDialog(1); }, Parameters, -1, "", ButtonOk,
     ButtonAbort, true, Inner::Box},
    {"object_name", [] { One(ObjBox); }, nullptr, [] { EditObjectDialog(1); }, Name, -1, "", ButtonOk, ButtonAbort},
    {"object_colour", [] { One(ObjBox); }, nullptr, [] { EditObjectDialog(1); }, Colour, -1, "", ButtonOk, ButtonAbort,
     true, Inner::Palette},
    {"object_finish", [] { One(ObjBox); }, nullptr, [] { EditObjectDialog(1); }, Material, -1, "", ButtonOk,
     ButtonAbort},
    {"mapping_image_file", PlainBox, PickObject1, [] { EditObjectMapping(); }, 30, -1, "", ButtonOk,
     ButtonCancel, true, Inner::Files},
    {"mapping_bump_file", PlainBox, PickObject1, [] { EditObjectMapping(); }, 31, -1, "", ButtonOk,
     ButtonCancel, true, Inner::Files},
    {"omni_flare", Lights, nullptr, [] { EditLightSetup(LightOmni, 1); }, 59, -1, "", ButtonOk, ButtonCancel, true,
     Inner::Files, true},
    {"spot_flare", Lights, nullptr, [] { EditLightSetup(LightSpot, 1); }, 59, -1, "", ButtonOk, ButtonCancel, true,
     Inner::Files, true},
    {"area_flare", Lights, nullptr, [] { EditLightSetup(LightArea, 1); }, 59, -1, "", ButtonOk, ButtonCancel, true,
     Inner::Files, true},
    {"cylindrical_flare", Lights, nullptr, [] { EditLightSetup(LightCylindrical, 1); }, 59, -1, "", ButtonOk,
     ButtonCancel, true, Inner::Files, true},
    {"omni_refused_number", Lights, nullptr, [] { EditLightSetup(LightOmni, 1); }, -1, 0, "1e39", ButtonOk,
     ButtonCancel, false, Inner::Box},
    {"fog_colour", [] { ResetSceneSettings(); }, nullptr, [] { EditFogLayers(); }, 30, -1, "", ButtonOk, ButtonCancel},
    {"fog_refused_number", [] { ResetSceneSettings(); }, nullptr, [] { EditFogLayers(); }, -1, 0, "512abc", ButtonOk,
     ButtonCancel, false, Inner::Box},
    {"atmosphere_colour", [] { ResetSceneSettings(); }, nullptr, [] { EditAtmosphere(); }, 30, -1, "", ButtonOk, -1},
    {"camera_refused_aperture", WithCamera, PickCamera1, [] { EditCameraSetup(); }, -1, 1, "1e39", ButtonOk,
     ButtonCancel, false, Inner::Box},
    {"render_options_refused_number", [] {}, nullptr, [] { EditRenderOptions(); }, -1, 0, "0.3x", ButtonOk,
     ButtonCancel, false, Inner::Box},
    {"render_setup_refused_number", WithCamera, nullptr, [] { EditRenderSetup(); }, -1, 2, "5.5", ButtonOk,
     ButtonCancel, false, Inner::Box},
    {"font_file", [] {}, nullptr, [] { RunFontMaker(); }, 55, -1, "", ButtonOk, ButtonCancel, false, Inner::Files},
    // The colour scheme's "Viewports" button opens the palette picker; the
    // scheme has an Ok (55) and no Cancel: Esc.
    {"colour_scheme_palette", [] { ResetInterfaceColors(); }, nullptr, [] { ChooseInterfaceColours(); }, 51, -1, "", 55, -1, true, Inner::Palette},
};

INSTANTIATE_TEST_SUITE_P(EveryDialogThatOpensAnother, NestedDialogs, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ---- Every field that means a number ------------------------------------------------------

// Texts that are no number a record can hold: each is refused with the
// dialog's own box, and nothing at all is stored.
const char* const NotNumbers[] = {"1e39", "-1e39", "nan", "inf", "-inf", "1,5", "", "   ", "12abc", "0x10", "1e",
                                  "--1", ".", "1.2.3", "1e400", "5 5"};
// The ones every other field of a dialog is given.
const char* const SomeNotNumbers[] = {"1e39", "", "12abc"};

struct NumberCase {
    const char* name;
    std::function<void()> setup;
    std::function<std::string()> into;
    std::function<void()> run;
    int firstField, lastField;
    const char* good;       // a value the first field takes: the typing reaches the dialog
    int ok = ButtonOk, cancel = ButtonCancel;   // cancel -1: Esc
    bool staysOpen = false;                     // after the box the dialog is still there
    int goodField = -1;                         // where `good` goes, when not the first field
    const char* afterGood = "";                 // keys a stored `good` needs (a name box's Enter)
};

class EveryNumberField : public DialogTest, public ::testing::WithParamInterface<NumberCase> {
protected:
    static std::string Retype(const EditField& f, const char* text) {
        std::string s = ClickAt(f.x + 4, f.y + 4) + "wait 50\nkey End\n";
        for (int i = 0; i < 16; ++i) s += "wait 20\nkey Backspace\n";
        if (*text) s += "wait 20\ntype " + std::string(text) + "\n";
        return s + "wait 50\n";
    }
    void Play(const NumberCase& c, const std::string& script) { Run(c.into, c.run, script); }
    static std::string End(const DialogControlState& outer, int id) {
        return id < 0 ? KeyIn("Esc") : ClickButton(outer.buttons[id]);
    }
};

TEST_P(EveryNumberField, TextThatIsNoNumberIsRefusedAndStoresNothing) {
    const NumberCase& c = GetParam();
    MessageBoxAutoAnswer = -1;
    c.setup();
    Play(c, KeyIn("Esc"));
    const DialogControlState outer = LastClosedDialogControls();
    c.setup();
    Play(c, End(outer, c.cancel));
    const Fingerprint untouched = Take();
    // A click on the title bar ends the editing with the text stored.
    const std::string title = ClickAt(outer.windowLeft + 20, outer.windowTop + 10);

    for (int field = c.firstField; field <= c.lastField; ++field) {
        const bool first = field == c.firstField;
        const size_t count = first ? std::size(NotNumbers) : std::size(SomeNotNumbers);
        for (size_t k = 0; k < count; ++k) {
            const char* text = first ? NotNumbers[k] : SomeNotNumbers[k];
            SCOPED_TRACE("field " + std::to_string(field) + " (" + outer.fields[field].label + ") given \"" + text + "\"");
            c.setup();
            ClearRecordedMessages();
            std::string script = Retype(outer.fields[field], text) + title + End(outer, c.ok) + KeyIn("Enter");
            if (c.staysOpen) script += End(outer, c.cancel);
            Play(c, script);
            EXPECT_EQ(RecordedMessageCount(), 1) << "no box, or more than one";
            ExpectSame(Take(), untouched, "a refused text");
        }
    }
    // Last, since it changes what the dialog remembers for the next time.
    c.setup();
    ClearRecordedMessages();
    Play(c, Retype(outer.fields[c.goodField >= 0 ? c.goodField : c.firstField], c.good) + title + End(outer, c.ok) +
                (*c.afterGood ? KeyIn(c.afterGood) : std::string()));
    EXPECT_EQ(RecordedMessageCount(), 0) << "\"" << c.good << "\" was refused";
    const Fingerprint taken = Take();
    bool changed = false;
    for (size_t i = 0; i < taken.size(); ++i) changed = changed || taken[i].bytes != untouched[i].bytes;
    EXPECT_TRUE(changed) << "\"" << c.good << "\" stored nothing: the typing did not reach the field";
}

// A constant fog reads its distance only; a layered one all five fields.
void LayeredFog() {
    ResetSceneSettings();
    FogLayers[CurrentFogLayer - 1].type = FogLayered;
}

// The radiosity fields take typing with the "Manual" preset only.
void ManualRadiosity() { Radiosity.preset = 0; }

const NumberCase NumberCases[] = {
    {"object_dialog", [] { One(ObjBox); }, nullptr, [] { EditObjectDialog(1); }, 0, 17, "2", ButtonOk, ButtonAbort},
    {"set_scale", PlainBox, PickObject1, [] { ModifyObjectNumeric(0); }, 0, 2, "2", 53, 55},
    {"set_rotate", PlainBox, PickObject1, [] { ModifyObjectNumeric(1); }, 0, 2, "2", 53, 55},
    {"add_translate", PlainBox, PickObject1, [] { ModifyObjectNumeric(2); }, 0, 2, "2", 54, 55},
    {"torus_radii", [] { One(ObjTorus); }, nullptr, [] { EditTorusRadii(1); }, 0, 1, "2"},
    {"cone_radii", [] { One(ObjTruncatedCone); }, nullptr, [] { EditConeRadii(1); }, 0, 1, "2"},
    {"blob_options", [] { One(ObjSphericalBlob); }, nullptr, [] { EditBlobOptions(0, 1); }, 0, 2, "2", ButtonOk,
     ButtonCancel, false, 2},
    {"water_level", [] { One(ObjHeightField); }, nullptr, [] { EditWaterLevel(1); }, 0, 0, "0.35", ButtonOk,
     ButtonCancel, true},
    {"rotation_copies", PlainBox, PickObject1, [] { DuplicateObjectByRotation(); }, 0, 2, "1", ButtonOk,
     ButtonCancel, false, -1, "Enter"},
    {"omni_setup", Lights, nullptr, [] { EditLightSetup(LightOmni, 1); }, 0, 3, "2", ButtonOk, ButtonCancel, true},
    {"spot_setup", Lights, nullptr, [] { EditLightSetup(LightSpot, 1); }, 0, 3, "2", ButtonOk, ButtonCancel, true},
    {"area_setup", Lights, nullptr, [] { EditLightSetup(LightArea, 1); }, 0, 3, "2", ButtonOk, ButtonCancel, true},
    {"cylindrical_setup", Lights, nullptr, [] { EditLightSetup(LightCylindrical, 1); }, 0, 3, "2", ButtonOk,
     ButtonCancel, true},
    {"layered_fog", LayeredFog, nullptr, [] { EditFogLayers(); }, 0, 4, "2", ButtonOk, ButtonCancel, true},
    {"atmosphere", [] { ResetSceneSettings(); }, nullptr, [] { EditAtmosphere(); }, 0, 6, "2", ButtonOk, -1, true},
    {"global_settings", WithCamera, nullptr, [] { EditRenderSetup(); }, 0, 7, "2", ButtonOk, ButtonCancel, true},
    {"render_options", ManualRadiosity, nullptr, [] { EditRenderOptions(); }, 0, 11, "2", ButtonOk, ButtonCancel,
     true},
    {"drawing_aids", [] { EmptyScene(); }, nullptr, [] { EditDrawingAids(0); }, 0, 1, "2", ButtonOk, -1},
};

INSTANTIATE_TEST_SUITE_P(EveryNumericDialog, EveryNumberField, ::testing::ValuesIn(NumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// 300 characters that come together into a field that holds 63: one beep
// for those refused, not one each, and the Esc behind them still closes.
TEST_F(DialogTest, AFullFieldBeepsOnceForABurst) {
    One(ObjHeightField);
    const auto run = [] { EditWaterLevel(1); };
    Run(nullptr, run, KeyIn("Esc"));
    const EditField& f = LastClosedDialogControls().fields[0];
    TestClearTones();
    Run(nullptr, run, ClickAt(f.x + 4, f.y + 4) + "type " + std::string(300, '7') + "\nwait 500\nkey Esc\n" + KeyIn("Esc"));
    EXPECT_LE(TestToneCount(), 2);
}

// ---- A random user in every dialog ----------------------------------------------------

struct MonkeyCase {
    std::string name;
    std::function<void()> setup;
    std::function<std::string()> into;
    std::function<void()> run;
    bool cancels = true;   // false: the colour scheme, which has no Cancel
    // Cancel keeps what a change of fog layer stored (Esc undoes it): no
    // Cancel click in a run that must store nothing.
    bool cancelKeeps = false;
};

std::vector<MonkeyCase> MonkeyCases() {
    std::vector<MonkeyCase> all;
    for (const Case& c : Cases) all.push_back({c.name, c.setup, c.into, c.run, c.run != nullptr && c.outerOk != 55});
    for (const NumberCase& c : NumberCases) all.push_back({std::string("numbers_") + c.name, c.setup, c.into, c.run});
    for (MonkeyCase& c : all) c.cancelKeeps = c.name.find("fog") != std::string::npos;
    return all;
}

// Each dialog under random clicks, drags, keys and typed values, then Esc
// and the right button until it is closed. With no Ok, Enter or list choice
// among them nothing is stored and the screen comes back pixel for pixel;
// with them, what was stored is a valid scene (saved, loaded as saved,
// finite numbers). Always: the dialog ends, no window or saved control state
// is left, and the input fed was all taken.
void PrintTo(const MonkeyCase& c, std::ostream* os) { *os << c.name; }

class DialogMonkey : public DialogTest, public ::testing::WithParamInterface<MonkeyCase> {};

TEST_P(DialogMonkey, EndsAndStoresOnlyWhatIsValid) {
    const MonkeyCase& c = GetParam();
    uint64_t first = 1;
    int count = 3;
    MonkeySeeds(first, count);
    std::vector<uint8_t> screen;
    for (uint64_t seed = first; seed < first + uint64_t(count); ++seed)
        for (bool store : {false, true}) {
            c.setup();
            ResetRemembered();
            ExpectSceneInvariants();
            ResetWindowState();
            DrawInterface(0);
            const Fingerprint before = Take();
            const std::string shots = TestOutputFolder() + "/monkey-" + std::to_string(seed) + (store ? "-store" : "");
            VideoSaveScreenshot((shots + "-before.png").c_str());
            const std::string status = StatusTextShown;
            const uint8_t* pixels = VideoPixels();
            screen.assign(pixels, pixels + VideoWidth() * VideoHeight());
            Monkey monkey(seed * 7919 + std::hash<std::string>{}(c.name), 30, store);
            // The picks before the dialog are the script's; what the command
            // waits for after it, Esc.
            if (c.cancelKeeps) monkey.avoid = ButtonCancel;
            monkey.after = [] { return std::string("wait 300\nkey Esc\nwait 300\nkey Esc\nwait 300\n"); };
            std::string error;
            ASSERT_TRUE(TestLoadInputScript("wait 50\n" + (c.into ? c.into() : std::string()), error)) << error;
            monkey.Install();
            c.run();
            TestSetInputFeeder(nullptr);
            SCOPED_TRACE("seed " + std::to_string(seed) + (store ? " (may store)" : " (cancelled)") + ", fed:\n" +
                         monkey.Log());
            EXPECT_FALSE(monkey.Stuck());
            EXPECT_EQ(OpenWindowCount(), 0);
            EXPECT_EQ(DialogControlDepth(), 0);
            EXPECT_EQ(MouseToolScopeDepth(), 0);
            if (!store && c.cancels) {
                ExpectSame(Take(), before, "a cancelled dialog");
                const uint8_t* now = VideoPixels();
                size_t differ = 0, at = 0;
                // A status line the command printed on purpose (a tool of the
                // dialog that found no camera) stays; nothing else.
                const bool said = status != StatusTextShown;
                for (size_t i = 0; i < screen.size(); ++i) {
                    const int32_t x = int32_t(i % size_t(VideoWidth())), y = int32_t(i / size_t(VideoWidth()));
                    if (said && y >= MessageRowY && y < MessageRowY + 20 && x < ScreenMaxX - HelpAreaWidth) continue;
                    if (now[i] != screen[i]) at = differ++ ? at : i;
                }
                // A pick before the dialog shows its own status line and view.
                if (c.into) differ = 0;
                if (differ) VideoSaveScreenshot((shots + "-after.png").c_str());
                EXPECT_EQ(differ, 0u) << "the screen differs from pixel " << at % VideoWidth() << "," << at / VideoWidth()
                                      << ": " << shots << "-after.png";
            } else {
                ExpectSceneInvariants();
                ExpectSceneReloadsAsSaved();
            }
            if (HasFailure()) return;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogMonkey, ::testing::ValuesIn(MonkeyCases()),
                         [](const ::testing::TestParamInfo<MonkeyCase>& info) { return info.param.name; });

}  // namespace
