// Sections: the list file, declare lines.
#include "modeller/render/texture_library.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

const char* const NoTextureIdentifier = "[None (Object color)]";
const char* const NoTextureDescription = "Use object color if no mapping/texture";

// ---- The list file --------------------------------------------------------------

std::string TextureListPath() {
    return Config.IncludeTexture.empty() ? std::string("TEXTURE\\MIRDAN.TEX") : Config.IncludeTexture;
}

namespace {

std::string UpperCase(std::string text) {
    // The cast matters: toupper is undefined for most negative values, which a signed char gives
    // for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool ReadTextureIncludePath(std::string& includePath) {
    std::string list = TextureListPath();
    FILE* file = DosOpenFile(list.c_str(), "rt");
    std::string line;
    bool read = file != nullptr && ReadTextLine(file, line);
    if (file != nullptr) std::fclose(file);
    // A list that cannot be opened and one whose first line is empty or unreadable get the same
    // message.
    if (!read || line.empty()) {
        ShowErrorBox("Can't open the file %s", list.c_str());
        return false;
    }
    includePath = UpperCase(line);
    return true;
}

bool ReadTextureLibrary(std::vector<TextureLibraryEntry>& entries, bool convertHash, bool reportErrors) {
    entries.clear();
    // Entry 0 goes in before the file is opened, so a failed read leaves a vector of one entry;
    // callers must go by the result, not the size.
    entries.push_back({convertHash ? NoTextureIdentifier : "Default", " ", NoTextureDescription});
    std::string list = TextureListPath();
    FILE* file = DosOpenFile(list.c_str(), "rt");
    if (file == nullptr) {
        if (reportErrors) ShowErrorBox("Can't open the file %s", list.c_str());
        return false;
    }
    std::string line;
    bool ended = false;
    ReadTextLine(file, line, &ended);  // the include file's path
    // Entry 0 counts in size(), so the limit of 999 admits entries 1 to 999: the last is added
    // when the size is 999.
    while (static_cast<int>(entries.size()) <= MaxLibraryTextures && ReadTextLine(file, line, &ended)) {
        if (!ended) break;  // a last line without a line end is not read
        if (line.empty() || line[0] == ' ' || line[0] == '\t') continue;
        std::vector<std::string> fields = SplitBlankFields(line);
        if (fields.empty()) continue;
        TextureLibraryEntry entry;
        entry.identifier = fields[0];
        // Missing fields stay empty, and fields after the third are ignored. With convertHash,
        // "GOLD GOLD.GIF Shiny#gold" gives the description "Shiny gold".
        if (fields.size() > 1) entry.thumbnail = fields[1];
        if (fields.size() > 2) entry.description = fields[2];
        if (convertHash) {
            std::replace(entry.description.begin(), entry.description.end(), '#', ' ');
            // "#A#B" becomes " A B", but "A#B" keeps its '#', since it doesn't begin with one.
            if (entry.identifier[0] == '#') std::replace(entry.identifier.begin(), entry.identifier.end(), '#', ' ');
        }
        entries.push_back(std::move(entry));
    }
    std::fclose(file);
    return true;
}

// ---- Declare lines ------------------------------------------------------------------

bool IsTextureDeclareLine(const char* identifier, const char* line) {
    if (identifier == nullptr || line == nullptr || std::strstr(line, "#declare") == nullptr) return false;
    std::string text(line);
    for (char& c : text)
        if (c == '{' || c == '=' || c == '\r' || c == '\n') c = ' ';
    // In "#declare GOLD=texture{" the '=' and '{' have become blanks, so the second field is GOLD;
    // GOLD2 would not match.
    std::vector<std::string> fields = SplitBlankFields(text);
    return fields.size() >= 2 && fields[1] == identifier;
}

