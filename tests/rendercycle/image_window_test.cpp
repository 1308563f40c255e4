// The image viewer's window and its two choosers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "modeller/core/config.h"
#include "modeller/render/image_window.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/options.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "render_rig.h"
#include "support/png_image.h"
#include "support/temp_folder.h"
#include "modeller/ui/window.h"
#include <algorithm>
#include <vector>

namespace {

// Adds an open interface to the render rig, since the viewer and the choosers draw on the
// modeller's screen.
class ImageWindowTest : public RenderRig {
protected:
    void SetUp() override {
        RenderRig::SetUp();
        OpenInterface();
    }
};

// A 640 x 480 Targa of colour bands, as a render would leave it.
std::string BandsTarga() {
    // An 18-byte Targa header: type 2 is uncompressed true colour, and sizes are stored low byte
    // first, so 640 becomes 0x80 0x02 and 480 becomes 0xE0 0x01. Pixels follow as 24 bits in blue,
    // green, red order.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(640 & 0xFF);
    bytes[13] = static_cast<char>(640 >> 8);
    bytes[14] = static_cast<char>(480 & 0xFF);
    bytes[15] = static_cast<char>(480 >> 8);
    bytes[16] = 24;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bytes += static_cast<char>(x * 255 / 639);          // blue
            bytes += static_cast<char>(y * 255 / 479);          // green
            bytes += static_cast<char>((x / 80) % 2 ? 220 : 30);  // red
        }
    return bytes;
}

TEST_F(ImageWindowTest, TheLastRenderShowsShrunkInAWindowUntilOk) {
    drive->folder.Write("SCENE/TEST.TGA", BandsTarga());
    Config.LastImage = "D:\\SCENE\\TEST.TGA";
    // Keeps the rows above the message row only, to compare them once the window has closed.
    const std::vector<uint8_t> before(VideoPixels(), VideoPixels() + VideoWidth() * MessageRowY);
    // The script has to be loaded before ViewImageFile, which returns only when the window is
    // closed; the final Enter does that.
    Play("wait 500\nshot " + std::string(MIRDAN_TEST_OUTPUT_DIR) + "/viewer-last-render.png\nwait 20\nkey Enter\n");
    ViewImageFile(0);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(RecordedMessageCount(), 0) << Messages();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), VideoPixels())) << "the window is closed";
}

TEST_F(ImageWindowTest, ThePictureIsInTheWindow) {
    drive->folder.Write("SCENE/TEST.TGA", BandsTarga());
    Config.LastImage = "D:\\SCENE\\TEST.TGA";
    // Read the screen while the window is open: a shot, then the check on it.
    const std::string shot = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/viewer-open.png";
    Play("wait 500\nshot " + shot + "\nwait 20\nkey Enter\n");
    ViewImageFile(0);
    PngImage png;
    ASSERT_TRUE(ReadPngFile(shot, png));
    // 396 x 297 pixels at (320 - 208 + 10, 240 - 183 + 30).
    std::set<uint32_t> inside;
    // The size comes from dividing 640 x 480 by 1.1, rounding down, until it fits in 400 x 300:
    // 581, 528, 480, 436, 396 wide and 297 high. Sampling every third pixel reads 132 x 99 points.
    for (int y = 90; y < 90 + 297; y += 3)
        for (int x = 122; x < 122 + 396; x += 3) inside.insert(png.At(x, y));
    EXPECT_GT(inside.size(), 20u) << "a picture, not a blank window";
}

TEST_F(ImageWindowTest, RefusalsSayWhy) {
    Config.LastImage = "D:\\SCENE\\NONE.TGA";
    ViewImageFile(0);
    // An empty name gives the same message as a name whose file is missing.
    Config.LastImage.clear();
    ViewImageFile(0);
    drive->folder.Write("SCENE/PIC.BMP", "BM");
    Config.LastImage = "D:\\SCENE\\PIC.BMP";
    ViewImageFile(0);
    // LastImage still names the .BMP, yet the message is now about colours: the screen mode is
    // checked before the file format.
    Open("640", 16);
    ViewImageFile(0);
    EXPECT_EQ(Messages(), "ERROR MIRDAN|No previous render !\nERROR MIRDAN|No previous render !\n"
                          "ERROR MIRDAN|Need GIF ou TGA file format !\nERROR MIRDAN|Needed 256 color modes\n");
}

TEST_F(ImageWindowTest, ARenderThatMadeNoPictureShowsPovRaysReport) {
    Config.LastImage = "D:\\SCENE\\TEST.TGA";
    drive->folder.Write("SCENE/TEST.POV", "#include \"USER.INC\"\r\n");
    drive->folder.Write("SCENE/TEST.LOG", "Persistence of Vision(tm) Ray Tracer\n\nFile: D:/SCENE/TEST.POV  Line: 1\n"
                                          "Parse Error: Cannot open include file USER.INC.\n");
    ViewImageFile(0);
    ASSERT_EQ(RecordedMessageCount(), 1);
    // The bars separate the lines of the box. The log's blank line is left out, and its last line
    // is broken after 44 characters, in the middle of the file name.
    EXPECT_EQ(std::string(RecordedMessageAt(0).text),
              "Render failed|POV-Ray made no picture. Its report|D:\\SCENE\\TEST.LOG ends with:|"
              "Persistence of Vision(tm) Ray Tracer|File: D:/SCENE/TEST.POV  Line: 1|"
              "Parse Error: Cannot open include file USER.I|NC.");
}

TEST_F(ImageWindowTest, DitherAndPaletteChoices) {
    // Where the controls were in the dialog that closed last.
    const auto click = [](int id) {
        const OptionButton& o = LastClosedDialogControls().options[id];
        return ClickAt(o.x + 6, o.y + 6);
    };
    const auto ok = [] {
        const Button& b = LastClosedDialogControls().buttons[ButtonOk];
        return ClickAt(b.x + 10, b.y + 10);
    };
    Play("wait 50\nkey Esc\n");
    ChooseDitherMode();
    EXPECT_EQ(LastClosedDialogControls().options[10].state, 1);
    Play(click(12) + ok());
    ChooseDitherMode();
    // Option ids start at 10 for the value 0 here, so option 12 stores 2. In the palette dialog
    // option 11 is 2 and option 13 is 4.
    EXPECT_EQ(Config.DitherControl, 2);

    Play("wait 50\nkey Esc\n");
    ChooseRenderPalette();
    EXPECT_EQ(LastClosedDialogControls().options[11].state, 1) << "PaletteTrace 2 is the 3-3-2 palette";
    Play(click(13) + ok());
    ChooseRenderPalette();
    EXPECT_EQ(Config.PaletteTrace, 4);
    // Option 10 differs from the stored choice, so a value kept in spite of Esc would show.
    Play(click(10) + "wait 20\nkey Esc\n");
    ChooseRenderPalette();
    EXPECT_EQ(Config.PaletteTrace, 4) << "Esc keeps it";
}

}  // namespace
