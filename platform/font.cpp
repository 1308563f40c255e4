// Registered raster faces, option-string selection, measuring and drawing.
#include "platform/font.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/fon_format.h"
#include "platform/font_table.h"

namespace {

#include "platform/font_fallback.inc"  // kFallbackFirst, kFallbackLast, kFallbackRows

// Faces are shared so that the selected one outlives its entry here when its file is registered
// again or removed.
struct Registered {
    std::string source;  // the name the file was registered under
    std::shared_ptr<const FontFace> face;
};

// Kept in registration order, which FontSelect uses to settle ties.
std::vector<Registered> gFaces;
// Null until the first use or selection; read it through Current(), which puts the fallback in
// place.
std::shared_ptr<const FontFace> gCurrent;
std::string gLastError;

// Built once, on the first call, and the same pointer is returned ever after. FontGetInfo depends
// on that to recognise the fallback by comparing pointers.
const std::shared_ptr<const FontFace>& FallbackFace() {
    static const std::shared_ptr<const FontFace> face = [] {
        auto f = std::make_shared<FontFace>();
        f->faceName = "Fallback 8x8";
        f->pixHeight = 8;
        f->ascent = 7;
        f->pixWidth = 8;
        f->avgWidth = 8;
        f->maxWidth = 8;
        f->pitchAndFamily = 0x30;  // fixed pitch, modern
        f->firstChar = kFallbackFirst;
        f->lastChar = kFallbackLast;
        f->defaultChar = '?';
        f->breakChar = ' ';
        f->glyphs.resize(size_t(kFallbackLast - kFallbackFirst) + 1);
        for (size_t i = 0; i < f->glyphs.size(); ++i) {
            RasterGlyph& g = f->glyphs[i];
            g.width = 8;
            g.pixels.resize(64);
            // Bit 7 is the leftmost pixel: a row of 0x18 sets x = 3 and x = 4.
            for (size_t y = 0; y < 8; ++y)
                for (size_t x = 0; x < 8; ++x) g.pixels[y * 8 + x] = (kFallbackRows[i][y] >> (7 - x)) & 1;
        }
        return std::shared_ptr<const FontFace>(std::move(f));
    }();
    return face;
}

const FontFace& Current() {
    if (!gCurrent) gCurrent = FallbackFace();
    return *gCurrent;
}

// Compares without regard to case. The casts matter, since std::tolower is undefined for the
// negative values a signed char can hold.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

// The width that selection compares: the average for a proportional face, the cell width for a
// fixed one.
int FaceWidth(const FontFace& f) { return f.Proportional() ? f.avgWidth : (f.pixWidth ? f.pixWidth : f.avgWidth); }

struct Request {
    int height = -1, width = -1;  // -1: not asked
    bool hasFace = false;
    std::string face;
    bool bestFit = false, proportional = false, fixed = false, vector = false;
};

// Reads option letters in either case, with optional spaces or commas between them: t'Small'h10b
// asks for face Small, height 10, best fit. It stops with false at the first unknown letter or
// missing value, and r may then be half filled.
bool ParseOptions(const char* options, Request& r) {
    const char* p = options;
    // Digits must follow the letter directly, so "h 13" is refused. On success p is left after the
    // last digit.
    auto number = [&](int& out) {
        if (!std::isdigit(uint8_t(*p))) return false;
        long v = 0;
        while (std::isdigit(uint8_t(*p))) {
            // The cap keeps a long run of digits from overflowing, and is still larger than any
            // 16-bit face dimension.
            v = std::min(v * 10 + (*p - '0'), 100000L);
            ++p;
        }
        out = int(v);
        return true;
    };
    while (*p) {
        char c = char(std::tolower(uint8_t(*p++)));
        switch (c) {
            case ' ':
            case ',':
                break;
            case 'h':
                if (!number(r.height)) return false;
                break;
            case 'w':
                if (!number(r.width)) return false;
                break;
            case 'n': {  // font number: accepted, not used for raster selection
                int ignored;
                if (!number(ignored)) return false;
                break;
            }
            case 't': {
                char quote = *p;
                if (quote != '\'' && quote != '"') return false;
                // The closing quote must be the same kind as the opening one, so the other kind
                // may appear within the name.
                const char* end = std::strchr(p + 1, quote);
                if (!end) return false;
                r.face.assign(p + 1, end);
                r.hasFace = true;
                p = end + 1;
                break;
            }
            case 'b':
                r.bestFit = true;
                break;
            case 'p':
                r.proportional = true;
                break;
            case 'f':
                r.fixed = true;
                break;
            // Accepted without effect, as every registered face is a raster one.
            case 'r':
                break;
            case 'v':
                r.vector = true;
                break;
            default:
                return false;
        }
    }
    return true;
}

// Cuts after the last separator, so C:\fonts\a.fon becomes a.fon; a null path gives an empty
// string.
std::string FileNamePart(const char* path) {
    std::string s = path ? path : "";
    size_t cut = s.find_last_of("\\/:");
    return cut == std::string::npos ? s : s.substr(cut + 1);
}

}  // namespace

void FontSetLastError(const std::string& fileName, const std::string& reason) {
    gLastError = FileNamePart(fileName.c_str()) + ": " + reason;
}

int FontRegisterMemory(const uint8_t* data, size_t size, const char* name) {
    std::string source = name ? name : "";
    std::vector<FontFace> faces;
    // This reason stands only when the data is null or empty, because FonParse is then not called
    // and cannot set its own.
    std::string why = "the file is empty";
    if (!data || size == 0 || FonParse(data, size, faces, why) < 0) {
        FontSetLastError(source, why);
        return -1;
    }
    // Done only after parsing succeeded, so a bad file leaves the earlier registration under that
    // name in place. The current face is not switched: an old face already selected stays in use
    // until the next selection.
    gFaces.erase(std::remove_if(gFaces.begin(), gFaces.end(),
                                [&](const Registered& r) { return SameName(r.source, source); }),
                 gFaces.end());
    for (FontFace& f : faces) gFaces.push_back({source, std::make_shared<const FontFace>(std::move(f))});
    gLastError.clear();
    // The faces were moved from, but the vector still has its full count.
    return int(faces.size());
}

void FontUnregisterAll() {
    gFaces.clear();
    // Without this, gCurrent would keep a removed face alive and in use.
    gCurrent = FallbackFace();
}

// The pointer holds only until the stored message next changes.
const char* FontLastError() { return gLastError.c_str(); }

// Any failure returns -1 and leaves the current face as it was. An empty option string asks for
// nothing and so picks the first registered face.
int FontSelect(const char* options) {
    Request r;
    if (!options || !ParseOptions(options, r) || gFaces.empty()) return -1;
    if (r.vector && !r.bestFit) return -1;  // only raster faces here

    const Registered* chosen = nullptr;
    // Without best fit every requested property must match exactly, and the first such face wins.
    if (!r.bestFit) {
        for (const Registered& reg : gFaces) {
            const FontFace& f = *reg.face;
            if (r.hasFace && !SameName(f.faceName, r.face)) continue;
            if (r.height >= 0 && f.pixHeight != r.height) continue;
            if (r.width >= 0 && FaceWidth(f) != r.width) continue;
            if (r.proportional && !f.Proportional()) continue;
            if (r.fixed && f.Proportional()) continue;
            chosen = &reg;
            break;
        }
    } else {
        // The asked face when it is registered, else every face; then the
        // nearest height, the asked pitch, the nearest width, the smaller
        // face, the first registered.
        bool faceKnown = r.hasFace && std::any_of(gFaces.begin(), gFaces.end(), [&](const Registered& reg) {
                             return SameName(reg.face->faceName, r.face);
                         });
        long best[4] = {};
        for (const Registered& reg : gFaces) {
            const FontFace& f = *reg.face;
            if (faceKnown && !SameName(f.faceName, r.face)) continue;
            bool pitchWrong = (r.proportional && !f.Proportional()) || (r.fixed && f.Proportional());
            // Scores compare entry by entry, the lowest winning. For height 13, faces of 10 and 16
            // are both 3 away; if pitch and width do not decide, the last entry picks 10. Only a
            // strictly lower score replaces the best, so equal faces keep the first registered.
            long score[4] = {r.height >= 0 ? std::labs(long(f.pixHeight) - r.height) : 0, pitchWrong ? 1 : 0,
                             r.width >= 0 ? std::labs(long(FaceWidth(f)) - r.width) : 0, long(f.pixHeight)};
            if (!chosen || std::lexicographical_compare(score, score + 4, best, best + 4)) {
                chosen = &reg;
                std::copy(score, score + 4, best);
            }
        }
    }
    if (!chosen) return -1;
    gCurrent = chosen->face;
    return 0;
}

void FontSelectFallback() { gCurrent = FallbackFace(); }

void FontGetInfo(FontInfo& info) {
    const FontFace& f = Current();
    std::memset(&info, 0, sizeof info);
    // Longer names are cut; the memset above supplies the terminating NUL that strncpy omits in
    // that case.
    std::strncpy(info.faceName, f.faceName.c_str(), sizeof info.faceName - 1);
    info.height = f.pixHeight;
    info.ascent = f.ascent;
    info.averageWidth = f.avgWidth;
    info.maxWidth = f.maxWidth;
    info.proportional = f.Proportional();
    // Current() above has already filled gCurrent, so it is not null here.
    info.fallback = gCurrent == FallbackFace();
}

int32_t FontHeight() { return Current().pixHeight; }

int32_t FontTextWidth(const char* text) {
    if (!text) return 0;
    const FontFace& f = Current();
    int32_t width = 0;
    // The cast keeps codes above 127 from turning negative where char is signed. Control
    // characters get no special treatment: a newline adds a glyph's width like any other code.
    for (const char* p = text; *p; ++p) width += f.Glyph(uint8_t(*p)).width;
    return width;
}

// Calls plot for set pixels only, leaving the background to the caller. Coordinates start at 0,0
// in the top left corner of the first cell. The face and glyph are held by reference throughout,
// so plot must not cause the current face to be released.
void FontRenderText(const char* text, void (*plot)(int32_t x, int32_t y, void* context), void* context) {
    if (!text || !plot) return;
    const FontFace& f = Current();
    int32_t x0 = 0;
    for (const char* p = text; *p; ++p) {
        const RasterGlyph& g = f.Glyph(uint8_t(*p));
        for (int32_t y = 0; y < f.pixHeight; ++y) {
            // Rows are packed at the glyph's own width, which differs between glyphs of a
            // proportional face.
            const uint8_t* row = g.pixels.data() + size_t(y) * g.width;
            for (int32_t x = 0; x < g.width; ++x)
                if (row[x]) plot(x0 + x, y, context);
        }
        x0 += g.width;
    }
}
