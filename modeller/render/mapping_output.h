// Image and bump maps in the POV-Ray file, and the size probe of pictures.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "modeller/render/mapping_data.h"

// The picture formats POV-Ray reads for image maps, bump maps and image
// textures, named by the file's extension.
enum ImageFormat : uint8_t { ImageNone, ImagePng, ImageIff, ImageGif, ImageTga };

// The format the path's extension names (".PNG", ".IFF", ".GIF", ".TGA",
// any case), ImageNone for any other; and its POV-Ray keyword ("png", ...,
// nullptr for none).
ImageFormat ImageFormatOfPath(const char* path);
const char* ImageFormatKeyword(ImageFormat format);

// What the header of a picture says.
struct ImageProbe {
    ImageFormat format = ImageNone;
    int width = 0, height = 0;
    int paletteSize = 0;   // colours of a colour-mapped picture, 0 for true colour
};

// Reads the header of the picture at a DOS path in the format its extension
// names. False when the extension names none, the file cannot be read, or
// its header is not one of that format or gives no size (a text file named
// .PNG is no picture), or POV-Ray could not read its data: a picture cut
// short, a GIF without a global colour table or with a local one.
bool ProbeImageFile(const char* path, ImageProbe& probe);

// Width and height of the picture (ProbeImageFile). False, with 0 and 0,
// when it is none.
bool ReadImageSize(const char* path, int& width, int& height);

// Whether POV-Ray can open a map slot's file: found in a library, and a
// picture of the format its extension names.
enum MapFileState : uint8_t { MapFileReadable, MapFileNotFound, MapFileNotAPicture };
MapFileState CheckMapFile(const MapSlot& slot);
// A map slot POV-Ray can use: switched on and its file readable.
bool MapSlotUsable(const MapSlot& slot);
// An image-file texture ("#" and its path) POV-Ray can use: the picture
// exists and is of the format its extension names.
bool ImageTextureUsable(const char* texture);

// The image-map pigment of object k at level L (nothing unless its image
// slot is on; in the 3.7 form also usable). The slot's file name is
// upper-cased.
void WriteImageMapPigment(FILE* file, uint8_t level, int32_t k);
// The bump-map normal of object k (nothing unless its bump slot is on; in
// the 3.7 form also usable).
void WriteBumpMapNormal(FILE* file, uint8_t level, int32_t k);

// The first of the ten map libraries that holds the file ("%s\%s"; an
// empty library is the root of the current drive). False when none does.
bool FindMapFile(const char* fileName, std::string& dosPath);
