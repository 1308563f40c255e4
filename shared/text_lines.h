// Whole lines of DOS text files and their blank-separated fields, as the
// texture library list is read by the modeller and by the thumbnail renderer.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Reads one whole line (any length) without its line end; CR LF or LF;
// Ctrl-Z ends the text. False at the end of the text. ended tells whether
// the line had a line end.
bool ReadTextLine(FILE* file, std::string& line, bool* ended = nullptr);

// The fields of a line separated by runs of blanks or tabs (leading and
// trailing ones ignored), at most maxFields (further fields are dropped).
std::vector<std::string> SplitBlankFields(const std::string& line, size_t maxFields = static_cast<size_t>(-1));
