// The check before a render (and before an export) that every picture the
// POV-Ray file names can be opened by POV-Ray: the switched-on image and
// bump maps (found in one of the ten map libraries), the image files used
// as textures and the pictures of height fields, each existing and of the
// format its extension names.
#pragma once
#include <cstdint>

// 1 when every object the file writes passes (image maps first, then bump
// maps, image textures and height fields, each in object order); else the
// error box naming the first object whose picture is missing or no picture
// of its format, and 0.
uint8_t CheckMappingFiles();
