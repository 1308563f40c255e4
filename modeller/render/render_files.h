// The check before a render that every file the POV-Ray scene includes or
// names is a regular file POV-Ray can read: a folder, FIFO or device handed
// on would hold POV-Ray for ever, a missing file would end it at once.
#pragma once
#include <cstdint>

// 1 when the image and bump maps (CheckMappingFiles), the specific include
// file, the lens flares of the lights written, the height-field pictures and
// the image textures of the objects written are all readable regular files;
// else the error box naming the first one that is not, and 0.
uint8_t CheckRenderFiles();
