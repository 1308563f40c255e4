// The converter's pixel functions and its GIF87a writer with the hashed LZW
// compressor.
#include <cstring>

#include "platform/dos.h"
#include "tools/tga2gif/converter.h"

namespace {

// Must match the array sizes in GifLzwEncoder. At most 4090 strings are stored between two clears,
// so free slots remain and the probing in AddGifLzwPixel comes to an end. The size is prime, which
// lets any step reach all the slots.
constexpr int kHashSize = 5003;
constexpr int kMaxBits = 12;
// One more than the largest 12-bit code, 4095. Used as maxCode it stops OutputCode from going to
// 13 bits, because freeCode does not pass 4096.
constexpr int kMaxMaxCode = 1 << kMaxBits;

// Progress line when a row that is a multiple of 8 begins.
bool NewRowOfEight(int32_t y) {
    // Works on the first pixel of a row and expects the pixels row after row; jumping between rows
    // would print again and again.
    if (y == Converter.lastRow) return false;
    Converter.lastRow = y;
    return y % 8 == 0;
}

void FlushPacket(GifLzwEncoder& e) {
    // A length byte of zero ends the image data in a GIF, so an empty packet must not be written.
    if (e.packetLength == 0) return;
    std::fputc(e.packetLength, e.file);
    std::fwrite(e.packet, 1, static_cast<size_t>(e.packetLength), e.file);
    e.packetLength = 0;
}

void PutByte(GifLzwEncoder& e, uint8_t byte) {
    e.packet[e.packetLength++] = byte;
    // Flushing at 254 keeps the length within one byte and the index inside the packet array.
    if (e.packetLength >= 254) FlushPacket(e);
}

// Packs codes of varying width into bytes, lowest bits first. From an empty accumulator the 9-bit
// code 256 gives the byte 0 and leaves a single 1 bit waiting. At most 7 bits wait between calls,
// so a 12-bit code brings the total to 19, well within 32.
void OutputCode(GifLzwEncoder& e, int code) {
    e.accumulator |= static_cast<uint32_t>(code) << e.accumulatorBits;
    e.accumulatorBits += e.bits;
    while (e.accumulatorBits >= 8) {
        PutByte(e, static_cast<uint8_t>(e.accumulator & 0xFF));
        e.accumulator >>= 8;
        e.accumulatorBits -= 8;
    }
    // The width changes after the code has gone out, in step with a decoder. With maxCode 511 and
    // freeCode 512 the current code still takes 9 bits and the next one 10. A clear code likewise
    // leaves in the old width before the width falls back.
    if (e.freeCode > e.maxCode || e.clearFlag) {
        if (e.clearFlag) {
            e.bits = e.initialBits;
            e.maxCode = (1 << e.bits) - 1;
            e.clearFlag = false;
        } else {
            ++e.bits;
            e.maxCode = e.bits == kMaxBits ? kMaxMaxCode : (1 << e.bits) - 1;
        }
    }
}

void ClearHash(GifLzwEncoder& e) {
    // Real keys are zero or more, so -1 marks a free slot.
    for (int32_t& key : e.keys) key = -1;
}

}  // namespace

// For codeSize 8 this gives 256 as clear code, 257 as end code, 258 as first free code and 9-bit
// codes. All fields are set because the caller may reuse an encoder. The file stays the caller's
// to close.
void BeginGifLzw(GifLzwEncoder& e, FILE* file, int codeSize) {
    e.file = file;
    e.initialBits = codeSize + 1;
    e.bits = e.initialBits;
    e.maxCode = (1 << e.bits) - 1;
    e.clearCode = 1 << codeSize;
    e.endCode = e.clearCode + 1;
    e.freeCode = e.clearCode + 2;
    e.clearFlag = false;
    e.accumulator = 0;
    e.accumulatorBits = 0;
    e.packetLength = 0;
    e.prefix = -1;
    ClearHash(e);
    OutputCode(e, e.clearCode);
}

void AddGifLzwPixel(GifLzwEncoder& e, int pixel) {
    // The first pixel has nothing to extend yet; it becomes the current string.
    if (e.prefix < 0) {
        e.prefix = pixel;
        return;
    }
    // The prefix is below 4096, so it fills the low 12 bits and the pixel sits above it: no two
    // pairs share a key. Pixel 3 after prefix 258 gives key 12546 and slot 48 ^ 258 = 306. Pixels
    // must be 0 to 255, which keeps the first slot below 4096.
    const int32_t key = (static_cast<int32_t>(pixel) << kMaxBits) + e.prefix;
    int slot = (pixel << 4) ^ e.prefix;
    if (e.keys[slot] == key) {
        e.prefix = e.codes[slot];
        return;
    }
    if (e.keys[slot] >= 0) {
        // Collisions step by an amount that depends on the first slot: 306 steps by 4697 and,
        // wrapped, lands on 612. Slot 0 needs its own step, since 5003 would lead back to itself.
        const int step = slot == 0 ? 1 : kHashSize - slot;
        do {
            slot -= step;
            if (slot < 0) slot += kHashSize;
            if (e.keys[slot] == key) {
                e.prefix = e.codes[slot];
                return;
            }
        } while (e.keys[slot] >= 0);
    }
    // The longer string is unknown: the known part goes out and the pixel starts the next one.
    // slot now points at the free place where the new string is stored.
    OutputCode(e, e.prefix);
    e.prefix = pixel;
    if (e.freeCode < kMaxMaxCode) {
        e.codes[slot] = static_cast<uint16_t>(e.freeCode++);
        e.keys[slot] = key;
    } else {
        // All 4096 codes are used, so encoder and decoder start afresh. The flag must be set
        // before OutputCode, which then returns to the initial width after sending the clear code.
        // The pending prefix is a plain pixel and stays valid.
        ClearHash(e);
        e.freeCode = e.clearCode + 2;
        e.clearFlag = true;
        OutputCode(e, e.clearCode);
    }
}

void EndGifLzw(GifLzwEncoder& e) {
    // The last string is still pending here; without pixels the prefix is -1 and just the end code
    // follows.
    if (e.prefix >= 0) OutputCode(e, e.prefix);
    OutputCode(e, e.endCode);
    // Up to 7 bits may be left over; they go out as a last byte filled up with zeros.
    if (e.accumulatorBits > 0) {
        PutByte(e, static_cast<uint8_t>(e.accumulator & 0xFF));
        e.accumulator = 0;
        e.accumulatorBits = 0;
    }
    FlushPacket(e);
}

int GetPixelIndexPlain(int32_t x, int32_t y) {
    if (NewRowOfEight(y)) std::fprintf(Converter.out, "\rLigne %d.  ", y);
    TargaImage& image = Converter.image;
    // Widened before the multiplication so that a large picture does not overflow 32 bits.
    const size_t at = static_cast<size_t>(y) * image.width + x;
    int r = image.red[at], g = image.green[at], b = image.blue[at];
    if (Converter.noiseAmplitude > 0) {
        r = AddNoise(Converter.random, r, Converter.noiseAmplitude);
        g = AddNoise(Converter.random, g, Converter.noiseAmplitude);
        b = AddNoise(Converter.random, b, Converter.noiseAmplitude);
    }
    if (Converter.ordered) {
        const int o = 2 * OrderedDitherMatrix[x % 4][y % 4];
        // Clamping keeps the 6-bit value in range: a sum of 260 would shift down to 65, while the
        // clamped 255 gives 63.
        r = ClampByte(r + o);
        g = ClampByte(g + o);
        b = ClampByte(b + o);
    }
    return MapColourToIndex(r >> 2, g >> 2, b >> 2);
}

namespace {
int LookupForDiffusion(void*, int red, int green, int blue) { return MapColourToIndex(red, green, blue); }
}  // namespace

int GetPixelIndexDiffused(int32_t x, int32_t y) {
    ErrorDiffusion& state = Converter.diffusionState;
    // Set up on the first pixel. The state keeps pointers to the image planes, the 8-bit palette
    // and the random generator, so these must not move or be resized until the diffusion is ended.
    if (state.lookup == nullptr) {
        TargaImage& image = Converter.image;
        state.source = {image.red.data(), image.green.data(), image.blue.data(), 1, image.width,
                        image.width,      image.height};
        state.lookup = LookupForDiffusion;
        state.palette8 = Converter.palette8;
        state.random = &Converter.random;
        state.amplitude = Converter.noiseAmplitude;
        BeginErrorDiffusion(state);
    }
    if (NewRowOfEight(y)) std::fprintf(Converter.out, "\rTraite ligne %d.  \r", y + 1);
    return ErrorDiffusionPixel(state, x, y);
}

// Asks for each pixel once, left to right and top to bottom, the order the progress lines expect.
// Stream errors stay set, so a single check at the end covers the writes.
bool WriteGifFile(const char* path, int32_t width, int32_t height, int background, int bits,
                  const uint8_t* red, const uint8_t* green, const uint8_t* blue, PixelFunction pixel) {
    DosSave save;
    if (!DosBeginSave(path, save)) {
        std::fprintf(Converter.out, "Ne peut ouvrir le fichier %s !\a\n", path);
        return false;
    }
    FILE* f = save.file;
    // GIF numbers have their low byte first: 320 is written as 0x40, 0x01.
    auto put16 = [f](int32_t v) {
        std::fputc(v & 0xFF, f);
        std::fputc((v >> 8) & 0xFF, f);
    };
    std::fwrite("GIF87a", 1, 6, f);
    put16(width);
    put16(height);
    // For 8 bits this is 0xF7: a global colour table is present, 8 bits of colour resolution and
    // 2^(7+1) = 256 entries.
    std::fputc(0x80 | (bits - 1) << 4 | (bits - 1), f);
    std::fputc(background, f);
    std::fputc(0, f);
    for (int i = 0; i < 1 << bits; ++i) {
        std::fputc(red[i], f);
        std::fputc(green[i], f);
        std::fputc(blue[i], f);
    }
    std::fputc(',', f);
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    std::fputc(0, f);
    // GIF does not allow a code size below 2, even for a two-colour picture.
    const int codeSize = bits < 2 ? 2 : bits;
    std::fputc(codeSize, f);
    // Static because its tables take some 30 KB of stack otherwise; BeginGifLzw sets it up again
    // on each call.
    static GifLzwEncoder encoder;
    BeginGifLzw(encoder, f, codeSize);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) AddGifLzwPixel(encoder, pixel(x, y));
    }
    EndGifLzw(encoder);
    std::fputc(0, f);
    std::fputc(';', f);
    if (std::ferror(f) != 0) {
        DosAbortSave(save);
        std::fputs("Erreur pendant l'écriture du fichier cible !\a\n", Converter.out);
        return false;
    }
    // Committing can still fail after clean writes, so its result decides too.
    if (!DosCommitSave(save)) {
        std::fputs("Erreur pendant l'écriture du fichier cible !\a\n", Converter.out);
        return false;
    }
    return true;
}
