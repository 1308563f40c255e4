// Malformed .FON files for the reader's tests, each made by breaking one
// thing in a small good file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontmaker/pcf.h"

struct FontFixture {
    std::string name;            // file name, after the fault it shows
    std::vector<uint8_t> bytes;
};

// The good file first ("good.fon": characters 32..126 of the source in a
// version 2.0 and a version 3.0 face), then one broken file per fault, named
// "malformed/FAULT.fon".
std::vector<FontFixture> MakeFontFixtures(const BitmapFont& source);
