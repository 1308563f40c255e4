#include "modeller/render/pov_line.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/text_file.h"
#include "platform/dos.h"
#include "shared/pov_paths.h"

uint8_t PovOutputDialect = PovDialect37;
uint8_t SoftTabWidth = 2;
const char DisplayCardLetters[] = "0123456789ABCDEFGHI";

int DisplayCardIndex(char letter) {
    for (int i = 0; DisplayCardLetters[i] != '\0'; ++i)
        if (DisplayCardLetters[i] == letter) return i;
    return -1;
}

namespace {

// Writes text with every "\n" as CR LF.
void WriteWithCrLf(FILE* file, const char* text, size_t length) {
    const char* start = text;
    const char* end = text + length;
    while (start < end) {
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
        if (newline == nullptr) {
            std::fwrite(start, 1, static_cast<size_t>(end - start), file);
            return;
        }
        std::fwrite(start, 1, static_cast<size_t>(newline - start), file);
        std::fwrite("\r\n", 1, 2, file);
        start = newline + 1;
    }
}

}  // namespace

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

    const unsigned indent = static_cast<uint8_t>(level * SoftTabWidth);
    std::string line(indent, ' ');
    va_list args;
    va_start(args, format);
    FormatFileText(line, true, usedFormat, args);
    va_end(args);
    WriteWithCrLf(file, line.data(), line.size());
}

void WritePovText(FILE* file, const char* text) {
    if (file != nullptr && text != nullptr) WriteWithCrLf(file, text, std::strlen(text));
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
std::string pathTooLong;
}  // namespace

void BeginPovPathCheck() { pathTooLong.clear(); }

const std::string& PovPathTooLong() { return pathTooLong; }

bool CheckPovPathLength(const std::string& path, size_t limit) {
    if (path.size() <= limit) return true;
    if (pathTooLong.empty()) pathTooLong = path;
    return false;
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
    return written;
}
