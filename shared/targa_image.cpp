/*
 * Turns an open Targa file into top-down, left-to-right index rows or colour planes.
 * ReadTargaStream checks the 18-byte header, loads everything after it into one buffer and walks
 * that with a single offset: past the identification field, through the colour map, then the
 * pixels. Raw and run-length pixels end in the same store step, which finds the destination from
 * the number of pixels stored so far. Lengths are compared with the bytes left before they are
 * used, and the picture's size before its planes are allocated.
 */
#include "shared/targa_image.h"

#include <new>

namespace {

// Built from single bytes, so neither the host's byte order nor the field's alignment matters.
uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

bool DecodePixel(TargaColour& colour, int size, const uint8_t* bytes, bool keepAlpha) {
    switch (size) {
        case 1:
            colour = {bytes[0], bytes[0], bytes[0], 0};
            return true;
        case 2:
            // A 5-bit channel is scaled by 8, so full red (31) becomes 248, not 255.
            colour.red = static_cast<uint16_t>(((bytes[1] >> 2) & 31) * 8);
            // Green straddles both bytes: its two high bits are in bytes[1], its three low ones in
            // bytes[0]. 0x03 and 0xE0 give 3 * 8 + 7 = 31, stored as 248.
            colour.green = static_cast<uint16_t>(((bytes[1] & 3) * 8 + (bytes[0] >> 5)) * 8);
            colour.blue = static_cast<uint16_t>((bytes[0] & 31) * 8);
            colour.alpha = keepAlpha && (bytes[1] & 0x80) != 0 ? 255 : 0;
            return true;
        case 3:
        case 4:
            colour.red = bytes[2];
            colour.green = bytes[1];
            colour.blue = bytes[0];
            colour.alpha = keepAlpha && size == 4 ? bytes[3] : 0;
            return true;
        default:
            return false;
    }
}

// The rest of the file in memory, read once.
bool ReadRest(FILE* file, std::vector<uint8_t>& data) {
    // The size is wanted only to reserve memory once. A stream that cannot tell its position is
    // still read, chunk by chunk, below.
    long here = std::ftell(file);
    if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        long end = std::ftell(file);
        std::fseek(file, here, SEEK_SET);
        if (end > here) data.reserve(static_cast<size_t>(end - here));
    }
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) data.insert(data.end(), chunk, chunk + got);
    return true;
}

}  // namespace

bool DecodeTargaPixel(TargaColour& colour, int size, const uint8_t* bytes) {
    return DecodePixel(colour, size, bytes, false);
}

bool UnpackTargaPixel(TargaColour& colour, int size, const uint8_t* bytes) {
    return DecodePixel(colour, size, bytes, true);
}

TargaResult ReadTargaStream(FILE* file, TargaImage& image, const TargaReadOptions& options) {
    uint8_t header[18];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return TargaResult::BadHeader;
    const uint8_t idLength = header[0];
    image.type = header[2];
    // A true-colour or grey file that says it has no colour map has none,
    // whatever the map's fields hold.
    const bool indexType = image.type == 1 || image.type == 9;
    // For an indexed type the map fields count even when header[1] is 0.
    const bool noMap = header[1] == 0 && !indexType && !options.asPovRay;
    const uint16_t mapFirst = noMap || options.asPovRay ? 0 : Little16(header + 3);
    const uint16_t mapLength = noMap ? 0 : Little16(header + 5);
    const int mapEntryBits = header[7];
    image.width = Little16(header + 12);
    image.height = Little16(header + 14);
    image.widthF = static_cast<float>(image.width);
    image.heightF = static_cast<float>(image.height);
    image.pixelBits = header[16];
    // A picture without a pixel is a broken header: no reader has a use for it.
    if (image.width < 1 || image.height < 1) return TargaResult::BadHeader;
    const bool topFirst = (header[17] & 0x20) != 0;
    const bool rightFirst = (header[17] & 0x10) != 0 && !options.asPovRay;

    bool runLength;
    switch (image.type) {
        case 1: case 2: case 3: runLength = false; break;
        case 9: case 10: runLength = true; break;
        case 11:
            if (!options.acceptGreyRunLength) return TargaResult::UnsupportedType;
            runLength = true;
            break;
        default: return TargaResult::UnsupportedType;
    }

    std::vector<uint8_t> data;
    try {
        ReadRest(file, data);
    } catch (const std::bad_alloc&) {
        return TargaResult::NoMemory;
    }
    // Offset of the next unread byte. It never passes end, which keeps the end - at checks below
    // from wrapping.
    size_t at = 0;
    const size_t end = data.size();
    if (end - at < idLength) return TargaResult::BadIdentification;
    at += idLength;

    const int pixelSize = TargaPixelBytes(image.pixelBits);
    // The map's length decides between index rows and colour planes, not the type: an 8-bit type 1
    // file with an empty map is read as grey.
    image.mapped = mapLength > 0;
    image.colourMapLength = mapLength;
    if (image.mapped) {
        if (image.pixelBits != 8) return TargaResult::BadMapIndexSize;
        const int entrySize = TargaPixelBytes(mapEntryBits);
        if (entrySize < 1 || entrySize > 4) return TargaResult::BadPixelSize;
        if (end - at < static_cast<size_t>(mapLength) * entrySize) return TargaResult::PrematureEof;
        // Entry i of the file is the colour of index first + i.
        image.colourMap.assign(static_cast<size_t>(mapFirst) + mapLength, TargaColour{});
        // Entries below mapFirst stay zero, so a pixel value indexes the vector directly: with
        // mapFirst 16 and mapLength 240 it holds 256 entries.
        for (uint16_t i = 0; i < mapLength; ++i) {
            DecodePixel(image.colourMap[static_cast<size_t>(mapFirst) + i], entrySize, data.data() + at,
                        options.keepAlpha);
            at += static_cast<size_t>(entrySize);
        }
    } else if (pixelSize < 1 || pixelSize > 4) {
        return TargaResult::BadPixelSize;
    }

    // Multiplied in 64 bits, since 65535 x 65535 does not fit in 32 signed ones.
    const uint64_t pixels = static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
    // The smallest data that could hold the picture: every pixel raw, or one
    // full run-length packet per 128 pixels.
    const uint64_t needed = runLength ? (pixels + 127) / 128 * (1 + static_cast<uint64_t>(pixelSize))
                                      : pixels * static_cast<uint64_t>(pixelSize);
    // Checked before the planes are allocated, so a header alone cannot claim a large picture. 300
    // run-length pixels of 3 bytes need at least 3 packets of 4 bytes, 12 in all.
    if (end - at < needed) return TargaResult::PrematureEof;
    if (pixels > kTargaMaxPixels) return TargaResult::NoMemory;
    try {
        if (image.mapped) {
            image.index.assign(pixels, 0);
        } else {
            image.red.assign(pixels, 0);
            image.green.assign(pixels, 0);
            image.blue.assign(pixels, 0);
        }
    } catch (const std::bad_alloc&) {
        return TargaResult::NoMemory;
    }

    const int32_t width = image.width;
    const int32_t height = image.height;
    uint64_t done = 0;  // pixels stored, in file order
    // Places one pixel by its rank in the file. In a 4 x 3 picture stored bottom row first, pixel
    // 1 is column 1 of file row 0, so y = 2 and the offset is 9. False means a refused index, with
    // nothing stored.
    auto store = [&](const uint8_t* bytes) {
        const int32_t fileRow = static_cast<int32_t>(done / static_cast<uint64_t>(width));
        const int32_t column = static_cast<int32_t>(done % static_cast<uint64_t>(width));
        const int32_t x = rightFirst ? width - 1 - column : column;
        const int32_t y = topFirst ? fileRow : height - 1 - fileRow;
        const size_t offset = static_cast<size_t>(y) * width + x;
        if (image.mapped) {
            // Without asPovRay an index past the map is stored as it is, so code that looks it up
            // must compare it with the size of colourMap.
            if (options.asPovRay && bytes[0] >= mapLength) return false;
            image.index[offset] = bytes[0];
        } else {
            TargaColour colour;
            DecodePixel(colour, pixelSize, bytes, options.keepAlpha);
            image.red[offset] = static_cast<uint8_t>(colour.red);
            image.green[offset] = static_cast<uint8_t>(colour.green);
            image.blue[offset] = static_cast<uint8_t>(colour.blue);
        }
        ++done;
        return true;
    };

    while (done < pixels) {
        if (!runLength) {
            if (end - at < static_cast<size_t>(pixelSize)) return TargaResult::PrematureEof;
            if (!store(data.data() + at)) return TargaResult::BadMapIndex;
            at += static_cast<size_t>(pixelSize);
            continue;
        }
        if (at >= end) return TargaResult::PrematureEofPacket;
        const uint8_t packet = data[at++];
        // The low seven bits hold the count less one: 0x83 is a run of 4.
        const int count = (packet & 0x7F) + 1;
        if ((packet & 0x80) != 0) {
            if (end - at < static_cast<size_t>(pixelSize)) return TargaResult::PrematureEof;
            // The one pixel is stored count times and stepped over once. A run may cross row ends,
            // as store goes by rank, and what exceeds the picture is dropped.
            for (int i = 0; i < count && done < pixels; ++i)
                if (!store(data.data() + at)) return TargaResult::BadMapIndex;
            at += static_cast<size_t>(pixelSize);
        } else {
            // Pixels beyond the picture are not stored, yet they must still be present in the
            // file.
            for (int i = 0; i < count; ++i) {
                if (end - at < static_cast<size_t>(pixelSize)) return TargaResult::PrematureEof;
                if (done < pixels && !store(data.data() + at)) return TargaResult::BadMapIndex;
                at += static_cast<size_t>(pixelSize);
            }
        }
    }
    // Bytes after the last pixel are ignored.
    return TargaResult::Ok;
}
