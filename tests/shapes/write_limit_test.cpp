// Every writer of the modeller and TOVRASK under a file-size limit (what a
// full disk does): the write fails, the writer says so, the file on disk
// stays as it was, no temp file is left and the scene in memory is whole.
// The programs themselves, run under "ulimit -f", take the failed write
// the same way instead of dying of SIGXFSZ.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
#include "modeller/render/option_file.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/texture_library.h"
#include "modeller/shapes/text3d_run.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "shapes/shapes_fixture.h"
#include "tools/tga2gif/converter.h"

namespace {

namespace fs = std::filesystem;

// A soft file-size limit for the scope, with the programs' own handling of
// SIGXFSZ (ignored, so a write past the limit fails with EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ProcIgnoreWriteSignals();
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

struct Writer {
    const char* name;
    const char* file;                  // below D:, written before with old text
    std::function<bool()> write;       // true when it reported the failure
    const char* message;               // what it says ("" for TOVRASK, which prints)
    bool keepsOld = true;              // false for an exchange file, written in place
};

// The host names in a folder that start with "." and hold `name`: the
// temp files of a save of it.
std::vector<std::string> TempsBeside(const std::string& host) {
    std::vector<std::string> temps;
    const std::string name = fs::path(host).filename();
    for (const auto& entry : fs::directory_iterator(fs::path(host).parent_path())) {
        const std::string n = entry.path().filename();
        if (n.size() > name.size() + 1 && n[0] == '.' && n.compare(1, name.size(), name) == 0) temps.push_back(n);
    }
    return temps;
}

using WriteLimit = ShapesTest;

TEST_F(WriteLimit, EveryWriterReportsAWriteThatFailsAndKeepsTheOldFile) {
    fs::copy(std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE", Host("TEXTURE"), fs::copy_options::recursive);
    fs::create_directories(Host("SCENE"));
    fs::create_directories(Host("POVRAY"));
    for (int i = 0; i < 12; ++i) CreateSceneObject(ObjSphere, 0);
    SetText(ObjectTable[1]->texture, "Chrome_Polished");
    SceneFileName = "BIG.SCN";
    SceneDirectory = "D:\\SCENE\\";
    Config.PathToPovScene = "D:\\SCENE";
    Config.PathToRenderImage = "D:\\SCENE";
    Config.RaytracerPath = "D:\\POVRAY\\";
    Config.IncludeTexture = "D:\\TEXTURE\\MIRDAN.TEX";
    Config.UserName = "TEST";
    ASSERT_TRUE(DosChangeDirectory("D:\\"));
    std::FILE* converterOut = std::tmpfile();
    ASSERT_NE(converterOut, nullptr);
    Converter.out = converterOut;
    // The 3D text generator's option file, from the start directory.
    drive.folder.Write("DEJAVU.TTF", ReadHostFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    drive.folder.Write("TRUETYPE.CMD", "Sortie=TRUETYPE.$$$\r\nProfondeur=1.0\r\nFormatSortie=RAW\r\n"
                                       "Police=D:\\DEJAVU.TTF\r\nTexte=Hello\r\nDevant=1\r\nFaceAvant=1\r\n");
    static uint8_t grey[256];
    for (int k = 0; k < 256; ++k) grey[k] = static_cast<uint8_t>(k);

    const Writer writers[] = {
        {"scene", "SCENE\\BIG.SCN",
         [] { return WriteSceneFile("D:\\SCENE\\BIG.SCN", 0, "D:\\SCENE\\BIG.BAK") == 0; }, "Can't write the scene file"},
        {"configuration", "SYSTEM\\MODELLER.CFG", [] { return WriteConfigFile(1) == 0; },
         "Can't write the configuration file"},
        {"memory file", "SYSTEM\\MODELLER.MEM",
         [] {
             MemoryOptions options{};
             std::snprintf(options.minMemory, sizeof options.minMemory, "1024");
             std::snprintf(options.maxMemory, sizeof options.maxMemory, "8192");
             std::snprintf(options.virtualSize, sizeof options.virtualSize, "16384");
             return WriteMemoryFile(options) == 0;
         },
         "Can't write the memory file"},
        {"POV-Ray scene", "SCENE\\BIG.POV", [] { return WritePovScene() == 0; }, "Can't write the file"},
        {"scene include", "SCENE\\BIG.INC", [] { return WriteSceneTextureInclude() == 0; }, "Can't write the file"},
        {"option file", "POVRAY\\MIRDAN.INI", [] { return WriteRenderOptionFile(std::string(4000, 'x')) == 0; },
         "Can't write the file"},
        {"3D text result", "TRUETYPE.$$$", [] { return GenerateFontShape(1, nullptr) == FontShapeFailed; },
         "Unable to write tmpfile", false},
        {"TOVRASK picture", "BIG.GIF",
         [] {
             return !WriteGifFile("D:\\BIG.GIF", 64, 64, 0, 8, grey, grey, grey,
                                  [](int32_t x, int32_t y) { return (x * 7 + y * 13) & 0xFF; });
         },
         ""},
    };

    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string host = Host(fs::path(std::string(writer.file)).string());
        std::string hostPath = host;
        for (char& c : hostPath)
            if (c == '\\') c = '/';
        drive.folder.Write(fs::relative(hostPath, drive.root).string(), "old text");
        ClearRecordedMessages();
        bool reported;
        {
            FileSizeLimit limit(16);
            reported = writer.write();
        }
        EXPECT_TRUE(reported);
        if (*writer.message) {
            EXPECT_NE(Messages().find(writer.message), std::string::npos) << Messages();
        }
        if (writer.keepsOld) {
            EXPECT_EQ(ReadHostFile(hostPath), "old text");
        }
        EXPECT_EQ(TempsBeside(hostPath), std::vector<std::string>{});
        EXPECT_EQ(ObjectCount, 12);
    }
    EXPECT_FALSE(drive.folder.Exists("SCENE/BIG.BAK"));
    Converter.out = stdout;
    std::fclose(converterOut);

    // Without the limit every one of them writes.
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        EXPECT_FALSE(writer.write());
    }
}

}  // namespace
