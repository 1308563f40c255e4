// The mapping commands: an object's image and bump map dialog, the ten map
// libraries and the map panel (a thin box showing a picture).
#pragma once
#include <cstdint>
#include <string>

// Picks an object and edits its two map slots in "Mapping/bumping: Object
// #%d". Files chosen with the file buttons are kept even when the dialog is
// cancelled. 1 when Ok stored the dialog.
uint8_t EditObjectMapping();

// "LIBRARIES": the ten map library paths. 1 when Ok stored them.
uint8_t EditMappingLibraries();

// "Add a map file": a picture chosen with the file selector becomes a new
// box of scale (w / m, h / m, 0.001), m the larger side, carrying the
// picture as its image map. 1 when the box was made.
uint8_t AddMapFilePanel();

// ---- Parts of the commands, for their callers and tests -------------------------

// Makes the picture at a DOS path into a new map panel (the box above) and
// draws it. False, with a message, when the picture's size cannot be read,
// its name is not a DOS 8.3 name, or the object table is full.
bool CreateMapPanel(const char* path);

// The file name and extension of a chosen path as a map slot holds it; false
// (after an error box) when it does not fit an 8.3 name.
bool MapFileName(const std::string& path, char (&file)[14]);
