// Pictures ImageMagick writes in every layout the formats allow, read by the
// modeller's readers and TOVRASK's, pixel for pixel against ImageMagick's own
// decoding of the same file; then every cut of them, which each reader
// refuses with its message.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "images/image_oracles.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/image_viewer.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/targa_reader.h"
#include "platform/process.h"
#include "platform/testing.h"
#include "support/temp_folder.h"
#include "tools/tga2gif/converter.h"

namespace {

bool RunMagick(const TempFolder& folder, const std::vector<std::string>& arguments) {
    ProcRequest request;
    request.program = "/usr/bin/env";
    request.arguments = {"convert"};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.environment = {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + folder.path()};
    int exitCode = -1;
    return ProcRunAndWait(request, exitCode) == ProcOk && exitCode == 0;
}

bool HaveMagick() {
    static const int have = [] {
        TempFolder folder;
        return RunMagick(folder, {"-size", "1x1", "xc:red", folder / "probe.ppm"}) ? 1 : 0;
    }();
    return have != 0;
}

// The first frame as ImageMagick decodes it, turned as its file says (convert
// keeps a Targa in file order without -auto-orient), its own size (offset dropped),
// colour channels without alpha.
PpmImage MagickPixels(const TempFolder& folder, const std::string& file) {
    const std::string out = folder / "oracle.ppm";
    if (!RunMagick(folder, {file + "[0]", "-auto-orient", "+repage", "-alpha", "off", "-depth", "8", out})) return {};
    return ReadPpm(out);
}

// Source pictures: a colour plasma with a fixed seed cut to the size asked.
std::vector<std::string> Source(const std::string& size) {
    return {"-seed", "5", "-size", size, "plasma:fractal"};
}

struct Variant {
    const char* name;
    const char* size;
    std::vector<std::string> options;   // ImageMagick options before the output
    int bits;                           // colour bits kept a channel (5 for 15/16-bit Targa)
};

// Targa in every layout: true colour 16/24/32 bits, grey, colour-mapped,
// raw and run-length, the four orientations, one pixel, 4096 wide, one wide.
const std::vector<Variant>& TargaVariants() {
    static const std::vector<Variant> variants = {
        {"24-bit raw bottom-up", "37x23", {"-type", "TrueColor"}, 8},
        {"24-bit rle", "37x23", {"-type", "TrueColor", "-compress", "RLE"}, 8},
        {"24-bit top-down", "37x23", {"-type", "TrueColor", "-orient", "TopLeft"}, 8},
        {"24-bit right to left", "37x23", {"-type", "TrueColor", "-orient", "BottomRight"}, 8},
        {"24-bit top-down right to left", "37x23", {"-type", "TrueColor", "-orient", "TopRight", "-compress", "RLE"},
         8},
        {"32-bit with alpha", "37x23", {"-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel"}, 8},
        {"32-bit rle", "37x23", {"-alpha", "set", "-channel", "A", "-fx", "j/h", "+channel", "-compress", "RLE"}, 8},
        {"16-bit", "37x23", {"-type", "TrueColor", "-depth", "5"}, 5},
        {"16-bit rle top-down", "37x23", {"-type", "TrueColor", "-depth", "5", "-compress", "RLE", "-orient", "TopLeft"},
         5},
        {"8-bit grey", "37x23", {"-type", "Grayscale"}, 8},
        {"8-bit grey rle", "37x23", {"-type", "Grayscale", "-compress", "RLE"}, 8},
        {"colour-mapped 256", "37x23", {"+dither", "-colors", "256", "-type", "Palette"}, 8},
        {"colour-mapped 2 rle", "37x23", {"+dither", "-colors", "2", "-type", "Palette", "-compress", "RLE"}, 8},
        {"colour-mapped top-down right to left", "37x23",
         {"+dither", "-colors", "20", "-type", "Palette", "-orient", "TopRight"}, 8},
        {"1x1", "1x1", {"-type", "TrueColor"}, 8},
        {"4096 wide rle", "4096x3", {"-type", "TrueColor", "-compress", "RLE"}, 8},
        {"1 wide", "1x300", {"-type", "TrueColor", "-orient", "TopLeft"}, 8},
    };
    return variants;
}

// The viewer looks for a key while it shrinks: thousands of pictures read
// in one test count as a program waiting for input unless each starts afresh.
void QuietSinceInput() {
    std::string error;
    TestLoadInputScript("", error);
}

// Text mode, where a box is recorded and does not wait for a key.
class PictureSweep : public ::testing::Test {
protected:
    void SetUp() override { TestResetPlatform(); }
};

// A channel as a reader keeps it, compared at the bits the file holds.
int Kept(int value, int bits) { return bits == 8 ? value : (value * ((1 << bits) - 1) + 127) / 255; }

// The reader's pixel (x, y) as RGB.
void TargaPixel(TargaImage& image, int x, int y, uint8_t rgb[3]) {
    if (image.mapped) {
        const uint8_t index = image.IndexRow(y)[x];
        const TargaColour c = index < image.colourMap.size() ? image.colourMap[index] : TargaColour{};
        rgb[0] = static_cast<uint8_t>(c.red);
        rgb[1] = static_cast<uint8_t>(c.green);
        rgb[2] = static_cast<uint8_t>(c.blue);
        return;
    }
    rgb[0] = image.RedRow(y)[x];
    rgb[1] = image.GreenRow(y)[x];
    rgb[2] = image.BlueRow(y)[x];
}

// Every pixel of the image equals the oracle's at the file's bits.
void ExpectSamePixels(TargaImage& image, const PpmImage& oracle, int bits, const std::string& who) {
    SCOPED_TRACE(who);
    ASSERT_EQ(image.width, oracle.width);
    ASSERT_EQ(image.height, oracle.height);
    int wrong = 0;
    for (int y = 0; y < oracle.height && wrong < 3; ++y) {
        for (int x = 0; x < oracle.width && wrong < 3; ++x) {
            uint8_t got[3];
            TargaPixel(image, x, y, got);
            const uint8_t* want = &oracle.rgb[(static_cast<size_t>(y) * oracle.width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                const int have = bits == 8 ? got[c] : got[c] >> (8 - bits);
                if (have != Kept(want[c], bits)) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": " << have << " want "
                                  << Kept(want[c], bits);
                    ++wrong;
                    break;
                }
            }
        }
    }
}

// TOVRASK's reader, with its console in a scratch file.
bool ConverterReads(const std::string& path, std::string& console) {
    FILE* out = std::tmpfile();
    Converter.out = out;
    Converter.err = out;
    Converter.image = TargaImage{};
    const bool ok = LoadTargaPlanes(path.c_str());
    std::fflush(out);
    std::rewind(out);
    console.clear();
    char chunk[512];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, out)) > 0) console.append(chunk, got);
    std::fclose(out);
    Converter.out = stdout;
    Converter.err = stderr;
    return ok;
}

}  // namespace

TEST_F(PictureSweep, TargaLayoutsMatchImageMagick) {
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder folder;
    for (const Variant& v : TargaVariants()) {
        SCOPED_TRACE(v.name);
        const std::string file = folder / "x.tga";
        std::vector<std::string> arguments = Source(v.size);
        arguments.insert(arguments.end(), v.options.begin(), v.options.end());
        arguments.push_back("TGA:" + file);
        ASSERT_TRUE(RunMagick(folder, arguments));
        const PpmImage oracle = MagickPixels(folder, file);
        ASSERT_FALSE(oracle.rgb.empty());

        ClearRecordedMessages();
        TargaImage image;
        ASSERT_TRUE(ReadTargaImage(image, file.c_str())) << LastErrorText();
        ExpectSamePixels(image, oracle, v.bits, "modeller");

        // TOVRASK takes every layout but run-length grey (type 11).
        std::string console;
        if (image.type == 11) {
            EXPECT_FALSE(ConverterReads(file, console));
            EXPECT_NE(console.find("d'un type Targa non supporté [0x0B]"), std::string::npos) << console;
        } else {
            ASSERT_TRUE(ConverterReads(file, console)) << console;
            ExpectSamePixels(Converter.image, oracle, v.bits, "TOVRASK");
        }

        // The viewer takes every true-colour layout and refuses a mapped one.
        ViewImage view;
        ClearRecordedMessages();
        QuietSinceInput();
        EXPECT_EQ(LoadViewImage(file.c_str(), view), !image.mapped) << LastErrorText();
        if (image.mapped) {
            EXPECT_EQ(LastErrorText(), "Can't read 8 bits TGA file");
        }
    }
}

// Header fields other writers set: a colour map that starts at a later index,
// the map fields of a file whose map type says it has none, a map of 16-bit
// and 32-bit entries.
TEST_F(PictureSweep, TargaHeaderFieldsMatchImageMagick) {
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    auto header = [](int mapType, int type, int first, int length, int entryBits, int width, int height, int bits,
                     int descriptor) {
        std::string h = TargaHeader(type, width, height, bits, static_cast<uint8_t>(descriptor), length, entryBits);
        h[1] = static_cast<char>(mapType);
        h[3] = static_cast<char>(first & 0xFF);
        h[4] = static_cast<char>(first >> 8);
        return h;
    };
    auto bytes = [](std::initializer_list<int> list) {
        std::string s;
        for (int b : list) s += static_cast<char>(b);
        return s;
    };
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"map from index 10", header(1, 1, 10, 2, 24, 2, 1, 8, 0x20) + bytes({0, 0, 255, 0, 255, 0, 10, 11})},
        {"map from index 200, run-length", header(1, 9, 200, 3, 24, 3, 2, 8, 0x00) +
                                               bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0x82, 201, 0x02, 202, 200, 201})},
        {"no map, stray map fields", header(0, 2, 3, 5, 24, 2, 1, 24, 0x20) + bytes({0, 0, 255, 0, 255, 0})},
        {"no map, stray fields, grey", header(0, 3, 0, 9, 16, 3, 1, 8, 0x30) + bytes({10, 128, 250})},
        {"16-bit map entries", header(1, 1, 0, 2, 16, 2, 1, 8, 0x20) + bytes({0x1F, 0x00, 0x00, 0x7C, 1, 0})},
        {"32-bit map entries", header(1, 1, 0, 2, 32, 2, 1, 8, 0x20) + bytes({9, 8, 7, 0, 1, 2, 3, 255, 1, 0})},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("h.tga", c.file);
        const std::string file = folder / "h.tga";
        const PpmImage oracle = MagickPixels(folder, file);
        ASSERT_FALSE(oracle.rgb.empty());
        const int bits = std::strstr(c.name, "16-bit") != nullptr ? 5 : 8;
        ClearRecordedMessages();
        TargaImage image;
        ASSERT_TRUE(ReadTargaImage(image, file.c_str())) << LastErrorText();
        ExpectSamePixels(image, oracle, bits, "modeller");
        std::string console;
        ASSERT_TRUE(ConverterReads(file, console)) << console;
        ExpectSamePixels(Converter.image, oracle, bits, "TOVRASK");
    }
}

namespace {

// The modeller reads GIF87a only: a GIF89a written for its extensions gets
// the older signature (the reader skips extensions).
void MakeGif87(const std::string& path) {
    std::string bytes = ReadHostFile(path);
    ASSERT_GE(bytes.size(), 13u);
    bytes.replace(0, 6, "GIF87a");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Moves the global colour table of a one-image GIF into the image's own.
void MakeLocalTable(const std::string& path) {
    std::string bytes = ReadHostFile(path);
    ASSERT_GE(bytes.size(), 13u);
    const uint8_t screen = static_cast<uint8_t>(bytes[10]);
    ASSERT_NE(screen & 0x80, 0);
    const size_t tableSize = size_t{3} << ((screen & 7) + 1);
    const std::string table = bytes.substr(13, tableSize);
    bytes.erase(13, tableSize);
    bytes[10] = static_cast<char>(screen & 0x70);
    size_t at = 13;
    while (at < bytes.size() && bytes[at] == '!') {   // extensions before the image
        at += 2;
        while (at < bytes.size() && bytes[at] != 0) at += static_cast<uint8_t>(bytes[at]) + 1;
        ++at;
    }
    ASSERT_LT(at + 10, bytes.size());
    ASSERT_EQ(bytes[at], ',');
    bytes[at + 9] = static_cast<char>((bytes[at + 9] & 0x40) | 0x80 | (screen & 7));
    bytes.insert(at + 10, table);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

enum GifMake { Plain, Gif89Patched, LocalTable };

struct GifVariant {
    const char* name;
    const char* size;
    std::vector<std::string> options;
    GifMake make;
};

const std::vector<GifVariant>& GifVariants() {
    static const std::vector<GifVariant> variants = {
        {"1 bit", "41x27", {"+dither", "-colors", "2"}, Plain},
        {"2 bits", "41x27", {"+dither", "-colors", "4"}, Plain},
        {"3 bits", "41x27", {"+dither", "-colors", "8"}, Plain},
        {"4 bits", "41x27", {"+dither", "-colors", "16"}, Plain},
        {"5 bits", "41x27", {"+dither", "-colors", "32"}, Plain},
        {"6 bits", "41x27", {"+dither", "-colors", "64"}, Plain},
        {"7 bits", "41x27", {"+dither", "-colors", "128"}, Plain},
        {"8 bits", "41x27", {"-colors", "256"}, Plain},
        {"8 bits interlaced", "41x27", {"-colors", "256", "-interlace", "GIF"}, Plain},
        {"interlaced 1 row", "50x1", {"-interlace", "GIF"}, Plain},
        {"interlaced 5 rows", "3x5", {"-interlace", "GIF"}, Plain},
        {"1x1", "1x1", {}, Plain},
        {"4096 wide", "4096x2", {}, Plain},
        {"1 wide", "1x300", {}, Plain},
        {"local colour table", "41x27", {"+dither", "-colors", "64"}, LocalTable},
        {"local table interlaced", "41x27", {"+dither", "-colors", "8", "-interlace", "GIF"}, LocalTable},
        {"transparency", "41x27", {"+dither", "-colors", "16", "-fill", "none", "-draw", "rectangle 3,3 20,12"},
         Gif89Patched},
        {"comment and transparency", "41x27", {"-colors", "256", "-comment", "made here", "-transparent-color", "red",
                                               "-fuzz", "30%", "-transparent", "blue"},
         Gif89Patched},
        {"first of several frames", "41x27", {"(", "+clone", "-negate", ")", "-loop", "0", "-delay", "20"},
         Gif89Patched},
        {"frame inside a larger screen", "41x27", {"-repage", "80x60+7+5"}, Gif89Patched},
    };
    return variants;
}

}  // namespace

TEST_F(PictureSweep, GifLayoutsMatchImageMagick) {
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder folder;
    for (const GifVariant& v : GifVariants()) {
        SCOPED_TRACE(v.name);
        const std::string file = folder / "x.gif";
        std::vector<std::string> arguments = Source(v.size);
        arguments.insert(arguments.end(), v.options.begin(), v.options.end());
        arguments.push_back((v.make == Gif89Patched ? "GIF:" : "GIF87:") + file);
        ASSERT_TRUE(RunMagick(folder, arguments));
        if (v.make == Gif89Patched) MakeGif87(file);
        if (v.make == LocalTable) MakeLocalTable(file);
        const PpmImage oracle = MagickPixels(folder, file);
        ASSERT_FALSE(oracle.rgb.empty());

        ClearRecordedMessages();
        int32_t width = 0, height = 0;
        ASSERT_TRUE(ReadGifFile(width, height, file.c_str(), nullptr, 0, true)) << LastErrorText();
        ASSERT_EQ(width, oracle.width);
        ASSERT_EQ(height, oracle.height);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height + kImageBlockHeader);
        ASSERT_TRUE(ReadGifFile(width, height, file.c_str(), pixels.data(), pixels.size(), false)) << LastErrorText();
        int wrong = 0;
        for (size_t i = 0; i < static_cast<size_t>(width) * height && wrong < 3; ++i) {
            if (std::memcmp(GifPalette[pixels[i]], &oracle.rgb[i * 3], 3) != 0) {
                ADD_FAILURE() << "pixel " << i % width << "," << i / width << " index " << int{pixels[i]};
                ++wrong;
            }
        }
        ViewImage view;
        QuietSinceInput();
        EXPECT_TRUE(LoadViewImage(file.c_str(), view)) << LastErrorText();
    }
}

namespace {

// What a reader made of a file: refused (with the message it showed) or
// the picture as RGB.
struct Reading {
    bool ok = false;
    std::string message;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

void TakePixels(Reading& r, TargaImage& image) {
    if (!r.ok) return;
    r.width = image.width;
    r.height = image.height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t p[3];
            TargaPixel(image, x, y, p);
            r.rgb.insert(r.rgb.end(), p, p + 3);
        }
    }
}

Reading ReadWithModellerTarga(const std::string& file) {
    Reading r;
    ClearRecordedMessages();
    TargaImage image;
    r.ok = ReadTargaImage(image, file.c_str());
    r.message = LastErrorText();
    TakePixels(r, image);
    return r;
}

Reading ReadWithConverter(const std::string& file) {
    Reading r;
    r.ok = ConverterReads(file, r.message);
    TakePixels(r, Converter.image);
    return r;
}

Reading ReadWithGifReader(const std::string& file) {
    Reading r;
    ClearRecordedMessages();
    int32_t w = 0, h = 0;
    if (!ReadGifFile(w, h, file.c_str(), nullptr, 0, true)) {
        r.message = LastErrorText();
        return r;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h + kImageBlockHeader);
    r.ok = ReadGifFile(w, h, file.c_str(), pixels.data(), pixels.size(), false);
    r.message = LastErrorText();
    if (!r.ok) return r;
    r.width = w;
    r.height = h;
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) r.rgb.insert(r.rgb.end(), GifPalette[pixels[i]], GifPalette[pixels[i]] + 3);
    return r;
}

Reading ReadWithViewer(const std::string& file) {
    Reading r;
    ClearRecordedMessages();
    QuietSinceInput();
    ViewImage view;
    r.ok = LoadViewImage(file.c_str(), view);
    r.message = LastErrorText();
    r.width = view.width;
    r.height = view.height;
    r.rgb = view.block;
    return r;
}

struct Reader {
    const char* name;
    std::function<Reading(const std::string&)> read;
};

// Every cut of a good file is refused with a message, or read as the whole
// file is (a cut in what follows the picture); never taken half.
void SweepCuts(const TempFolder& folder, const std::string& good, const std::vector<Reader>& readers) {
    const std::string bytes = ReadHostFile(good);
    ASSERT_FALSE(bytes.empty());
    const std::string cut = folder / (good.substr(good.size() - 4) == ".gif" ? "cut.gif" : "cut.tga");
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        const Reading whole = reader.read(good);
        ASSERT_TRUE(whole.ok) << whole.message;
        int faults = 0;
        for (size_t length = 0; length < bytes.size() && faults < 3; ++length) {
            folder.Write(cut.substr(folder.path().size() + 1), bytes.substr(0, length));
            const Reading r = reader.read(cut);
            if (!r.ok && r.message.empty()) {
                ADD_FAILURE() << "cut at " << length << " of " << bytes.size() << " refused without a word";
                ++faults;
            } else if (r.ok && (r.width != whole.width || r.height != whole.height || r.rgb != whole.rgb)) {
                ADD_FAILURE() << "cut at " << length << " of " << bytes.size() << " taken as a picture";
                ++faults;
            }
        }
    }
}

}  // namespace

TEST_F(PictureSweep, EveryCutIsRefusedWithItsMessage) {
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder folder;
    const std::vector<Reader> targaReaders = {
        {"modeller", ReadWithModellerTarga}, {"TOVRASK", ReadWithConverter}, {"viewer", ReadWithViewer}};
    const std::vector<Reader> gifReaders = {{"modeller", ReadWithGifReader}, {"viewer", ReadWithViewer}};
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool gif;
    } cases[] = {
        {"targa raw", {"-type", "TrueColor", "-orient", "TopLeft"}, false},
        {"targa rle", {"-type", "TrueColor", "-compress", "RLE"}, false},
        {"targa 16-bit rle", {"-type", "TrueColor", "-depth", "5", "-compress", "RLE"}, false},
        {"targa 32-bit", {"-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel"}, false},
        {"gif interlaced", {"-colors", "256", "-interlace", "GIF"}, true},
        {"gif 2 colours", {"+dither", "-colors", "2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder / (c.gif ? "good.gif" : "good.tga");
        std::vector<std::string> arguments = Source("19x13");
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back((c.gif ? "GIF87:" : "TGA:") + file);
        ASSERT_TRUE(RunMagick(folder, arguments));
        SweepCuts(folder, file, c.gif ? gifReaders : targaReaders);
    }
    // A colour-mapped Targa: the viewer refuses it whole, so its cuts go to the two readers.
    const std::string mapped = folder / "mapped.tga";
    std::vector<std::string> arguments = Source("19x13");
    arguments.insert(arguments.end(), {"+dither", "-colors", "30", "-type", "Palette", "-compress", "RLE", "TGA:" + mapped});
    ASSERT_TRUE(RunMagick(folder, arguments));
    SweepCuts(folder, mapped, {{"modeller", ReadWithModellerTarga}, {"TOVRASK", ReadWithConverter}});
}

// Lying headers: each byte of a file's head (and of its end) set to values
// that mean something else; every reader refuses the file with a message or
// reads a whole picture.
TEST_F(PictureSweep, LyingBytesAreRefusedWithAMessageOrRead) {
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder folder;
    struct Case {
        const char* file;
        std::vector<std::string> options;
        std::vector<Reader> readers;
        size_t head;   // bytes at the start that are swept
    } cases[] = {
        {"a.tga", {"-type", "TrueColor", "-compress", "RLE"},
         {{"modeller", ReadWithModellerTarga}, {"TOVRASK", ReadWithConverter}, {"viewer", ReadWithViewer}}, 24},
        {"b.tga", {"+dither", "-colors", "5", "-type", "Palette"},
         {{"modeller", ReadWithModellerTarga}, {"TOVRASK", ReadWithConverter}}, 40},
        {"c.gif", {"+dither", "-colors", "4", "-interlace", "GIF"},
         {{"modeller", ReadWithGifReader}, {"viewer", ReadWithViewer}}, 40},
    };
    const int values[] = {0x00, 0x01, 0x02, 0x07, 0x08, 0x0F, 0x10, 0x20, 0x7F, 0x80, 0xFE, 0xFF};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> arguments = Source("6x5");
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(folder / c.file);
        ASSERT_TRUE(RunMagick(folder, arguments));
        const std::string bytes = ReadHostFile(folder / c.file);
        std::vector<size_t> positions;
        for (size_t i = 0; i < c.head && i < bytes.size(); ++i) positions.push_back(i);
        for (size_t i = bytes.size() > 8 ? bytes.size() - 8 : 0; i < bytes.size(); ++i) positions.push_back(i);
        for (const Reader& reader : c.readers) {
            SCOPED_TRACE(reader.name);
            int faults = 0;
            for (size_t at : positions) {
                for (int value : values) {
                    std::string changed = bytes;
                    changed[at] = static_cast<char>(value);
                    folder.Write(std::string("m") + c.file, changed);
                    const Reading r = reader.read(folder / (std::string("m") + c.file));
                    const bool consistent =
                        r.ok ? r.width > 0 && r.height > 0 : !r.message.empty();
                    if (!consistent && faults++ < 3) {
                        ADD_FAILURE() << "byte " << at << " = " << value << (r.ok ? ": no picture" : ": no message");
                    }
                }
            }
        }
    }
}

namespace {

// POV-Ray 3.7's reading of a Targa file: an orthographic render of it as an
// image map, one pixel a texel, in linear gamma. Empty when POV-Ray refuses it.
PpmImage PovRayPixels(const TempFolder& folder, const std::string& bytes, int width, int height) {
    folder.Write("pov/map.tga", bytes);
    folder.Write("pov/s.pov",
                 "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
                 "camera { orthographic location <0.5,0.5,-1> look_at <0.5,0.5,0> right x up y }\n"
                 "plane { z, 0 pigment { image_map { tga \"map.tga\" gamma 1.0 } } finish { ambient 1 diffuse 0 } }\n");
    std::remove((folder / "pov/out.ppm").c_str());
    ProcRequest request;
    request.program = "/usr/bin/env";
    request.arguments = {"povray", "-d", "-p", "-A", "+FP", "+W" + std::to_string(width), "+H" + std::to_string(height),
                         "+Oout.ppm", "File_Gamma=1.0", "s.pov"};
    request.environment = {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + folder.path()};
    request.directory = folder / "pov";
    request.stdoutFile = folder / "pov/log";
    request.stderrFile = folder / "pov/log";
    int exitCode = -1;
    if (ProcRunAndWait(request, exitCode) != ProcOk || exitCode != 0) return {};
    return ReadPpm(folder / "pov/out.ppm");
}

bool HavePovRay() {
    static const int have = [] {
        TempFolder folder;
        return PovRayPixels(folder, TargaHeader(3, 1, 1, 8) + std::string(1, '\x80'), 1, 1).rgb.size() == 3 ? 1 : 0;
    }();
    return have != 0;
}

}  // namespace

// A height field's heights come from the Targa file as POV-Ray reads it, so
// the wireframe is the render's: every layout ImageMagick writes and the
// header fields other writers set, read by the height-field reading against
// POV-Ray's own (a file POV-Ray refuses is refused, with a message).
TEST_F(PictureSweep, HeightFieldTargaReadsAsPovRayDoes) {
    if (!HaveMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    if (!HavePovRay()) GTEST_SKIP() << "povray is not installed";
    TempFolder folder;
    std::vector<std::pair<std::string, std::string>> files;   // name, bytes
    std::vector<int> bits;
    // POV-Ray's image map takes 16-bit pixels without their top bit and
    // 32-bit pixels below full alpha as transparent; a height field reads
    // their colours alone, so those go opaque.
    std::vector<Variant> variants;
    for (const Variant& v : TargaVariants()) {
        if (std::string(v.size) == "4096x3") continue;   // a long render, the same code as 37x23
        if (std::strncmp(v.name, "32-bit", 6) == 0) continue;
        variants.push_back(v);
    }
    variants.push_back({"32-bit opaque", "37x23", {"-alpha", "opaque", "-type", "TrueColorAlpha"}, 8});
    variants.push_back({"32-bit opaque rle top-down", "37x23",
                        {"-alpha", "opaque", "-type", "TrueColorAlpha", "-compress", "RLE", "-orient", "TopLeft"}, 8});
    for (const Variant& v : variants) {
        std::vector<std::string> arguments = Source(v.size);
        arguments.insert(arguments.end(), v.options.begin(), v.options.end());
        arguments.push_back("TGA:" + (folder / "v.tga"));
        ASSERT_TRUE(RunMagick(folder, arguments)) << v.name;
        std::string bytes = ReadHostFile(folder / "v.tga");
        if (bytes[2] == 2 && bytes[16] == 16) {
            for (size_t at = 18 + static_cast<uint8_t>(bytes[0]) + 1; at < bytes.size(); at += 2) bytes[at] |= '\x80';
        } else if (bytes[16] == 16) {
            continue;   // run-length 16-bit: the same pixels as the raw file
        }
        files.emplace_back(v.name, bytes);
        bits.push_back(8);   // POV-Ray widens 5 bits as the modeller does (times 8)
    }
    auto header = [](int mapType, int type, int first, int length, int width, int descriptor) {
        std::string h = TargaHeader(type, width, 1, type == 2 ? 24 : 8, static_cast<uint8_t>(descriptor), length, 24);
        h[1] = static_cast<char>(mapType);
        h[3] = static_cast<char>(first);
        return h;
    };
    const std::string red = std::string("\0\0\xFF", 3), green = std::string("\0\xFF\0", 3);
    files.emplace_back("map from index 10", header(1, 1, 10, 2, 2, 0x20) + red + green + "\x0A\x0B");
    files.emplace_back("map from index 1, indexes in the map", header(1, 1, 1, 2, 2, 0x20) + red + green + "\x01\x00");
    files.emplace_back("no map, stray map fields", header(0, 2, 0, 2, 2, 0x20) + red + green);
    files.emplace_back("index past the map", header(1, 1, 0, 2, 3, 0x20) + red + green + std::string("\x00\x01\x02", 3));
    bits.insert(bits.end(), 4, 8);
    TargaReadOptions asPovRay;
    asPovRay.asPovRay = true;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].first);
        const std::string& bytes = files[i].second;
        const int width = static_cast<uint8_t>(bytes[12]) | static_cast<uint8_t>(bytes[13]) << 8;
        const int height = static_cast<uint8_t>(bytes[14]) | static_cast<uint8_t>(bytes[15]) << 8;
        const PpmImage pov = PovRayPixels(folder, bytes, width, height);
        folder.Write("h.tga", bytes);
        ClearRecordedMessages();
        TargaImage image;
        const bool read = ReadTargaImage(image, (folder / "h.tga").c_str(), asPovRay);
        ASSERT_EQ(read, !pov.rgb.empty()) << (read ? "POV-Ray refuses it: " + ReadHostFile(folder / "pov/log")
                                                   : "refused: " + LastErrorText());
        if (read) {
            ExpectSamePixels(image, pov, bits[i], "height field");
        } else {
            EXPECT_FALSE(LastErrorText().empty());
        }
        // The check before a render passes what POV-Ray opens, and refuses what
        // the header shows it refuses (an index past the map needs the pixels).
        ImageProbe probe;
        const bool probed = ProbeImageFile((folder / "h.tga").c_str(), probe);
        EXPECT_TRUE(probed || pov.rgb.empty());
        EXPECT_FALSE(probed && files[i].first == "no map, stray map fields");
    }
}
