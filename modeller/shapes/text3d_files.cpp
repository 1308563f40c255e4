// The generator's files through the DOS layer.
#include "modeller/shapes/text3d_files.h"

#include <cctype>

#include "modeller/core/program.h"
#include "platform/dos.h"

// Names the generator's files and opens them through the DOS layer, placing relative names under
// the home directory.
const char* const FontOptionFileName = "truetype.cmd";
const char* const FontResultFileName = "TRUETYPE.$$$";

std::string Text3dPath(const char* name) {
    // The second character is read only after a letter, so an empty name is not overrun. "C:A.TTF"
    // counts as having a drive and stays unchanged.
    bool drive = std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    bool rooted = name[0] == '\\' || name[0] == '/';
    if (drive || rooted) return name;
    return HomePath(name);
}

FILE* OpenText3dFile(const char* dosPath, const char* mode) { return DosOpenFile(dosPath, mode); }
