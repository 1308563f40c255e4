/*
 * Checks the Targa reader against two kinds of input: fixture renders, compared pixel by pixel
 * with a PPM or PGM of the same picture, and files built byte by byte from TargaHeader and Pixels,
 * whose expected output is worked out by hand. A picture comes back from ReadTargaImage either as
 * separate red, green and blue planes or, when mapped is set, as index rows plus a colour map. The
 * single-pixel decoders are also called directly. Hand-built files pass through a temporary
 * folder, and the failure cases compare the recorded error text word for word.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "images/image_oracles.h"
#include "modeller/render/targa_reader.h"
#include "support/temp_folder.h"

namespace {

// Every pixel of a colour-plane picture equals the PPM's.
void ExpectPlanesEqualPpm(TargaImage& image, const PpmImage& ppm) {
    // The sizes have to match before the loops start, because these run to the PPM's width and
    // height and would read past smaller planes. A failed ASSERT returns from this helper alone,
    // so the calling test still goes on to its next statement.
    ASSERT_EQ(image.width, ppm.width);
    ASSERT_EQ(image.height, ppm.height);
    ASSERT_FALSE(image.mapped);
    for (int y = 0; y < ppm.height; ++y) {
        for (int x = 0; x < ppm.width; ++x) {
            // The PPM interleaves three bytes per pixel: pixel (2, 1) of a picture 16 wide starts
            // at byte (1 * 16 + 2) * 3 = 54.
            const uint8_t* p = &ppm.rgb[(static_cast<size_t>(y) * ppm.width + x) * 3];
            ASSERT_EQ(image.RedRow(y)[x], p[0]) << x << "," << y;
            ASSERT_EQ(image.GreenRow(y)[x], p[1]) << x << "," << y;
            ASSERT_EQ(image.BlueRow(y)[x], p[2]) << x << "," << y;
        }
    }
}

// Taking ints lets callers write bytes above 127, such as 0x83, without a cast. Appending one char
// at a time keeps zero bytes, where a C string would end.
std::string Pixels(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

}  // namespace

// POV-Ray's raw, run-length and 32-bit renders and ImageMagick's bottom-up
// files hold the pixels of POV-Ray's PPM of the same render.
TEST(TargaReader, TrueColourFilesMatchPpm) {
    const PpmImage ppm = ReadPpm(FixturePath("pov.ppm"));
    ASSERT_FALSE(ppm.rgb.empty());
    for (const char* name : {"pov_raw.tga", "pov_rle.tga", "im_truecolour.tga", "im_truecolour_rle.tga"}) {
        SCOPED_TRACE(name);
        TargaImage image;
        ASSERT_TRUE(ReadTargaImage(image, FixturePath(name).c_str())) << LastErrorText();
        ExpectPlanesEqualPpm(image, ppm);
        EXPECT_EQ(image.widthF, 16.0f);
    }
}

TEST(TargaReader, AlphaRenderKeepsColourOfOpaquePixels) {
    const PpmImage ppm = ReadPpm(FixturePath("pov.ppm"));
    TargaImage image;
    ASSERT_TRUE(ReadTargaImage(image, FixturePath("pov_alpha.tga").c_str()));
    ASSERT_EQ(image.width, 16);
    // The floor and the sphere are opaque: the bottom row matches the PPM.
    const int y = 11;
    // Row 11 is the last of 12; its PPM bytes start at 11 * 16 * 3 = 528.
    for (int x = 0; x < 16; ++x) {
        const uint8_t* p = &ppm.rgb[(static_cast<size_t>(y) * 16 + x) * 3];
        EXPECT_EQ(image.RedRow(y)[x], p[0]) << x;
        EXPECT_EQ(image.GreenRow(y)[x], p[1]) << x;
        EXPECT_EQ(image.BlueRow(y)[x], p[2]) << x;
    }
}

// Colour-mapped files are index rows whose map gives the PPM's colours.
TEST(TargaReader, MappedFilesGiveIndexRows) {
    const PpmImage ppm = ReadPpm(FixturePath("pov64.ppm"));
    for (const char* name : {"im_mapped.tga", "im_mapped_rle.tga"}) {
        SCOPED_TRACE(name);
        TargaImage image;
        ASSERT_TRUE(ReadTargaImage(image, FixturePath(name).c_str())) << LastErrorText();
        ASSERT_TRUE(image.mapped);
        ASSERT_GT(image.colourMapLength, 0);
        for (int y = 0; y < ppm.height; ++y) {
            for (int x = 0; x < ppm.width; ++x) {
                const uint8_t index = image.IndexRow(y)[x];
                // The index is held below the map length first, since the next line uses it as a
                // subscript.
                ASSERT_LT(index, image.colourMapLength);
                const TargaColour& c = image.colourMap[index];
                const uint8_t* p = &ppm.rgb[(static_cast<size_t>(y) * ppm.width + x) * 3];
                ASSERT_EQ(c.red, p[0]);
                ASSERT_EQ(c.green, p[1]);
                ASSERT_EQ(c.blue, p[2]);
                ASSERT_EQ(c.alpha, 0);
            }
        }
    }
}

TEST(TargaReader, GreyFilesFillAllThreePlanes) {
    const std::string pgm = ReadHostFile(FixturePath("grey.pgm"));
    // A file shorter than 192 bytes would make the unsigned subtraction below wrap round, and one
    // of exactly 192 would leave no room for the PGM header.
    ASSERT_GT(pgm.size(), 16u * 12u);
    // The pixels are the last 16 * 12 = 192 bytes, so the header can be skipped without parsing
    // it.
    const std::string grey = pgm.substr(pgm.size() - 16 * 12);
    for (const char* name : {"im_grey.tga", "im_grey_rle.tga"}) {
        SCOPED_TRACE(name);
        TargaImage image;
        ASSERT_TRUE(ReadTargaImage(image, FixturePath(name).c_str())) << LastErrorText();
        for (int i = 0; i < 16 * 12; ++i) {
            // Where char is signed, a grey of 200 would read as -56 without the cast and differ
            // from the plane's 200.
            ASSERT_EQ(image.red[i], static_cast<uint8_t>(grey[i])) << i;
            ASSERT_EQ(image.green[i], image.red[i]);
            ASSERT_EQ(image.blue[i], image.red[i]);
        }
    }
}

TEST(TargaReader, DecodesPixelSizes) {
    // Two-byte pixels are little-endian with five bits per channel, red highest: 0x00, 0x7C is
    // 0x7C00, so red is 31, which scales to 31 * 8 = 248. Three- and four-byte pixels are stored
    // blue first, so {1, 2, 3} gives red 3 and blue 1. The fourth byte is ignored here and alpha
    // comes out 0.
    struct Case {
        int size;
        std::vector<uint8_t> bytes;
        TargaColour colour;
    } cases[] = {
        {1, {77}, {77, 77, 77, 0}},
        {2, {0xFF, 0x7F}, {248, 248, 248, 0}},
        {2, {0x1F, 0x00}, {0, 0, 248, 0}},
        {2, {0xE0, 0x03}, {0, 248, 0, 0}},
        {2, {0x00, 0x7C}, {248, 0, 0, 0}},
        {3, {1, 2, 3}, {3, 2, 1, 0}},
        {4, {1, 2, 3, 4}, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        // Starting from 9 in every channel shows up one that the decoder leaves unwritten, alpha
        // included.
        TargaColour got{9, 9, 9, 9};
        ASSERT_TRUE(DecodeTargaPixel(got, c.size, c.bytes.data()));
        EXPECT_EQ(got.red, c.colour.red);
        EXPECT_EQ(got.green, c.colour.green);
        EXPECT_EQ(got.blue, c.colour.blue);
        EXPECT_EQ(got.alpha, 0);
    }
    TargaColour got{};
    const uint8_t bytes[5] = {};
    // Sizes outside 1 to 4 are refused; 0 and 5 are the nearest on either side.
    EXPECT_FALSE(DecodeTargaPixel(got, 0, bytes));
    EXPECT_FALSE(DecodeTargaPixel(got, 5, bytes));
    // TOVRASK's variant keeps alpha.
    const uint8_t top[2] = {0x00, 0x80}, bgra[4] = {1, 2, 3, 200};
    // The word is 0x8000, with just the top bit set, and that bit becomes a full alpha of 255.
    ASSERT_TRUE(UnpackTargaPixel(got, 2, top));
    EXPECT_EQ(got.alpha, 255);
    ASSERT_TRUE(UnpackTargaPixel(got, 4, bgra));
    EXPECT_EQ(got.alpha, 200);
}

// Hand-made files: orientation, packets across row ends, runs past the end,
// 15-bit pixels, a true-colour type that carries a colour map.
TEST(TargaReader, HandMadeLayouts) {
    // Rows are expected top first: the bottom-up case stores 1, 2 and then 3, 4, and must come out
    // as 3, 4, 1, 2. A packet byte with its high bit set is a run, and the low seven bits plus one
    // give the count, so 0x83 repeats one pixel 4 times and 0x01 introduces 2 raw pixels. In the
    // last case the map takes 2 * 3 = 6 bytes, leaving 1, 0 as indices.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint8_t> red;   // red plane, or the index rows of a mapped file
    } cases[] = {
        {"bottom-up raw grey", TargaHeader(3, 2, 2, 8, 0x00) + Pixels({1, 2, 3, 4}), {3, 4, 1, 2}},
        {"top-down raw grey", TargaHeader(3, 2, 2, 8, 0x20) + Pixels({1, 2, 3, 4}), {1, 2, 3, 4}},
        // A run of 4 crosses the end of row 0 (3 wide), then a raw packet of 2.
        {"packets across rows", TargaHeader(10, 3, 2, 24) + Pixels({0x83, 0, 0, 9, 0x01, 0, 0, 7, 0, 0, 8}),
         {9, 9, 9, 9, 7, 8}},
        // A run of 8 on a 2x2 picture: the pixels past the end are dropped.
        {"run past the end", TargaHeader(11, 2, 2, 8) + Pixels({0x87, 5}), {5, 5, 5, 5}},
        {"15-bit pixels take two bytes", TargaHeader(2, 2, 1, 15) + Pixels({0x00, 0x7C, 0x1F, 0x00}), {248, 0}},
        {"identification field skipped", TargaHeader(3, 1, 1, 8, 0x20, 0, 0, 3) + Pixels({1, 2, 3, 42}), {42}},
        {"type 2 with a colour map", TargaHeader(2, 2, 1, 8, 0x20, 2, 24) + Pixels({1, 2, 3, 4, 5, 6, 1, 0}),
         {1, 0}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("x.tga", c.bytes);
        // A new image for each case keeps planes or a mapped flag from the previous file out of
        // the comparison.
        TargaImage image;
        ASSERT_TRUE(ReadTargaImage(image, (folder / "x.tga").c_str())) << LastErrorText();
        EXPECT_EQ(image.mapped ? image.index : image.red, c.red);
        if (image.mapped) {
            ASSERT_EQ(image.colourMapLength, 2);
            // Entry 1 is the bytes 4, 5, 6 in blue, green, red order.
            EXPECT_EQ(image.colourMap[1].red, 6);
            EXPECT_EQ(image.colourMap[1].blue, 4);
        }
    }
}

// Broken files: each gives its message naming the file, and no allocation of
// a declared size that the file cannot hold.
TEST(TargaReader, BrokenFilesGiveTheirMessage) {
    TempFolder folder;
    const std::string path = folder / "bad.tga";
    // The sizes fall just short where that matters: 17 of 18 header bytes, or 11 of the 2 * 2 * 3
    // = 12 pixel bytes. A missing packet byte says "in image file", while missing pixel data says
    // "for image file". The huge run-length case holds one run of 128 pixels and expects the
    // second wording.
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"short header", TargaHeader(2, 2, 2, 24).substr(0, 17), "Error reading header of Targa image " + path + "."},
        {"type 4", TargaHeader(4, 2, 2, 24), "Image file " + path + " is an unsupported Targa type [0x04]."},
        {"type 32", TargaHeader(32, 2, 2, 24), "Image file " + path + " is an unsupported Targa type [0x20]."},
        {"short identification", TargaHeader(2, 1, 1, 24, 0x20, 0, 0, 10) + "abc",
         "Reading identification field of " + path + "."},
        {"16-bit colour-map index", TargaHeader(1, 1, 1, 16, 0x20, 2, 24) + std::string(8, '\0'),
         "Can't support 16 bits in a color map index."},
        {"40-bit pixels", TargaHeader(2, 1, 1, 40) + std::string(5, '\0'), "Bad pixelsize in Targa color."},
        {"0-bit map entries", TargaHeader(1, 1, 1, 8, 0x20, 2, 0) + std::string(1, '\0'),
         "Bad pixelsize in Targa color."},
        {"raw data cut short", TargaHeader(2, 2, 2, 24) + std::string(11, '\0'),
         "Premature EOF for image file " + path + "."},
        {"packet byte missing", TargaHeader(10, 4, 1, 24) + Pixels({0x81, 1, 2, 3}),
         "Premature EOF in image file " + path + "."},
        {"run pixel cut short", TargaHeader(10, 1, 1, 24) + Pixels({0x80, 1, 2}),
         "Premature EOF for image file " + path + "."},
        {"huge declared size", TargaHeader(2, 65535, 65535, 24) + std::string(64, '\0'),
         "Premature EOF for image file " + path + "."},
        {"huge run-length size", TargaHeader(10, 65535, 65535, 32) + Pixels({0xFF, 1, 2, 3, 4}),
         "Premature EOF for image file " + path + "."},
        {"colour map cut short", TargaHeader(1, 1, 1, 8, 0x20, 4, 24) + std::string(5, '\0'),
         "Premature EOF for image file " + path + "."},
        {"no width", TargaHeader(2, 0, 4, 24), "Error reading header of Targa image " + path + "."},
        {"no height", TargaHeader(10, 4, 0, 24), "Error reading header of Targa image " + path + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("bad.tga", c.bytes);
        // Neighbouring cases expect the same text, so a message left from the one before could
        // hide a failure that recorded nothing.
        ClearRecordedMessages();
        TargaImage image;
        EXPECT_FALSE(ReadTargaImage(image, path.c_str()));
        EXPECT_EQ(LastErrorText(), c.message);
        // These cases are picked by the start of their name, so renaming them would silently drop
        // this check. At 65535 x 65535 and 3 bytes a pixel the planes would need about 12.9 GB.
        if (std::strncmp(c.name, "huge", 4) == 0) {
            EXPECT_TRUE(image.red.empty() && image.index.empty());
        }
    }
    ClearRecordedMessages();
    TargaImage image;
    // Nothing in this test writes missing.tga, so this reaches the open failure, which has its own
    // message.
    EXPECT_FALSE(ReadTargaImage(image, (folder / "missing.tga").c_str()));
    EXPECT_EQ(LastErrorText(), "Cannot open Targa image file " + (folder / "missing.tga") + ".");
}
