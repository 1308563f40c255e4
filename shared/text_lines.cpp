/*
 * Reads DOS text one line at a time and cuts lines into fields; the only state between calls is
 * the file position.
 */
#include "shared/text_lines.h"

bool ReadTextLine(FILE* file, std::string& line, bool* ended) {
    line.clear();
    if (ended != nullptr) *ended = false;
    if (file == nullptr) return false;
    int c;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        if (c == 0x1A) {  // Ctrl-Z ends the text
            // Leaves the position at the end, so the next call meets EOF whatever bytes follow the
            // Ctrl-Z.
            std::fseek(file, 0, SEEK_END);
            break;
        }
        any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (ended != nullptr) *ended = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    // True for a last line without a line end: "abc" at EOF is still returned.
    return any;
}

std::vector<std::string> SplitBlankFields(const std::string& line, size_t maxFields) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size() && fields.size() < maxFields) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}
