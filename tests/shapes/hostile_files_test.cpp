// Every reader of a named file given a FIFO, a folder or a device in its
// place: each refuses it at once in its own words, and the scene in memory
// stays as it was.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/config_file.h"
#include "modeller/core/memory_file.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/image_viewer.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/render_files.h"
#include "modeller/render/targa_reader.h"
#include "modeller/render/texture_library.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/plugins.h"
#include "modeller/shapes/superellipsoid.h"
#include "modeller/shapes/text3d_options.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/truetype.h"
#include "modeller/shapes/vertex_list.h"
#include "platform/dos.h"
#include "platform/font.h"
#include "shapes/shapes_fixture.h"
#include "support/watchdog.h"
#include "tools/tga2gif/converter.h"

namespace {

namespace fs = std::filesystem;

// Each kind fails a careless reader in its own way: opening a FIFO to read blocks until a writer
// comes, a folder has no bytes to read, and the device never reaches an end.
enum class Kind { Fifo, Folder, Device };
// Both tests loop over this array, so a new kind needs an entry here as well as a case in KindName
// and in Plant.
const Kind Kinds[] = {Kind::Fifo, Kind::Folder, Kind::Device};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Fifo: return "FIFO";
        case Kind::Folder: return "folder";
        case Kind::Device: return "device";
    }
    return "";
}

// Puts a FIFO, a folder or a link to /dev/zero (a device that reads for
// ever) at a host path.
void Plant(Kind kind, const std::string& host) {
    // mkfifo, create_directory and symlink make only the last part of a path, so the parent has to
    // exist first.
    fs::create_directories(fs::path(host).parent_path());
    // The name must be free, or mkfifo and symlink fail and create_directory returns false.
    // remove_all also takes a full folder, and removes a link without touching its target.
    fs::remove_all(host);
    switch (kind) {
        // A failed ASSERT returns from Plant alone; the calling test records the failure and runs
        // on.
        case Kind::Fifo: ASSERT_EQ(mkfifo(host.c_str(), 0644), 0); break;
        case Kind::Folder: ASSERT_TRUE(fs::create_directory(host)); break;
        case Kind::Device: ASSERT_EQ(symlink("/dev/zero", host.c_str()), 0); break;
    }
}

// One row of the table below. The lambda hides a reader's own signature and failure value behind
// one bool, which is true when the reader refused the file as expected.
struct Reader {
    const char* name;
    const char* file;      // the name it reads, below D:
    // Reads the DOS path; false when it refused it.
    std::function<bool(const std::string& dos)> read;
    // Looked up as a substring of the recorded messages, so a part of the box's text is enough. It
    // must not be null: the loop dereferences it to tell an empty one.
    const char* message;   // the box it shows ("" for a reader that falls back quietly)
};

using HostileFiles = ShapesTest;

TEST_F(HostileFiles, EveryReaderRefusesWhatIsNotARegularFile) {
    // A scene in memory that no refusal may touch.
    CreateSceneObject(ObjSphere, 0);
    // The second object brings ObjectCount to 2, the number that the scene rows and the check
    // after each read compare with.
    CreateSceneObject(ObjCylinder, 0);
    const std::string sceneName = SceneFileName;
    std::FILE* converterOut = std::tmpfile();
    ASSERT_NE(converterOut, nullptr);
    Converter.out = converterOut;

    // BuildHeightField and LoadViewImage have two rows each, as a GIF name and a Targa name end in
    // different messages. Rows without a message rely on what their lambda checks, such as a
    // status, an error text or a marker value.
    const Reader readers[] = {
        {"scene", "SCENE\\BAD.SCN",
         [](const std::string& p) { return LoadSceneFile(p.c_str(), 0, 0, 1) == 0 && ObjectCount == 2; },
         "Can't open the scene file"},
        {"scene merged", "SCENE\\BAD.SCN",
         [](const std::string& p) { return LoadSceneFile(p.c_str(), 0, 1, 0) == 0 && ObjectCount == 2; },
         "Can't open the scene file"},
        {"raw triangles", "OBJECTS\\BAD.RAW", [](const std::string& p) { return ImportRawFile(p.c_str(), 1) == 0; },
         "Can't open the file"},
        {"lathe", "OBJECTS\\BAD.LTH", [](const std::string& p) { return ReadLatheFile(p.c_str()) == 0; },
         "Can't open the file"},
        {"bicubic patches", "OBJECTS\\BAD.PPF", [](const std::string& p) { return ReadBezierPatchFile(p.c_str()) == 0; },
         "Can't open the file"},
        {"height field GIF", "OBJECTS\\BAD.GIF", [](const std::string& p) { return !BuildHeightField(p.c_str(), 1); },
         "Can't read file"},
        {"height field Targa", "OBJECTS\\BAD.TGA", [](const std::string& p) { return !BuildHeightField(p.c_str(), 1); },
         "Cannot open Targa image file"},
        {"viewer GIF", "SCENE\\BAD.GIF",
         [](const std::string& p) {
             ViewImage image;
             return !LoadViewImage(p.c_str(), image);
         },
         "Can't read GIF file"},
        {"viewer Targa", "SCENE\\BAD.TGA",
         [](const std::string& p) {
             ViewImage image;
             return !LoadViewImage(p.c_str(), image);
         },
         "Cannot open Targa image file"},
        {"Targa reader", "BAD.TGA",
         [](const std::string& p) {
             TargaImage image;
             return !ReadTargaImage(image, p.c_str());
         },
         "Cannot open Targa image file"},
        {"TrueType font", "FONTS\\BAD.TTF",
         [](const std::string& p) {
             // The refusal is read from font.status. Only TrueTypeCannotOpen counts, so a font
             // that failed for another reason would fail this row.
             TrueTypeFont font;
             LoadTrueTypeFile(font, p.c_str());
             return font.status == TrueTypeCannotOpen;
         },
         ""},
        {"3D text options", "TRUETYPE.CMD",
         [](const std::string& p) {
             int count = 0;
             std::vector<std::string> lines;
             return ReadFontOptionLines(p.c_str(), count, lines) == FontOptionsNoFile;
         },
         ""},
        {"plugin script", "PLUGINS\\BAD.PLG",
         [](const std::string& p) {
             // The exact text is needed too: a script that was opened and then rejected for its
             // contents would not pass.
             std::string problem;
             return !ReadPluginScript(p.c_str(), problem) && problem == "can't open";
         },
         ""},
        {"superellipsoid library", "OBJECTS\\SUPERELL.PLB",
         [](const std::string& p) {
             std::vector<SuperellipsoidEntry> entries;
             return !ReadSuperellipsoidLibrary(p.c_str(), entries);
         },
         ""},
        {"texture list", "TEXTURE\\MIRDAN.TEX",
         [](const std::string& p) {
             // ReadTextureLibrary takes no path, so the name reaches it through Config.
             Config.IncludeTexture = p;
             std::vector<TextureLibraryEntry> entries;
             return !ReadTextureLibrary(entries, false, true);
         },
         "Can't open the file"},
        {"raster font", "SYSTEM\\BAD.FON", [](const std::string& p) { return FontRegisterFile(p.c_str()) < 0; }, ""},
        {"configuration", "SYSTEM\\MODELLER.CFG",
         [](const std::string&) {
             // A marker: ReadConfigFile is given no path and its outcome shows only in Config, so
             // a name that survives means the refused file changed nothing there.
             Config.UserName = "KEPT";
             ReadConfigFile();
             return Config.UserName == "KEPT";
         },
         ""},
        {"memory file", "SYSTEM\\MODELLER.MEM",
         [](const std::string&) {
             MemoryOptions options;
             // The reverse of the configuration row: this value must be gone afterwards, which
             // shows that the options were reset.
             std::snprintf(options.virtualSize, sizeof options.virtualSize, "1234");
             ReadMemoryFile(options);
             return options.virtualSize[0] == '\0';   // the defaults, as for no file
         },
         ""},
        {"TOVRASK picture", "BAD.TGA", [](const std::string& p) { return !LoadTargaPlanes(p.c_str()); }, ""},
    };

    for (const Reader& reader : readers) {
        for (Kind kind : Kinds) {
            SCOPED_TRACE(std::string(reader.name) + " given a " + KindName(kind));
            // For SCENE\BAD.SCN the reader gets D:\SCENE\BAD.SCN, while the entry is planted at
            // SCENE/BAD.SCN below the drive's root.
            const std::string dos = std::string("D:\\") + reader.file;
            std::string host = drive.root + "/" + reader.file;
            // On the host a backslash is an ordinary character in a name; left in, it would give
            // one oddly named entry in the root instead of a path through folders.
            for (char& c : host)
                if (c == '\\') c = '/';
            Plant(kind, host);
            // Without this, the same box recorded for the previous kind would satisfy the search
            // below.
            ClearRecordedMessages();
            bool refused;
            {
                // Its scope covers the read alone, the one step that could block on the FIFO or
                // run on without end over /dev/zero.
                Watchdog watchdog(20);
                refused = reader.read(dos);
            }
            EXPECT_TRUE(refused);
            if (*reader.message) {
                EXPECT_NE(Messages().find(reader.message), std::string::npos) << Messages();
            }
            // Nothing was made in its place, and the scene is whole.
            struct stat st;
            // lstat looks at the link itself; stat would follow it to /dev/zero and S_ISLNK could
            // never hold.
            ASSERT_EQ(lstat(host.c_str(), &st), 0);
            // Compared in both directions: a folder must be neither a FIFO nor a link.
            EXPECT_EQ(kind == Kind::Fifo, S_ISFIFO(st.st_mode));
            EXPECT_EQ(kind == Kind::Device, S_ISLNK(st.st_mode));
            if (kind == Kind::Folder) {
                EXPECT_TRUE(fs::is_empty(host));
            }
            fs::remove_all(host);
            // Stops the test here, since with another count the later rounds would fail for this
            // reader's fault.
            ASSERT_EQ(ObjectCount, 2);
            EXPECT_EQ(SceneFileName, sceneName);
        }
    }
    EXPECT_EQ(SceneFileName, sceneName);
    // Put back before the close, so that Converter.out does not keep a closed stream.
    Converter.out = stdout;
    std::fclose(converterOut);
}

// The check before a render: every file the POV-Ray scene includes or names
// must be a readable regular file, or the render does not start and the box
// says which one. A folder DIR.FLR chosen as a flare once reached POV-Ray,
// which then spun for ever.
TEST_F(HostileFiles, TheRenderHandsOnlyRegularFilesToPovRay) {
    // The scene built here names five files: the flare and the image map by bare name, the other
    // three by full DOS path.
    fs::create_directories(Host("OBJECTS/FLARE"));
    fs::create_directories(Host("MAPS"));
    drive.folder.Write("OBJECTS/FLARE/GOOD.FLR", "#declare flare_scale = 1\r\n");
    drive.folder.Write("MAPS/WOOD.GIF", PlainGif(4, 4, 1));
    drive.folder.Write("HILLS.GIF", PlainGif(4, 4, 9));
    drive.folder.Write("PHOTO.GIF", PlainGif(4, 4, 3));
    drive.folder.Write("SCENE.INC", "// the user's own declarations\r\n");
    // Lets the bare WOOD.GIF of the box's image map be found in D:\MAPS.
    MappingLibraryPath(1) = "D:\\MAPS";
    Config.PathToSpecificInc = "D:\\SCENE.INC";
    ResetLights();
    // After the reset this light is number 1, the index used below and the number in the expected
    // flare message.
    ASSERT_TRUE(IncrementOmniLightCount());
    SetText(OmniLights[1].flare, "GOOD.FLR");
    OmniLights[1].on = 1;
    CreateSceneObject(ObjHeightField, 0);
    SetText(ObjectTable[1]->sourceFile, "D:\\HILLS.GIF");
    CreateSceneObject(ObjSphere, 0);
    SetText(ObjectTable[2]->texture, "#D:\\PHOTO.GIF");
    CreateSceneObject(ObjBox, 0);
    ObjectTable[3]->imageMap.on = 1;
    SetText(ObjectTable[3]->imageMap.file, "WOOD.GIF");
    ClearRecordedMessages();
    // The baseline: with all five files whole the check passes, so a 0 in the loop comes from the
    // one file spoiled in that round.
    ASSERT_EQ(CheckRenderFiles(), 1) << Messages();

    const struct {
        const char* what;
        const char* host;      // the file, below D:, that becomes a folder, FIFO or device
        // The flare's text is split after \xF8 because a hex escape takes in every hex digit that
        // follows, and would swallow the 1.
        const char* message;
    } files[] = {
        {"flare", "OBJECTS/FLARE/GOOD.FLR", "The lens flare file GOOD.FLR|of the omni light n\xF8" "1 isn't valid."},
        {"image map", "MAPS/WOOD.GIF", "The mapping path for object"},
        {"height field", "HILLS.GIF", "The height-field file for object"},
        {"image texture", "PHOTO.GIF", "The image texture for object"},
        {"include file", "SCENE.INC", "The include file D:\\SCENE.INC|isn't valid."},
    };
    for (const auto& f : files) {
        for (Kind kind : Kinds) {
            SCOPED_TRACE(std::string(f.what) + " as a " + KindName(kind));
            // The contents are read before Plant deletes the file, and written back at the end of
            // the round so that the next one spoils a single file again.
            const std::string host = Host(f.host), kept = ReadHostFile(host);
            Plant(kind, host);
            ClearRecordedMessages();
            EXPECT_EQ(CheckRenderFiles(), 0);
            EXPECT_NE(Messages().find(f.message), std::string::npos) << Messages();
            // The entry has to go before the write: opening a FIFO to write waits for a reader, a
            // folder can't be written, and the link would lead the text into /dev/zero.
            fs::remove_all(host);
            drive.folder.Write(f.host, kept);
        }
    }
    // A flare of a light that is not written is not looked at; a missing
    // specific include is left out of the scene.
    OmniLights[1].on = 0;
    Plant(Kind::Folder, Host("OBJECTS/FLARE/GOOD.FLR"));
    // Absent is not the same as unreadable: SCENE.INC as a folder gave 0 above, while here, with
    // no such file, the check gives 1.
    fs::remove(Host("SCENE.INC"));
    ClearRecordedMessages();
    EXPECT_EQ(CheckRenderFiles(), 1) << Messages();
    ResetLights();
}

}  // namespace
