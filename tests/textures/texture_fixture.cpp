/*
 * Gives the texture tests a drawn screen, a drive D: of their own and pictures made on the spot.
 * SetUp adds a PovScene to the editing fixture, and its Host turns names on that drive into host
 * paths; the list, Targa and thumbnail writers put their files there, so they need SetUp to have
 * run. The remaining helpers read status text, pixels and palette colours from the running
 * display, for comparison with screenshots. ClickAt only adds steps to a script, which the test
 * loads later.
 */
#include "textures/texture_fixture.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "tools/tga2gif/converter.h"

void TextureTest::SetUp() {
    EditTest::SetUp();
    scene = std::make_unique<PovScene>();
    // The home D:\MIRDAN with the interface font, which the dialogs' layout
    // is measured in.
    std::filesystem::create_directories(scene->Host("MIRDAN/SYSTEM"));
    std::filesystem::copy_file(std::string(MIRDAN_SOURCE_DIR) + "/data/SYSTEM/MODELLER.FON",
                               scene->Host("MIRDAN/SYSTEM/MODELLER.FON"));
    ReturnToStartDirectory();
    SetInterfaceFont(1, 0);
    ASSERT_EQ(RecordedMessageCount(), 0) << RecordedMessageAt(0).text;
}

// The scene goes before the editing fixture it was built on, the reverse of SetUp.
void TextureTest::TearDown() {
    scene.reset();
    EditTest::TearDown();
}

// The list's first line names the include file and the textures follow, each line ended by the
// caller with \r\n. Config is pointed at the new list, so a second call replaces the first.
void TextureTest::WriteList(const std::string& textureLines) {
    scene->drive.folder.Write("TEXTURE/TEST.TEX", "D:\\TEXTURE\\MIRDAN.INC\r\n" + textureLines);
    Config.IncludeTexture = "D:\\TEXTURE\\TEST.TEX";
}

void TextureTest::WriteTarga(const std::string& relative, int w, int h) {
    std::filesystem::create_directories(std::filesystem::path(scene->Host(relative)).parent_path());
    std::ofstream out(scene->Host(relative), std::ios::binary);
    // Type 2 is uncompressed true colour. Width and height are stored low byte first: 300 becomes
    // 2C 01.
    unsigned char header[18] = {0, 0, 2};
    header[12] = static_cast<unsigned char>(w & 0xFF);
    header[13] = static_cast<unsigned char>(w >> 8);
    header[14] = static_cast<unsigned char>(h & 0xFF);
    header[15] = static_cast<unsigned char>(h >> 8);
    header[16] = 24;
    header[17] = 0x20;  // top row first
    out.write(reinterpret_cast<char*>(header), sizeof header);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blue to gold from left to right, darker towards the bottom.
            const int shade = 255 - y * 128 / h;
            unsigned char bgr[3] = {static_cast<unsigned char>((255 - x * 255 / w) * shade / 255),
                                    static_cast<unsigned char>((64 + x * 150 / w) * shade / 255),
                                    static_cast<unsigned char>((x * 255 / w) * shade / 255)};
            out.write(reinterpret_cast<char*>(bgr), 3);
        }
}

void TextureTest::MakeThumbnail(const std::string& name, int w, int h) {
    WriteTarga("TEXTURE/" + name + ".TGA", w, h);
    RunConverter("D:\\TEXTURE\\" + name);
}

void TextureTest::RunConverter(const std::string& dosBase) {
    std::vector<std::string> args = {"TOVRASK", "/f", "/i", dosBase};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change until the converter
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    FILE* sink = std::tmpfile();
    ASSERT_EQ(ConverterMain(static_cast<int>(argv.size()), argv.data(), sink, sink), 0);
    std::fclose(sink);
    ASSERT_TRUE(DosFileExists((dosBase + ".GIF").c_str())) << dosBase;
}

std::string TextureTest::Shot(const std::string& name) {
    std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    const std::string path = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name;
    VideoSaveScreenshot(path.c_str());
    return path;
}

std::string TextureTest::Status() { return StatusTextShown; }

uint32_t TextureTest::Shown(uint8_t index) {
    uint8_t c[3];
    VideoGetDacRegister(index, c[0], c[1], c[2]);
    uint32_t rgb = 0;
    // Widens 6-bit DAC values to 8 bits by repeating the top bits, so 63 gives 255 and 32 gives
    // 130, the form in which screenshot pixels are compared.
    for (uint8_t v : c) rgb = rgb << 8 | static_cast<uint32_t>(v << 2 | v >> 4);
    return rgb;
}

// One byte per pixel, row by row: the pixel at column c of row r is at r * w + c.
std::string TextureTest::Pixels(int x, int y, int w, int h) {
    std::string pixels;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) pixels.push_back(static_cast<char>(GetPixelColour(col, row)));
    return pixels;
}

Script& ClickAt(Script& s, int x, int y) {
    // Held long enough for every control polled in a pass to see it.
    return s.Move(x, y).Wait().Text("down left\n").Wait(40).Text("up left\n").Wait(40);
}
