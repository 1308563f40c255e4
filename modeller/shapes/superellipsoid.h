// The superellipsoid library "OBJECTS\SUPERELL.PLB": named pairs of
// exponents with a 100 x 100 preview picture each, offered in the "OBJECTS
// SELECTOR" window.
//
// Library lines (only lines ended by a line end count; an empty line or one
// that begins with a blank is passed over): label, preview GIF path (relative
// to the home directory), exponents "e,n" joined by a comma.
#pragma once
#include <string>
#include <vector>

struct SuperellipsoidEntry {
    std::string label;      // shown in the list
    std::string preview;    // GIF of 100 x 100 pixels in the interface palette
    std::string exponents;  // "e,n", also shown on the status line
};

constexpr int SuperellipsoidLibraryCapacity = 200;
extern const char* const SuperellipsoidLibraryName;   // "OBJECTS\SUPERELL.PLB"

// Reads at most 200 entries of a library file (DOS path). False when it
// cannot be opened.
bool ReadSuperellipsoidLibrary(const char* dosPath, std::vector<SuperellipsoidEntry>& entries);

// The two exponents of an entry's text: the numbers before and after the
// first comma; a missing part or one that is no number gives 0.
void ParseSuperellipsoidExponents(const std::string& text, float& e, float& n);

// The menu command: the chooser, then (Ok, with a library of at least one
// entry and the type ObjSuperellipsoid) a new superellipsoid with the
// current entry's exponents, its name asked. A missing library gives "Can't
// open the file OBJECTS\SUPERELL.PLB" and no window.
void ChooseSuperellipsoid(int type);
