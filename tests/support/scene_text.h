// Checks on the text of saved files, header-only: the fuzz targets use them
// too.
#pragma once
#include <cctype>
#include <string>
#include <vector>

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

// A saved scene's settings lines (up to its object count, the clock left
// out) and its object lines: a merge leaves the first as they were and adds
// to the second.
struct SavedSceneParts {
    std::vector<std::string> settings, objects;
};

inline SavedSceneParts SceneParts(const std::string& sceneText) {
    SavedSceneParts parts;
    const std::string text = WithoutClock(sceneText);
    bool inSettings = true;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.compare(0, 9, "Nb-Object") == 0) inSettings = false;
        if (inSettings)
            parts.settings.push_back(line);
        else if (line.compare(0, 7, "Object ") == 0)
            parts.objects.push_back(line);
    }
    return parts;
}

// Whether `after` (saved after a merge) keeps what `before` held.
inline bool MergeKeptTheScene(const SavedSceneParts& before, const SavedSceneParts& after) {
    if (before.settings != after.settings || after.objects.size() < before.objects.size()) return false;
    for (size_t i = 0; i < before.objects.size(); ++i)
        if (before.objects[i] != after.objects[i]) return false;
    return true;
}
