// Writer of FNT font resources and .FON files (an MZ stub, an NE header, a
// resource table with one FONTDIR and one FONT resource per face), the
// shape the platform's font reader takes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fon_format.h"

// One FNT resource in the face's version (2.0 or 3.0). A version 2.0 face
// whose bitmaps do not fit its 16-bit offsets is written as 3.0.
std::vector<uint8_t> FntWrite(const FontFace& face);

// Where the parts of a written .FON file lie (file offsets), for tools that
// take a good file apart.
struct FonLayout {
    size_t neHeader = 0;
    size_t resourceTable = 0;
    size_t fontDirEntry = 0;                 // its NAMEINFO in the resource table
    std::vector<size_t> fontEntries;         // the NAMEINFO of each FONT
    size_t fontDir = 0;                      // the FONTDIR resource
    std::vector<size_t> fonts;               // each FONT resource
};

// A .FON file holding the faces in order. moduleName goes into the resident
// name table (upper case, at most 8 characters), description into the
// non-resident one after "FONTRES 100,96,96 : ".
std::vector<uint8_t> FonWrite(const std::vector<FontFace>& faces, const std::string& moduleName,
                              const std::string& description, FonLayout* layout = nullptr);
