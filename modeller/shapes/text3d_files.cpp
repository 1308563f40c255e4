#include "modeller/shapes/text3d_files.h"

const char* const FontOptionFileName = "truetype.cmd";
const char* const FontResultFileName = "TRUETYPE.$$$";

std::string Text3dPath(const char* name) { return name; }

FILE* OpenText3dFile(const char* dosPath, const char* mode) { return std::fopen(dosPath, mode); }
