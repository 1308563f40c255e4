#include "modeller/render/pov_line.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/text_file.h"
#include "platform/dos.h"
#include "shared/pov_paths.h"
#include "shared/text_format.h"

uint8_t PovOutputDialect = PovDialect37;
uint8_t SoftTabWidth = 2;
const char DisplayCardLetters[] = "0123456789ABCDEFGHI";

int DisplayCardIndex(char letter) {
    for (int i = 0; DisplayCardLetters[i] != '\0'; ++i)
        if (DisplayCardLetters[i] == letter) return i;
    return -1;
}

void WritePovLine(FILE* file, uint8_t level, const char* format, ...) {
    if (file == nullptr) return;
    // The format is converted in a copy: the literals the writers pass are
    // read-only.
    char formatBuffer[256];
    std::string longFormat;
    const char* usedFormat = format;
    bool accented = false;
    for (const char* p = format; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) {
            accented = true;
            break;
        }
    if (accented) {
        size_t length = std::strlen(format);
        char* copy = formatBuffer;
        if (length >= sizeof formatBuffer) {
            longFormat.assign(format, length);
            copy = longFormat.data();
        } else {
            std::memcpy(formatBuffer, format, length + 1);
        }
        ConvertToLatin1(copy);
        usedFormat = copy;
    }

    const unsigned indent = PovIndent(level);
    TextBuffer line;
    line.Append(' ', indent);
    va_list args;
    va_start(args, format);
    AppendFormatV(line, usedFormat, args, true);   // zero written without a sign
    va_end(args);
    WriteBufferCrLf(file, line, line.Size());
}

void WritePovText(FILE* file, const char* text) {
    if (file != nullptr && text != nullptr) WriteTextCrLf(file, text, std::strlen(text));
}

double PovFinite(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

double PovWithin(double value, double low, double high, double fallback) {
    if (!std::isfinite(value)) return fallback;
    return value < low ? low : value > high ? high : value;
}

double PovPositive(double value, double fallback) {
    if (!std::isfinite(value)) return fallback;
    return value > 0 ? value : 1e-6;
}

double PovSafeDivide(double numerator, double denominator) {
    if (!std::isfinite(denominator)) return 0.0;
    if (std::fabs(denominator) < 1e-6) denominator = denominator < 0 ? -1e-6 : 1e-6;
    return PovFinite(numerator / denominator);
}

namespace {
std::string pathTooLong, pathUnreadable;
}  // namespace

void BeginPovPathCheck() {
    pathTooLong.clear();
    pathUnreadable.clear();
}

const std::string& PovPathTooLong() { return pathTooLong; }
const std::string& PovPathUnreadable() { return pathUnreadable; }

bool CheckPovPathCharacters(const std::string& path) {
    for (unsigned char c : path)
        if (c == '"' || c < 0x20 || c == 0x7F) {
            if (pathUnreadable.empty()) pathUnreadable = path;
            return false;
        }
    return true;
}

bool CheckPovPathLength(const std::string& path, size_t limit) {
    if (path.size() <= limit) return true;
    if (pathTooLong.empty()) pathTooLong = path;
    return false;
}

std::string PovUnreadablePathText() {
    std::string text;
    for (unsigned char c : pathUnreadable) {
        if (c < 0x20 || c == 0x7F) {
            text += '^';
            text += static_cast<char>(c == 0x7F ? '?' : c + '@');
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string PovRunFolder() {
    std::string folder = Config.RaytracerPath;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    std::string host;
    if (folder.empty() || !DosToHostPath(folder.c_str(), host, false)) return {};
    return host;
}

std::string PovOptionPath(const std::string& dosPath, size_t maxLength) {
    if (!PovIs37() || dosPath.empty()) return dosPath;
    std::string host;
    if (!DosToHostPath(dosPath.c_str(), host, false)) return dosPath;
    return PovPathFrom(host, PovRunFolder(), maxLength);
}

std::string PovFilePath(const std::string& dosPath) {
    std::string written = PovOptionPath(dosPath, PovStringMax);
    CheckPovPathLength(written);
    CheckPovPathCharacters(written);
    return written;
}
