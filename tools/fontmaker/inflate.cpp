/*
 * Unpacks gzip data held in memory. GzipDecompress walks the members one after another, skips each
 * header, and hands a BitReader to Inflate, which runs through the blocks and sends the compressed
 * ones by way of InflateFixed or InflateDynamic to InflateCodes. The reader's position is shared
 * state: each stage must leave it just past what it used, as the next block, the trailer and the
 * next member are found from there. Failure comes back as false with a message in error, and out
 * may then hold partial output.
 */
#include "tools/fontmaker/inflate.h"

#include <array>

namespace {

struct BitReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;      // next byte
    uint32_t bits = 0;   // bit buffer, LSB first
    int count = 0;       // bits in the buffer
    // Stays set once the input runs out, so a caller may read several fields before it tests.
    bool overrun = false;

    int Bits(int need) {
        // Bytes are fetched only when bits run short, so fewer than 8 bits remain after a
        // successful call. need must be at most 25 for the 32-bit buffer to hold the refill; the
        // callers here ask for 13 at most.
        while (count < need) {
            if (pos >= size) {
                overrun = true;
                return 0;
            }
            bits |= uint32_t(data[pos++]) << count;
            count += 8;
        }
        int value = int(bits & ((1u << need) - 1));
        bits >>= need;
        count -= need;
        return value;
    }
    void AlignToByte() {
        bits = 0;
        count = 0;
    }
};

constexpr int kMaxBits = 15;

// Canonical Huffman code: symbol counts per length and symbols in order.
struct Huffman {
    std::array<uint16_t, kMaxBits + 1> count{};
    std::array<uint16_t, 320> symbol{};
};

// Builds a code from the lengths; false for an over-subscribed set, or an
// incomplete one unless it is a single code (allowed for distances).
bool BuildHuffman(Huffman& h, const uint8_t* lengths, int n) {
    h.count.fill(0);
    for (int i = 0; i < n; ++i) h.count[lengths[i]]++;
    if (h.count[0] == n) return true;  // no codes: decoding fails if used
    // left counts the codes still free at each length, doubling with every added bit. Lengths 1,
    // 2, 2 give 2 - 1 = 1, then 2 - 2 = 0: a complete set.
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return false;
    }
    std::array<uint16_t, kMaxBits + 1> offs{};
    // offs is where each length's symbols start, so the symbols end up sorted by length and then
    // by value: lengths {2, 1, 0, 2} give the order 1, 0, 3.
    for (int len = 1; len < kMaxBits; ++len) offs[len + 1] = uint16_t(offs[len] + h.count[len]);
    for (int i = 0; i < n; ++i)
        if (lengths[i] != 0) h.symbol[offs[lengths[i]]++] = uint16_t(i);
    return left == 0 || n - h.count[0] == 1;
}

// Extends the code one bit at a time; first is the lowest code of the current length and index the
// place of its symbol. With the lengths {2, 1, 0, 2}, the bits 1, 1 miss at length 1, then give
// code 3, first 2 and index 1, so the result is symbol[1 + 1] = 3. Returns -1 at the end of input
// or when 15 bits match nothing.
int Decode(BitReader& in, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        code |= in.Bits(1);
        if (in.overrun) return -1;
        int count = h.count[len];
        if (code - count < first) return h.symbol[index + (code - first)];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -1;
}

// Base lengths, with the extra bits to add in the next table: symbol 266 is index 9, base 13 with
// one extra bit, so 13 or 14.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool InflateCodes(BitReader& in, std::vector<uint8_t>& out, const Huffman& lit, const Huffman& dist,
                  std::string& error) {
    for (;;) {
        int sym = Decode(in, lit);
        if (sym < 0) {
            error = "bad literal code";
            return false;
        }
        if (sym < 256) {
            out.push_back(uint8_t(sym));
        } else if (sym == 256) {
            return true;
        } else {
            sym -= 257;
            if (sym >= 29) {
                error = "bad length code";
                return false;
            }
            size_t len = kLengthBase[sym] + size_t(in.Bits(kLengthExtra[sym]));
            int dsym = Decode(in, dist);
            if (dsym < 0 || dsym >= 30) {
                error = "bad distance code";
                return false;
            }
            size_t d = kDistBase[dsym] + size_t(in.Bits(kDistExtra[dsym]));
            if (in.overrun) break;
            if (d > out.size()) {
                error = "distance before the start of the data";
                return false;
            }
            size_t from = out.size() - d;
            // Copies byte by byte because the source may overlap the bytes being written: distance
            // 1 and length 5 repeat the last byte five times. An index, unlike an iterator, stays
            // valid when push_back reallocates.
            for (size_t i = 0; i < len; ++i) out.push_back(out[from + i]);
        }
        if (in.overrun) break;
    }
    error = "unexpected end of compressed data";
    return false;
}

bool InflateFixed(BitReader& in, std::vector<uint8_t>& out, std::string& error) {
    static Huffman lit, dist;
    static bool built = false;
    if (!built) {
        uint8_t lengths[288];
        int i = 0;
        for (; i < 144; ++i) lengths[i] = 8;
        for (; i < 256; ++i) lengths[i] = 9;
        for (; i < 280; ++i) lengths[i] = 7;
        for (; i < 288; ++i) lengths[i] = 8;
        // Symbols 286 and 287 complete the set but stand for no length; InflateCodes rejects them
        // as bad length codes.
        BuildHuffman(lit, lengths, 288);
        for (i = 0; i < 30; ++i) lengths[i] = 5;
        // Thirty of the 32 possible 5-bit codes make an incomplete set, for which BuildHuffman
        // returns false after filling the tables, so the result is not tested here.
        BuildHuffman(dist, lengths, 30);
        built = true;
    }
    return InflateCodes(in, out, lit, dist, error);
}

bool InflateDynamic(BitReader& in, std::vector<uint8_t>& out, std::string& error) {
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int nlen = in.Bits(5) + 257;
    int ndist = in.Bits(5) + 1;
    int ncode = in.Bits(4) + 4;
    if (nlen > 286 || ndist > 30) {
        error = "bad code counts";
        return false;
    }
    uint8_t lengths[320] = {};
    // Lengths not sent stay 0. The array is reused below for the real lengths, which number at
    // least 258 and so overwrite all 19 entries.
    for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = uint8_t(in.Bits(3));
    Huffman lencode;
    if (in.overrun || !BuildHuffman(lencode, lengths, 19)) {
        error = "bad code length code";
        return false;
    }
    int index = 0;
    // Literal and distance lengths form one run, so a repeat may cross from one into the other.
    while (index < nlen + ndist) {
        int sym = Decode(in, lencode);
        if (sym < 0) {
            error = "bad code length";
            return false;
        }
        if (sym < 16) {
            lengths[index++] = uint8_t(sym);
            continue;
        }
        uint8_t value = 0;
        int repeat;
        if (sym == 16) {
            if (index == 0) {
                error = "repeat with no previous length";
                return false;
            }
            value = lengths[index - 1];
            repeat = 3 + in.Bits(2);
        } else if (sym == 17) {
            repeat = 3 + in.Bits(3);
        } else {
            repeat = 11 + in.Bits(7);
        }
        if (index + repeat > nlen + ndist) {
            error = "too many code lengths";
            return false;
        }
        while (repeat--) lengths[index++] = value;
    }
    // Without a code for 256 the block could never end.
    if (lengths[256] == 0) {
        error = "no end-of-block code";
        return false;
    }
    Huffman lit, dist;
    if (!BuildHuffman(lit, lengths, nlen) || !BuildHuffman(dist, lengths + nlen, ndist)) {
        error = "bad literal or distance code lengths";
        return false;
    }
    return InflateCodes(in, out, lit, dist, error);
}

// Inflates one deflate stream starting at in.pos; leaves in.pos after it.
bool Inflate(BitReader& in, std::vector<uint8_t>& out, std::string& error) {
    int last;
    do {
        last = in.Bits(1);
        int type = in.Bits(2);
        if (in.overrun) {
            error = "unexpected end of compressed data";
            return false;
        }
        bool ok;
        if (type == 0) {
            in.AlignToByte();
            if (in.size - in.pos < 4) {
                error = "truncated stored block";
                return false;
            }
            unsigned len = in.data[in.pos] | in.data[in.pos + 1] << 8;
            unsigned nlen = in.data[in.pos + 2] | in.data[in.pos + 3] << 8;
            in.pos += 4;
            // The second word is the complement of the length: a length of 5 is stored as 05 00 FA
            // FF.
            if (len != (~nlen & 0xFFFFu) || in.size - in.pos < len) {
                error = "bad stored block";
                return false;
            }
            out.insert(out.end(), in.data + in.pos, in.data + in.pos + len);
            in.pos += len;
            ok = true;
        } else if (type == 1) {
            ok = InflateFixed(in, out, error);
        } else if (type == 2) {
            ok = InflateDynamic(in, out, error);
        } else {
            error = "bad block type";
            ok = false;
        }
        if (!ok) return false;
    } while (!last);
    // Whole bytes still in the bit buffer belong to what follows.
    in.pos -= size_t(in.count / 8);
    in.AlignToByte();
    return true;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    static uint32_t table[256];
    static bool built = false;
    if (!built) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        built = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

}  // namespace

bool IsGzip(const std::vector<uint8_t>& data) {
    return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

bool GzipDecompress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string& error) {
    // Emptied before in is read, so in and out must be different vectors.
    out.clear();
    size_t pos = 0;
    if (!IsGzip(in)) {
        error = "not a gzip file";
        return false;
    }
    while (pos < in.size()) {
        // 18 bytes are the fixed header of 10 and the trailer of 8. Asking for them here also
        // keeps the extra field's two length bytes within the data.
        if (in.size() - pos < 18 || in[pos] != 0x1F || in[pos + 1] != 0x8B || in[pos + 2] != 8) {
            error = "damaged gzip header";
            return false;
        }
        uint8_t flags = in[pos + 3];
        pos += 10;
        if (flags & 4) {  // extra field
            size_t xlen = in[pos] | in[pos + 1] << 8;
            pos += 2 + xlen;
        }
        for (int field = 8; field <= 16; field <<= 1) {  // file name, comment
            if (!(flags & field)) continue;
            while (pos < in.size() && in[pos] != 0) ++pos;
            ++pos;
        }
        if (flags & 2) pos += 2;  // header CRC
        // The skips above can run past the end; this catches it before the reader starts.
        if (pos >= in.size()) {
            error = "truncated gzip file";
            return false;
        }
        BitReader reader{in.data(), in.size(), pos};
        size_t start = out.size();
        if (!Inflate(reader, out, error)) return false;
        pos = reader.pos;
        if (in.size() - pos < 8) {
            error = "truncated gzip file";
            return false;
        }
        // CRC and length cover only this member's output, from start on; the length is compared
        // modulo 2^32.
        if (Crc32(out.data() + start, out.size() - start) != Le32(&in[pos]) ||
            uint32_t(out.size() - start) != Le32(&in[pos + 4])) {
            error = "CRC or length check failed";
            return false;
        }
        pos += 8;
        while (pos < in.size() && in[pos] == 0) ++pos;  // padding after the last member
    }
    return true;
}
