// Files of the 3D text generator: the option file, the font and the result
// file, all named by DOS paths.
#pragma once
#include <cstdio>
#include <string>

// The option file and the result file of the 3D text dialog, in the start
// directory.
extern const char* const FontOptionFileName;   // "truetype.cmd"
extern const char* const FontResultFileName;   // "TRUETYPE.$$$"

// A DOS path for a file name of the generator: a name with a drive or a
// leading backslash stands as it is, any other hangs on the start directory.
std::string Text3dPath(const char* name);

// Opens a DOS path (mode as for fopen); null when it cannot be opened.
FILE* OpenText3dFile(const char* dosPath, const char* mode);
