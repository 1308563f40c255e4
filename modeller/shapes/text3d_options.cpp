// The option file of the 3D text generator and its parser.
#include "modeller/shapes/text3d_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "modeller/shapes/text3d_files.h"

namespace {

// Reads an option file into lines and applies them one by one to a set of font options. Reading
// and parsing are separate steps: the reader only splits and trims, and the parser splits each
// line at its equals sign and matches key and value exactly, including case. Lines take effect in
// file order, so a later one overrides an earlier one, and parsing stops at the first bad line
// with the earlier ones already applied. Lack of memory is caught inside both steps and reported
// as a code.
constexpr int kMaxOptionLines = 200;
constexpr size_t kMaxLineLength = 1023;

// Keys spelled in code page 437: 0x82 é, 0x8A è, 0x93 ô.
constexpr const char* kKeyPrecision = "Pr\x82" "cision";
// A hex escape runs on over every following hex digit. The s here ends it, but the c in the key
// above would be swallowed, hence its split literal.
constexpr const char* kKeyResolution = "R\x82solution";
constexpr const char* kKeyBackFaces = "FaceArri\x8Are";
constexpr const char* kKeyBackBevel = "ChanfreinArri\x8Are";
constexpr const char* kKeySides = "C\x93t\x82s";

// "%lf": the longest leading decimal number; the rest is ignored. False when
// the value does not begin with a number or the number is not finite.
bool ParseNumber(const std::string& value, double& out) {
    const char* p = value.c_str();
    const char* end = p + value.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars takes no leading plus, so it is skipped by hand.
    if (p < end && *p == '+') ++p;
    double v = 0;
    auto [stop, error] = std::from_chars(p, end, v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which the finite test turns away. "12.5mm" gives
    // 12.5, and on failure out keeps its old value.
    if (error != std::errc() || stop == p || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// "%hu" without its wrap-around: decimal digits, at most 65535.
bool ParseSmall(const std::string& value, uint16_t& out) {
    const char* p = value.c_str();
    const char* end = p + value.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == '+') ++p;
    unsigned v = 0;
    // For an unsigned type from_chars refuses a minus sign, so "-1" fails instead of wrapping.
    // "65535" passes and "65536" fails the range test.
    auto [stop, error] = std::from_chars(p, end, v, 10);
    if (error != std::errc() || stop == p || v > 65535) return false;
    out = static_cast<uint16_t>(v);
    return true;
}

bool ParseFlag(const std::string& value, uint16_t& out) {
    // The whole value must match: " 1" or "1 " is refused, unlike the blanks allowed before
    // numbers.
    if (value == "1") out = 1;
    else if (value == "0") out = 0;
    else return false;
    return true;
}

// One line; false when it is bad.
bool ApplyOption(const std::string& line, FontOptions& o) {
    // The first equals sign separates, so a value may contain more of them: "Texte=a=b" gives the
    // text "a=b". An empty value is bad for every key, the text included.
    size_t equals = line.find('=');
    if (equals == std::string::npos || equals + 1 == line.size()) return false;
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    uint16_t flag = 0;
    if (key == "Police") o.fontFile = value;
    else if (key == "Sortie") o.outputFile = value;
    else if (key == "FormatSortie") {
        if (value != "RAW") return false;
        o.outputFormat = FontOutputRaw;
    } else if (key == "TypeChanfrein") {
        if (value == "ROUND") o.bevelKind = FontBevelRound;
        else if (value == "PLAT") o.bevelKind = FontBevelFlat;
        else return false;
    } else if (key == "TypeTriangle") {
        if (value != "FACETTE") return false;
        o.triangleKind = FontTriangleFacets;
    } else if (key == "Profondeur") return ParseNumber(value, o.depth);
    else if (key == "PositionSurX") {
        if (value == "GAUCHE") o.alignX = FontAlignLeft;
        else if (value == "CENTRE") o.alignX = FontAlignCentre;
        else if (value == "DROITE") o.alignX = FontAlignRight;
        else return false;
    } else if (key == "PositionSurY") {
        if (value == "BAS") o.alignY = FontAlignBottom;
        else if (value == "ALIGNE") o.alignY = FontAlignBaseline;
        else if (value == "CENTRE") o.alignY = FontAlignCentre;
        else if (value == "HAUT") o.alignY = FontAlignTop;
        else return false;
    } else if (key == "PositionSurZ") {
        if (value == "DERRIERE") o.alignZ = FontAlignBehind;
        else if (value == "CENTRE") o.alignZ = FontAlignCentre;
        else if (value == "DEVANT") o.alignZ = FontAlignInFront;
        else return false;
    } else if (key == "FaceAvant") return ParseFlag(value, o.frontFaces);
    else if (key == kKeyBackFaces) return ParseFlag(value, o.backFaces);
    else if (key == "Devant") {
        // Parsed into a temporary so that a bad value changes neither side.
        if (!ParseFlag(value, flag)) return false;
        // Sets front and back together; a later line can still change one of them. "Devant=1"
        // followed by "FaceAvant=0" leaves only the back faces on.
        o.frontFaces = o.backFaces = flag;
    } else if (key == "ChanfreinAvant") return ParseFlag(value, o.frontBevel);
    else if (key == kKeyBackBevel) return ParseFlag(value, o.backBevel);
    else if (key == "Chanfrein") {
        if (!ParseFlag(value, flag)) return false;
        o.frontBevel = o.backBevel = flag;
    } else if (key == kKeySides) return ParseFlag(value, o.sides);
    else if (key == "Texte") {
        // The length is kept in 16 bits, so longer text is cut to 65535 characters.
        size_t n = value.size() < 65535 ? value.size() : 65535;
        o.text.resize(n);
        // The cast keeps codes above 127 positive where char is signed: 0x82 becomes 130, not
        // -126.
        for (size_t i = 0; i < n; ++i) o.text[i] = static_cast<unsigned char>(value[i]);
        o.textLength = static_cast<uint16_t>(n);
    } else if (key == "TailleChanfrein1") return ParseNumber(value, o.frontBevelDepth);
    else if (key == "TailleChanfrein2") return ParseNumber(value, o.backBevelDepth);
    else if (key == "TailleChanfrein3") return ParseNumber(value, o.frontBevelInset);
    else if (key == "TailleChanfrein4") return ParseNumber(value, o.backBevelInset);
    else if (key == "spacing") return ParseNumber(value, o.spacing);
    else if (key == "TauxLissage") {
        double degrees = 0;
        if (!ParseNumber(value, degrees)) return false;
        // Degrees are turned into radians: 60 is stored as about 1.0472.
        o.smoothingAngle = degrees * 3.1415926536 * (1.0 / 180);
    } else if (key == kKeyResolution) return ParseSmall(value, o.curveSteps);
    else if (key == "FormatTT") {
        if (value == "MC") o.charMapKind = FontCharMapMacintosh;
        else if (value == "MS") o.charMapKind = FontCharMapMicrosoft;
        else return false;
    } else if (key == kKeyPrecision) return ParseSmall(value, o.precision);
    else if (key == "codelist") {
    } else return false;
    // Keys whose value is set in place end here, and so does "codelist", which is accepted without
    // storing anything.
    return true;
}

}  // namespace

int ReadFontOptionLines(const char* fileName, int& lineCount, std::vector<std::string>& lines) {
    lineCount = 0;
    lines.clear();
    FILE* file = OpenText3dFile(fileName, "rb");
    if (!file) return FontOptionsNoFile;
    int result = FontOptionsRead;
    try {
        std::string line;
        bool pending = false;  // characters read since the last line end
        int c;
        // The line count is tested first, so no character is read after the 200th line. The
        // character 0x1A ends the file as in DOS.
        while (lineCount < kMaxOptionLines && (c = std::fgetc(file)) != EOF && c != 0x1A) {
            if (c == '\n') {
                // Done before the final cut to length, so the CR does not use up one of the 1023
                // characters.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(line);
                ++lineCount;
                line.clear();
                pending = false;
                continue;
            }
            // Tells a last line without a line end from a file that ended right after one; the
            // latter adds no empty line.
            pending = true;
            // Up to 1024 characters are kept, so a full line of 1023 still has its CR in last
            // place to strip. Anything beyond that is read and dropped.
            if (line.size() < kMaxLineLength + 1) line += static_cast<char>(c);  // + 1: a CR before LF
        }
        if (pending && lineCount < kMaxOptionLines) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            ++lineCount;
        }
        for (std::string& l : lines)
            if (l.size() > kMaxLineLength) l.resize(kMaxLineLength);
    } catch (const std::bad_alloc&) {
        // A partly read list is not handed out: with no memory the caller gets no lines and a
        // count of 0.
        lines.clear();
        lineCount = 0;
        result = FontOptionsNoMemory;
    }
    // The exception is caught above, so the file is closed on both paths.
    std::fclose(file);
    return result;
}

int ParseFontOptions(int lineCount, const char* const* lines, FontOptions& options, int& stopCode, int& applied) {
    stopCode = 0;
    applied = 0;
    for (int i = 0; i < lineCount; ++i) {
        try {
            // A null pointer counts as an empty line, and an empty line has no equals sign and is
            // bad. If the third of five lines is bad, applied is 2 and those two options stay set.
            if (!ApplyOption(lines[i] ? std::string(lines[i]) : std::string(), options)) {
                stopCode = FontOptionsBadLine;
                return 0;
            }
        } catch (const std::bad_alloc&) {
            stopCode = FontOptionsNoMemory;
            return 0;
        }
        ++applied;
    }
    return 1;
}

int ParseFontOptions(const std::vector<std::string>& lines, FontOptions& options, int& stopCode, int& applied) {
    std::vector<const char*> pointers;
    try {
        // Reserving first means the loop below does not allocate. The pointers refer to the
        // strings in lines, which stay untouched during the call.
        pointers.reserve(lines.size());
        for (const std::string& l : lines) pointers.push_back(l.c_str());
    } catch (const std::bad_alloc&) {
        // The other overload is not reached on this path, so both outputs are set here.
        stopCode = FontOptionsNoMemory;
        applied = 0;
        return 0;
    }
    return ParseFontOptions(static_cast<int>(pointers.size()), pointers.data(), options, stopCode, applied);
}
