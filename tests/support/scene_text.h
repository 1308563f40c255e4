// Checks on the text of saved files, header-only: the fuzz targets use them
// too.
#pragma once
#include <cctype>
#include <string>

// A scene file's text without its ";Date=" and ";Time=" lines, for
// comparing two saves of one scene.
inline std::string WithoutClock(const std::string& sceneText) {
    std::string out;
    for (size_t at = 0; at < sceneText.size();) {
        size_t end = sceneText.find('\n', at);
        end = end == std::string::npos ? sceneText.size() : end + 1;
        if (sceneText.compare(at, 6, ";Date=") != 0 && sceneText.compare(at, 6, ";Time=") != 0)
            out.append(sceneText, at, end - at);
        at = end;
    }
    return out;
}

// A number POV-Ray cannot read in a POV-Ray file: printf's "nan" or "inf"
// as a word of its own, outside comments (object names are written there).
inline bool HasNonFiniteNumber(const std::string& povText) {
    for (size_t line = 0; line < povText.size();) {
        size_t end = povText.find('\n', line);
        if (end == std::string::npos) end = povText.size();
        const std::string part = povText.substr(line, end - line);
        const std::string code = part.substr(0, part.find("//"));
        for (const char* word : {"nan", "inf"})
            for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
                const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(code[at - 1]));
                const bool after = at + 3 >= code.size() || !std::isalnum(static_cast<unsigned char>(code[at + 3]));
                if (before && after) return true;
            }
        line = end + 1;
    }
    return false;
}
