/*
 * Writes the image-map pigments and bump-map normals of objects as POV-Ray text, and decides
 * whether a picture file is one the renderer can read. The two public writers pass an object's
 * slot through MapSlotWritten and on to WriteMapBlock. Usability is settled by a chain:
 * FindMapFile turns the slot's name into a DOS path, ProbeImageFile checks the header there, and
 * PovRayReadsPicture walks the data behind it. The path's extension picks the format that is
 * expected. No result is kept between calls, so the 3.7 form probes a picture for the decision and
 * again for its block.
 */
#include "modeller/render/mapping_output.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_data.h"
#include "modeller/render/pov_line.h"
#include "platform/dos.h"

namespace {

// Writes one pigment or normal block, with its inner lines at level + 1 and level + 2. The slot is
// changed as well: its file name stays upper-cased after the call.
void WriteMapBlock(FILE* file, uint8_t level, MapSlot& slot, bool bump) {
    for (char* p = slot.file; *p != '\0' && p < slot.file + sizeof slot.file; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    const uint8_t L = level;
    PovLine<"%s {\n">(file, L, bump ? "normal" : "pigment");
    PovLine<"%s {\n">(file, L + 1, bump ? "bump_map" : "image_map");
    if (const char* keyword = ImageFormatKeyword(ImageFormatOfPath(slot.file)))
        PovLine<"%s\n">(file, L + 2, keyword);
    std::string name(slot.file, strnlen(slot.file, sizeof slot.file));
    std::string found;
    ImageProbe picture;
    // FindMapFile comes first; a name found in no library leaves picture at its defaults and
    // probed false. The result matters below just for the filter of a palette entry.
    const bool probed = FindMapFile(name.c_str(), found) && ProbeImageFile(found.c_str(), picture);
    if (PovIs37() && !found.empty())
        name = PovFilePath(found);
    else
        CheckPovPathCharacters(name);
    PovLine<"\"%s\"\n">(file, L + 2, name.c_str());
    // POV-Ray 3.7 asks for the gamma of a PNG picture in a scene of an
    // older version.
    if (PovIs37() && !bump && ImageFormatOfPath(slot.file) == ImagePng) PovLine<"gamma 1.0\n">(file, L + 2);
    switch (slot.mapType) {
        case MapPlanar: PovLine<"map_type 0\n">(file, L + 2); break;
        case MapSpherical: PovLine<"map_type 1\n">(file, L + 2); break;
        case MapCylindrical: PovLine<"map_type 2\n">(file, L + 2); break;
        case MapTorus: PovLine<"map_type 5\n">(file, L + 2); break;
        default: break;
    }
    if (slot.once == 1) PovLine<"once\n">(file, L + 2);
    if (slot.interpolation == InterpolateBilinear) PovLine<"interpolate 2\n">(file, L + 2);
    if (slot.interpolation == InterpolateNormalized) PovLine<"interpolate 4\n">(file, L + 2);
    if (bump) {
        PovLine<"bump_size %.4g\n">(file, L + 2, PovFinite(slot.amount));
    } else if (slot.filter == FilterAll) {
        PovLine<"filter all %.4g\n">(file, L + 2, PovFinite(slot.filterAmount));
    } else if (slot.filter == FilterPaletteEntry &&
               (!PovIs37() || (probed && slot.paletteEntry >= 0 && slot.paletteEntry < picture.paletteSize))) {
        // POV-Ray 3.7 filters an entry of the picture's own palette only: a
        // true-colour picture, or an entry it does not have, filters nothing.
        // The comma keeps a negative amount from being taken away from the
        // entry ("filter 3 -0.5" reads as "filter 2.5").
        PovLine<"filter %d%c%.4g\n">(file, L + 2, slot.paletteEntry, PovIs37() ? ',' : ' ', PovFinite(slot.filterAmount));
    }
    PovLine<"}\n">(file, L + 1);
    // Fit of the picture onto the unit object.
    if (slot.mapType == MapCylindrical) {
        // The picture covers 0 to 1 in x and y. Around a cylinder just the height needs fitting: y
        // goes from 0..1 to -0.5..0.5 and then, doubled, to -1..1.
        PovLine<"translate <%s,-.5,0>\n">(file, L + 1, "0");
        PovLine<"scale <%s,2,1>\n">(file, L + 1, "1");
    } else if (slot.mapType != MapSpherical) {
        // Here x is centred and doubled like y, giving -1..1 both ways. The translate must stay
        // ahead of the scale: the other way round 0..1 would become 0..2 and then -0.5..1.5.
        PovLine<"translate <%s,-.5,0>\n">(file, L + 1, "-0.5");
        PovLine<"scale <%s,2,1>\n">(file, L + 1, "2");
    }
    PovLine<"}\n">(file, L);
}

}  // namespace

ImageFormat ImageFormatOfPath(const char* path) {
    if (path == nullptr) return ImageNone;
    const char* dot = std::strrchr(path, '.');
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    // The dot must lie behind the first character of the last path part. In MAPS.TGA\WOOD the last
    // dot belongs to the directory, and a name that is just .PNG has nothing before its dot; both
    // give ImageNone.
    if (dot == nullptr || dot <= name) return ImageNone;
    // A dot and three letters make four characters, which keeps the loop below inside the string
    // and leaves extension[4] as the closing zero.
    if (std::strlen(dot) != 4) return ImageNone;
    char extension[5] = {};
    for (int k = 0; k < 4; ++k) extension[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(dot[k])));
    if (std::strcmp(extension, ".PNG") == 0) return ImagePng;
    if (std::strcmp(extension, ".IFF") == 0) return ImageIff;
    if (std::strcmp(extension, ".GIF") == 0) return ImageGif;
    if (std::strcmp(extension, ".TGA") == 0) return ImageTga;
    return ImageNone;
}

const char* ImageFormatKeyword(ImageFormat format) {
    switch (format) {
        case ImagePng: return "png";
        case ImageIff: return "iff";
        case ImageGif: return "gif";
        case ImageTga: return "tga";
        default: return nullptr;
    }
}

namespace {

uint32_t BigEndian32(const unsigned char* b) {
    // The casts come before the shifts because a byte of 0x80 or more moved up by 24 would not fit
    // a signed int.
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}

// The colours of a GIF's first palette: the global table, else the local
// table of the first image.
int GifPaletteSize(const unsigned char* b, size_t got) {
    // The low three bits hold the exponent less one: 0 gives 2 colours, 7 gives 256.
    if (b[10] & 0x80) return 1 << ((b[10] & 7) + 1);
    size_t at = 13;
    while (at < got) {
        if (b[at] == 0x21) {   // extension: label, then sub-blocks up to an empty one
            // Two bytes step over the tag and the label. A sub-block then takes its length byte
            // plus that many data bytes, so a length of 4 moves on by 5.
            at += 2;
            while (at < got && b[at] != 0) at += b[at] + 1u;
            ++at;
        } else if (b[at] == 0x2C) {
            return at + 9 < got && (b[at + 9] & 0x80) ? 1 << ((b[at + 9] & 7) + 1) : 0;
        } else {
            return 0;
        }
    }
    return 0;
}

// The PLTE entries of a colour-mapped PNG (colour type 3).
int PngPaletteSize(const unsigned char* b, size_t got) {
    if (b[25] != 3) return 0;
    size_t at = 8;
    while (at + 8 <= got) {
        const uint32_t length = BigEndian32(b + at);
        if (std::memcmp(b + at + 4, "PLTE", 4) == 0) return static_cast<int>(length / 3);
        if (std::memcmp(b + at + 4, "IDAT", 4) == 0) return 0;
        // A chunk longer than the whole buffer puts its successor out of reach. Leaving here also
        // keeps the 32-bit sum of 12 and length below from wrapping.
        if (length > got) return 0;
        at += 12u + length;
    }
    return 0;
}

// Sequential reads of a picture's blocks; every read past the end fails.
class BlockReader {
public:
    explicit BlockReader(FILE* file) : file_(file) {}
    // fseek accepts a position past the end, so the size is compared first. A position equal to
    // the size passes, which lets a block end exactly where the file does; the next read then
    // fails.
    bool Seek(uint64_t at) { return at <= Size() && std::fseek(file_, static_cast<long>(at), SEEK_SET) == 0; }
    bool Skip(uint64_t count) {
        const long at = std::ftell(file_);
        return at >= 0 && Seek(static_cast<uint64_t>(at) + count);
    }
    bool Byte(int& value) {
        value = std::fgetc(file_);
        return value != EOF;
    }
    bool Bytes(unsigned char* out, size_t count) { return std::fread(out, 1, count, file_) == count; }
    // Measures the file on the first call and keeps the result, with UINT64_MAX standing for not
    // yet measured. The read position is put back, since Seek calls this in the middle of a walk.
    uint64_t Size() {
        if (size_ == UINT64_MAX) {
            const long at = std::ftell(file_);
            std::fseek(file_, 0, SEEK_END);
            const long end = std::ftell(file_);
            size_ = end < 0 ? 0 : static_cast<uint64_t>(end);
            std::fseek(file_, at, SEEK_SET);
        }
        return size_;
    }

private:
    FILE* file_;
    uint64_t size_ = UINT64_MAX;
};

// Whether POV-Ray reads the picture's data: the file holds all its header
// announces (the pixels of a Targa picture, its RLE packets walked; the
// blocks of a GIF's first image; a PNG's chunks up to IEND with some IDAT;
// an IFF's BODY), and a GIF has a global colour table and no local one on
// its first image (POV-Ray reads no other). POV-Ray stops at any other.
bool PovRayReadsPicture(FILE* file, ImageFormat format, const unsigned char* b) {
    // The bytes at b are the start of the file, whose header ProbeImageFile has already checked.
    // That read moved the file position, so the walks below seek to an absolute place before their
    // first read.
    BlockReader in(file);
    switch (format) {
        case ImageTga: {
            const uint64_t pixelBytes = (b[16] + 7u) / 8u;
            const uint64_t mapBytes = b[1] == 1 ? (b[5] | b[6] << 8) * ((b[7] + 7u) / 8u) : 0;
            const uint64_t pixels = static_cast<uint64_t>(b[12] | b[13] << 8) * (b[14] | b[15] << 8);
            const uint64_t data = 18u + b[0] + mapBytes;
            // Types below 8 are stored unpacked, so the size alone decides: 320 by 200 at 24 bits
            // with no id or colour map needs 18 + 192000 = 192018 bytes. A longer file passes too.
            if (b[2] < 8) return in.Size() >= data + pixels * pixelBytes;
            if (!in.Seek(data)) return false;
            for (uint64_t done = 0; done < pixels;) {
                int head;
                if (!in.Byte(head)) return false;
                // The low seven bits are the pixel count less one, and the top bit marks a run
                // with one stored pixel. At 3 bytes a pixel, 0x83 covers four pixels with 3 bytes
                // and 0x03 covers four with 12.
                const uint64_t count = (head & 0x7F) + 1u;
                if (!in.Skip(head & 0x80 ? pixelBytes : count * pixelBytes)) return false;
                done += count;
            }
            return true;
        }
        case ImageGif: {
            // The table takes three bytes a colour, so with size bits of 7 the first block is at
            // 13 + 768 = 781.
            if (!(b[10] & 0x80) || !in.Seek(13u + (3u << ((b[10] & 7) + 1)))) return false;
            auto subBlocks = [&in] {
                for (int length; in.Byte(length);) {
                    if (length == 0) return true;
                    if (!in.Skip(static_cast<uint64_t>(length))) return false;
                }
                return false;
            };
            for (int tag; in.Byte(tag);) {
                if (tag == 0x21) {
                    int label;
                    if (!in.Byte(label) || !subBlocks()) return false;
                } else if (tag == 0x2C) {
                    unsigned char descriptor[9];
                    int codeSize;
                    if (!in.Bytes(descriptor, 9) || (descriptor[8] & 0x80)) return false;
                    return in.Byte(codeSize) && subBlocks();
                } else {
                    return false;   // the trailer or a stray byte before any image
                }
            }
            return false;
        }
        case ImagePng: {
            bool data = false;
            for (uint64_t at = 8; in.Seek(at);) {
                unsigned char chunk[8];
                if (!in.Bytes(chunk, 8)) return false;
                // Length, type and checksum add 12 bytes to the chunk's data. The sum is 64 bits
                // wide, so a huge length cannot wrap round to a small end.
                const uint64_t end = at + 12u + BigEndian32(chunk);
                if (end > in.Size()) return false;
                if (std::memcmp(chunk + 4, "IDAT", 4) == 0) data = true;
                if (std::memcmp(chunk + 4, "IEND", 4) == 0) return data;
                at = end;
            }
            return false;
        }
        case ImageIff: {
            if (in.Size() < 8u + BigEndian32(b + 4)) return false;
            for (uint64_t at = 12; in.Seek(at);) {
                unsigned char chunk[8];
                if (!in.Bytes(chunk, 8)) return false;
                const uint64_t length = BigEndian32(chunk + 4);
                if (at + 8u + length > in.Size()) return false;
                if (std::memcmp(chunk, "BODY", 4) == 0) return true;
                // IFF chunks start on even offsets: a length of 5 is followed by a pad byte, so
                // the step is 14.
                at += 8u + length + (length & 1u);
            }
            return false;
        }
        case ImageNone: break;
    }
    return false;
}

}  // namespace

bool ProbeImageFile(const char* path, ImageProbe& probe) {
    // Cleared before any test, so that a failure hands back ImageNone and zeros, which
    // ReadImageSize relies on.
    probe = ImageProbe{};
    const ImageFormat format = ImageFormatOfPath(path);
    if (format == ImageNone || DosIsDirectory(path)) return false;
    FILE* file = DosOpenFile(path, "rb");
    if (file == nullptr) return false;
    // The header tests and palette searches see just these first 65536 bytes; PovRayReadsPicture
    // goes on reading from the file itself.
    std::vector<unsigned char> bytes(65536);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const unsigned char* b = bytes.data();
    struct Closer {
        FILE* file;
        ~Closer() { std::fclose(file); }
    } closer{file};
    int width = 0, height = 0, palette = 0;
    switch (format) {
        case ImagePng:
            if (got < 33 || std::memcmp(b, "\x89PNG\r\n\x1A\n", 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
            // Larger values would not fit the int fields. Zero passes here and is refused after
            // the switch.
            if (BigEndian32(b + 16) > 0x7FFFFFFF || BigEndian32(b + 20) > 0x7FFFFFFF) return false;
            width = static_cast<int>(BigEndian32(b + 16));
            height = static_cast<int>(BigEndian32(b + 20));
            if (b[25] > 6 || b[25] == 1 || b[25] == 5) return false;
            palette = PngPaletteSize(b, got);
            break;
        case ImageIff:
            if (got < 24 || std::memcmp(b, "FORM", 4) != 0 || std::memcmp(b + 8, "ILBM", 4) != 0 ||
                std::memcmp(b + 12, "BMHD", 4) != 0)
                return false;
            width = b[20] << 8 | b[21];
            height = b[22] << 8 | b[23];
            break;
        case ImageGif:
            if (got < 13 || (std::memcmp(b, "GIF87a", 6) != 0 && std::memcmp(b, "GIF89a", 6) != 0)) return false;
            width = b[6] | b[7] << 8;
            height = b[8] | b[9] << 8;
            palette = GifPaletteSize(b, got);
            break;
        case ImageTga: {
            // No signature: the header's fields must be those of a picture.
            if (got < 18) return false;
            const int mapType = b[1], imageType = b[2], depth = b[16];
            const bool mapped = imageType == 1 || imageType == 9;
            const bool known = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
            // POV-Ray 3.7 refuses a true-colour or grey file with a colour-map length.
            const bool mapLength = (b[5] | b[6]) != 0;
            if (mapType > 1 || !known || (mapped && mapType != 1) || (!mapped && mapLength)) return false;
            if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
            width = b[12] | b[13] << 8;
            height = b[14] | b[15] << 8;
            if (mapped) palette = b[5] | b[6] << 8;
            break;
        }
        case ImageNone: return false;
    }
    // The walk through the data comes last because it takes its offsets and sizes from the header
    // fields checked above. The probe is filled once everything has passed.
    if (width <= 0 || height <= 0 || !PovRayReadsPicture(file, format, b)) return false;
    probe.format = format;
    probe.width = width;
    probe.height = height;
    probe.paletteSize = palette;
    return true;
}

bool ReadImageSize(const char* path, int& width, int& height) {
    ImageProbe probe;
    const bool read = path != nullptr && ProbeImageFile(path, probe);
    width = probe.width;
    height = probe.height;
    return read;
}

bool FindMapFile(const char* fileName, std::string& dosPath) {
    // Libraries count from 1, and the lowest number wins when several hold the same name. dosPath
    // keeps its value when none does.
    for (int k = 1; k <= MappingLibraryCount; ++k) {
        std::string candidate = MappingLibraryPath(k) + "\\" + fileName;
        if (DosIsRegularFile(candidate.c_str())) {
            dosPath = candidate;
            return true;
        }
    }
    return false;
}

MapFileState CheckMapFile(const MapSlot& slot) {
    std::string found;
    const std::string name(slot.file, strnlen(slot.file, sizeof slot.file));
    if (name.empty() || !FindMapFile(name.c_str(), found)) return MapFileNotFound;
    ImageProbe picture;
    return ProbeImageFile(found.c_str(), picture) ? MapFileReadable : MapFileNotAPicture;
}

bool MapSlotUsable(const MapSlot& slot) { return slot.on && CheckMapFile(slot) == MapFileReadable; }

namespace {
// The 3.0 text writes every switched-on slot; the 3.7 form leaves out a
// picture POV-Ray cannot open (the check before a render names it).
bool MapSlotWritten(const MapSlot& slot) { return slot.on && (!PovIs37() || MapSlotUsable(slot)); }
}  // namespace

bool ImageTextureUsable(const char* texture) {
    ImageProbe picture;
    // The path after the # is probed as it stands, without a search through the map libraries.
    return texture != nullptr && texture[0] == '#' && texture[1] != '\0' && ProbeImageFile(texture + 1, picture);
}

void WriteImageMapPigment(FILE* file, uint8_t level, int32_t k) {
    // A reference, since WriteMapBlock upper-cases the name in the object itself. k must index an
    // existing object: the table entry is used unchecked.
    SceneObject& o = *ObjectTable[k];
    if (MapSlotWritten(o.imageMap)) WriteMapBlock(file, level, o.imageMap, false);
}

void WriteBumpMapNormal(FILE* file, uint8_t level, int32_t k) {
    SceneObject& o = *ObjectTable[k];
    if (MapSlotWritten(o.bumpMap)) WriteMapBlock(file, level, o.bumpMap, true);
}
