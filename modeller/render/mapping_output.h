// Image and bump maps in the POV-Ray file, and the size probe of pictures.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Width and height from the first 256 bytes of a ".PNG", ".IFF", ".GIF" or
// ".TGA" file (the extension found in the path, any case). False, with 0
// and 0, when the path has none of them, the file cannot be read or is
// shorter than its header, or a size is 0.
bool ReadImageSize(const char* path, int& width, int& height);

// The image-map pigment of object k at level L (nothing unless its image
// slot is on). The slot's file name is upper-cased.
void WriteImageMapPigment(FILE* file, uint8_t level, int32_t k);
// The bump-map normal of object k (nothing unless its bump slot is on).
void WriteBumpMapNormal(FILE* file, uint8_t level, int32_t k);

// The first of the ten map libraries that holds the file ("%s\%s"; an
// empty library is the root of the current drive). False when none does.
bool FindMapFile(const char* fileName, std::string& dosPath);
