// An object's image map and bump map, and the ten directories map files are
// looked for in.
#pragma once
#include <cstdint>
#include <string>

enum MapType : uint8_t {
    MapPlanar = 0,
    MapSpherical = 1,
    MapCylindrical = 2,
    MapTorus = 3,
};

enum MapInterpolation : uint8_t {
    InterpolateNone = 0,
    InterpolateBilinear = 1,
    InterpolateNormalized = 2,
};

enum MapFilter : uint8_t {
    FilterNone = 0,
    FilterAll = 1,
    FilterPaletteEntry = 2,
};

struct MapSlot {
    char file[14];           // name and extension only (8.3); "" = none
    uint8_t on;
    uint8_t mapType;         // MapType
    uint8_t once;            // picture not tiled
    uint8_t interpolation;   // MapInterpolation
    float amount;            // bump slot: bump size (-5..5); unused in the image slot
    uint8_t filter;          // image slot only: MapFilter
    float filterAmount;      // 0..1
    int32_t paletteEntry;    // index filtered when filter is FilterPaletteEntry
};

// Every field 0, file empty.
void ClearMapSlot(MapSlot& slot);

constexpr int MappingLibraryCount = 10;

// Library k (1..10): the "Library#%02d" configuration key. Held in
// Config.Library[k - 1]; k outside 1..10 is a caller error.
std::string& MappingLibraryPath(int k);
