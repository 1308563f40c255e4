// Pictures a scene names (image texture, image map, bump map, height field)
// cut short, emptied or padded after the scene took them, and GIF pictures
// POV-Ray does not read: the check before a render refuses each one POV-Ray
// could not read, naming the object, and every scene it lets through renders
// in POV-Ray 3.7.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/render_files.h"
#include "modeller/shapes/height_field.h"
#include "modeller/ui/window.h"
#include "scene_fixture.h"
#include "scene_generator.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    const char* name;     // in D:\MAPS
    const char* source;   // a fixture of tests/fixtures/images, "" = made here
    bool heightField;     // a GIF or Targa picture large enough for one
};

const Picture Pictures[] = {
    {"TRUE.TGA", "im_truecolour.tga", true},   {"TRUERLE.TGA", "im_truecolour_rle.tga", true},
    {"MAPRLE.TGA", "im_mapped_rle.tga", true}, {"GREY.TGA", "im_grey.tga", true},
    {"RENDER.GIF", "render.gif", true},        {"LACED.GIF", "render_interlaced.gif", true},
    {"PIC.PNG", "", false},
};

// The picture's bytes changed: how many are kept (or added).
struct Cut {
    const char* label;
    bool whole;   // the picture as POV-Ray reads it
    std::string (*apply)(const std::string&);
};

const Cut Cuts[] = {
    {"whole", true, [](const std::string& b) { return b; }},
    {"padded", true, [](const std::string& b) { return b + std::string(64, '\0'); }},
    {"empty", false, [](const std::string&) { return std::string(); }},
    {"header only", false, [](const std::string& b) { return b.substr(0, 40); }},
    {"half", false, [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"last 16 bytes gone", false, [](const std::string& b) { return b.substr(0, b.size() - 16); }},
};

enum Use { ImageTexture, ImageMap, BumpMap, HeightField };
const char* const UseNames[] = {"image texture", "image map", "bump map", "height field"};

std::string Messages() {
    std::string text;
    for (int i = 0; i < RecordedMessageCount(); ++i) text += std::string(RecordedMessageAt(i).text) + "\n";
    return text;
}

// An object of the scene using the picture at D:\MAPS\<name>.
void AddUse(PovScene& scene, Use use, const std::string& name, float x) {
    const std::string dos = "D:\\MAPS\\" + name;
    if (use == HeightField) {
        ASSERT_EQ(CreateSceneObject(ObjHeightField, 0), 1);
        ASSERT_TRUE(BuildHeightField(dos.c_str(), 0)) << Messages();
        ObjectTable[ObjectCount]->translate[0] = x;
        return;
    }
    SceneObject& o = *ObjectTable[scene.Add(ObjBox, x, 0, 0)];
    if (use == ImageTexture) SetText(o.texture, ("#" + dos).c_str());
    MapSlot& slot = use == BumpMap ? o.bumpMap : o.imageMap;
    if (use != ImageTexture) {
        SetText(slot.file, name.c_str());
        slot.on = 1;
        slot.amount = 0.5f;
    }
}

TEST(HostilePictures, TheCheckBeforeARenderRefusesWhatPovRayCannotReadAndTheRestRenders) {
    PovScene scene;
    for (const Picture& p : Pictures) {
        const std::string host = scene.Host(std::string("MAPS/") + p.name);
        if (p.source[0]) {
            fs::copy_file(std::string(MIRDAN_FIXTURES_DIR) + "/images/" + p.source, host);
        } else {
            WritePng(host);
        }
        const std::string whole = ReadHostFile(host);
        std::vector<Use> uses = {ImageTexture, ImageMap, BumpMap};
        if (p.heightField) uses.push_back(HeightField);
        for (const Cut& cut : Cuts) {
            // Each use alone: the picture changed after the scene took it.
            for (Use use : uses) {
                SCOPED_TRACE(std::string(p.name) + ", " + cut.label + ", " + UseNames[use]);
                EmptyScene();
                scene.drive.folder.Write(std::string("MAPS/") + p.name, whole);
                scene.AddDefaultView();
                AddUse(scene, use, p.name, 0);
                scene.drive.folder.Write(std::string("MAPS/") + p.name, cut.apply(whole));
                ClearRecordedMessages();
                const bool passes = CheckRenderFiles() == 1;
                EXPECT_EQ(passes, cut.whole) << Messages();
                if (!passes) {
                    EXPECT_NE(Messages().find("for object \"" + std::string(ObjectTable[1]->name) + "\""), std::string::npos)
                        << Messages();
                }
            }
            // Every use at once rendered, for the padded picture (the whole
            // ones render in the other tests).
            if (std::string(cut.label) != "padded") continue;
            SCOPED_TRACE(std::string(p.name) + ", " + cut.label);
            EmptyScene();
            scene.drive.folder.Write(std::string("MAPS/") + p.name, whole);
            scene.AddDefaultView();
            float x = -3;
            for (Use use : uses) AddUse(scene, use, p.name, x += 1.5f);
            scene.drive.folder.Write(std::string("MAPS/") + p.name, cut.apply(whole));
            ClearRecordedMessages();
            ASSERT_EQ(CheckRenderFiles(), 1) << Messages();
            const std::string pov = scene.Write();
            ASSERT_FALSE(pov.empty()) << Messages();
            const PovRayRun run = scene.Render();
            EXPECT_EQ(run.exitCode, 0) << Describe(run);
            EXPECT_FALSE(run.parseError) << Describe(run);
            EXPECT_TRUE(UnexpectedWarnings(run).empty()) << UnexpectedWarnings(run).front();
        }
    }
}

// GIF pictures the modeller reads and POV-Ray does not: a local colour
// table on the first image, no global one. The check names the object, and
// the 3.7 form written all the same (an export) leaves the picture out.
TEST(HostilePictures, GifsWithALocalColourTableAreRefusedBeforeARender) {
    PovScene scene;
    const std::string local = ReadHostFile(std::string(MIRDAN_FIXTURES_DIR) + "/images/local_palette.gif");
    ASSERT_EQ(local.size(), 56u);
    ASSERT_EQ(static_cast<unsigned char>(local[10]), 0x91);   // a global table of 4 colours, then the image's own
    const std::string localOnly = local.substr(0, 10) + '\x11' + local.substr(11, 2) + local.substr(25);
    for (const std::string& bytes : {local, localOnly}) {
        scene.drive.folder.Write("MAPS/LOCAL.GIF", bytes);
        for (Use use : {ImageTexture, ImageMap, BumpMap}) {
            SCOPED_TRACE(std::string(bytes == local ? "both tables, " : "local table only, ") + UseNames[use]);
            EmptyScene();
            scene.AddDefaultView();
            AddUse(scene, use, "LOCAL.GIF", 0);
            ClearRecordedMessages();
            EXPECT_EQ(CheckRenderFiles(), 0);
            EXPECT_NE(Messages().find("for object \"Cube0000\""), std::string::npos) << Messages();
            if (use != ImageMap) continue;
            const std::string pov = scene.Write();
            EXPECT_EQ(pov.find("LOCAL.GIF"), std::string::npos) << pov;
            const PovRayRun run = scene.Render();
            EXPECT_EQ(run.exitCode, 0) << Describe(run);
        }
    }
}

}  // namespace
