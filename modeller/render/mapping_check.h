// The check before a render that every switched-on image and bump map file
// lies in one of the ten map libraries and is a picture POV-Ray reads.
#pragma once
#include <cstdint>

// 1 when the switched-on map files of every object the POV-Ray file writes
// are found and are pictures of the format their extension names (image
// maps first, then bump maps, each in object order); else the error box
// naming the first object whose file is missing or no such picture, and 0.
uint8_t CheckMappingFiles();
