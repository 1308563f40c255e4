// fontmaker: builds the project's raster font files from X11 bitmap fonts.
//
//   fontmaker font OUT.FON [FONT_ROOT]     SYSTEM\MODELLER.FON from Debian's
//                                          Helvetica bitmap faces
//   fontmaker fallback OUT.inc SOURCE.pcf  the built-in 8x8 face's table
//   fontmaker fixtures DIR SOURCE.pcf      malformed files for the reader's tests
//   fontmaker sample FILE.FON OUT.png      every face drawn, for a person to judge
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/fontmaker/fallback.h"
#include "tools/fontmaker/fixtures.h"
#include "tools/fontmaker/modeller_font.h"
#include "tools/fontmaker/pcf.h"
#include "tools/fontmaker/sample.h"

namespace {

// True only when all bytes were accepted and the close succeeded, since buffered data may fail to
// reach the disk until fclose. The close comes first in the test, so the file is closed even after
// a short write. A size of 0 leaves an empty file and counts as success.
bool WriteFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// Appends to data without clearing it, so callers pass an empty vector. An empty file gives true
// and adds nothing.
bool ReadFile(const std::string& path, std::vector<uint8_t>& data) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + got);
    std::fclose(f);
    return true;
}

// Returns the exit status, 1, so that main can report and leave in one statement. Usage returns 2
// for a wrong command line.
int Fail(const std::string& message) {
    std::fprintf(stderr, "fontmaker: %s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: fontmaker font OUT.FON [FONT_ROOT]\n"
                 "       fontmaker fallback OUT.inc SOURCE.pcf[.gz]\n"
                 "       fontmaker fixtures DIR SOURCE.pcf[.gz]\n"
                 "       fontmaker sample FILE.FON OUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Below this test argv[1] and argv[2] exist. A known command with the wrong number of
    // arguments matches no branch and ends in the last Usage call.
    if (argc < 3) return Usage();
    std::string command = argv[1];
    std::string error;
    if (command == "font" && argc <= 4) {
        std::vector<uint8_t> fon;
        if (!BuildModellerFont(argc == 4 ? argv[3] : "/usr/share/fonts/X11", fon, error)) return Fail(error);
        if (!WriteFile(argv[2], fon.data(), fon.size())) return Fail(std::string("cannot write ") + argv[2]);
        return 0;
    }
    if (command == "fallback" && argc == 4) {
        BitmapFont font;
        std::vector<std::array<uint8_t, 8>> rows;
        // The || stops at the first failure, so no rows are made from a font that could not be
        // read.
        if (!ReadPcfFile(argv[3], font, error) || !MakeFallbackRows(font, rows, error)) return Fail(error);
        // The font's FONT property names the source in the generated text; the path replaces it
        // when the property is missing or empty.
        std::string origin = font.Property("FONT");
        std::string text = FallbackSource(rows, origin.empty() ? std::string(argv[3]) : origin);
        if (!WriteFile(argv[2], text.data(), text.size())) return Fail(std::string("cannot write ") + argv[2]);
        return 0;
    }
    if (command == "fixtures" && argc == 4) {
        BitmapFont font;
        if (!ReadPcfFile(argv[3], font, error)) return Fail(error);
        for (const FontFixture& f : MakeFontFixtures(font)) {
            std::string path = std::string(argv[2]) + "/" + f.name;
            std::error_code ignored;
            // A folder part in the fixture's name needs its directories first. A failure here is
            // not reported on its own: the file then cannot be opened and WriteFile fails.
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
            if (!WriteFile(path, f.bytes.data(), f.bytes.size())) return Fail("cannot write " + path);
        }
        return 0;
    }
    // The last sample text splits its literal before the final "a", which would otherwise be read
    // as another digit of the hex escape.
    if (command == "sample" && argc == 4) {
        std::vector<uint8_t> fon;
        if (!ReadFile(argv[2], fon)) return Fail(std::string("cannot read ") + argv[2]);
        // Latin-1: the letters the modeller converts its texts to.
        const std::vector<std::string> lines = {
            "The quick brown fox jumps over the lazy dog. 0123456789",
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
            "Camera Light Material Selection Render Modify Display CSG",
            "Gq [Default] X=+1.25 Y=-3.50 (){}<>!?%&*#@$/\\|~^_+-=",
            "Latin-1: \xE9 \xE2 \xE0 \xE7 \xEA \xEB \xE8 \xEF \xEE \xF4 \xFB 45\xB0 \xC9" "t\xE9 \xC0 \xE7" "a",
        };
        if (!WriteFontSample(fon, lines, 2, argv[3], error)) return Fail(error);
        return 0;
    }
    return Usage();
}
