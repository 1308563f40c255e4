// TOVRASK's command line, its Targa input and the order of the steps.
#include "tools/tga2gif/converter.h"

#include <cctype>
#include <cstdarg>
#include <cstring>

#include "platform/dos.h"
#include "shared/interface_palette.h"

// Shared by the palette, pixel and writer functions, which take no state argument, so one
// conversion can run at a time. ConverterMain resets it before anything else.
ConverterState Converter;

namespace {

constexpr const char* kProgramName = "TOVRASK";
constexpr const char* kVersion = "1.0.000";

// Prints a failure of the reading. A failed conversion ends with status 1.
void FailConversion(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FailConversion(const char* format, ...) {
    // vsnprintf cuts a longer message at 511 characters and still ends it, so a very long path
    // cannot overrun the buffer.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fputs(text, Converter.out);
    std::fputc('\n', Converter.out);
}

void PrintUsage(const char* argv0) {
    // The usage line shows the bare program name in lower case: "C:\TOOLS\TOVRASK.EXE" becomes
    // "tovrask.exe". A null argv0 falls back to the built-in name.
    std::string name = argv0 ? argv0 : kProgramName;
    size_t cut = name.find_last_of("\\/");
    if (cut != std::string::npos) name = name.substr(cut + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::fprintf(Converter.err, " Syntaxe :  %s [options]\n\n", name.c_str());
    std::fputs("      /f : Dithering Floyd Steinberg.\n"
               "      /o : Dithering organisé.\n"
               "      /n : Bruit aléatoire.\n"
               "      /m : Découpage médian.\n"
               "      /g : Niveau de gris.\n"
               "      /i : Palette pour interface (textures, motifs).\n",
               Converter.err);
}

// Brings back the defaults so that nothing of an earlier run leaks into this one. The median-cut
// boxes are left as they are, because BuildMedianCutPalette fills all 256 before it reads them.
void ResetConverter(FILE* out, FILE* err) {
    Converter.paletteMode = PalettePopularity;
    Converter.greyVariant = 0;
    Converter.ordered = false;
    Converter.noiseAmplitude = 0;
    Converter.diffusion = false;
    Converter.writing = false;
    Converter.baseName.clear();
    Converter.image = TargaImage{};
    ClearColourTable(Converter.table);
    std::memset(Converter.palette6, 0, sizeof Converter.palette6);
    std::memset(Converter.palette8, 0, sizeof Converter.palette8);
    SeedNoiseRandom(Converter.random);
    // The diffusion is ended before its state is overwritten. The blank state matters too:
    // GetPixelIndexDiffused takes a null lookup as the sign that it must set itself up.
    EndErrorDiffusion(Converter.diffusionState);
    Converter.diffusionState = ErrorDiffusion{};
    // No row is numbered -1, so the first pixel of row 0 counts as a new row.
    Converter.lastRow = -1;
    Converter.outOfMemory = false;
    Converter.out = out;
    Converter.err = err;
}

// Every pixel's 6-bit colour counted once.
bool CountPictureColours() {
    TargaImage& image = Converter.image;
    // The red plane gives the number of pixels; the green and blue planes must be as long.
    const size_t pixels = image.red.size();
    for (size_t i = 0; i < pixels; ++i) {
        // Dropping two bits brings 0..255 to 0..63, so up to four neighbouring levels of a channel
        // fall together: 252 to 255 all count as 63.
        if (!CountColour(image.red[i] >> 2, image.green[i] >> 2, image.blue[i] >> 2, 1)) {
            std::fputs("\nPlus de mémoire !\n\a", Converter.err);
            return false;
        }
    }
    return true;
}

}  // namespace

bool LoadTargaPlanes(const char* path) {
    FILE* file = DosOpenFile(path, "rb");
    if (file == nullptr) {
        FailConversion("Ne peut ouvrir le fichier %s.", path);
        return false;
    }
    TargaReadOptions options;
    options.acceptGreyRunLength = false;
    options.keepAlpha = true;
    TargaImage& image = Converter.image;
    TargaResult result = ReadTargaStream(file, image, options);
    // Closed before the result is examined, so the many failure returns below need no clean-up.
    std::fclose(file);
    switch (result) {
        case TargaResult::Ok: break;
        case TargaResult::BadHeader: FailConversion("Erreur lecture entête image Targa %s.", path); return false;
        case TargaResult::UnsupportedType:
            FailConversion("Le fichier %s est d'un type Targa non supporté [0x%02X].", path, image.type);
            return false;
        case TargaResult::BadIdentification: FailConversion("Lecture champ d'indentification de %s.", path); return false;
        case TargaResult::BadMapIndexSize:
            FailConversion("Ne supporte pas %d bits dans une palette.", image.pixelBits);
            return false;
        case TargaResult::BadPixelSize: FailConversion("Mauvaise taille de pixel."); return false;
        case TargaResult::NoMemory: FailConversion("Plus de mémoire pour l'image %s.", path); return false;
        case TargaResult::PrematureEof:
        case TargaResult::PrematureEofPacket: FailConversion("Fin de fichier imprévue pour %s.", path); return false;
        case TargaResult::BadMapIndex: FailConversion("Index de palette invalide dans %s.", path); return false;
    }
    if (image.mapped) {
        // The conversion reads colour planes: expand the indexes through the
        // map (an index past its end is black).
        const size_t pixels = image.index.size();
        try {
            // The planes start at zero, which is what makes an index past the map black: the loop
            // below simply skips that pixel.
            image.red.assign(pixels, 0);
            image.green.assign(pixels, 0);
            image.blue.assign(pixels, 0);
        } catch (const std::bad_alloc&) {
            FailConversion("Plus de mémoire pour l'image %s.", path);
            return false;
        }
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t index = image.index[i];
            if (index >= image.colourMap.size()) continue;
            const TargaColour& c = image.colourMap[index];
            image.red[i] = static_cast<uint8_t>(c.red);
            image.green[i] = static_cast<uint8_t>(c.green);
            image.blue[i] = static_cast<uint8_t>(c.blue);
        }
        // The indexes are no longer needed once the planes are filled. Clearing the mapped flag
        // keeps the image consistent with its contents, now plain colour planes.
        image.index.clear();
        image.index.shrink_to_fit();
        image.mapped = false;
    }
    return true;
}

// Runs reset, options, reading, counting, palette, mapping and writing in that order, each step
// relying on the results of those before it. A failure before the writing returns 1 without having
// touched the GIF.
int ConverterMain(int argc, char** argv, FILE* out, FILE* err) {
    ResetConverter(out, err);
    std::fprintf(out, "\n%s version %s\n", kProgramName, kVersion);
    std::fputs("Multiples conversions de TGA (24 bits) vers GIF (8 bits).\n\n", out);
    if (argc < 2) {
        PrintUsage(argc > 0 ? argv[0] : nullptr);
        return 1;
    }
    // Later arguments win: of several names the last is kept, and of /m, /g and /i the last sets
    // the palette. /f, /o and /n add up instead.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.empty()) continue;
        for (char& c : arg) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A host path ("/home/user/pic": a '/' after the first) is a name too.
        const bool hostPath = arg.size() > 2 && arg[0] == '/' && arg.find('/', 1) != std::string::npos;
        if (arg[0] != '/' || hostPath) {
            // The lower case was for comparing options; a name goes on in upper case, so
            // "pics/cat" asks for "PICS/CAT.TGA".
            for (char& c : arg) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            Converter.baseName = arg;
            continue;
        }
        // The letter after the slash decides and the rest is ignored, so "/floyd" acts as "/f". A
        // lone "/" gives the zero character and ends as an unknown option.
        switch (arg.size() > 1 ? arg[1] : '\0') {
            case 'f': Converter.diffusion = true; break;
            case 'o': Converter.ordered = true; break;
            case 'n':
                Converter.noiseAmplitude = 8;
                // The seed is fixed, so the noise does not depend on when the program is run.
                SeedNoiseRandom(Converter.random, 1962);
                break;
            case 'm': Converter.paletteMode = PaletteMedianCut; break;
            case 'g': Converter.paletteMode = PaletteGrey; break;
            case 'i': Converter.paletteMode = PaletteInterface; break;
            default:
                std::fprintf(out, "Option inconnue %s.\a\n", arg.c_str());
                return 1;
        }
    }
    const std::string input = Converter.baseName + ".TGA";
    const std::string output = Converter.baseName + ".GIF";

    std::fprintf(out, "Lecture fichier Targa %s...\n", input.c_str());
    if (!LoadTargaPlanes(input.c_str())) return 1;
    TargaImage& image = Converter.image;
    std::fprintf(out, "%s, taille %dx%d pixels.\n", input.c_str(), image.width, image.height);

    const uint8_t mode = Converter.paletteMode;
    // These two palettes are made from the picture's colours and need the counts. The grey and
    // interface palettes are the same for any picture.
    if (mode == PalettePopularity || mode == PaletteMedianCut) {
        std::fputs("Elabore l'arbre des couleurs.\n", out);
        if (!CountPictureColours()) return 1;
        std::fprintf(out, "Trouvé %lu couleurs.\n", static_cast<unsigned long>(Converter.table.count));
    }
    // The popularity and median-cut builders read the table values as counts, so they must run
    // before MapTableToPalette replaces those values.
    switch (mode) {
        case PalettePopularity: BuildPopularityPalette(); break;
        case PaletteMedianCut: BuildMedianCutPalette(); break;
        case PaletteGrey:
            if (!BuildGreyPalette()) return 1;
            break;
        case PaletteInterface:
            for (int i = 0; i < 256; ++i) {
                for (int c = 0; c < 3; ++c) {
                    Converter.palette8[i][c] = InitialInterfacePalette[i][c];
                    // The 6-bit copy serves the colour search, the 8-bit one goes into the file.
                    Converter.palette6[i][c] = static_cast<uint8_t>(InitialInterfacePalette[i][c] >> 2);
                }
            }
            break;
        default: std::fputs("Pas de méthode de palette choisie.\n", out); return 1;
    }
    // Widens the 6-bit palette so that full intensity stays full: 63 * 255 / 63 is 255, where a
    // shift by two would stop at 252; 32 becomes 129. Grey takes the entry number itself, since
    // its 6-bit copy has just 64 levels. The interface palette already has its exact 8-bit values.
    if (mode != PaletteInterface) {
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c) {
                Converter.palette8[i][c] =
                    static_cast<uint8_t>(mode == PaletteGrey ? i : Converter.palette6[i][c] * 255 / 63);
            }
        }
    }
    // Needs the finished 6-bit palette. From here on the table values are palette indexes and the
    // counts are gone.
    if (mode == PalettePopularity || mode == PaletteMedianCut) MapTableToPalette();

    Converter.writing = true;
    std::fputs("Ecriture du fichier GIF...\n", out);
    uint8_t red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = Converter.palette8[i][0];
        green[i] = Converter.palette8[i][1];
        blue[i] = Converter.palette8[i][2];
    }
    // The writer asks for pixels through a function, so the dithering is chosen here once.
    // GetPixelIndexDiffused passes on the noise amplitude but not the ordered setting, which is
    // applied in GetPixelIndexPlain.
    const bool written = WriteGifFile(output.c_str(), image.width, image.height, 0, 8, red, green, blue,
                                      Converter.diffusion ? GetPixelIndexDiffused : GetPixelIndexPlain);
    std::fputs("\n", out);
    // Reached with or without diffusion and after a failed write, so EndErrorDiffusion has to
    // accept a state that was never begun.
    EndErrorDiffusion(Converter.diffusionState);
    return written ? 0 : 1;
}
