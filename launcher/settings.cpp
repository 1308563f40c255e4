/*
 * Turns the configuration text into the shared LauncherSettings record. The reader makes the home
 * directory current, loads the file into memory and hands the text to the parser, which tests each
 * line against two tables that pair a key with a member of the record. When a key occurs on
 * several lines, the last one wins.
 */
#include "launcher/settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

#include "launcher/launcher_util.h"
#include "platform/dos.h"

LauncherSettingsRecord LauncherSettings;

namespace {

// Clamps to the 16-bit range instead of wrapping: "40000" gives 32767 and "-40000" gives -32768.
// Text that does not begin with a number gives 0.
int ParseInteger(const std::string& value) {
    errno = 0;
    const long number = std::strtol(value.c_str(), nullptr, 10);
    if (errno != 0 || number > 32767) return number > 0 ? 32767 : -32768;
    if (number < -32768) return -32768;
    return static_cast<int>(number);
}

}  // namespace

void ParseLauncherConfig(const std::string& text) {
    struct TextKey { const char* name; std::string LauncherSettingsRecord::*value; };
    static const TextKey textKeys[] = {
        {"RaytracerPath", &LauncherSettingsRecord::RaytracerPath},
        {"PathToViewerImage", &LauncherSettingsRecord::PathToViewerImage},
        {"PathToViewerScene", &LauncherSettingsRecord::PathToViewerScene},
        {"PathToPovScene", &LauncherSettingsRecord::PathToPovScene},
        {"SceneName", &LauncherSettingsRecord::SceneName},
        {"RaytracerExeName", &LauncherSettingsRecord::RaytracerExeName},
        {"IncludeTexture", &LauncherSettingsRecord::IncludeTexture},
        {"PathToEditor", &LauncherSettingsRecord::PathToEditor},
    };
    struct NumberKey { const char* name; int LauncherSettingsRecord::*value; };
    static const NumberKey numberKeys[] = {
        {"POVForWindows", &LauncherSettingsRecord::POVForWindows},
        {"DebugMode", &LauncherSettingsRecord::DebugMode},
    };

    size_t start = 0;
    // Without a Ctrl-Z, find returns npos, the largest size_t, so min picks the text's length.
    const size_t end = std::min(text.size(), text.find('\x1A'));
    while (start < end) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos || stop > end) stop = end;
        std::string line = text.substr(start, stop - start);
        start = stop + 1;
        std::erase(line, '\r');

        auto valueAfter = [&line](const std::string& key, std::string& value) {
            if (line.compare(0, key.size(), key) != 0) return false;
            // "DebugMode=1" has 11 characters and its key 9, so the value starts at index 10 and
            // is "1". The length test keeps substr from throwing on a line that ends with the key
            // itself.
            value = UpperCaseText(line.size() > key.size() + 1 ? line.substr(key.size() + 1) : std::string());
            return true;
        };
        std::string value;
        for (const TextKey& key : textKeys)
            if (valueAfter(key.name, value)) LauncherSettings.*key.value = value;
        for (const NumberKey& key : numberKeys)
            if (valueAfter(key.name, value)) LauncherSettings.*key.value = ParseInteger(value);
    }
}

void ReadLauncherConfig() {
    ChangeToHomeDirectory();
    const char* const name = "SYSTEM\\MODELLER.CFG";
    if (!DosFileExists(name)) return;
    FILE* file = DosOpenFile(name, "rb");
    if (file == nullptr) return;
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    ParseLauncherConfig(text);
}
