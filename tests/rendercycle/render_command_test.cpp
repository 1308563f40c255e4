// The render command's checks and questions: each stop says why and leaves
// the scene and the files as they were; a render that goes through writes
// the .POV, its .INC, "MIRDAN.INI" and the configuration, then hands over.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/render_command.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "render_rig.h"
#include "support/temp_folder.h"

namespace {

using RenderCommandTest = RenderRig;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each row breaks one thing in a freshly prepared scene and expects a quick render to return 0,
// explain itself and leave no files. Rows answered with 1 cancel a question; most rows answered
// with 0 meet an error that Ok cannot get past.
TEST_F(RenderCommandTest, EachCheckStopsWithItsMessageAndChangesNothing) {
    struct Case {
        // Not only a label: rows with "POV-Ray program" in the name have TEST.INC removed before
        // the check that nothing was written, so renaming one changes the test.
        const char* name;
        std::function<void()> arrange;
        int answer;               // what every question gets: 0 Ok, 1 Cancel
        // Null where no text is checked, as for the unnamed scene.
        const char* message;      // part of the box that explains the stop
    };
    const Case cases[] = {
        {"no light", [] { OmniLightCount = 0; }, 1, "Error|There no light(s). Continue anyway ?"},
        {"no camera", [] { CameraCount = 0; CurrentCamera = 0; }, 1, "Error|There no camera. Continue anyway ?"},
        {"missing map file",
         [] {
             // Object 1 is the Sphe0000 that the message names. The map is switched on as well as
             // given a file that does not exist.
             SceneObject& o = *ObjectTable[1];
             std::strcpy(o.imageMap.file, "NOWHERE.GIF");
             o.imageMap.on = 1;
         },
         0, "The mapping path for object \"Sphe0000\"|isn't valid. Verify the libraries !"},
        {"missing bump file",
         [] {
             SceneObject& o = *ObjectTable[1];
             std::strcpy(o.bumpMap.file, "NOWHERE.TGA");
             o.bumpMap.on = 1;
         },
         0, "The bump mapping path for object \"Sphe0000\"|isn't valid."},
        {"texture missing from the library", [] { std::strcpy(ObjectTable[1]->texture, "No_Such_Texture"); }, 1,
         "don't exist in the library."},
        {"black omni light", [] { OmniLights[1].red = OmniLights[1].green = OmniLights[1].blue = 0; }, 1,
         "SWITCHED OFF OMNILIGHT|Do you really want the|omnilight n\370""1 to diffuse"},
        {"unnamed scene", [] { SceneFileName = "NONAME.SCN"; }, 0, nullptr},
        {"quick render not confirmed", [] { Config.SaveWhenExit = 0; }, 1,
         "Attention|Do you really want to render the scene ?|Have you saved your modifications in the|"
         "scene file TEST.SCN ?"},
        {"no POV-Ray program", [] { Config.RaytracerExeName = "NOPOV"; }, 0,
         "Invalid path|The directory for POV-Ray isn't valid !|Please, check your config file|"
         "in the sub-path SYSTEM :|D:\\POVRAY\\NOPOV"},
        {"no POV-Ray program name", [] { Config.RaytracerExeName = "  "; }, 0,
         "Invalid path|The directory for POV-Ray isn't valid !"},
        {"POV-Ray program named by a folder",
         [] {
             // Path and name join to D:\POVRAY, which exists but is a folder, so existence alone
             // must not be enough.
             Config.RaytracerPath = "D:\\";
             Config.RaytracerExeName = "POVRAY";
         },
         0, "Invalid path|The directory for POV-Ray isn't valid !|Please, check your config file|"
            "in the sub-path SYSTEM :|D:\\POVRAY"},
        {"POV-Ray program that cannot be run",
         [this] {
             // Leaves the program in place without its execute permission, which calls for another
             // message than a missing program.
             std::filesystem::permissions(Host("POVRAY/POVRAY"),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         },
         0,
         "Invalid path|The program for POV-Ray can't be run !|Please, check your config file|"
         "in the sub-path SYSTEM :|D:\\POVRAY\\POVRAY"},
        // Paths POV-Ray cannot read in a string or an option.
        {"image folder with a double quote", [] { Config.PathToRenderImage = "D:\\SAY \"HI\""; }, 0,
         "The render did not start:|POV-Ray can't read the path|"},
        {"map library with a control character", [] { Config.Library[1] = "D:\\MAPS\x01"; }, 0,
         "The render did not start:|POV-Ray can't read the path|"},
        {"image texture with a double quote",
         [this] {
             // A real GIF is stored under this name, so the image can be found and the double
             // quote in its path is what stops the render.
             drive->folder.Write("MAPS/A\"B.GIF", ReadHostFile(std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE/TEX0000.GIF"));
             std::strcpy(ObjectTable[1]->texture, "#D:\\MAPS\\A\"B.GIF");
         },
         0, "POV-Ray can't read the path|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one TEST_F, so the rig is taken down and set up by hand. Otherwise a
        // removed light, a changed setting or a lost permission would carry over into the next
        // row.
        TearDown();
        SetUp();
        c.arrange();
        // Comes after SetUp and arrange, so neither can replace the row's answer.
        MessageBoxAutoAnswer = c.answer;
        // Counted after arrange, so the comparison below shows only what RenderScene did.
        const int objects = ObjectCount;
        EXPECT_EQ(RenderScene(RenderQuick, 1), 0);
        if (c.message != nullptr) {
            EXPECT_TRUE(Has(Messages(), c.message)) << Messages();
        }
        EXPECT_EQ(ObjectCount, objects);
        // The scene's .INC comes before the program check, as a file of its own.
        if (std::strstr(c.name, "POV-Ray program") != nullptr ||
            (c.message != nullptr && std::strstr(c.message, "can't read the path") != nullptr))
            std::filesystem::remove(Host("SCENE/TEST.INC"));
        ExpectNothingWritten();
    }
}

TEST_F(RenderCommandTest, AnEmptySceneIsRefusedWithoutAQuestion) {
    // A camera and a light are put back, so the lack of objects is the only reason left to refuse.
    EmptyScene();
    AddCamera(0, 1, -5);
    AddOmni(1, 1, 1);
    EXPECT_EQ(RenderScene(RenderFinal, 0), 0);
    EXPECT_EQ(RecordedMessageCount(), 0) << Messages();
    ExpectNothingWritten();
}

TEST_F(RenderCommandTest, NoLightOrCameraGoesOnWhenTheUserSaysSo) {
    // Both are missing at once, so the render has to get past two questions in a row;
    // CurrentCamera goes to 0 with the count.
    OmniLightCount = 0;
    CameraCount = 0;
    CurrentCamera = 0;
    EXPECT_EQ(RenderScene(RenderPreview, 0), 1);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(Has(Messages(), "There no light(s)"));
    EXPECT_TRUE(Has(Messages(), "There no camera"));
}

TEST_F(RenderCommandTest, QuickRenderWritesEverythingAndKeepsTheRadiositySetting) {
    // Switched on so the test can tell two things apart: the quick render's .POV must leave
    // radiosity out, while the setting itself must still be 1 afterwards.
    Radiosity.on = 1;
    EXPECT_EQ(RenderScene(RenderQuick, 1), 1);
    EXPECT_EQ(handOvers, 1);
    const std::string ini = ReadHostFile(Host("POVRAY/MIRDAN.INI"));
    // rfind at position 0 pins the start of the file, line ends included; the scene's path,
    // checked next, comes later in it.
    EXPECT_EQ(ini.rfind("Version=3.0\r\n+w320 +h240 -c +p +uv +ul +ft +x -v +mb10 +sp8\r\n +dG3\r\n", 0), 0u) << ini;
    EXPECT_TRUE(Has(ini, Host("SCENE/TEST.POV"))) << ini;
    const std::string pov = ReadHostFile(Host("SCENE/TEST.POV"));
    EXPECT_FALSE(Has(pov, "radiosity")) << "the quick render is written without radiosity";
    EXPECT_TRUE(HostExists("SCENE/TEST.INC"));
    EXPECT_EQ(Radiosity.on, 1);
    // The scene is saved (SaveWhenExit) with its radiosity, and the
    // configuration names the image of this render.
    EXPECT_TRUE(HostExists("SCENE/TEST.SCN"));
    const std::string cfg = ReadHostFile(Host("SYSTEM/MODELLER.CFG"));
    EXPECT_TRUE(Has(cfg, "LastImage=D:\\SCENE\\TEST.TGA\r\n")) << cfg;
    // 1 is the quick render's mode, the one RenderInLastMode would repeat.
    EXPECT_TRUE(Has(cfg, "ModeLastTrace=1\r\n")) << cfg;
    EXPECT_EQ(Config.LastImage, "D:\\SCENE\\TEST.TGA");
    EXPECT_EQ(NbRendu, 1);
}

TEST_F(RenderCommandTest, FinalRenderTakesTheFlagsAndTheLastModeRepeatsIt) {
    SetRenderOptionFlag(FlagResolution640x480, 1);
    SetRenderOptionFlag(FlagQualityOptimum, 1);
    Radiosity.on = 1;
    EXPECT_EQ(RenderScene(RenderFinal, 0), 1);
    std::string ini = ReadHostFile(Host("POVRAY/MIRDAN.INI"));
    // The two flags set above show up here as the quality and the size.
    EXPECT_EQ(ini.rfind("Version=3.0\r\n+q9\r\n-w640 -h480\r\n", 0), 0u) << ini;
    EXPECT_TRUE(Has(ReadHostFile(Host("SCENE/TEST.POV")), "radiosity"));

    // With the file gone, the comparison below can only succeed if RenderInLastMode writes it
    // again, byte for byte the same from the saved mode and flags.
    std::filesystem::remove(Host("POVRAY/MIRDAN.INI"));
    EXPECT_EQ(RenderInLastMode(), 1);
    EXPECT_EQ(handOvers, 2);
    EXPECT_EQ(ReadHostFile(Host("POVRAY/MIRDAN.INI")), ini);
}

TEST_F(RenderCommandTest, AnOptionFileThatCannotBeWrittenStopsTheRender) {
    // A folder in the way of the file: the write fails even for root.
    std::filesystem::create_directories(Host("POVRAY/MIRDAN.INI/x"));
    // The option file is written before the configuration and the hand-over, so this failure must
    // leave LastImage at the value the rig gave it, no configuration on disk and no hand-over.
    EXPECT_EQ(RenderScene(RenderPreview, 0), 0);
    EXPECT_TRUE(Has(Messages(), "MIRDAN.INI")) << Messages();
    EXPECT_EQ(handOvers, 0);
    EXPECT_EQ(Config.LastImage, "D:\\SCENE\\OLD.TGA");
    EXPECT_FALSE(HostExists("SYSTEM/MODELLER.CFG"));
}

TEST_F(RenderCommandTest, StayingAtTheSaveQuestionKeepsTheLastImage) {
    // With this off the render asks about saving instead of saving by itself, which is the
    // question answered below.
    Config.SaveWhenExit = 0;
    MessageBoxAutoAnswer = 2;   // Abort (stay) at the save question, which comes after the .POV
    EXPECT_EQ(RenderScene(RenderFinal, 0), 0);
    EXPECT_TRUE(Has(Messages(), "SAVE THE CURRENT SCENE")) << Messages();
    EXPECT_TRUE(HostExists("SCENE/TEST.POV"));      // stays written, as the counter
    EXPECT_EQ(NbRendu, 1);
    // From here on the checks cover what follows the save question: the option file, the
    // configuration, the name of the last image and the hand-over. None of them may have happened.
    EXPECT_FALSE(HostExists("POVRAY/MIRDAN.INI"));
    EXPECT_FALSE(HostExists("SYSTEM/MODELLER.CFG"));
    EXPECT_EQ(Config.LastImage, "D:\\SCENE\\OLD.TGA");
    EXPECT_EQ(handOvers, 0);
}

}  // namespace
