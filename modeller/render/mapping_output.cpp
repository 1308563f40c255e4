#include "modeller/render/mapping_output.h"

#include <cctype>
#include <cstring>

#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/pov_line.h"
#include "platform/dos.h"

namespace {

// Position of the extension in the path, compared without case; only a
// match after the first character counts.
bool HasExtension(const char* path, const char* extension) {
    size_t n = std::strlen(path), m = std::strlen(extension);
    for (size_t i = 1; i + m <= n; ++i) {
        size_t j = 0;
        while (j < m && std::toupper(static_cast<unsigned char>(path[i + j])) == extension[j]) ++j;
        if (j == m) return true;
    }
    return false;
}

void WriteMapBlock(FILE* file, uint8_t level, MapSlot& slot, bool bump) {
    for (char* p = slot.file; *p != '\0' && p < slot.file + sizeof slot.file; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    const uint8_t L = level;
    WritePovLine(file, L, bump ? "normal {\n" : "pigment {\n");
    WritePovLine(file, L + 1, bump ? "bump_map {\n" : "image_map {\n");
    if (HasExtension(slot.file, ".TGA")) WritePovLine(file, L + 2, "tga\n");
    if (HasExtension(slot.file, ".GIF")) WritePovLine(file, L + 2, "gif\n");
    if (HasExtension(slot.file, ".PNG")) WritePovLine(file, L + 2, "png\n");
    std::string name(slot.file, strnlen(slot.file, sizeof slot.file));
    if (PovIs37()) {
        std::string found;
        if (FindMapFile(name.c_str(), found)) name = PovFilePath(found);
    }
    WritePovLine(file, L + 2, "\"%s\"\n", name.c_str());
    switch (slot.mapType) {
        case MapPlanar: WritePovLine(file, L + 2, "map_type 0\n"); break;
        case MapSpherical: WritePovLine(file, L + 2, "map_type 1\n"); break;
        case MapCylindrical: WritePovLine(file, L + 2, "map_type 2\n"); break;
        case MapTorus: WritePovLine(file, L + 2, "map_type 5\n"); break;
        default: break;
    }
    if (slot.once == 1) WritePovLine(file, L + 2, "once\n");
    if (slot.interpolation == InterpolateBilinear) WritePovLine(file, L + 2, "interpolate 2\n");
    if (slot.interpolation == InterpolateNormalized) WritePovLine(file, L + 2, "interpolate 4\n");
    if (bump) {
        WritePovLine(file, L + 2, "bump_size %.4g\n", PovFinite(slot.amount));
    } else if (slot.filter == FilterAll) {
        WritePovLine(file, L + 2, "filter all %.4g\n", PovFinite(slot.filterAmount));
    } else if (slot.filter == FilterPaletteEntry) {
        WritePovLine(file, L + 2, "filter %d %.4g\n", slot.paletteEntry, PovFinite(slot.filterAmount));
    }
    WritePovLine(file, L + 1, "}\n");
    // Fit of the picture onto the unit object.
    if (slot.mapType == MapCylindrical) {
        WritePovLine(file, L + 1, "translate <%s,-.5,0>\n", "0");
        WritePovLine(file, L + 1, "scale <%s,2,1>\n", "1");
    } else if (slot.mapType != MapSpherical) {
        WritePovLine(file, L + 1, "translate <%s,-.5,0>\n", "-0.5");
        WritePovLine(file, L + 1, "scale <%s,2,1>\n", "2");
    }
    WritePovLine(file, L, "}\n");
}

}  // namespace

bool ReadImageSize(const char* path, int& width, int& height) {
    width = height = 0;
    if (path == nullptr) return false;
    enum { None, Png, Iff, Gif, Tga } kind = None;
    if (HasExtension(path, ".PNG")) kind = Png;
    else if (HasExtension(path, ".IFF")) kind = Iff;
    else if (HasExtension(path, ".GIF")) kind = Gif;
    else if (HasExtension(path, ".TGA")) kind = Tga;
    if (kind == None) return false;
    FILE* file = DosOpenFile(path, "rb");
    if (file == nullptr) return false;
    unsigned char b[256] = {};
    size_t got = std::fread(b, 1, sizeof b, file);
    std::fclose(file);
    size_t needed = kind == Tga ? 16 : 24;
    if (kind == Gif) needed = 10;
    if (got < needed) return false;
    switch (kind) {
        case Png: width = b[18] << 8 | b[19]; height = b[22] << 8 | b[23]; break;
        case Iff: width = b[20] << 8 | b[21]; height = b[22] << 8 | b[23]; break;
        case Gif: width = b[6] | b[7] << 8; height = b[8] | b[9] << 8; break;
        case Tga: width = b[12] | b[13] << 8; height = b[14] | b[15] << 8; break;
        case None: break;
    }
    if (width <= 0 || height <= 0) {
        width = height = 0;
        return false;
    }
    return true;
}

bool FindMapFile(const char* fileName, std::string& dosPath) {
    for (int k = 1; k <= MappingLibraryCount; ++k) {
        std::string candidate = MappingLibraryPath(k) + "\\" + fileName;
        if (DosIsRegularFile(candidate.c_str())) {
            dosPath = candidate;
            return true;
        }
    }
    return false;
}

void WriteImageMapPigment(FILE* file, uint8_t level, int32_t k) {
    SceneObject& o = *ObjectTable[k];
    if (o.imageMap.on) WriteMapBlock(file, level, o.imageMap, false);
}

void WriteBumpMapNormal(FILE* file, uint8_t level, int32_t k) {
    SceneObject& o = *ObjectTable[k];
    if (o.bumpMap.on) WriteMapBlock(file, level, o.bumpMap, true);
}
