// The captions of every dialog's controls (push buttons, check boxes, option
// buttons, edit fields) with the installation's font and with the built-in
// font a missing MODELLER.FON leaves: each stays on its control and inside
// its window, touches no other control of its dialog, and is cut where it
// has no room (with the installation's font none is cut); nothing of it is
// drawn past where it stops. The main screen's buttons, its command columns
// and the counters of the status bar are swept the same way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "editing/dialog_rig.h"
#include "modeller/core/config.h"
#include "modeller/core/main_menu.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/settings_dialogs.h"
#include "modeller/core/hotkeys.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/creation.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/modify_dialogs.h"
#include "modeller/edit/selection.h"
#include "modeller/render/image_window.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_commands.h"
#include "modeller/shapes/extruder.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/plugins.h"
#include "modeller/shapes/superellipsoid.h"
#include "modeller/ui/caption_room.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/options.h"
#include "modeller/ui/pattern_chooser.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/font.h"
#include "support/png_image.h"
#include "support/temp_folder.h"

namespace {

// The font a test runs with, and the second half of each test parameter. Installed also makes the
// checks stricter: with it a cut caption is an error, while the built-in font may cut.
enum class Font { Installed, BuiltIn };

struct Rect {
    int32_t x1, y1, x2, y2;
    bool Meets(const Rect& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

// One control of a dialog as it closed: its face, and its caption's place
// (what was drawn of it) and whole width.
struct Control {
    // Names the control in failure messages. The main screen test also reads the kind and number
    // back from its start, so the form "button 12 '...'" must stay.
    std::string what;
    Rect face;
    bool caption = false;
    Rect drawn{0, 0, -1, -1};
    // Width in pixels of the full label. A drawn part narrower than this means that the caption
    // was cut.
    int32_t whole = 0;
    uint32_t colour = 0;
    bool onFace = false;   // a push button: the caption stays on the face
};

// Gives a palette entry as the screenshot holds it: each component keeps its upper 6 bits, and its
// top two bits fill the low ones, so 100 becomes 101 and 255 stays 255. If this differed from the
// screenshot's colours, the search for pixels past a caption's end would find nothing and pass
// without testing.
uint32_t Rgb(uint8_t index) {
    const uint8_t c = index & (InterfaceColourCount == 16 ? 15 : 255);
    auto w = [](uint8_t v) { return uint32_t((v >> 2 << 2) | (v >> 6)); };
    return (w(InterfacePalette[c][0]) << 16) | (w(InterfacePalette[c][1]) << 8) | w(InterfacePalette[c][2]);
}

// Turns the control records of one owner, a window's serial or 0 for the main screen, into faces
// and caption places. Label widths are measured here with the current font, so the font the dialog
// was drawn with must still be set.
std::vector<Control> ControlsOf(const DialogControlState& s, uint32_t owner) {
    std::vector<Control> list;
    const int32_t h = GetFontHeight(), m = GetTextWidth("M");
    auto add = [&](std::string what, Rect face, const char* label, uint8_t drawn, int32_t l, int32_t r, int32_t y,
                   uint8_t colour) {
        Control c{std::move(what), face};
        // A control with an empty label, or one that starts with '#', stays in the list as
        // something others may not touch, but its own caption is not checked.
        c.caption = drawn && label[0] && label[0] != '#';
        c.drawn = {l, y, r, y + h - 1};
        c.whole = GetTextWidth(label);
        c.colour = Rgb(colour);
        list.push_back(c);
    };
    for (int id = 0; id < ButtonCount; ++id) {
        const Button& b = s.buttons[id];
        // Records of other owners and records without a width are passed over; the loops below do
        // the same with their own marks of an unused record, such as state 3.
        if (b.owner != owner || b.w <= 0) continue;
        add("button " + std::to_string(id) + " '" + b.label + "'", {b.x, b.y, b.x + b.w, b.y + b.h - 1}, b.label,
            b.captionDrawn, b.captionLeft, b.captionRight, b.y + b.h / 2 - 7, InterfaceColors.messageText);
        list.back().onFace = true;
        // The text starts 7 rows above the middle of the button, which for a low one is above its
        // face: with a height of 10 it would be y + 5 - 7 = y - 2. The rectangle is then cut to
        // the face's top.
        list.back().drawn.y1 = std::max(list.back().drawn.y1, b.y);
    }
    for (int id = 0; id < OptionButtonCount; ++id) {
        const OptionButton& b = s.options[id];
        if (b.owner != owner || b.state == 3) continue;
        add("option " + std::to_string(id) + " '" + b.label + "'", {b.x, b.y, b.x + 12, b.y + 12}, b.label,
            b.captionDrawn, b.captionLeft, b.captionRight, b.y, CaptionColour);
    }
    for (int id = 0; id < ToggleBoxCount; ++id) {
        const ToggleBox& b = s.toggles[id];
        if (b.owner != owner || b.state == 3) continue;
        add("check box " + std::to_string(id) + " '" + b.label + "'", {b.x, b.y, b.x + 12, b.y + 12}, b.label,
            b.captionDrawn, b.captionLeft, b.captionRight, b.y, CaptionColour);
    }
    for (int id = 0; id < EditFieldCount; ++id) {
        const EditField& f = s.fields[id];
        if (f.owner != owner || f.width == 0) continue;
        // The field's width counts characters, each as wide as an "M", and the frame lies outside
        // the text: with x = 100, 8 characters and an "M" of 8 pixels the face runs from 98 to
        // 167.
        add("field " + std::to_string(id) + " '" + f.label + "'", {f.x - 2, f.y - 2, f.x + m * f.width + 3, f.y + h + 2},
            f.label, f.captionDrawn, f.captionLeft, f.captionRight, f.y, CaptionColour);
    }
    for (int id = 0; id < SliderCount; ++id) {
        const Slider& sl = s.sliders[id];
        if (sl.owner != owner || sl.length <= 0) continue;
        // A slider brings no caption to check. Its face reaches 21 pixels left of the track and 80
        // right of it, so captions and controls must keep clear of that whole strip.
        list.push_back({"slider " + std::to_string(id), {sl.x - 21, sl.y - 8, sl.x + sl.length + 80, sl.y + 8}});
    }
    return list;
}

// The checks of one set of controls in a screenshot of them, inside `box`
// (the window, or the screen).
void ExpectCaptionsInPlace(const std::vector<Control>& controls, const PngImage& shot, const Rect& box, Font font) {
    // Counts the captions looked at. The check at the end fails on 0, so a list that came out
    // empty cannot pass unnoticed.
    int captions = 0;
    for (const Control& c : controls) {
        if (!c.caption) continue;
        ++captions;
        SCOPED_TRACE(c.what);
        const Rect& d = c.drawn;
        // Ends are inclusive: a caption drawn from 10 to 49 covers 40 pixels and is cut if the
        // whole label needs 52. An end before the start means that nothing was drawn.
        const bool cut = d.x2 < d.x1 || d.x2 - d.x1 + 1 < c.whole;
        if (font == Font::Installed) {
            EXPECT_FALSE(cut) << "cut with the installation's font";
        }
        if (d.x2 < d.x1) continue;   // no room at all: nothing drawn
        // The outermost column of the box on each side is its edge, which a caption may not cover.
        EXPECT_GE(d.x1, box.x1 + 1);
        EXPECT_LE(d.x2, box.x2 - 1) << "out of its window";
        if (c.onFace) {
            EXPECT_GE(d.x1, c.face.x1 + 2);
            EXPECT_LE(d.x2, c.face.x2 - 2) << "off its face";
        }
        for (const Control& o : controls) {
            if (&o == &c) continue;
            // A push button's caption is held to its own face above, and ExpectFacesApart keeps
            // the faces of a dialog from each other, so only captions beside their control are
            // compared with other faces.
            EXPECT_FALSE(d.Meets(o.face) && !c.onFace) << "over " << o.what;
            // Captions with nothing drawn are left out here, because Meets would take an empty
            // rectangle inside another for an overlap.
            if (o.caption && o.drawn.x2 >= o.drawn.x1) {
                EXPECT_FALSE(d.Meets(o.drawn)) << "over the caption of " << o.what;
            }
        }
        // Nothing of it just past where it stops.
        for (int32_t y = d.y1; y <= d.y2 && y < shot.height; ++y)
            for (int32_t x : {d.x2 + 1, d.x2 + 2})
                if (x >= 0 && x < shot.width) {
                    // Looks at the two columns right after the recorded end, over the height of
                    // the text. A pixel there in the caption's own colour means that more was
                    // drawn than the record says.
                    EXPECT_NE(shot.At(x, y), c.colour) << "drawn past its end at " << x << "," << y;
                }
    }
    EXPECT_GT(captions, 0);
}

// No two controls of a dialog lie on each other.
void ExpectFacesApart(const std::vector<Control>& controls) {
    // Starting j after i compares each pair once and never a control with itself.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].face.Meets(controls[j].face)) << controls[i].what << " on " << controls[j].what;
}

// ---- The dialogs ---------------------------------------------------------------------

struct Dialog {
    const char* name;
    std::function<void()> setup;   // the scene it works on
    std::function<void()> run;     // the dialog, modal
    int pick = 0;                  // it starts with a pick of object 1 (1), or of camera 1 (2)
    // Any value but 256 makes the test open the 640 screen again with that many colours before the
    // dialog is drawn.
    int colours = 256;
    std::string after = "";        // what ends it after the Esc that closes its window
};

// Leaves a scene with one object, created without questions (mode 0). It has number 1, the number
// that the table's dialogs and the scripted pick use.
void One(int type) {
    EmptyScene();
    CreateSceneObject(type, 0);
    ObjectTable[1]->scale[0] = ObjectTable[1]->scale[1] = ObjectTable[1]->scale[2] = 0.6f;
}
void OneBox() { One(ObjBox); }
// The flag and the count are set together, since the count must match the objects marked as
// selected.
void SelectedBox() {
    One(ObjBox);
    ObjectTable[1]->selected = 1;
    SelectedCount = 1;
}
// Each row runs once with each font. Fields left out take the defaults of Dialog: no pick, 256
// colours, nothing after Esc. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. Row 0 also fills the unused dialog parameter of the
// main screen tests.
const Dialog Dialogs[] = {
    {"object", OneBox, [] { EditObjectDialog(1); }},
    {"object_16_colours", OneBox, [] { EditObjectDialog(1); }, 0, 16},
    {"set_add_scale", OneBox, [] { ModifyObjectNumeric(0); }, 1},
    {"set_add_rotate", OneBox, [] { ModifyObjectNumeric(1); }, 1},
    {"set_add_translate", OneBox, [] { ModifyObjectNumeric(2); }, 1},
    {"selected_attributes", SelectedBox, [] { EditSelectedAttributes(); }},
    {"blob_options", [] { One(ObjSphericalBlob); }, [] { EditBlobOptions(0, 1); }},
    {"torus_radii", [] { One(ObjTorus); }, [] { EditTorusRadii(1); }},
    {"cone_radii", [] { One(ObjTruncatedCone); }, [] { EditConeRadii(1); }},
    {"water_level", [] { One(ObjHeightField); }, [] { EditWaterLevel(1); }},
    {"object_name", OneBox, [] { RenameObject(0, 1); }},
    {"select_by_name", OneBox, [] { SelectByName(150, 60); }},
    {"duplicate_by_rotation", OneBox, [] { DuplicateObjectByRotation(); }, 1},
    {"mapping", OneBox, [] { EditObjectMapping(); }, 1},
    {"map_libraries", [] {}, [] { EditMappingLibraries(); }},
    {"texture_finish", OneBox, [] { EditTextureFinish(1); }},
    {"texture_setup", [] {}, [] { EditTextureSetup(); }},
    {"texture_selector", [] {}, [] { ChooseTexture(); }},
    {"omni_setup", OneLightOfEachKind, [] { EditLightSetup(LightOmni, 1); }},
    {"spot_setup", OneLightOfEachKind, [] { EditLightSetup(LightSpot, 1); }},
    {"area_setup", OneLightOfEachKind, [] { EditLightSetup(LightArea, 1); }},
    {"cylindrical_setup", OneLightOfEachKind, [] { EditLightSetup(LightCylindrical, 1); }},
    {"light_size", OneLightOfEachKind, [] { EditLightSize(LightArea, 1); }},
    {"camera_setup", OneCamera, [] { EditCameraSetup(); }, 2},
    {"render_options", [] {}, [] { EditRenderOptions(); }},
    {"render_options_16_colours", [] {}, [] { EditRenderOptions(); }, 0, 16},
    {"fog", [] { ResetSceneSettings(); }, [] { EditFogLayers(); }},
    {"atmosphere", [] { ResetSceneSettings(); }, [] { EditAtmosphere(); }},
    {"render_setup", OneCamera, [] { EditRenderSetup(); }},
    {"display_card", [] {}, [] { ChooseRenderDisplayCard(); }},
    {"format_output", [] {}, [] { EditPovOutputFormat(); }},
    {"dithering", [] {}, [] { ChooseDitherMode(); }},
    {"render_palette", [] {}, [] { ChooseRenderPalette(); }},
    {"environment", [] {}, [] { EditEnvironment(); }},
    {"virtual_memory", [] {}, [] { EditMemoryOptions(); }},
    {"mouse_functions", [] {}, [] { RunMouseMenu(14); }},
    {"viewport_functions", [] {}, [] { ShowViewportFunctions(); }},
    {"mesh_precision", OneBox, [] { EditMeshPrecision(); }},
    {"drawing_aids", [] {}, [] { EditDrawingAids(0); }},
    {"scene_name", [] {}, [] { AskSceneName("NEW NAME"); }},
    {"file_selector", [] {}, [] { static const char* const masks[] = {"1", "*.GIF"}; SelectFile(100, 50, "Map", masks); }},
    {"rgb_editor", [] {}, [] { EditImageBackground(); }},
    {"colour_scheme", [] {}, [] { ChooseInterfaceColours(); }},
    {"pattern_chooser", [] {}, [] { ChoosePattern(); }},
    {"superellipsoids", [] {}, [] { ChooseSuperellipsoid(ObjSuperellipsoid); }},
    {"font_maker", [] {}, [] { RunFontMaker(); }},
    // Cancel in its first window leads to its own screen: left with Quit.
    {"extruder", [] {}, [] { RunExtruder(); }, 0, 256, "wait 300\n" + ClickAt(4 + 5 + 33, 170)},
    {"plugin", [] {}, [] { RunPlugin("D:\\PLUGINS\\ASK"); }},
    {"about", [] {}, [] { ShowAboutBox(); }},
    {"message_box", [] {}, [] { ShowMessageBoxF(0, 0, 1, 2, "QUESTION|Go on, stop or give up ?"); }},
};

// GoogleTest finds these two by argument type, in the namespace of the parameters, and prints the
// name in place of the raw bytes of the structure.
void PrintTo(const Dialog& d, std::ostream* os) { *os << d.name; }
void PrintTo(Font f, std::ostream* os) { *os << (f == Font::Installed ? "installed font" : "built-in font"); }

// Prepares the files that the dialogs of the table read, in the temporary home folder that the
// program sees as drive D:, and switches between the two fonts.
class DialogCaptions : public DialogRig, public ::testing::WithParamInterface<std::tuple<Dialog, Font>> {
protected:
    // The base class comes first, as everything after it writes into its home folder or changes
    // state that it has set up.
    void SetUp() override {
        DialogRig::SetUp();
        const std::string data = MIRDAN_SOURCE_DIR "/data/";
        for (const char* name : {"PATTERN/STONE.GIF", "PATTERN/BRUSHED.GIF"})
            home.folder.Write(name, ReadHostFile(data + name));
        home.folder.Write("OBJECTS/SUPERELL.PLB", "Sphere OBJECTS\\SUPERELL\\SPHERE.GIF 1,1\r\n"
                                                  "Rounded-cube OBJECTS\\SUPERELL\\CUBE.GIF 0.35,0.35\r\n");
        // The first line names the include file written next, and each further line a texture, its
        // picture and its group. The texture names match the #declare names in that include file.
        home.folder.Write("TEXTURE/TEST.TEX", "D:\\TEXTURE\\MIRDAN.INC\r\nGold_Bright D:\\TEXTURE\\NONE.GIF Gold\r\n"
                                              "Wood_Oak D:\\TEXTURE\\NONE.GIF Wood\r\n");
        home.folder.Write("TEXTURE/MIRDAN.INC", "#declare Gold_Bright = texture { pigment { rgb 1 } }\r\n"
                                                "#declare Wood_Oak = texture { pigment { rgb 0.5 } }\r\n");
        Config.IncludeTexture = "D:\\TEXTURE\\TEST.TEX";
        // A shell script stands in for the plugin's program. Called with /ASK it cuts the
        // extension off its own path and writes ASK.PLG beside itself, which describes a window
        // with two edit fields and two option buttons; called otherwise it does nothing.
        home.folder.Write("PLUGINS/ASK.EXE",
                          "#!/bin/sh\nbase=\"${0%.*}\"\nif [ \"$1\" = /ASK ]; then\n"
                          "  printf 'WINDOW: 300 200\\nTEXTZONE: 20 40 Height 1 x\\nCASE: 20 70 Steps 1 x\\n"
                          "RADIO: 20 100 Left 1 x 1\\nRADIO: 150 100 Right 0 x 1\\n' > \"$base.PLG\"\nfi\n");
        // The script can be started only with the execute permission set.
        chmod((home.folder / "PLUGINS/ASK.EXE").c_str(), 0755);
        // The font maker's state is global and outlives a test, so it is reset here and again in
        // TearDown; otherwise one test's entries could change the captions of the next.
        FontMaker = FontMakerState();
        ResetSceneSettings();
    }
    void TearDown() override {
        // Registered fonts are global too; they go before the base class takes down the rest.
        FontUnregisterAll();
        FontMaker = FontMakerState();
        DialogRig::TearDown();
    }
    // The installation's font, or none: the built-in one (whose box comes
    // once a run, answered here).
    void UseFont(Font font) {
        // Read once a run. Being static, the bytes stay in place for as long as a registered font
        // could point to them.
        static const std::string file = ReadHostFile(MIRDAN_SOURCE_DIR "/data/SYSTEM/MODELLER.FON");
        FontUnregisterAll();
        // Unregistering is not enough for the built-in font: the file goes from the home folder
        // too, so that SetInterfaceFont cannot load it from there.
        if (font == Font::BuiltIn) std::remove((home.folder / "SYSTEM/MODELLER.FON").c_str());
        if (font == Font::Installed) {
            ASSERT_GT(FontRegisterMemory(reinterpret_cast<const uint8_t*>(file.data()), file.size(), "MODELLER.FON"), 0);
        }
        const int answer = MessageBoxAutoAnswer;
        // Answers the box about the missing font at once, since no script is loaded yet to close
        // it. The former value is put back for the dialog under test.
        MessageBoxAutoAnswer = 0;
        SetInterfaceFont(0, 0);
        MessageBoxAutoAnswer = answer;
    }
    // Gives the script text that picks what the dialog works on. It reads the place of object 1 or
    // camera 1 from the scene, so it must be called after the row's setup.
    static std::string Into(int pick) {
        Script s;
        if (pick == 1) s.Pick(1, 0);
        if (pick == 2) {
            const Pixel p = WorldPixel(ViewFront, CameraTable[1].location[0], CameraTable[1].location[1]);
            // The mouse position is the corner of the cursor, so its hot spot is taken off to
            // bring the cross itself onto the camera.
            s.Move(p.x - ViewCursorHotSpot, p.y - ViewCursorHotSpot).Wait(20).Click().Wait(50);
        }
        return s.text;
    }
};

TEST_P(DialogCaptions, EveryCaptionStaysOnItsControlInsideItsWindow) {
    const auto& [d, font] = GetParam();
    // Opening the screen comes before the font and the scene, so that both are set up for the mode
    // the dialog is drawn in.
    if (d.colours != 256) Open("640", d.colours);
    DrawStatusFrames();
    UseFont(font);
    d.setup();
    const std::string shot = TestOutputFolder() + "/dialog.png";
    std::string error;
    // The script must be loaded before the dialog runs, as the dialog is modal and returns only
    // once the script has closed it. The wait of 400 lets the window finish drawing before the
    // screenshot, and Esc follows the screenshot, so the picture shows the window still open.
    ASSERT_TRUE(TestLoadInputScript("wait 50\n" + Into(d.pick) + "wait 400\nshot " + shot + "\nwait 50\nkey Esc\n" + d.after, error))
        << error;
    d.run();
    EXPECT_TRUE(TestInputScriptDone()) << "the dialog did not end with Esc";
    // The live records no longer describe the window once it is closed, so the places come from
    // the state kept at its closing and the pixels from the screenshot taken before. The window's
    // serial as owner leaves out the main screen's controls.
    const DialogControlState& had = LastClosedDialogControls();
    ASSERT_NE(had.windowSerial, 0u) << "no window opened";
    PngImage picture;
    ASSERT_TRUE(ReadPngFile(shot, picture));
    const std::vector<Control> controls = ControlsOf(had, had.windowSerial);
    ExpectCaptionsInPlace(controls, picture, {had.windowLeft, had.windowTop, had.windowRight, had.windowBottom}, font);
    ExpectFacesApart(controls);
}

// ---- The main screen ----------------------------------------------------------------------

class MainScreenCaptions : public DialogCaptions {};

// The main buttons, the "Selection" box and every command column: each
// caption on its face (a main button's clear of the mark of the current
// menu), the box's inside the column.
TEST_P(MainScreenCaptions, MainButtonsAndEveryColumnKeepTheirCaptionsOnTheirFaces) {
    // Only the font of the parameter is used here; the dialog in it is there because the fixture's
    // parameter type asks for one.
    const Font font = std::get<1>(GetParam());
    UseFont(font);
    DrawInterface(0);
    const Rect screen{0, 0, ScreenMaxX, ScreenMaxY};
    const Rect column{CommandColumnX + 1, 0, ViewAreaLeft - 2, ScreenMaxY};
    struct Shown {
        const char* name;
        std::function<int()> run;
        int kind = -1;   // the Light column: the kind whose column opens below it
    };
    const Shown columns[] = {
        {"camera", [] { return RunCommandColumn(CameraColumn); }},
        {"selection", [] { return RunCommandColumn(SelectionColumn); }},
        {"material", [] { return RunCommandColumn(MaterialColumn); }},
        {"render", [] { return RunCommandColumn(RenderColumn); }},
        {"modify", [] { return RunCommandColumn(ModifyColumn); }},
        {"display", [] { return RunCommandColumn(DisplayColumn); }},
        {"csg", [] { return RunCommandColumn(CsgColumn); }},
        {"light", [] { return RunLightColumn(); }},
        {"omni", [] { return RunLightColumn(); }, 0},
        {"spot", [] { return RunLightColumn(); }, 1},
        {"area", [] { return RunLightColumn(); }, 2},
        {"cylindrical", [] { return RunLightColumn(); }, 3},
        {"extruder", [] { return RunExtruder(); }},
    };
    const std::string folder = TestOutputFolder();
    for (const Shown& c : columns) {
        SCOPED_TRACE(c.name);
        const std::string shot = folder + "/column-" + c.name + ".png";
        // Left by the Camera button, or the extruder's Quit.
        const Button& leave = std::string(c.name) == "camera" ? Buttons[3] : Buttons[2];
        std::string error;
        // The extruder first shows a window that Esc cancels, and only then the screen to be
        // photographed; it is left by a click on Quit. A column is photographed as it stands and
        // left by a click on a main button.
        const std::string end = std::string(c.name) == "extruder"
                                    ? "key Esc\nwait 300\nshot " + shot + "\nwait 50\n" + ClickAt(CommandColumnX + 5 + 33, 170)
                                    : "wait 100\nshot " + shot + "\nwait 50\n" + ClickButton(leave);
        // Rows of the column are 15 pixels high and the click goes to the middle of one: kind 2 is
        // clicked 15 * 2 + 7 = 37 pixels below the column's top.
        const std::string kind =
            c.kind < 0 ? "" : ClickAt(CommandColumnX + 5 + 33, CommandColumnTop + 15 * c.kind + 7) + "wait 100\n";
        ASSERT_TRUE(TestLoadInputScript("wait 50\n" + kind + end, error)) << error;
        c.run();
        EXPECT_TRUE(TestInputScriptDone());
        PngImage picture;
        ASSERT_TRUE(ReadPngFile(shot, picture));
        // No window closes here, so there is no kept state to read. The live records are copied
        // into the same structure, and owner 0 picks those of the main screen.
        DialogControlState now;
        for (int id = 0; id < ButtonCount; ++id) now.buttons[id] = Buttons[id];
        for (int id = 0; id < OptionButtonCount; ++id) now.options[id] = OptionButtons[id];
        for (int id = 0; id < ToggleBoxCount; ++id) now.toggles[id] = ToggleBoxes[id];
        std::vector<Control> controls = ControlsOf(now, 0);
        // The main screen's buttons, its "Selection" box and the marks of the
        // main buttons; the extruder's column (41-48) only on its own screen,
        // where it covers the main buttons, whose records stay.
        const bool extruder = std::string(c.name) == "extruder";
        // True removes a control. Of the check boxes and option buttons only number 0 stays. For a
        // button the number is read after the 7 characters of "button ": on the extruder's screen
        // its own buttons stay and others left of the view area go, while on every other screen
        // the extruder's own go.
        std::erase_if(controls, [&](const Control& k) {
            if (k.what.rfind("button ", 0) != 0) return k.what.rfind("check box 0 ", 0) != 0 && k.what.rfind("option 0 ", 0) != 0;
            const int id = std::stoi(k.what.substr(7));
            const bool own = id >= 41 && id <= 48;
            return extruder ? !own && k.face.x1 < ViewAreaLeft : own;
        });
        ExpectCaptionsInPlace(controls, picture, screen, font);
        // A main button's caption stays clear of the mark at its left.
        for (int id : {2, 3, 9, 10, 11, 13, 15, 18}) {
            const Button& b = Buttons[id];
            if (!b.captionDrawn || b.owner != 0 || std::string(c.name) == "extruder") continue;
            // The mark starts 4 pixels inside the button and is OptionButtonSize wide, so the
            // caption has to begin to the right of both.
            EXPECT_GT(b.captionLeft, b.x + 4 + OptionButtonSize) << b.label;
        }
        EXPECT_GE(ToggleBoxes[0].captionLeft, column.x1);
        EXPECT_LE(ToggleBoxes[0].captionRight, column.x2) << "the Selection box's caption leaves the column";
        // Draws the main screen afresh, so that nothing of this column is left in the next one's
        // screenshot.
        DrawInterface(0);
    }
}

// The counters of the status bar with the largest values they show: each
// whole in its panel, no panel over the next, the texture's name after them.
TEST_P(MainScreenCaptions, StatusCountersShowWholeInTheirPanels) {
    const Font font = std::get<1>(GetParam());
    UseFont(font);
    for (const char* mode : {"640", "1024"}) {
        SCOPED_TRACE(mode);
        Open(mode);
        // The font is chosen again after the screen was opened in a new mode, so the counters are
        // laid out with the one under test in both modes.
        UseFont(font);
        DrawInterface(0);
        // Only the counters are set; the objects, lights and cameras they speak of do not exist.
        // Nothing but the drawing of the status bar may run until they are reset at the end of the
        // loop.
        ObjectCount = 19999, SelectedCount = 19999;
        OmniLightCount = SpotLightCount = AreaLightCount = CylindricalLightCount = 30;
        CameraCount = 10;
        SceneFileName = "MMMMMMMM.SCN";
        DrawStatusCounters();
        StatusCounterPanel panels[StatusCounterCount];
        // The result is where the panels end and the scene's name can begin; it must leave room
        // before the right edge of the screen.
        const int32_t end = LayOutStatusCounters(panels);
        EXPECT_LT(end, ScreenMaxX - 10);
        // The widest text of each panel, in the order of the panels. Those with nullptr are
        // checked only for their place between their neighbours.
        const char* const widest[StatusCounterCount] = {"19999", "19999", "O30", "S30", "A30", "CL30",
                                                        "C10",   nullptr, nullptr, nullptr, "00"};
        for (int i = 0; i < StatusCounterCount; ++i) {
            SCOPED_TRACE(i);
            if (i + 1 < StatusCounterCount) {
                EXPECT_LT(panels[i].right, panels[i + 1].left);
            }
            if (!widest[i]) continue;
            // The last column of a text is left + width - 1: one of 30 pixels that starts at 12
            // ends at 41, which may equal the panel's right edge but not pass it.
            EXPECT_LE(panels[i].left + GetTextWidth(widest[i]) - 1, panels[i].right) << widest[i];
            // Every pixel of the text is on the screen.
            struct Spot {
                int32_t x, y;
            };
            std::vector<Spot> spots;
            // Draws nothing: the font calls back for each pixel of the text, and the lambda
            // collects them. It captures nothing, so it can be passed as a plain function, and the
            // list reaches it through the context pointer.
            FontRenderText(widest[i], [](int32_t x, int32_t y, void* c) { static_cast<std::vector<Spot>*>(c)->push_back({x, y}); },
                           &spots);
            int missing = 0;
            // Each pixel of the text must have the text colour on the screen, so a caption cut by
            // its panel or painted over by the next one shows as a count above 0.
            for (const Spot& p : spots)
                missing += GetPixelColour(panels[i].left + p.x, ScreenMaxY - 22 + p.y) != InterfaceColors.text;
            EXPECT_EQ(missing, 0) << widest[i];
        }
        // With the built-in font the texts have other widths and the panels may move, so fixed
        // places are expected only here, and the same ones in both modes.
        if (font == Font::Installed) {
            // The places of the table hold with the installation's font.
            const int32_t places[StatusCounterCount] = {12, 50, 95, 120, 145, 170, 200, 230, 285, 345, 455};
            for (int i = 0; i < StatusCounterCount; ++i) EXPECT_EQ(panels[i].left, places[i]);
        }
        // Takes the made-up counts back before the next mode opens and before the fixture is taken
        // down.
        EmptyScene();
        CameraCount = OmniLightCount = SpotLightCount = AreaLightCount = CylindricalLightCount = 0;
    }
}

// One dialog row times two fonts: each main screen test runs twice, and the row serves only to
// complete the parameter.
INSTANTIATE_TEST_SUITE_P(BothFonts, MainScreenCaptions,
                         ::testing::Combine(::testing::Values(Dialogs[0]), ::testing::Values(Font::Installed, Font::BuiltIn)),
                         [](const ::testing::TestParamInfo<std::tuple<Dialog, Font>>& info) {
                             return std::string(std::get<1>(info.param) == Font::Installed ? "installed_font" : "built_in_font");
                         });

// Every row of the table with both fonts. The name made from the row and the font lets a single
// case be chosen with a test filter, such as fog_built_in_font.
INSTANTIATE_TEST_SUITE_P(EveryDialogBothFonts, DialogCaptions,
                         ::testing::Combine(::testing::ValuesIn(Dialogs), ::testing::Values(Font::Installed, Font::BuiltIn)),
                         [](const ::testing::TestParamInfo<std::tuple<Dialog, Font>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Font::Installed ? "_installed_font" : "_built_in_font");
                         });

}  // namespace
