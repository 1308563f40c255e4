// The superellipsoid library: reading it, the "OBJECTS SELECTOR" window with
// its previews, and the superellipsoid it creates.
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/creation.h"
#include "modeller/shapes/superellipsoid.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/interface_icons.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/render/gif_reader.h"
#include "modeller/ui/window.h"
#include "platform/video.h"
#include "support/png_image.h"
#include "shapes/shapes_fixture.h"

namespace {

using Superellipsoid = ShapesTest;

std::vector<SuperellipsoidEntry> Read(const std::string& text, TestDrive& drive) {
    drive.folder.Write("LIB.PLB", text);
    std::vector<SuperellipsoidEntry> entries;
    EXPECT_TRUE(ReadSuperellipsoidLibrary("D:\\LIB.PLB", entries));
    return entries;
}

TEST_F(Superellipsoid, LibraryLines) {
    auto entries = Read("Round A.GIF 1,1\r\n\r\n  Indented B.GIF 2,2\r\nSquare B.GIF 0.1,0.1 extra\nLast C.GIF 3,3", drive);
    ASSERT_EQ(entries.size(), 2u);   // the blank-led line is skipped, the unended last line lost
    EXPECT_EQ(entries[0].label, "Round");
    EXPECT_EQ(entries[0].preview, "A.GIF");
    EXPECT_EQ(entries[1].exponents, "0.1,0.1");

    std::string many;
    for (int k = 0; k < 250; ++k) many += "E" + std::to_string(k) + " X.GIF 1,1\n";
    EXPECT_EQ(Read(many, drive).size(), 200u);

    // The sample library: every preview is a picture of 100 x 100.
    std::vector<SuperellipsoidEntry> sample;
    ASSERT_TRUE(ReadSuperellipsoidLibrary(HomePath(SuperellipsoidLibraryName).c_str(), sample));
    EXPECT_GE(sample.size(), 10u);
    for (const SuperellipsoidEntry& e : sample) {
        SCOPED_TRACE(e.label);
        EXPECT_TRUE(drive.folder.Exists("OBJECTS/SUPERELL/" + e.preview.substr(e.preview.rfind('\\') + 1)));
        float a = 0, b = 0;
        ParseSuperellipsoidExponents(e.exponents, a, b);
        EXPECT_GT(a, 0);
        EXPECT_GT(b, 0);
    }
}

TEST_F(Superellipsoid, ExponentTexts) {
    struct Case {
        const char* text;
        float e, n;
    } cases[] = {{"0.5,2", 0.5f, 2}, {"1", 1, 0}, {",3", 0, 3}, {"x,0.25", 0, 0.25f}, {"", 0, 0}, {"2.5,1e-1", 2.5f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float e = -1, n = -1;
        ParseSuperellipsoidExponents(c.text, e, n);
        EXPECT_FLOAT_EQ(e, c.e);
        EXPECT_FLOAT_EQ(n, c.n);
    }
}

TEST_F(Superellipsoid, ChosenInTheSelectorWithItsPreview) {
    Interactive();
    // Ok alone along the window's bottom (bottom - 20): 50 x 20 at right - 60.
    const int32_t okX = ScreenCentreX + 155 - 35, okY = ScreenCentreY + 125 - 20 - 29 + 10;
    // Down to the third entry (Rounded-cube), its preview shown, then Ok and
    // the name dialog's Ok.
    Play(Key("Down") + Key("Down") + Shot("superellipsoid-selector.png") + ClickAt(okX, okY) +
         Key("Enter"));
    ASSERT_EQ(CreateObjectOfType(ObjSuperellipsoid), 1);
    const SceneObject& o = *ObjectTable[1];
    EXPECT_EQ(o.type, ObjSuperellipsoid);
    EXPECT_FLOAT_EQ(o.shape[0], 0.35f);
    EXPECT_FLOAT_EQ(o.shape[1], 0.35f);
    EXPECT_FLOAT_EQ(o.shape[2], 0);
    // The selector showed the entry's exponents; closed, the row is as it found it.
    EXPECT_STREQ(LastStatusText(), "0.35,0.35");
    EXPECT_STREQ(StatusTextShown, "Reading objet description file");
}

// The panel's 100 x 100 pixels in a screenshot.
std::vector<uint32_t> Panel(const std::string& shot, int32_t x, int32_t y) {
    PngImage image;
    EXPECT_TRUE(ReadPngFile(shot, image)) << shot;
    std::vector<uint32_t> pixels;
    for (int32_t j = 0; j < 100 && image.width > 0; ++j)
        for (int32_t i = 0; i < 100; ++i) pixels.push_back(image.At(x + i, y + j));
    return pixels;
}

TEST_F(Superellipsoid, PreviewPanelShowsThePictureOrTheEmptyTile) {
    Interactive();
    const int32_t px = ScreenCentreX + 155 - 110, py = ScreenCentreY - 125 + 35;
    drive.folder.Write("OBJECTS/SUPERELL.PLB", "Sphere OBJECTS\\SUPERELL\\SPHERE.GIF 1,1\r\n"
                                               "Lost OBJECTS\\NONE.GIF 2,2\r\n");
    const std::string folder = TestOutputFolder();
    Play("wait 100\nshot " + folder + "/sphere.png\n" + Key("Down") + "wait 100\nshot " + folder + "/lost.png\n" +
         Key("Esc"));
    ChooseSuperellipsoid(ObjSuperellipsoid);
    EXPECT_EQ(ObjectCount, 0);   // Esc: nothing made
    EXPECT_EQ(OpenWindowCount(), 0);

    // The same pictures drawn by hand at the same place.
    int32_t w = 0, h = 0;
    const std::string gif = HomePath("OBJECTS\\SUPERELL\\SPHERE.GIF");
    ASSERT_TRUE(ReadGifFile(w, h, gif.c_str(), nullptr, 0, true));
    std::vector<uint8_t> buffer(static_cast<size_t>(w) * h + 6);
    ASSERT_TRUE(ReadGifFile(w, h, gif.c_str(), buffer.data(), buffer.size(), false));
    DrawImageBuffer(px, py, w, h, buffer.data(), 1, true, 0);
    ASSERT_TRUE(VideoSaveScreenshot((folder + "/sphere-by-hand.png").c_str()));
    DrawIcon(px, py, 0, EmptyTextureIcon());
    ASSERT_TRUE(VideoSaveScreenshot((folder + "/empty-by-hand.png").c_str()));
    EXPECT_EQ(Panel(folder + "/sphere.png", px, py), Panel(folder + "/sphere-by-hand.png", px, py));
    EXPECT_EQ(Panel(folder + "/lost.png", px, py), Panel(folder + "/empty-by-hand.png", px, py));
    EXPECT_NE(Panel(folder + "/sphere.png", px, py), Panel(folder + "/lost.png", px, py));
    EXPECT_EQ(Messages(), "");   // a missing preview gives no message
}

TEST_F(Superellipsoid, MissingOrEmptyLibrary) {
    ASSERT_TRUE(drive.folder.Exists("OBJECTS/SUPERELL.PLB"));
    std::remove(Host("OBJECTS/SUPERELL.PLB").c_str());
    ChooseSuperellipsoid(ObjSuperellipsoid);
    EXPECT_NE(Messages().find("Can't open the file OBJECTS\\SUPERELL.PLB"), std::string::npos);
    drive.folder.Write("OBJECTS/SUPERELL.PLB", "");
    ChooseSuperellipsoid(ObjSuperellipsoid);   // the test hook answers Ok: an empty list creates nothing
    EXPECT_STREQ(HelpTextShown, "0 objects loaded");
    EXPECT_EQ(ObjectCount, 0);
}

}  // namespace
