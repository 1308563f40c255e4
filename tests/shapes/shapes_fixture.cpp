/*
 * Lays out a modeller home on drive D:, brings the interface up over it with an empty scene, and
 * takes it down after the test, once the scene has passed its checks. The script helpers only
 * build text: a test joins the pieces, hands them to Play, and then calls the command that reads
 * them. The Targa and GIF builders return file bytes as strings. Drive, directory and poll budget
 * are globals, so TearDown sets them back for the next test.
 */
#include "shapes/shapes_fixture.h"

#include <filesystem>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "support/scene_invariants.h"
#include "tools/tga2gif/converter.h"

namespace fs = std::filesystem;

void ShapesTest::SetUp() {
    UiTest::SetUp();
    TestSetPollBudget(200000);   // a dialog waiting for input the test did not give fails fast
    const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/";
    fs::create_directories(Host("SYSTEM"));
    // copy_file makes no folders and throws when the target exists, so SYSTEM is created first and
    // must not hold the font yet.
    fs::copy_file(data + "SYSTEM/MODELLER.FON", Host("SYSTEM/MODELLER.FON"));
    fs::copy(data + "OBJECTS", Host("OBJECTS"), fs::copy_options::recursive);
    StartDrive = "D:";
    StartDirectory.clear();
    // Drives count from 0 for A:, so 3 is D: here and 2 is C: in TearDown.
    DosSetCurrentDrive(3);
    DosChangeDirectory("D:\\");
    FourViewports = 1;
    CurrentViewport = 0;
    Open("640");
    RestorePalette();
    SetInterfaceFont(1, 0);
    ComputeLayoutValues(0);
    InitViewportDefaults();
    ASSERT_EQ(AllocateScratchObject(), 1);
    EmptyScene();
    ResetSceneSettings();
    DrawInterface(0);
    InitMouse(ScreenMaxX / 2, ScreenMaxY / 2);
    SetMouseCursorShape(1);
}

void ShapesTest::TearDown() {
    // The checks look at the scene the test left, so they must run before EmptyScene.
    ExpectSceneInvariants();
    if (reloadCheck) ExpectSceneReloadsAsSaved();
    EmptyScene();
    TestSetPollBudget(0);
    StartDrive = "C:";
    DosSetCurrentDrive(2);
    DosChangeDirectory("C:\\");
    UiTest::TearDown();
}

// A bad script fails the test here, but the assertion returns only from Play: the calling test
// goes on.
void ShapesTest::Play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
}

// Keys 30 ms apart: a list box reads an extended key's two bytes in two passes.
std::string ShapesTest::Key(const char* name) { return std::string("wait 30\nkey ") + name + "\n"; }

std::string ShapesTest::Type(const std::string& text) {
    std::string script;
    for (char c : text) script += std::string("wait 30\ntype ") + c + "\n";
    return script;
}

std::string ShapesTest::ClickAt(int32_t x, int32_t y, const char* button) {
    return "wait 30\nmove " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown " + button +
           "\nwait 40\nup " + button + "\nwait 20\n";
}

std::string ShapesTest::Shot(const std::string& name) {
    fs::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    return "wait 60\nshot " + std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name + "\n";
}

std::string ShapesTest::PickEntry(int downs) {
    std::string script = "wait 30\n";
    for (int i = 0; i < downs; ++i) script += Key("Down");
    return script + Key("Enter");
}

std::string ShapesTest::Messages() {
    std::string text;
    for (int i = 0; i < RecordedMessageCount(); ++i) text += std::string(RecordedMessageAt(i).text) + "\n";
    return text;
}

namespace {

// Sizes are 16-bit with the low byte first: a width of 300 (0x012C) is stored as 2C 01. Bytes left
// at zero mean no picture ID and no colour map.
std::string TargaHeader(int32_t width, int32_t height, uint8_t type, uint8_t bits) {
    std::string header(18, '\0');
    header[2] = static_cast<char>(type);
    header[12] = static_cast<char>(width & 0xFF), header[13] = static_cast<char>(width >> 8);
    header[14] = static_cast<char>(height & 0xFF), header[15] = static_cast<char>(height >> 8);
    header[16] = static_cast<char>(bits);
    header[17] = 0x20;   // rows top first
    return header;
}

// The pixel callback gets only x and y, so PlainGif passes its colour index through this variable,
// set before the writer runs.
uint8_t PlainIndex = 0;
int PlainPixel(int32_t, int32_t) { return PlainIndex; }

}  // namespace

std::string GreyTarga(int32_t width, int32_t height, uint8_t (*grey)(int32_t x, int32_t y)) {
    std::string bytes = TargaHeader(width, height, 3, 8);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) bytes += static_cast<char>(grey(x, y));
    return bytes;
}

std::string ColourTarga(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue) {
    std::string bytes = TargaHeader(width, height, 2, 24);
    for (int32_t k = 0; k < width * height; ++k) {
        bytes += static_cast<char>(blue);
        bytes += static_cast<char>(green);
        bytes += static_cast<char>(red);
    }
    return bytes;
}

std::string PlainGif(int32_t width, int32_t height, uint8_t index, bool headerOnly) {
    if (headerOnly) {
        std::string bytes = "GIF87a";
        auto word = [&](int32_t v) {
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>((v >> 8) & 0xFF);
        };
        word(width), word(height);
        // The lengths are given because these literals hold zero bytes; built from the pointer
        // alone, this one would add nothing.
        bytes += std::string("\0\0\0,", 4);
        word(0), word(0), word(width), word(height);
        bytes += std::string("\0\x08\x02\x4C\x01\0;", 7);
        return bytes;
    }
    uint8_t grey[256];
    for (int k = 0; k < 256; ++k) grey[k] = static_cast<uint8_t>(k);
    PlainIndex = index;
    const std::string path = "D:\\PLAIN.GIF";
    // The writer takes a DOS path, so drive D: must exist; the file is read back through its host
    // name and then removed. A failed write gives an empty string.
    if (!WriteGifFile(path.c_str(), width, height, 0, 8, grey, grey, grey, PlainPixel)) return "";
    std::string host;
    DosToHostPath(path.c_str(), host, true);
    std::string bytes = ReadHostFile(host);
    DosRemoveFile(path.c_str());
    return bytes;
}
