// The modeller's Targa reader: the image viewer and height fields read POV-Ray
// renders and other Targa pictures through it.
#pragma once
#include "shared/targa_image.h"

// Reads the Targa file at a DOS path into the record (index rows with their
// colour map, or red, green and blue planes; row 0 is the top). True when the
// whole picture was read; false after an error box naming the file (a
// width or height of 0 counts as a broken header).
bool ReadTargaImage(TargaImage& image, const char* path, const TargaReadOptions& options = {});
