// Pictures of the toolkit for a person to look at: a message box, a dialog
// with every control kind, the file selector and the colour editor, at
// 640 x 480 in 256 and in 16 colours (PNG files under the test output).
#include <string>
#include <vector>

#include "modeller/core/program.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/options.h"
#include "modeller/ui/slider.h"
#include "platform/dos.h"
#include "support/png_image.h"
#include "support/test_drive.h"
#include "toolkit/toolkit_fixture.h"

namespace {

// The test parameter is the number of interface colours. It selects the graphics in SetUp and
// becomes part of each file name, so the two runs of a test do not overwrite each other's picture.
class ToolkitScreenshot : public ToolkitTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open("640", GetParam());
        DrawScreenBehind();
        folder = TestOutputFolder();
    }
    // Something behind the dialogs, in the interface's colours.
    static void DrawScreenBehind() {
        // The background goes first, as the frames and the status text are painted over it.
        DrawBox(0, 0, ScreenMaxX, ScreenMaxY, InterfaceColors.ColorInterface, 1);
        // Four frames in two rows of two, with five free pixels between neighbours: the first ends
        // at x = 356 and the next starts at 362.
        Draw3DFrame(85, 6, 356, 202, 0, InterfaceColors.ColorViewport);
        Draw3DFrame(362, 6, 633, 202, 0, InterfaceColors.ColorViewport);
        Draw3DFrame(85, 208, 356, 404, 0, InterfaceColors.ColorViewport);
        Draw3DFrame(362, 208, 633, 404, 0, InterfaceColors.ColorViewport);
        // Radii run from 10 to 87 around the middle of the upper left frame, so the largest circle
        // spans y = 17 to 191 and stays inside 6 to 202.
        for (int i = 0; i < 12; ++i) DrawCircle(220, 104, 10 + 7 * i, static_cast<uint8_t>(InterfaceColors.ColorGrid + i));
        // The message row has two frames, the status line on the left and the help area on the
        // right, five pixels apart.
        Draw3DFrame(10, MessageRowY + 4, ScreenMaxX - HelpAreaWidth - 5, MessageRowY + 17, 0,
                    InterfaceColors.ColorTextBackground);
        Draw3DFrame(ScreenMaxX - HelpAreaWidth, MessageRowY + 4, ScreenMaxX - 9, MessageRowY + 17, 0,
                    InterfaceColors.ColorTextBackground);
        PrintStatusLine("Welcome");
    }
    // Shot("controls") with 16 colours ends in /toolkit-controls-16.png.
    std::string Shot(const char* name) const { return folder + "/toolkit-" + name + "-" + std::to_string(GetParam()) + ".png"; }
    // Checks only that the PNG can be read and measures 640 x 480; what it shows is left to the
    // person looking. A failed read ends this helper, not the calling test.
    static void ExpectPicture(const std::string& path) {
        PngImage image;
        ASSERT_TRUE(ReadPngFile(path, image)) << path;
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 480);
    }
    std::string folder;
};

TEST_P(ToolkitScreenshot, MessageBox) {
    const std::string path = Shot("message-box");
    // Loaded before the call because the box does not return until it is answered. The shot has to
    // come before Enter, which closes the box.
    Play("wait 20\nshot " + path + "\n" + Key("Enter"));
    ShowMessageBoxF(0, 0, 1, 2, "Save scene|The scene HOUSE.SCN has changed.|Save it before leaving ?");
    ExpectPicture(path);
}

TEST_P(ToolkitScreenshot, EveryControlKind) {
    const int32_t left = 120, top = 60, right = 560, bottom = 400;
    // The last argument opens the window with 1 and closes it with 0. The closing call at the end
    // repeats the same rectangle.
    OpenCloseWindow(left, top, right, bottom, "Every control", 1);
    DefineButton(30, left + 20, top + 40, 90, 20, "Push button", 1, 0, "");
    DefineButton(31, left + 20, top + 65, 90, 20, "Another", 1, 0, "");
    DrawButton(30);
    DrawButton(31);
    DefineOptionButton(0, left + 20, top + 100, "Sphere", 1, "");
    DefineOptionButton(1, left + 20, top + 118, "Cube", 0, "");
    DefineOptionButton(2, left + 20, top + 136, "Torus (disabled)", 2, "");
    // Defining a control only sets it up; it appears on the screen when its draw call runs, here
    // and for the other kinds.
    for (int id = 0; id < 3; ++id) DrawOptionButton(id);
    DefineToggleBox(0, left + 20, top + 165, "Shadows", 1, "");
    DefineToggleBox(1, left + 20, top + 183, "Hollow", 0, "");
    DefineToggleBox(2, left + 20, top + 201, "Frozen (locked)", 2, "");
    for (int id = 0; id < 3; ++id) DrawToggleBox(id);
    const char* const names[] = {"Cyli0001", "Sphe0002", "Cube0003", "Cone0004", "Tore0005", "Sphe0006",
                                 "Cube0007", "Cyli0008", "Cone0009", "Tore0010", "Sphe0011", "Cube0012",
                                 "Cyli0013", "Cone0014", "Tore0015"};
    // The 15 is the number of entries in names, so the two have to change together.
    DefineListBox(0, left + 220, top, 8, 15, names, 12);
    // Set between defining and drawing, so that the highlight is painted on this row.
    ListBoxes[0].cursorRow = 3;
    DrawListBox(0);
    DefineSlider(0, left + 90, top + 250, 150, 0.0f, 1.0f, 0.35f, 0.05f, "Ambient");
    DrawSlider(0);
    // A slider's own label is shown as help under the mouse, so the caption beside it is drawn
    // separately.
    DrawText(left + 20, top + 243, "Ambient", InterfaceColors.text);
    DefineEditField(0, left + 90, top + 280, "Name", "Sphe0002", 12, "");
    DefineEditField(1, left + 300, top + 280, "Size", "1.50", 8, "");
    DrawEditField(0);
    DrawEditField(1);
    // The call ending in 0 starts an empty gauge and the one ending in 1 fills it, here to 60 of
    // 100. The bevel lies one pixel outside the bar.
    DrawGauge(0, left + 220, top + 195, 180, 10, 0, 0, 0);
    DrawBevelRect(left + 219, top + 194, left + 401, top + 205, 1);
    DrawGauge(0, left + 220, top + 195, 180, 10, 60, 100, 1);
    PollChoiceButtons(left, right, bottom, 1, 2);
    ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, "Every control kind of the toolkit", 0);
    const std::string path = Shot("controls");
    // No modal loop runs in this test to play a script, so the picture is saved directly, while
    // the window is still open.
    ASSERT_TRUE(VideoSaveScreenshot(path.c_str(), true));
    ExpectPicture(path);
    OpenCloseWindow(left, top, right, bottom, "", 0);
}

TEST_P(ToolkitScreenshot, FileSelector) {
    TestDrive c('C');
    c.folder.Write("SCENES/HOUSE.SCN", "");
    c.folder.Write("SCENES/GARDEN.SCN", "");
    c.folder.Write("SCENES/CASTLE.SCN", "");
    c.folder.Write("SCENES/4WALLS.SCN", "");
    // The files inside make OLD and TESTS exist as folders to be listed beside the scenes.
    c.folder.Write("SCENES/OLD/A.SCN", "");
    c.folder.Write("SCENES/TESTS/B.SCN", "");
    StartDrive = "C:";
    StartDirectory = "";
    ASSERT_TRUE(DosSetCurrentDrive(2));
    ASSERT_TRUE(DosChangeDirectory("C:\\SCENES"));
    const std::string path = Shot("file-selector");
    const char* const masks[] = {"1", "*.SCN"};
    // Three Downs move the highlight before the shot; Esc then leaves the selector without a
    // choice.
    Play("wait 10\n" + Key("Down") + Key("Down") + Key("Down") + MoveTo(500, 300) + "wait 20\nshot " + path + "\n" +
         Key("Esc"));
    SelectFile(ScreenCentreX - 75, ScreenCentreY - 127, "Load scene", masks);
    ExpectPicture(path);
}

TEST_P(ToolkitScreenshot, ColourEditor) {
    // Three different values, so that two components shown in each other's place would be noticed
    // in the picture.
    uint8_t r = 200, g = 120, b = 40;
    const std::string path = Shot("colour-editor");
    Play("wait 20\nshot " + path + "\n" + Key("Esc"));
    EditRgbColour(r, g, b, "Omnilight's color");
    ExpectPicture(path);
}

// Each of the four tests runs twice, which gives eight pictures.
INSTANTIATE_TEST_SUITE_P(Colours, ToolkitScreenshot, ::testing::Values(256, 16));

}  // namespace
