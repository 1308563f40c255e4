/*
 * Decodes GIF87a images into palette indexes and draws such buffers on screen. ReadGifFile opens
 * the file and hands it to ReadGifStream, which reads header, palettes and descriptor in file
 * order and then calls DecodeGifLzw. The decoder pulls codes through CodeReader and pushes pixels
 * through RowWriter. GifPalette, GifLastWidth and GifLastHeight are shared state that the next
 * read overwrites, so a caller must use the palette before reading another picture.
 */
#include "modeller/render/gif_reader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/graph.h"

uint8_t GifPalette[256][3];
int32_t GifLastWidth = 0;
int32_t GifLastHeight = 0;
int GifErrorsQuiet = 0;

namespace {

void GifError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void GifError(const char* format, ...) {
    if (GifErrorsQuiet) return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    ShowErrorBox("%s", text);
}

// Codes are at most 12 bits wide, so 4096 entries cover each possible code.
constexpr int kMaxCodes = 4096;

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

bool ReadColourTable(FILE* file, uint8_t flags) {
    // The low three bits n stand for 2^(n+1) entries: 0 gives 2 and 7 gives 256, the full size of
    // GifPalette, so the read cannot run past it.
    const size_t entries = size_t{1} << ((flags & 7) + 1);
    return std::fread(GifPalette, 3, entries, file) == entries;
}

// Codes least significant bit first, across data sub-blocks.
struct CodeReader {
    FILE* file;
    uint8_t block[255];
    int blockLength = 0;
    int blockPosition = 0;
    uint32_t bits = 0;
    int bitCount = 0;

    bool NextByte(uint8_t& byte) {
        if (blockPosition == blockLength) {
            int count = std::fgetc(file);
            // Both end of file (-1) and the zero length that closes the data blocks stop the
            // reader here.
            if (count < 1) return false;
            if (std::fread(block, 1, static_cast<size_t>(count), file) != static_cast<size_t>(count)) return false;
            blockLength = count;
            blockPosition = 0;
        }
        byte = block[blockPosition++];
        return true;
    }

    // Bytes enter above the bits still held and codes leave at the low end. With width 9, bytes
    // 0x04 and 0x03 make 0x0304: the code is 0x104 and one set bit stays among the 7 left over. A
    // byte is added only below 12 bits, so the 32-bit store cannot overflow.
    bool Read(int width, int& code) {
        while (bitCount < width) {
            uint8_t byte;
            if (!NextByte(byte)) return false;
            bits |= static_cast<uint32_t>(byte) << bitCount;
            bitCount += 8;
        }
        code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        bitCount -= width;
        return true;
    }
};

// Full rows go to the picture in file order or in the four interlace passes.
struct RowWriter {
    uint8_t* buffer;
    int32_t width;
    int32_t height;
    bool interlaced;
    std::vector<uint8_t> line;
    int32_t filled = 0;
    int32_t row = 0;
    int pass = 0;

    void Put(uint8_t pixel) {
        // Pixels beyond the last row are dropped, so surplus data cannot write past the buffer.
        if (row >= height) return;
        line[filled++] = pixel;
        if (filled < width) return;
        filled = 0;
        std::memcpy(buffer + static_cast<size_t>(row) * width, line.data(), static_cast<size_t>(width));
        if (!interlaced) {
            ++row;
            return;
        }
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        row += kStep[pass];
        // A loop, because a low picture can have passes with no rows: height 2 goes from row 0
        // straight to pass 3 and row 1. Height 10 gives 0 8, 4, 2 6, 1 3 5 7 9. After pass 3 the
        // row stays at or beyond height, which makes Put ignore the rest.
        while (row >= height && pass < 3) {
            ++pass;
            row = kStart[pass];
        }
    }
};

}  // namespace

void SkipGifExtension(FILE* file) {
    // The extension's label byte is dropped unread; length-prefixed blocks follow until a zero
    // length.
    if (std::fgetc(file) == EOF) return;
    for (;;) {
        int count = std::fgetc(file);
        if (count <= 0) return;
        if (std::fseek(file, count, SEEK_CUR) != 0) return;
    }
}

// Rebuilds strings as chains: prefix leads to the shorter string's code and suffix holds the last
// pixel. Codes below clearCode are the pixels themselves and use no table entry. An entry's prefix
// is a lower code, so each chain ends.
bool DecodeGifLzw(FILE* file, uint8_t* buffer, int initialCodeSize, uint8_t imageFlags) {
    if (initialCodeSize < 2 || initialCodeSize > 8) {
        GifError("Bad symbol length in gif file.");
        return false;
    }
    std::vector<uint16_t> prefix(kMaxCodes);
    std::vector<uint8_t> suffix(kMaxCodes);
    std::vector<uint8_t> stack(kMaxCodes + 1);
    RowWriter out{buffer, GifLastWidth, GifLastHeight, (imageFlags & 0x40) != 0, {}};
    out.line.resize(static_cast<size_t>(GifLastWidth > 0 ? GifLastWidth : 1));
    CodeReader reader{file, {}};

    const int clearCode = 1 << initialCodeSize;
    const int endCode = clearCode + 1;
    int nextCode = clearCode + 2;
    int width = initialCodeSize + 1;
    int previous = -1;
    uint8_t first = 0;
    for (;;) {
        int code;
        if (!reader.Read(width, code)) {
            GifError("Unexpected end of file");
            return false;
        }
        if (code == endCode) return true;
        if (code == clearCode) {
            nextCode = clearCode + 2;
            width = initialCodeSize + 1;
            previous = -1;
            continue;
        }
        // Only codes up to nextCode can be resolved; nextCode itself is the entry about to be
        // made.
        if (code > nextCode) {
            GifError("Bad code");
            return false;
        }
        if (previous < 0) {
            // After a clear the table is empty, so the first code must be a plain pixel. It has no
            // predecessor and adds no entry.
            if (code >= clearCode) {
                GifError("Bad first code");
                return false;
            }
            first = static_cast<uint8_t>(code);
            out.Put(first);
            previous = code;
            continue;
        }
        const int incoming = code;
        int depth = 0;
        // The code names the entry not yet stored: the previous string plus its own first pixel.
        // With initial size 2, codes 1 then 6 arrive while nextCode is 6; 1 is stacked, the chain
        // restarts at code 1, and 6 yields pixels 1 1.
        if (code == nextCode) {
            if (nextCode >= kMaxCodes) {
                GifError("Bad code");
                return false;
            }
            stack[depth++] = first;
            code = previous;
        }
        // The chain runs from last pixel to first, so the stack turns it round for output.
        while (code >= clearCode) {
            stack[depth++] = suffix[code];
            code = prefix[code];
        }
        first = static_cast<uint8_t>(code);
        stack[depth++] = first;
        while (depth > 0) out.Put(stack[--depth]);
        if (nextCode < kMaxCodes) {
            prefix[nextCode] = static_cast<uint16_t>(previous);
            suffix[nextCode] = first;
            ++nextCode;
            // Codes widen as soon as the next one needs another bit: at 512 the width goes from 9
            // to 10. At 12 it stays, and a full table is used unchanged until a clear code.
            if (nextCode == 1 << width && width < 12) ++width;
        }
        // The code as read is kept, because code itself has been walked down to a plain pixel.
        previous = incoming;
    }
}

bool ReadGifStream(FILE* file, uint8_t* buffer, size_t capacity, bool sizeOnly) {
    std::memset(GifPalette, 0, sizeof GifPalette);
    uint8_t header[13];
    if (std::fread(header, 1, sizeof header, file) != sizeof header || std::memcmp(header, "GIF87a", 6) != 0) {
        GifError("Error while reading header");
        return false;
    }
    if ((header[10] & 0x80) != 0 && !ReadColourTable(file, header[10])) {
        GifError("Error while reading palette");
        return false;
    }
    for (;;) {
        int type = std::fgetc(file);
        // Zero bytes between blocks are passed over.
        if (type == 0) continue;
        if (type == '!') {
            SkipGifExtension(file);
            continue;
        }
        if (type == ',') break;
        GifError("There's no image in this file");
        return false;
    }
    uint8_t descriptor[9];
    if (std::fread(descriptor, 1, sizeof descriptor, file) != sizeof descriptor) {
        GifError("Error while reading image block");
        return false;
    }
    // These globals are set before the size checks, so they change even when the picture is then
    // refused.
    GifLastWidth = Little16(descriptor + 4);
    GifLastHeight = Little16(descriptor + 6);
    const uint8_t flags = descriptor[8];
    if (GifLastWidth == 0 || GifLastHeight == 0) {
        GifError("Error while reading image block");
        return false;
    }
    // LZW gives at most 4096 pixels for a code of at least 9 bits: a size the
    // rest of the file cannot hold is refused before anyone allocates it.
    const long here = std::ftell(file);
    if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        std::fseek(file, here, SEEK_SET);
        // With 900 bytes left this allows (800 + 1) * 4096 = 3280896 pixels. Where the file cannot
        // be positioned the test is skipped.
        const uint64_t most = (static_cast<uint64_t>(end > here ? end - here : 0) * 8 / 9 + 1) * 4096;
        if (static_cast<uint64_t>(GifLastWidth) * static_cast<uint64_t>(GifLastHeight) > most) {
            GifError("Image too large (%dx%d) in gif file.", GifLastWidth, GifLastHeight);
            return false;
        }
    }
    if (sizeOnly) return true;
    if (buffer == nullptr || static_cast<size_t>(GifLastWidth) * GifLastHeight > capacity) {
        GifError("Image too large (%dx%d) in gif file.", GifLastWidth, GifLastHeight);
        return false;
    }
    // The local table comes after the descriptor and overwrites GifPalette from entry 0; entries
    // beyond its length keep their global colours.
    if ((flags & 0x80) != 0 && !ReadColourTable(file, flags)) {
        GifError("Error reading local palette");
        return false;
    }
    int codeSize = std::fgetc(file);
    if (codeSize == EOF) {
        GifError("Bad size in initial code");
        return false;
    }
    return DecodeGifLzw(file, buffer, codeSize, flags);
}

bool ReadGifFile(int32_t& width, int32_t& height, const char* path, uint8_t* buffer, size_t capacity,
                 bool sizeOnly) {
    FILE* file = DosOpenFile(path, "rb");
    if (file == nullptr) return false;
    bool ok = ReadGifStream(file, buffer, capacity, sizeOnly);
    std::fclose(file);
    // The caller's sizes are touched only on success.
    if (ok) {
        width = GifLastWidth;
        height = GifLastHeight;
    }
    return ok;
}

void DrawImageBuffer(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* buffer, int prepare,
                     bool whole, int step) {
    if (prepare != 0) {
        // Source and target overlap, hence memmove. The header must be written after the move, or
        // it would overwrite the first pixels.
        std::memmove(buffer + kImageBlockHeader, buffer, static_cast<size_t>(width) * height);
        buffer[0] = static_cast<uint8_t>(width & 0xFF);
        buffer[1] = static_cast<uint8_t>((width >> 8) & 0xFF);
        buffer[2] = static_cast<uint8_t>(height & 0xFF);
        buffer[3] = static_cast<uint8_t>((height >> 8) & 0xFF);
        if (prepare == 2) return;
    }
    if (whole) {
        GraphPutImage(x, y, buffer, GraphReplace);
        return;
    }
    if (width <= 0 || height <= 0) return;
    if (step < 1) step = 1;
    // A block one pixel high that serves for each row: the width bytes are copied from the picture
    // and the height is set to 1.
    std::vector<uint8_t> row(static_cast<size_t>(width) + kImageBlockHeader + 1);
    std::memcpy(row.data(), buffer, 2);
    row[2] = 1;
    row[3] = 0;
    int n = 0;
    int32_t g = 0;
    for (int32_t i = 0; i < height; ++i) {
        std::memcpy(row.data() + kImageBlockHeader, buffer + kImageBlockHeader + static_cast<size_t>(g) * width,
                    static_cast<size_t>(width));
        // In early passes a row is repeated down to the next one of its pass, and later passes
        // replace the copies. Height 5 with step 2 visits rows 0 2 4, then 1 3; row 0 first covers
        // rows 0 and 1.
        for (int k = 0; k < step - n && g + k < height; ++k) GraphPutImage(x, y + g + k, row.data(), GraphReplace);
        ClockDelay(1);
        g += step;
        if (g >= height) {
            ++n;
            g = n;
        }
    }
}
