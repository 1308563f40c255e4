// Font registration from a DOS path (kept apart from the font table so that
// code using only in-memory fonts does not need the DOS file layer).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/font.h"
#include "platform/font_table.h"

namespace {
constexpr size_t kMaxFontFile = size_t(16) << 20;
}

int FontRegisterFile(const char* dosPath) {
    std::string path = dosPath ? dosPath : "";
    FILE* file = DosOpenFile(path.c_str(), "rb");
    if (!file) {
        FontSetLastError(path, "the file cannot be opened");
        return -1;
    }
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    size_t got;
    bool tooLarge = false;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        data.insert(data.end(), buffer, buffer + got);
        if (data.size() > kMaxFontFile) {
            tooLarge = true;
            break;
        }
    }
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || readError) {
        FontSetLastError(path, tooLarge ? "the file is too large for a font file" : "the file cannot be read");
        return -1;
    }
    return FontRegisterMemory(data.data(), data.size(), path.c_str());
}
