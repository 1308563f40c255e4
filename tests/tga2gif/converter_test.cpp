/*
 * Checks the Targa to GIF converter from three sides: ConverterMain called in this process, its
 * palette and LZW routines called directly, and the built program started through a shell. A
 * typical test writes a Targa into a TempFolder, runs Convert, then decodes the GIF with giflib
 * and compares it with values worked out here. The runs share the global Converter, whose options,
 * colour table and palettes stay readable after Convert returns. Tests that call the palette
 * routines themselves therefore clear its colour table first. Palette lookups take 6-bit channels,
 * so 8-bit colours are shifted right by two before they are compared.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "images/image_oracles.h"
#include "modeller/render/gif_reader.h"
#include "shared/interface_palette.h"
#include "support/temp_folder.h"
#include "tools/tga2gif/converter.h"

namespace {

// A top-down 24-bit type 2 Targa of the given RGB bytes.
std::string TrueColourTarga(int width, int height, const std::vector<uint8_t>& rgb) {
    std::string s = TargaHeader(2, width, height, 24, 0x20);
    // Targa stores a pixel as blue, green, red, so each RGB triple is written backwards: (40, 80,
    // 120) becomes the bytes 120, 80, 40. The length of rgb must be a multiple of three.
    for (size_t i = 0; i < rgb.size(); i += 3) {
        s += static_cast<char>(rgb[i + 2]);
        s += static_cast<char>(rgb[i + 1]);
        s += static_cast<char>(rgb[i]);
    }
    return s;
}

// Repeatable noise: a linear congruential generator steps once per channel and wraps at 32 bits,
// so one seed gives one picture on every run. Only the top byte of the state is used, because the
// low bits of such a generator repeat after a short period.
std::vector<uint8_t> NoiseRgb(int width, int height, uint32_t seed) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (uint8_t& b : rgb) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return rgb;
}

struct ConverterRun {
    // Stays -1 until ConverterMain has returned, a value that none of the tests expects.
    int status = -1;
    std::string out, err;
};

// ConverterMain in this process, with its console captured.
ConverterRun Convert(std::vector<std::string> args) {
    // The program name goes in before the pointers are taken; inserting afterwards could move the
    // strings and leave argv dangling. The argv entries point into args, which is a copy of the
    // caller's list and lives until the function returns.
    args.insert(args.begin(), "tovrask");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
    FILE* out = open_memstream(&outText, &outSize);
    FILE* err = open_memstream(&errText, &errSize);
    ConverterRun run;
    run.status = ConverterMain(static_cast<int>(argv.size()), argv.data(), out, err);
    // The buffer and size of open_memstream are valid only after a flush or a close, so both
    // streams are closed before the texts are copied. The buffers then belong to this function and
    // are freed below.
    std::fclose(out);
    std::fclose(err);
    run.out.assign(outText, outSize);
    run.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return run;
}

// Plain substring search; an empty part is found in any text.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The interface palette as the lookups need it, 0 to 63 per channel: 255 >> 2 = 63. Taking the
// array by reference keeps its size of 256 x 3 in the type.
void InterfacePalette6(uint8_t (&palette6)[256][3]) {
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) palette6[i][c] = static_cast<uint8_t>(InitialInterfacePalette[i][c] >> 2);
    }
}

}  // namespace

TEST(Tovrask, UsageAndUnknownOption) {
    ConverterRun usage = Convert({});
    // Without arguments the banner goes to the output stream and the syntax to the error stream,
    // and the status is 1 because nothing was converted.
    EXPECT_EQ(usage.status, 1);
    EXPECT_TRUE(Contains(usage.out, "\nTOVRASK version 1.0.000\nMultiples conversions de TGA (24 bits) vers GIF (8 bits).\n\n"));
    EXPECT_EQ(usage.err,
              " Syntaxe :  tovrask [options]\n\n"
              "      /f : Dithering Floyd Steinberg.\n"
              "      /o : Dithering organisé.\n"
              "      /n : Bruit aléatoire.\n"
              "      /m : Découpage médian.\n"
              "      /g : Niveau de gris.\n"
              "      /i : Palette pour interface (textures, motifs).\n");
    // The option is echoed in lower case, which shows that options are folded before they are
    // compared; a bell follows the message.
    ConverterRun unknown = Convert({"PIC", "/X"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(Contains(unknown.out, "Option inconnue /x.\a\n")) << unknown.out;
}

// The base name is upper-cased, the last one wins, options set the modes.
TEST(Tovrask, CommandLineChoosesNamesAndModes) {
    // None of these files exists, so each run ends when the Targa is opened, after the whole
    // command line has been read. Converter then still holds the modes to compare. The second case
    // also shows that /M counts as /m, the last case gives the defaults, and 8 is the amplitude
    // that /n sets.
    struct Case {
        std::vector<std::string> args;
        std::string input;
        uint8_t mode;
        bool diffusion, ordered;
        int noise;
    } cases[] = {
        {{"C:\\LIB\\TEX0005", "/f", "/i"}, "C:\\LIB\\TEX0005.TGA", PaletteInterface, true, false, 0},
        {{"first", "/M", "second"}, "SECOND.TGA", PaletteMedianCut, false, false, 0},
        {{"/o", "/n", "/g", "x"}, "X.TGA", PaletteGrey, false, true, 8},
        {{"pic"}, "PIC.TGA", PalettePopularity, false, false, 0},
    };
    // Each run must put back the defaults first, or a mode set by the case before would show up
    // here: the last case expects no dithering and no noise after one that set both.
    for (const Case& c : cases) {
        ConverterRun run = Convert(c.args);
        EXPECT_EQ(run.status, 1);  // no such file
        EXPECT_TRUE(Contains(run.out, "Lecture fichier Targa " + c.input + "...\n")) << run.out;
        EXPECT_TRUE(Contains(run.out, "Ne peut ouvrir le fichier " + c.input + ".")) << run.out;
        EXPECT_EQ(Converter.paletteMode, c.mode);
        EXPECT_EQ(Converter.diffusion, c.diffusion);
        EXPECT_EQ(Converter.ordered, c.ordered);
        EXPECT_EQ(Converter.noiseAmplitude, c.noise);
    }
}

// A POV-Ray render converts with every palette and dither option; giflib and
// ImageMagick read the GIF, whose header is the one meant.
TEST(Tovrask, ConvertsRenderWithEveryOption) {
    TempFolder folder;
    // The name is written and passed in lower case, while the result is looked for as RENDER.GIF,
    // since the converter upper-cases the name it is given.
    folder.Write("render.tga", ReadHostFile(FixturePath("pov_rle.tga")));
    const PpmImage ppm = ReadPpm(FixturePath("pov.ppm"));
    // The list's elements are constant, so the loop takes each one by value; the copy can then
    // have the file name inserted in front.
    for (std::vector<std::string> options :
         {std::vector<std::string>{}, {"/m"}, {"/g"}, {"/i"}, {"/f"}, {"/o"}, {"/n"}, {"/f", "/i"}, {"/n", "/o", "/m"},
          {"/n", "/f", "/g"}}) {
        // Joined before the path goes in, so a failure is traced as "/f/i" and not with a
        // temporary folder's name.
        std::string label;
        for (auto& o : options) label += o;
        SCOPED_TRACE(label);
        options.insert(options.begin(), folder / "render");
        ConverterRun run = Convert(options);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string gif = folder / "RENDER.GIF";
        DecodedGif decoded = DecodeGifWithGiflib(gif);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.signature, "GIF87a");
        // In GIF terms 0xF7 is 1 111 0 111 in binary: a global palette, 8 bits of colour
        // resolution, unsorted, and 2^(7+1) = 256 entries.
        EXPECT_EQ(decoded.screenFlags, 0xF7);
        // Zero means neither a local palette nor interlaced rows, so giflib's pixels come in plain
        // top-down order and can be matched with the PPM by position.
        EXPECT_EQ(decoded.imageFlags, 0);
        EXPECT_EQ(decoded.colourCount, 256);
        EXPECT_EQ(decoded.width, 16);
        EXPECT_EQ(decoded.height, 12);
        // Every pixel is near its source colour (dithering moves it a little).
        long error = 0;
        for (size_t i = 0; i < decoded.pixels.size(); ++i) {
            for (int c = 0; c < 3; ++c) error += std::abs(decoded.palette[decoded.pixels[i]][c] - ppm.rgb[i * 3 + c]);
        }
        // The mean difference per channel value. With 16 x 12 x 3 = 576 values the sum has to stay
        // below 576 x 40 = 23040. The bound is wide because the grey, noise and dither options may
        // each move a colour on purpose.
        EXPECT_LT(error / static_cast<long>(decoded.pixels.size() * 3), 40) << label;
        // The path is quoted for the shell, and the error output is merged in so that a complaint
        // from ImageMagick appears in the comparison below. The format has no line end, so the
        // line read must match exactly.
        std::string identify = "identify -format '%m %wx%h' '" + gif + "' 2>&1";
        FILE* pipe = popen(identify.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[128] = {};
        ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
        pclose(pipe);
        EXPECT_STREQ(line, "GIF 16x12");
    }
}

// With /i (and no dithering) every index is the nearest interface colour.
TEST(Tovrask, InterfacePaletteGivesNearestIndexes) {
    TempFolder folder;
    const int w = 64, h = 48;
    // 64 x 48 random colours put the nearest-colour search to work over the whole colour cube, not
    // just on colours close to the palette.
    std::vector<uint8_t> rgb = NoiseRgb(w, h, 5);
    folder.Write("n.tga", TrueColourTarga(w, h, rgb));
    ASSERT_EQ(Convert({folder / "n", "/i"}).status, 0);
    DecodedGif decoded = DecodeGifWithGiflib(folder / "N.GIF");
    ASSERT_TRUE(decoded.ok);
    // All 768 bytes are compared: the file carries the palette at its full 8 bits, although the
    // matching is done on 6-bit values.
    EXPECT_EQ(0, std::memcmp(decoded.palette, InitialInterfacePalette, 768));
    uint8_t palette6[256][3];
    InterfacePalette6(palette6);
    for (size_t i = 0; i < decoded.pixels.size(); ++i) {
        // The expected index comes from the converter's own search on the source colour, so this
        // checks the path from Targa to GIF: channel order, row order, the 6-bit reduction and the
        // LZW coding. ASSERT ends the test at the first wrong pixel.
        ASSERT_EQ(decoded.pixels[i], FindNearestPaletteColour(palette6, rgb[i * 3] >> 2, rgb[i * 3 + 1] >> 2,
                                                              rgb[i * 3 + 2] >> 2))
            << i;
    }
}

// The LZW writer against giflib on pictures of one pixel, noise that fills the
// string table, a long constant run and a gradient.
TEST(Tovrask, GifWriterDecodesInGiflib) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint8_t> pixels;
    };
    std::vector<Case> cases;
    // The smallest picture: one pixel code between the clear code and the end code.
    cases.push_back({"1x1", 1, 1, {77}});
    std::vector<uint8_t> noise(100 * 100);
    uint32_t seed = 9;
    // The assignment inside the expression steps the generator, and its top byte becomes the
    // pixel.
    for (uint8_t& p : noise) p = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    cases.push_back({"noise 100x100", 100, 100, noise});
    cases.push_back({"constant 300x200", 300, 200, std::vector<uint8_t>(300 * 200, 5)});
    std::vector<uint8_t> gradient(256 * 64);
    for (size_t i = 0; i < gradient.size(); ++i) gradient[i] = static_cast<uint8_t>(i % 256);
    cases.push_back({"gradient 256x64", 256, 64, gradient});
    std::vector<uint8_t> big = std::vector<uint8_t>(1024 * 768);
    // Runs of three equal pixels, moved on by one every 4096 pixels, which is four rows. For
    // example i = 4096 gives (1365 + 1) % 251 = 111. As 251 does not divide the row length, rows
    // do not simply repeat.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>((i / 3 + (i >> 12)) % 251);
    cases.push_back({"1024x768", 1024, 768, big});

    uint8_t red[256], green[256], blue[256];
    // Red rises, green falls and blue is constant, so swapped channels or a shifted palette show
    // up below: entry 200 must be (200, 55, 7).
    for (int i = 0; i < 256; ++i) red[i] = static_cast<uint8_t>(i), green[i] = static_cast<uint8_t>(255 - i), blue[i] = 7;
    TempFolder folder;
    // The pixel callback captures nothing, which lets it serve as a plain function pointer; it
    // reaches the picture of the current round through this static, set before each write.
    static const Case* current = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        const std::string path = folder / "out.gif";
        ASSERT_TRUE(WriteGifFile(path.c_str(), c.width, c.height, 0, 8, red, green, blue, [](int32_t x, int32_t y) {
            // The product is formed in size_t, and the pixels are laid out row by row from the
            // top, the order giflib returns them in.
            return static_cast<int>(current->pixels[static_cast<size_t>(y) * current->width + x]);
        }));
        DecodedGif decoded = DecodeGifWithGiflib(path);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.pixels, c.pixels);
        EXPECT_EQ(decoded.palette[200][0], 200);
        EXPECT_EQ(decoded.palette[200][1], 55);
        // The modeller's reader agrees.
        int32_t w = 0, h = 0;
        // The buffer is exactly as large as the picture, so a reader that needed more room than
        // width x height would fail here.
        std::vector<uint8_t> ours(c.pixels.size());
        ASSERT_TRUE(ReadGifFile(w, h, path.c_str(), ours.data(), ours.size(), false));
        EXPECT_EQ(ours, c.pixels);
    }
}

namespace {

// Walks the codes of LZW data (sub-blocks joined), following the width rules
// of a decoder, and counts clear codes and the widths seen.
struct CodeWalk {
    // The count includes the clear code that opens the data.
    int clears = 0;
    int maxWidth = 0;
    // Counts every code read, the clear and end codes included.
    int codes = 0;
};
CodeWalk WalkCodes(const std::vector<uint8_t>& data) {
    CodeWalk walk;
    size_t bitPos = 0;
    // For 8-bit pixels 256 is the clear code, 257 the end code, and 258 the first free string, so
    // codes start at 9 bits.
    int width = 9, next = 258;
    bool havePrevious = false;
    for (;;) {
        // Stops when too few bits are left for a whole code, so data without an end code cannot
        // run past the buffer.
        if (bitPos + width > data.size() * 8) break;
        int code = 0;
        // GIF packs codes from the lowest bit up: the first bit read is bit 0 of the code, and a
        // code may cross byte borders.
        for (int b = 0; b < width; ++b, ++bitPos) code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << b;
        ++walk.codes;
        walk.maxWidth = std::max(walk.maxWidth, width);
        if (code == 257) break;
        if (code == 256) {
            ++walk.clears;
            // A clear empties the table, and the code after it has no predecessor, so it adds no
            // string.
            width = 9, next = 258, havePrevious = false;
            continue;
        }
        // A decoder adds one string for each code after the first. After n codes since a clear,
        // next is 257 + n, so the 255th brings it to 512 and the following code has 10 bits. At
        // 4096 the table is full and the width stays at 12 until a clear.
        if (havePrevious && next < 4096) {
            ++next;
            if (next == 1 << width && width < 12) ++width;
        }
        havePrevious = true;
    }
    return walk;
}

std::vector<uint8_t> EncodeToMemory(const std::vector<uint8_t>& pixels) {
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    // Static, so the encoder takes no room on the stack. The same object serves each call, and
    // BeginGifLzw has to start it afresh.
    static GifLzwEncoder encoder;
    BeginGifLzw(encoder, f, 8);
    for (uint8_t p : pixels) AddGifLzwPixel(encoder, p);
    EndGifLzw(encoder);
    // Closing completes text and size; before this they may lag behind what was written.
    std::fclose(f);
    std::vector<uint8_t> joined;
    // Join the sub-blocks; each is at most 254 bytes.
    for (size_t at = 0; at < size;) {
        // The length byte goes through uint8_t because char may be signed: 254 would turn into a
        // negative number and then into a huge size.
        const size_t n = static_cast<uint8_t>(text[at]);
        EXPECT_LE(n, 254u);
        // A length of 0 ends the image data in a GIF, so it must not occur between blocks. The
        // stream here holds nothing but sub-blocks.
        EXPECT_GT(n, 0u);
        joined.insert(joined.end(), text + at + 1, text + at + 1 + n);
        at += n + 1;
    }
    std::free(text);
    return joined;
}

}  // namespace

// A long constant run needs few growing codes; noise fills the table, after
// which a clear code resets the width to 9 bits.
TEST(Tovrask, LzwClearCodeAndGrowingWidths) {
    // Runs of 1, 2, 3, ... pixels: 30000 pixels in about 245 codes of 9 bits.
    CodeWalk constant = WalkCodes(EncodeToMemory(std::vector<uint8_t>(30000, 3)));
    EXPECT_EQ(constant.clears, 1);  // the opening one
    // 244 runs cover 244 x 245 / 2 = 29890 pixels and the 245th takes the remaining 110. With the
    // opening clear and the end code that makes 247.
    EXPECT_LT(constant.codes, 250);
    // 245 codes bring the decoder's next string to 257 + 245 = 502, still short of the 512 at
    // which codes grow to 10 bits.
    EXPECT_EQ(constant.maxWidth, 9);

    std::vector<uint8_t> noise(20000);
    uint32_t seed = 3;
    for (uint8_t& p : noise) p = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    CodeWalk walk = WalkCodes(EncodeToMemory(noise));
    // The table has room for 4096 - 258 = 3838 strings, and noise seldom repeats one, so 20000
    // pixels fill it several times over: the opening clear and at least two more.
    EXPECT_GE(walk.clears, 3);
    EXPECT_EQ(walk.maxWidth, 12);
}

TEST(Tovrask, PopularityPaletteOfOneColour) {
    TempFolder folder;
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16; ++i) rgb.insert(rgb.end(), {40, 80, 120});  // 6-bit (10, 20, 30)
    folder.Write("one.tga", TrueColourTarga(4, 4, rgb));
    ASSERT_EQ(Convert({folder / "one"}).status, 0);
    // The first eight entries are fixed to the cube's corners whatever the picture holds, so the
    // counted colours begin at entry 8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(0, std::memcmp(Converter.palette6[i], CubeCorners[i], 3)) << i;
    EXPECT_EQ(Converter.palette6[8][0], 10);
    EXPECT_EQ(Converter.palette6[8][1], 20);
    EXPECT_EQ(Converter.palette6[8][2], 30);
    // The OR of the three channels is 0 only when all of them are; entries without a colour stay
    // black.
    for (int i = 9; i < 256; ++i) EXPECT_EQ(Converter.palette6[i][0] | Converter.palette6[i][1] | Converter.palette6[i][2], 0);
    // Going back to 8 bits scales by 255 / 63 and cuts the fraction: 2550 / 63 gives 40, the
    // source value again.
    EXPECT_EQ(Converter.palette8[8][0], 10 * 255 / 63);
    DecodedGif decoded = DecodeGifWithGiflib(folder / "ONE.GIF");
    // Every pixel must take the entry made from its own colour, not a corner.
    EXPECT_EQ(decoded.pixels, std::vector<uint8_t>(16, 8));
}

// Entries 8.. hold the most frequent colours, most frequent first; equal
// counts keep the order of the table walk.
TEST(Tovrask, PopularityOrdersByCount) {
    TempFolder folder;
    std::vector<uint8_t> rgb;
    // Appends n pixels of one colour; the four calls below make 3 + 5 + 3 + 1 = 12 pixels, the
    // width of the one-row picture.
    auto add = [&](int n, uint8_t r, uint8_t g, uint8_t b) {
        for (int i = 0; i < n; ++i) {
            rgb.push_back(r);
            rgb.push_back(g);
            rgb.push_back(b);
        }
    };
    add(3, 200, 0, 0);
    add(5, 4, 8, 12);
    add(3, 100, 0, 0);
    add(1, 0, 0, 252);  // a corner that occurs
    folder.Write("p.tga", TrueColourTarga(12, 1, rgb));
    ASSERT_EQ(Convert({folder / "p"}).status, 0);
    // In 6 bits, (4, 8, 12) leads with five pixels. Red 25 and red 50 tie at three, and 25 comes
    // first although 50 stands earlier in the picture. The blue corner is listed again because it
    // occurs.
    const uint8_t expected[4][3] = {{1, 2, 3}, {25, 0, 0}, {50, 0, 0}, {0, 0, 63}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0, std::memcmp(Converter.palette6[8 + i], expected[i], 3)) << i;
}

TEST(Tovrask, MedianCutSplitsAndCentres) {
    Convert({"/m"});  // resets the state
    // A box spanning red 10..12 splits into red 12 (kept) and red 10: no box
    // holding colours holds red 11.
    ClearColourTable(Converter.table);
    for (int r : {10, 11, 12}) CountColour(r, 0, 0, 4);
    BuildMedianCutPalette();
    // White was not counted here, yet after the build it has a node with the value 0: the corners
    // have their own entries and take no share in the boxes.
    EXPECT_EQ(FindColourNode(Converter.table, 63, 63, 63)->value, 0);  // corners set to 0
    bool have10 = false, have12 = false;
    for (int i = 8; i < 256; ++i) {
        const CutBox& b = Converter.boxes[i];
        // Boxes without weight hold no colour, so their bounds say nothing.
        if (b.weight == 0) continue;
        // Fails if a box still spans the cut, such as one from 10 to 12, or if one was left on red
        // 11 alone.
        EXPECT_FALSE(b.redMin <= 11 && 11 <= b.redMax) << "box " << i;
        have10 |= b.redMin == 10;
        have12 |= b.redMin == 12;
    }
    EXPECT_TRUE(have10 && have12);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(0, std::memcmp(Converter.palette6[i], CubeCorners[i], 3));

    // Statistics: bounds shrink to the colours inside, means are weighted.
    ClearColourTable(Converter.table);
    CountColour(1, 0, 0, 1);
    CountColour(40, 0, 0, 3);
    CountColour(60, 5, 0, 1);
    CountColour(30, 30, 30, 0);  // a count of 0 takes no part
    // Starts as the whole cube, 0 to 63 on each axis, with its statistics at zero;
    // ComputeBoxStatistics must narrow it.
    Converter.boxes[8] = {0, 63, 0, 63, 0, 63, 0, 0, 0, 0};
    ComputeBoxStatistics(8);
    const CutBox& b = Converter.boxes[8];
    EXPECT_EQ(b.redMin, 1);
    EXPECT_EQ(b.redMax, 60);
    // The colour with count 0 has green 30; had it taken part, this bound would be 30 and not 5.
    EXPECT_EQ(b.greenMax, 5);
    EXPECT_EQ(b.blueMax, 0);
    // 181 / 5 = 36 in whole numbers; the count of 3 makes red 40 weigh 120.
    EXPECT_EQ(b.meanRed, (1 + 120 + 60) / 5);
    EXPECT_EQ(b.meanGreen, 1);
    EXPECT_EQ(b.weight, 5);
    // The full palette of that picture holds its three colours.
    BuildMedianCutPalette();
    for (auto colour : {std::array<int, 3>{1, 0, 0}, {40, 0, 0}, {60, 5, 0}}) {
        // Three colours fit easily into the entries after the corners, so the nearest entry must
        // be the colour itself.
        const int i = FindNearestPaletteColour(Converter.palette6, colour[0], colour[1], colour[2]);
        EXPECT_EQ(Converter.palette6[i][0], colour[0]);
        EXPECT_EQ(Converter.palette6[i][1], colour[1]);
    }
}

TEST(Tovrask, GreyMappingAndSaturatedCounts) {
    Convert({"/g"});
    Converter.paletteMode = PaletteGrey;
    // The weights add up to 256, so white gives 63 x 256 / 64 = 252, the highest index that grey
    // mode reaches.
    EXPECT_EQ(MapColourToIndex(63, 63, 63), 252);
    EXPECT_EQ(MapColourToIndex(0, 0, 0), 0);
    // The weights are 77, 150 and 29 for red, green and blue; the sum 4640 / 64 is cut to 72.
    EXPECT_EQ(MapColourToIndex(10, 20, 30), (770 + 3000 + 870) / 64);
    ClearColourTable(Converter.table);
    CountColour(1, 2, 3, 70000);
    // Counts stop at 65535. Cut to 16 bits, the 66000 reached in two steps below would come out as
    // 464, and a frequent colour would look rare.
    EXPECT_EQ(FindColourNode(Converter.table, 1, 2, 3)->value, 65535);
    CountColour(4, 5, 6, 65000);
    CountColour(4, 5, 6, 1000);
    EXPECT_EQ(FindColourNode(Converter.table, 4, 5, 6)->value, 65535);

    // Interface mode: a pure palette colour gives its own index, equal colours
    // the lowest.
    Converter.paletteMode = PaletteInterface;
    InterfacePalette6(Converter.palette6);
    // The lookups use the same table, so the counts from above are cleared out first.
    ClearColourTable(Converter.table);
    for (int i = 0; i < 256; ++i) {
        // Finds the lowest entry with the same 6-bit colour. The search ends at i at the latest,
        // since an entry equals itself.
        int first = 0;
        while (std::memcmp(Converter.palette6[first], Converter.palette6[i], 3) != 0) ++first;
        const uint8_t* c = Converter.palette6[i];
        ASSERT_EQ(MapColourToIndex(c[0], c[1], c[2]), first) << i;
    }
}

// /o without /n shifts pixel (0, 0) by 2 x -7 on every channel; /n gives the
// same picture on every run.
TEST(Tovrask, OrderedShiftAndRepeatableNoise) {
    TempFolder folder;
    const int w = 32, h = 24;
    std::vector<uint8_t> rgb = NoiseRgb(w, h, 11);
    // Values far enough from 0 and 255 that the shift of -14 is not clipped on any channel.
    rgb[0] = 100, rgb[1] = 150, rgb[2] = 200;
    folder.Write("d.tga", TrueColourTarga(w, h, rgb));
    ASSERT_EQ(Convert({folder / "d", "/o", "/i"}).status, 0);
    uint8_t palette6[256][3];
    InterfacePalette6(palette6);
    DecodedGif ordered = DecodeGifWithGiflib(folder / "D.GIF");
    // 100, 150 and 200 become 86, 136 and 186, in 6 bits (21, 34, 46); without the shift the
    // lookup would be for (25, 37, 50).
    EXPECT_EQ(ordered.pixels[0], FindNearestPaletteColour(palette6, 86 >> 2, 136 >> 2, 186 >> 2));

    for (auto options : {std::vector<std::string>{"/n"}, {"/n", "/f"}, {"/n", "/o", "/i"}}) {
        options.insert(options.begin(), folder / "d");
        ASSERT_EQ(Convert(options).status, 0);
        // Copied before the second run overwrites the file. Both runs share this process, so the
        // noise must restart with each conversion and not carry on from the last one.
        const std::string first = folder.Read("D.GIF");
        ASSERT_EQ(Convert(options).status, 0);
        EXPECT_EQ(folder.Read("D.GIF"), first);
    }
}

// Targa input of the converter: a colour-mapped file is converted through its
// map; a grey run-length file (type 11) and broken files are refused with
// status 1, leaving an older GIF as it was.
TEST(Tovrask, TargaInputAndFailures) {
    TempFolder folder;
    folder.Write("m.tga", ReadHostFile(FixturePath("im_mapped.tga")));
    ASSERT_EQ(Convert({folder / "m", "/i"}).status, 0);
    const PpmImage ppm = ReadPpm(FixturePath("pov64.ppm"));
    DecodedGif mapped = DecodeGifWithGiflib(folder / "M.GIF");
    // Checked before the loop, which uses the same position in the reference picture.
    ASSERT_EQ(mapped.pixels.size(), 16u * 12u);
    uint8_t palette6[256][3];
    InterfacePalette6(palette6);
    for (size_t i = 0; i < mapped.pixels.size(); ++i) {
        ASSERT_EQ(mapped.pixels[i],
                  FindNearestPaletteColour(palette6, ppm.rgb[i * 3] >> 2, ppm.rgb[i * 3 + 1] >> 2, ppm.rgb[i * 3 + 2] >> 2));
    }

    std::string base = folder / "B";
    // The messages contain the path, so it is put in capitals throughout, the form the converter
    // gives names. The cast to unsigned char matters because toupper is undefined for negative
    // values.
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each file has one thing wrong. The 16-bit index case, for instance, is complete, with 2 x 3
    // bytes of map and 2 of pixel, so it can only be refused for its index size.
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"grey run-length", ReadHostFile(FixturePath("im_grey_rle.tga")),
         "Le fichier " + base + ".TGA est d'un type Targa non supporté [0x0B]."},
        {"short header", "TRUEVISION", "Erreur lecture entête image Targa " + base + ".TGA."},
        {"cut short", ReadHostFile(FixturePath("pov_raw.tga")).substr(0, 300), "Fin de fichier imprévue pour " + base + ".TGA."},
        {"16-bit index", TargaHeader(1, 1, 1, 16, 0x20, 2, 24) + std::string(8, '\0'),
         "Ne supporte pas 16 bits dans une palette."},
        {"bad pixel size", TargaHeader(2, 1, 1, 48) + std::string(6, '\0'), "Mauvaise taille de pixel."},
        {"identification", TargaHeader(2, 1, 1, 24, 0x20, 0, 0, 40), "Lecture champ d'indentification de " + base + ".TGA."},
        // A picture without a pixel made an empty GIF no reader takes, with status 0.
        {"no width", TargaHeader(2, 0, 5, 24), "Erreur lecture entête image Targa " + base + ".TGA."},
        {"no height", TargaHeader(10, 7, 0, 24), "Erreur lecture entête image Targa " + base + ".TGA."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("B.TGA", c.bytes);
        // Stands for an earlier result; its bytes must survive, so a refused Targa may not cause
        // the GIF to be emptied.
        folder.Write("B.GIF", "old picture");
        ConverterRun run = Convert({base});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.out, c.message + "\n")) << run.out;
        EXPECT_EQ(folder.Read("B.GIF"), "old picture");
    }
}

// When the GIF cannot be written (here its name is taken by a folder) the
// conversion fails with status 1.
TEST(Tovrask, UnwritableOutputFails) {
    TempFolder folder;
    folder.Write("p.tga", ReadHostFile(FixturePath("pov_raw.tga")));
    // A folder cannot be opened for writing by any user, root included, which a read-only file
    // would not ensure.
    mkdir((folder / "P.GIF").c_str(), 0755);
    ConverterRun run = Convert({folder / "p"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.out, "Ne peut ouvrir le fichier")) << run.out;
}

// The built program, as the thumbnail renderer runs it: "/f /i", UTF-8 text.
TEST(Tovrask, ProgramRunsAndReportsStatus) {
    TempFolder folder;
    folder.Write("TEX0005.TGA", ReadHostFile(FixturePath("pov_raw.tga")));
    const std::string command =
        std::string("'") + MIRDAN_TOVRASK_EXE + "' '" + (folder / "TEX0005") + "' /f /i > '" + (folder / "log") + "' 2>&1";
    // system returns a wait status, not the exit code, hence WIFEXITED and WEXITSTATUS.
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(folder.Exists("TEX0005.GIF"));
    EXPECT_TRUE(Contains(folder.Read("log"), "Ecriture du fichier GIF...")) << folder.Read("log");
    // A missing input must reach the caller as exit status 1.
    status = std::system((std::string("'") + MIRDAN_TOVRASK_EXE + "' '" + (folder / "none") + "' > /dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The usage text goes to the error stream, so that one is kept and the normal output dropped.
    status = std::system((std::string("'") + MIRDAN_TOVRASK_EXE + "' 2> '" + (folder / "usage") + "' > /dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(Contains(folder.Read("usage"), "/o : Dithering organisé.\n"));
}

// Out of memory while counting colours ends the conversion with status 1; in
// the writing phase the lookups go on without caching.
TEST(Tovrask, MemoryFailures) {
    TempFolder folder;
    const int w = 64, h = 64;
    folder.Write("n.tga", TrueColourTarga(w, h, NoiseRgb(w, h, 2)));
    // Convert leaves this limit alone, so it holds for the next two runs. 64 x 64 = 4096 noise
    // pixels bring far more different colours than fit.
    Converter.table.chunkLimit = 1;  // about 2000 colours
    ConverterRun counting = Convert({folder / "n"});
    EXPECT_EQ(counting.status, 1);
    EXPECT_EQ(counting.err, "\nPlus de mémoire !\n\a");
    EXPECT_FALSE(folder.Exists("N.GIF"));

    // With /i the palette is given and no colours need counting, so the same limit no longer stops
    // the run.
    ConverterRun writing = Convert({folder / "n", "/i"});
    // Lifted before the assertion, which would otherwise leave the limit in force for later tests
    // if it failed.
    Converter.table.chunkLimit = 0;
    ASSERT_EQ(writing.status, 0) << writing.out;
    const std::string limited = folder.Read("N.GIF");
    ASSERT_EQ(Convert({folder / "n", "/i"}).status, 0);
    // The table only saves repeated searches, so the file must be the same with and without room
    // in it.
    EXPECT_EQ(folder.Read("N.GIF"), limited);
}
