// The check before a render that every switched-on image and bump map file
// lies in one of the ten map libraries.
#pragma once
#include <cstdint>

// 1 when every object's switched-on map files are found (image maps first,
// then bump maps, each in object order); else the error box naming the
// first object whose file is missing, and 0.
uint8_t CheckMappingFiles();
