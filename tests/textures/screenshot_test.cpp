// The texture and mapping windows over the drawn interface, for a person to
// look at (docs/textures-*.png), each checked to show its window: the
// selector with the thumbnails the installation ships, the
// finish overrides, the mapping dialog, the libraries, the list of missing
// textures and the texture gizmo in the views.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modeller/core/config.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/texture_commands.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "support/png_image.h"
#include "textures/texture_fixture.h"

namespace {

class TextureScreens : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        MessageBoxAutoAnswer = -1;
        DrawInterface(0);
        Shot("unused.png");   // the output folder exists
    }
    static std::string ShotLine(const std::string& name) {
        return "wait 50\nshot " + std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name + "\nwait 20\n";
    }
    // Pixels of the interface grey around the screen centre in a screenshot:
    // none without a window there (the views' background).
    static int GreyAtCentre(const std::string& name) {
        PngImage image;
        EXPECT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name, image)) << name;
        const uint32_t grey = Shown(InterfaceColors.ColorInterface);
        int inside = 0;
        for (int y = ScreenCentreY - 40; y < ScreenCentreY + 40 && image.height > 0; ++y)
            for (int x = ScreenCentreX - 40; x < ScreenCentreX + 40; ++x) inside += image.At(x, y) == grey;
        return inside;
    }
};

TEST_F(TextureScreens, TheSelectorWithTheShippedThumbnails) {
    // The library as installed: thumbnails named relative to the home.
    const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE/";
    std::filesystem::create_directories(scene->Host("MIRDAN/TEXTURE"));
    for (const char* name : {"TEX0000.GIF", "TEX0002.GIF"})
        std::filesystem::copy_file(data + name, scene->Host(std::string("MIRDAN/TEXTURE/") + name));
    Script s;
    s.Move(4, 470).Key("PgUp").Key("Down").Key("Down").Key("Down").Text(ShotLine("textures-selector.png").c_str()).Key("Esc");
    s.Load();
    EXPECT_EQ(ChooseTexture(), 0);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_STREQ(LastStatusText(), "Thumbnail: TEXTURE\\TEX0002.GIF");
    EXPECT_EQ(Status(), "Reading texture description file");   // the row as the selector found it
    EXPECT_GT(GreyAtCentre("textures-selector.png"), 400);
}

TEST_F(TextureScreens, TheDialogs) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.6f);
    SceneObject& o = Obj(box);
    o.finish.ior = 1.33f, o.finishOn[FinishIor] = 1;
    o.finish.reflection = 30, o.finishOn[FinishReflection] = 1;
    o.finish.phong = 80, o.finishOn[FinishPhong] = 1;
    o.finish.fadeDistance = 250;
    o.imageMap.on = 1;
    SetText(o.imageMap.file, "CHECKER.TGA");
    o.imageMap.interpolation = 1;
    o.bumpMap.on = 1;
    o.bumpMap.mapType = 2;
    o.bumpMap.amount = 0.5f;
    SetText(o.bumpMap.file, "CHECKER.TGA");
    Config.Library[1] = "D:\\PICTURES\\WOOD";
    const struct {
        const char* name;
        bool pickFirst;
        void (*open)(int32_t);
    } dialogs[] = {
        {"textures-finish.png", false, [](int32_t k) { EditTextureFinish(k); }},
        {"textures-mapping.png", true, [](int32_t) { EditObjectMapping(); }},
        {"textures-libraries.png", false, [](int32_t) { EditMappingLibraries(); }},
        {"textures-setup.png", false, [](int32_t) { EditTextureSetup(); }},
    };
    for (const auto& d : dialogs) {
        Script s;
        if (d.pickFirst) s.Pick(box, 0).Wait(100);
        s.Move(4, 470).Text(ShotLine(d.name).c_str()).Key("Esc");
        s.Load();
        d.open(box);
        EXPECT_TRUE(TestInputScriptDone()) << d.name;
        EXPECT_GT(GreyAtCentre(d.name), 400) << d.name;
    }
}

TEST_F(TextureScreens, MissingTexturesBeforeARender) {
    for (int i = 0; i < 3; ++i) SetText(Obj(Add(ObjSphere, i - 1.0f)).texture, i == 1 ? "Gold_Bright" : "Lost_Texture");
    Script s;
    s.Move(4, 470).Text(ShotLine("textures-missing.png").c_str()).Key("Enter").Wait(100).Key("Esc");
    s.Load();
    EXPECT_EQ(CheckTexturesInLibrary(0), 1);
    EXPECT_EQ(CheckTexturesInLibrary(0), 0);
    EXPECT_TRUE(TestInputScriptDone());
    const ListBox& list = LastClosedDialogControls().lists[0];   // as the box of the check had it
    ASSERT_EQ(list.count, 2);
    EXPECT_STREQ(list.entries[0], "Sphe0000 [Lost_Texture]");
    EXPECT_STREQ(list.entries[1], "Sphe0002 [Lost_Texture]");
    EXPECT_GT(GreyAtCentre("textures-missing.png"), 400);
}

TEST_F(TextureScreens, TheTextureGizmoInTheViews) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.8f);
    Obj(box).textureScale[0] = Obj(box).textureScale[1] = Obj(box).textureScale[2] = 1.5f;
    RedrawViewports(AllViewports, 1);
    std::string views[ViewportCount];
    for (int v = 0; v < ViewportCount; ++v)
        views[v] = Pixels(Viewports[v].screenLeft, Viewports[v].screenTop, Viewports[v].width, Viewports[v].height);
    Script s;
    s.Pick(box, 0).Drag(20, 0).Text(ShotLine("textures-gizmo.png").c_str()).Click().Wait(50).Key("Esc");
    s.Load();
    TransformObjectTexture(1);
    EXPECT_TRUE(TestInputScriptDone());
    // Its box seen along an axis lays edges on edges: the shot shows them
    // all the same (the front view's square turned by 20 degrees), and the
    // exclusive-or takes every pixel away again.
    PngImage image;
    ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/textures-gizmo.png", image));
    const Viewport& front = Viewports[ViewFront];
    int changed = 0;
    for (int y = 0; y < front.height; ++y)
        for (int x = 0; x < front.width; ++x) {
            const uint8_t before = static_cast<uint8_t>(views[ViewFront][static_cast<size_t>(y * front.width + x)]);
            changed += image.At(front.screenLeft + x, front.screenTop + y) != Shown(before);
        }
    EXPECT_GT(changed, 4 * 130) << "four sides of about 135 pixels";
    for (int v = 0; v < ViewportCount; ++v)
        EXPECT_EQ(Pixels(Viewports[v].screenLeft, Viewports[v].screenTop, Viewports[v].width, Viewports[v].height), views[v])
            << "view " << v;
    EXPECT_NEAR(Obj(box).textureRotate[2], 20, 1e-4);
}

}  // namespace
