// The launcher's text handling: configuration lines, redirections in a
// command line, the text search.
#include <cstddef>
#include <cstdint>
#include <string>

#include "launcher/runner.h"
#include "launcher/settings.h"
#include "shared/search_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LauncherSettings = LauncherSettingsRecord();
    ParseLauncherConfig(text);

    std::string line = text;
    RedirectionNames names;
    const size_t first = line.find_first_of("<>");
    if (first != std::string::npos && ParseRedirections(line, first, names)) {
        if (line.find_first_of("<>") != std::string::npos) __builtin_trap();   // all cut out
    }

    const std::string c = text.c_str();   // up to the first NUL
    const size_t half = c.size() / 2;
    const int32_t found = SearchTextFrom(static_cast<int32_t>(size % 7) - 3, c.c_str(), c.c_str() + half);
    if (found >= 0 && c.compare(static_cast<size_t>(found), c.size() - half, c.c_str() + half) != 0) __builtin_trap();
    return 0;
}
