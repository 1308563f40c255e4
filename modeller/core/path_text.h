// A text of any length (a file path) held in a plain record. The record
// keeps only a number; the texts live in one store for the whole run, each
// distinct text once. So records stay plain data (cleared with memset,
// copied whole) while a path keeps its whole length. A cleared PathText is "".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct PathText {
    uint32_t id;   // 0 = ""

    const char* c_str() const;
    size_t size() const;
    bool empty() const { return id == 0; }
    char operator[](size_t i) const { return i < size() ? c_str()[i] : '\0'; }
    void Set(const char* text);
    void Set(const std::string& text) { Set(text.c_str()); }
    bool operator==(const char* text) const;
};

inline void SetText(PathText& field, const char* text) { field.Set(text ? text : ""); }
