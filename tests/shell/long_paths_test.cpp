// Paths of every length through every way into the modeller: the start
// folder, the command line, the file selector, the settings, the scene file
// (a raw object's source, a light's flare, a map library) and the render's
// files. None is ever cut; what POV-Ray cannot read is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/config_file.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/startup.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/lens_flare.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/option_file.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_command.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/listbox.h"
#include "modeller/shapes/triangle_store.h"
#include "platform/dos.h"
#include "shell/shell_fixture.h"
#include "support/temp_folder.h"
#include "support/test_drive.h"

namespace {

const size_t Lengths[] = {143, 144, 255, 300, 1000};

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string Dos(const std::string& relative) {
    std::string dos = "D:\\" + relative;
    for (char& c : dos)
        if (c == '/') c = '\\';
    return dos;
}

class LongPaths : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Open();
        // The settings these tests write go to a home of their own, never
        // to the repository's data folder.
        std::filesystem::create_directories(drive.root + "/HOME/SYSTEM");
        StartDrive = "D:";
        StartDirectory = "\\HOME";
        DosSetCurrentDrive(3);
        DosChangeDirectory("D:\\");
        // The home on the test drive: the settings are written there.
        drive.folder.Write("SYSTEM/.keep", "");
        StartDrive = "D:";
        StartDirectory.clear();
    }
    void TearDown() override {
        ShellTest::TearDown();
        DosSetCurrentDrive(2);
        LaunchedByLauncher = 0;
    }
    // "D:\<folders>\<name>" of exactly `length` characters; its folders made.
    std::string FileOfLength(size_t length, const std::string& name) {
        const std::string folders = PathOfDosLength(2, length - name.size() - 1);
        std::filesystem::create_directories(drive.root + "/" + folders);
        return folders + "/" + name;
    }
    static void Play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
    }
    TestDrive drive{'D'};
};

TEST_F(LongPaths, EveryWayInKeepsThePathWhole) {
    for (const size_t length : Lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        // The scene, a raw file and a map library of that length.
        const std::string sceneRelative = FileOfLength(length, "DEEP.SCN");
        const std::string scene = Dos(sceneRelative);
        ASSERT_EQ(scene.size(), length);
        const std::string raw = Dos(FileOfLength(length, "KNOT.RAW"));
        drive.folder.Write(FileOfLength(length, "KNOT.RAW"), "Knot\n0 0 0 1 0 0 0 1 0\n");
        const std::string libraryRelative = PathOfDosLength(2, length);
        std::filesystem::create_directories(drive.root + "/" + libraryRelative);
        drive.folder.Write(libraryRelative + "/WOOD.GIF", "GIF87a");
        const std::string library = Dos(libraryRelative);
        ASSERT_EQ(library.size(), length);

        // A scene holding them, through the real writer and reader.
        EmptyScene();
        AllocateScratchObject();
        // A raw object as a scene reload makes it: its store from the file.
        ASSERT_EQ(CreateSceneObject(ObjRawTriangles, 0), 1);
        SetText(ObjectTable[1]->name, "Knot");
        ASSERT_EQ(ImportRawFile(raw.c_str(), 0), 1);
        ObjectTable[1]->sourceFile.Set(raw);
        ObjectTable[1]->imageMap.on = 1;
        SetText(ObjectTable[1]->imageMap.file, "WOOD.GIF");
        ResetLights();
        ASSERT_TRUE(IncrementOmniLightCount());
        const float location[3] = {0, -5, -5};
        InitOmniLight(1, location);
        const std::string flare = std::string(length > 250 ? 250 : length, 'F') + ".FLR";
        OmniLights[1].flare.Set(flare);
        ASSERT_EQ(WriteSceneFile(scene.c_str(), 0, nullptr), 1);
        EmptyScene();
        ASSERT_EQ(LoadSceneFile(scene.c_str(), 0, 0, 1), 1);
        ASSERT_EQ(LoadSceneFile(scene.c_str(), 0, 0, 0), 1);
        ASSERT_EQ(ObjectCount, 1);
        EXPECT_EQ(ObjectTable[1]->sourceFile.c_str(), raw);
        EXPECT_EQ(TriangleStores[ObjectTable[1]->dataIndex]->lastTriangle, 0) << "read again from its file";
        EXPECT_EQ(OmniLights[1].flare.c_str(), flare);

        // The map is found in its library, and the library reaches POV-Ray.
        MappingLibraryPath(1) = library;
        std::string found;
        EXPECT_TRUE(FindMapFile("WOOD.GIF", found));
        EXPECT_EQ(found, library + "\\WOOD.GIF");

        // The settings keep the library, the POV output folder and the scene.
        SceneDirectory = Upper(scene.substr(0, scene.rfind('\\') + 1));
        SceneFileName = "DEEP.SCN";
        Config.PathToPovScene = Upper(library);
        ASSERT_EQ(WriteConfigFile(0), 1);
        ResetConfigDefaults();
        ReadConfigFile();
        EXPECT_EQ(Config.Library[0], Upper(library));
        EXPECT_EQ(Config.PathToPovScene, Upper(library));
        EXPECT_EQ(Config.PathToLastScene, Upper(scene));

        // The command line, with and without the launcher's mark.
        for (const bool launched : {false, true}) {
            LaunchedByLauncher = 0;
            Config.PathToLastScene.clear();
            std::vector<const char*> arguments = {"MODELLER.OVL", scene.c_str()};
            if (launched) arguments.push_back("/Ok");
            CopyModellerArguments(static_cast<int>(arguments.size()), arguments.data());
            ParseCommandLine();
            EXPECT_EQ(SceneDirectory + SceneFileName, Upper(scene));
            EXPECT_EQ(ScenePath, Upper(scene));
        }

        // The file selector in the scene's folder: the list ends with the file.
        DosSetCurrentDrive(3);
        ASSERT_TRUE(DosChangeDirectory(scene.substr(0, scene.rfind('\\')).c_str()));
        const char* const masks[] = {"1", "*.SCN"};
        Play("wait 20\nkey Esc\n");
        SelectFile(100, 50, "Load scene", masks);
        const int entries = LastClosedDialogControls().lists[0].count;   // as the selector had it
        DosSetCurrentDrive(3);   // the selector went back to the start drive
        ASSERT_TRUE(DosChangeDirectory(scene.substr(0, scene.rfind('\\')).c_str()));
        std::string downs = "wait 20\n";
        for (int i = 1; i < entries; ++i) downs += "key Down\nwait 20\n";
        Play(downs + "key Enter\n");
        EXPECT_EQ(SelectFile(100, 50, "Load scene", masks), Upper(scene));
        DosChangeDirectory("D:\\");
    }
}

// The modeller started in a folder of every length: its home is that folder
// whole, on the drive the folder lies on.
TEST_F(LongPaths, TheStartFolderIsKeptWholeOnItsOwnDrive) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    for (const size_t length : Lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string relative = PathOfDosLength(2, length);
        std::filesystem::create_directories(drive.root + "/" + relative);
        ASSERT_EQ(chdir((drive.root + "/" + relative).c_str()), 0);
        DosResetForTests();   // as a program starting there
        const char* arguments[] = {"MODELLER.OVL"};
        CopyModellerArguments(1, arguments);
        RecordStartDirectory();
        EXPECT_EQ(StartDrive, "D:");
        EXPECT_EQ(StartDrive + StartDirectory, Upper(Dos(relative)).substr(0, 2) + Dos(relative).substr(2));
        EXPECT_EQ(HomePath("SYSTEM\\MODELLER.CFG"), Dos(relative) + "\\SYSTEM\\MODELLER.CFG");
    }
    ASSERT_EQ(chdir(previous), 0);
    DosResetForTests();
}

// What POV-Ray is handed: whole, relative to its folder when too long as it
// stands, and refused with a message when even that is beyond its limit.
TEST_F(LongPaths, PovRayGetsPathsItCanReadOrNone) {
    for (const size_t length : Lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        // An installation of that length: POV-Ray's folder, the output
        // folder, the flare and the user's include all inside it.
        const std::string home = PathOfDosLength(2, length);
        for (const char* folder : {"POVRAY", "SCENE", "OBJECTS/FLARE", "SYSTEM"})
            std::filesystem::create_directories(drive.root + "/" + home + "/" + folder);
        drive.folder.Write(home + "/OBJECTS/FLARE/SUN.FLR", "#declare flare_scale = 1;\n");
        StartDrive = "D:";
        StartDirectory = Dos(home).substr(2);
        Config.RaytracerPath = Dos(home) + "\\POVRAY\\";
        Config.PathToPovScene = Dos(home) + "\\SCENE";
        Config.PathToRenderImage = Config.PathToPovScene;
        SceneFileName = "DEEP.SCN";
        BeginPovPathCheck();
        const std::string options = BuildRenderOptionText(1, RenderZone{});
        EXPECT_EQ(PovPathTooLong(), "");
        // As it stands when POV-Ray takes it so, else from its folder.
        const size_t at = options.find(" -i") + 3;
        const std::string input = options.substr(at, options.find('\n', at) - at);
        const std::string absolute = drive.root + "/" + home + "/SCENE/DEEP.POV";
        EXPECT_EQ(input, absolute.size() <= PovInputNameMax ? absolute : "../SCENE/DEEP.POV") << options;
        const std::string flare = PovFilePath(HomePath("OBJECTS\\FLARE\\SUN.FLR"));
        EXPECT_LE(flare.size(), PovStringMax);
        EXPECT_EQ(PovPathTooLong(), "");

        // The output folder far away on another drive: the option file
        // would overrun POV-Ray; the render stops before anything is written.
        TestDrive far{'E'};
        const std::string farFolder = PathOfDosLength(2, length);
        std::filesystem::create_directories(far.root + "/" + farFolder);
        Config.PathToPovScene = "E:\\" + farFolder;
        BeginPovPathCheck();
        BuildRenderOptionText(1, RenderZone{});
        const std::string farAbsolute = far.root + "/" + farFolder + "/DEEP.POV";
        const std::string relative =
            std::filesystem::path(farAbsolute).lexically_relative(drive.root + "/" + home + "/POVRAY").string();
        const bool fits = farAbsolute.size() <= PovInputNameMax || relative.size() <= PovInputNameMax;
        EXPECT_EQ(PovPathTooLong().empty(), fits) << PovPathTooLong();
    }
}

}  // namespace
