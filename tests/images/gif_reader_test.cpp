#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "images/image_oracles.h"
#include "modeller/render/gif_reader.h"
#include "shared/interface_palette.h"
#include "support/temp_folder.h"

namespace {

struct ReadResult {
    bool ok = false;
    int32_t width = -1, height = -1;
    std::vector<uint8_t> pixels;
};

ReadResult ReadWhole(const std::string& path) {
    ReadResult r;
    if (!ReadGifFile(r.width, r.height, path.c_str(), nullptr, 0, true)) return r;
    r.pixels.assign(static_cast<size_t>(r.width) * r.height + kImageBlockHeader, 0xEE);
    r.ok = ReadGifFile(r.width, r.height, path.c_str(), r.pixels.data(), r.pixels.size(), false);
    r.pixels.resize(static_cast<size_t>(r.width) * r.height);
    return r;
}

}  // namespace

// Every GIF87a fixture decodes to what giflib decodes: size, indexes, palette.
TEST(GifReader, MatchesGiflibOnFixtures) {
    for (const char* name : {"render.gif", "render_interlaced.gif", "rows8_interlaced.gif", "noise100.gif",
                             "gradient300.gif", "local_palette.gif"}) {
        SCOPED_TRACE(name);
        const std::string path = FixturePath(name);
        DecodedGif oracle = DecodeGifWithGiflib(path);
        ASSERT_TRUE(oracle.ok);
        ReadResult ours = ReadWhole(path);
        ASSERT_TRUE(ours.ok);
        EXPECT_EQ(ours.width, oracle.width);
        EXPECT_EQ(ours.height, oracle.height);
        EXPECT_EQ(ours.pixels, oracle.pixels);
        for (int i = 0; i < oracle.colourCount; ++i) {
            ASSERT_EQ(0, std::memcmp(GifPalette[i], oracle.palette[i], 3)) << "entry " << i;
        }
    }
}

// The interlaced copy of a picture reads pixel for pixel as the plain one, and
// eight interlaced gradient rows come out top to bottom in order.
TEST(GifReader, InterlacedRowsLandInPlace) {
    ReadResult plain = ReadWhole(FixturePath("render.gif"));
    uint8_t plainPalette[256][3];
    std::memcpy(plainPalette, GifPalette, sizeof plainPalette);
    ReadResult interlaced = ReadWhole(FixturePath("render_interlaced.gif"));
    ASSERT_TRUE(plain.ok && interlaced.ok);
    ASSERT_EQ(plain.pixels.size(), interlaced.pixels.size());
    for (size_t i = 0; i < plain.pixels.size(); ++i) {
        ASSERT_EQ(0, std::memcmp(plainPalette[plain.pixels[i]], GifPalette[interlaced.pixels[i]], 3)) << i;
    }

    ReadResult rows = ReadWhole(FixturePath("rows8_interlaced.gif"));
    ASSERT_TRUE(rows.ok);
    ASSERT_EQ(rows.height, 8);
    int previous = 256;
    for (int y = 0; y < 8; ++y) {
        int grey = GifPalette[rows.pixels[static_cast<size_t>(y) * rows.width]][0];
        EXPECT_LT(grey, previous) << "row " << y;
        previous = grey;
    }
}

TEST(GifReader, LocalPaletteReplacesGlobal) {
    ReadResult r = ReadWhole(FixturePath("local_palette.gif"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pixels, (std::vector<uint8_t>{0, 1, 2, 3, 3, 2, 1, 0}));
    const uint8_t expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    EXPECT_EQ(0, std::memcmp(GifPalette, expected, sizeof expected));
}

TEST(GifReader, SizeOnlyNeedsNoBuffer) {
    int32_t w = 0, h = 0;
    ASSERT_TRUE(ReadGifFile(w, h, FixturePath("gradient300.gif").c_str(), nullptr, 0, true));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(ReadGifFile(w, h, FixturePath("missing.gif").c_str(), nullptr, 0, true));
}

// A picture larger than the caller's buffer is refused and the buffer is left
// as it was.
TEST(GifReader, RefusesPictureLargerThanBuffer) {
    ClearRecordedMessages();
    std::vector<uint8_t> buffer(16 * 12 - 1, 0xAB);
    int32_t w = 0, h = 0;
    EXPECT_FALSE(ReadGifFile(w, h, FixturePath("render.gif").c_str(), buffer.data(), buffer.size(), false));
    EXPECT_NE(LastErrorText().find("too large"), std::string::npos) << LastErrorText();
    for (uint8_t b : buffer) ASSERT_EQ(b, 0xAB);
}

// Broken files: each gives its message and false.
TEST(GifReader, BrokenFilesGiveTheirMessage) {
    // 2x2, code size 2: clear 4, end 5, first free code 6, 3-bit codes.
    const std::vector<uint8_t> good = PackCodes({{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 3}});
    const std::string valid = MakeGif(2, 2, 0, 2, good);
    const size_t descriptorAt = 13 + 12;  // header + global table
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"short header", valid.substr(0, 10), "Error while reading header"},
        {"GIF89a", "GIF89a" + valid.substr(6), "Error while reading header"},
        {"short palette", valid.substr(0, 20), "Error while reading palette"},
        {"trailer only", valid.substr(0, descriptorAt) + ";", "There's no image in this file"},
        {"end of file before image", valid.substr(0, descriptorAt), "There's no image in this file"},
        {"short descriptor", valid.substr(0, descriptorAt + 5), "Error while reading image block"},
        {"zero width", MakeGif(0, 2, 0, 2, good), "Error while reading image block"},
        {"short local palette", MakeGif(2, 2, 0x81, 2, {}).substr(0, descriptorAt + 10 + 5),
         "Error reading local palette"},
        {"no code size", valid.substr(0, descriptorAt + 10), "Bad size in initial code"},
        {"code size 1", MakeGif(2, 2, 0, 1, good), "Bad symbol length in gif file."},
        {"code size 9", MakeGif(2, 2, 0, 9, good), "Bad symbol length in gif file."},
        {"data cut short", MakeGif(2, 2, 0, 2, PackCodes({{4, 3}, {1, 3}}), false), "Unexpected end of file"},
        {"empty sub-block before end code", MakeGif(2, 2, 0, 2, PackCodes({{4, 3}, {1, 3}, {2, 3}})),
         "Unexpected end of file"},
        {"code past next free", MakeGif(2, 2, 0, 2, PackCodes({{4, 3}, {1, 3}, {7, 3}})), "Bad code"},
        {"first code not a colour", MakeGif(2, 2, 0, 2, PackCodes({{4, 3}, {6, 3}})), "Bad first code"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("bad.gif", c.bytes);
        ClearRecordedMessages();
        std::vector<uint8_t> buffer(64, 0);
        int32_t w = 0, h = 0;
        EXPECT_FALSE(ReadGifFile(w, h, (folder / "bad.gif").c_str(), buffer.data(), buffer.size(), false));
        EXPECT_EQ(LastErrorText(), c.message);
    }
}

// Hand-made LZW data: the previous-string-plus-first-character case, an
// extension block before the image, and a clear code inside the data.
TEST(GifReader, DecodesHandMadeStreams) {
    TempFolder folder;
    // 1 1 1 1: literal 1, then code 6 (= "1 1", not in the table yet), then 1.
    std::string kwk = MakeGif(4, 1, 0, 2, PackCodes({{4, 3}, {1, 3}, {6, 3}, {1, 3}, {5, 3}}));
    // A comment extension between the palette and the image.
    std::string withExtension = kwk;
    withExtension.insert(13 + 12, std::string("!\xFE\x03" "abc\x00", 7));
    // 2 then clear, then 3 3 3: the clear resets the table and code width.
    std::string cleared = MakeGif(4, 1, 0, 2, PackCodes({{4, 3}, {2, 3}, {4, 3}, {3, 3}, {6, 3}, {5, 3}}));
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {"KwKwK", kwk, {1, 1, 1, 1}},
        {"extension skipped", withExtension, {1, 1, 1, 1}},
        {"clear code", cleared, {2, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("x.gif", c.bytes);
        ReadResult r = ReadWhole(folder / "x.gif");
        ASSERT_TRUE(r.ok) << LastErrorText();
        EXPECT_EQ(r.pixels, c.pixels);
    }
}

// Preparing a buffer moves the pixels behind a 6-byte header that holds the
// width and height little-endian (300 = 1 x 256 + 44) and keeps bytes 4 and 5.
TEST(GifReader, PrepareWritesImageBlockHeader) {
    const int w = 300, h = 2;
    std::vector<uint8_t> buffer(w * h + kImageBlockHeader, 0x55);
    for (int i = 0; i < w * h; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
    DrawImageBuffer(0, 0, w, h, buffer.data(), 2, true, 1);
    EXPECT_EQ(buffer[0], 44);
    EXPECT_EQ(buffer[1], 1);
    EXPECT_EQ(buffer[2], 2);
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(buffer[4], 7 * 4 & 0xFF);  // left as it was
    EXPECT_EQ(buffer[5], 7 * 5 & 0xFF);
    for (int i = 0; i < w * h; ++i) ASSERT_EQ(buffer[i + 6], static_cast<uint8_t>(i * 7)) << i;
}

// The installation's background tiles read as the pattern loader reads them,
// and hold the interface palette.
TEST(GifReader, InstalledPatternsRead) {
    for (const char* name : {"STONE.GIF", "BRUSHED.GIF", "GRAIN.GIF", "BLUEPRNT.GIF"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(MIRDAN_SOURCE_DIR) + "/data/PATTERN/" + name;
        ReadResult r = ReadWhole(path);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.width == 32 || r.width == 64);
        EXPECT_TRUE(r.height == 32 || r.height == 64);
        EXPECT_EQ(0, std::memcmp(GifPalette, InitialInterfacePalette, sizeof GifPalette));
    }
}
