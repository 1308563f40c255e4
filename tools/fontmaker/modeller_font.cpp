#include "tools/fontmaker/modeller_font.h"

#include "tools/fontmaker/convert.h"
#include "tools/fontmaker/fon_writer.h"
#include "tools/fontmaker/pcf.h"

const std::vector<FontSource>& ModellerFontSources() {
    // Cell heights 13, 15, 17, 20, 23 and 29 pixels. The smallest is the
    // interface font (chosen by "h2...b"): the screen layout centres captions
    // 7 pixels above a button's middle and stacks 13-pixel check boxes in
    // menu rows of font height + 2, which wants a cell of about 13 pixels
    // with an 11-pixel ascent (the metrics of the 8-point face it stands for).
    static const std::vector<FontSource> sources = {
        {"75dpi/helvR10.pcf.gz", 0x200},  {"75dpi/helvR12.pcf.gz", 0x200}, {"75dpi/helvR14.pcf.gz", 0x200},
        {"100dpi/helvR12.pcf.gz", 0x300}, {"75dpi/helvR18.pcf.gz", 0x300}, {"75dpi/helvR24.pcf.gz", 0x300},
    };
    return sources;
}

bool BuildModellerFont(const std::string& fontRoot, std::vector<uint8_t>& fon, std::string& error) {
    std::vector<FontFace> faces;
    for (const FontSource& s : ModellerFontSources()) {
        BitmapFont font;
        if (!ReadPcfFile(fontRoot + "/" + s.file, font, error)) return false;
        faces.push_back(FaceFromBitmapFont(font, kModellerFaceName, s.version));
    }
    std::string sizes;
    for (const FontFace& f : faces) sizes += (sizes.empty() ? "" : ", ") + std::to_string(f.pixHeight);
    fon = FonWrite(faces, "MODELLER", std::string(kModellerFaceName) + " " + sizes + " pixels");
    return true;
}
