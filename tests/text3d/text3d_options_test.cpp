// The option record's defaults, the option file reader and the parser.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/shapes/text3d_options.h"
#include "support/temp_folder.h"

namespace {

// ParseFontOptions answers nonzero when it took the whole list, which is folded into -1 here;
// otherwise the result is the number of lines applied before the stop. The stop code goes to the
// caller only when asked for.
int Parse(const std::vector<std::string>& lines, FontOptions& o, int* stop = nullptr) {
    int stopCode = -1, applied = -1;
    int result = ParseFontOptions(lines, o, stopCode, applied);
    if (stop) *stop = stopCode;
    return result ? -1 : applied;  // -1: every line applied
}

TEST(FontOptionFile, Defaults) {
    FontOptions o;
    EXPECT_EQ(o.outputFile, "font3d.inc");
    EXPECT_EQ(o.outputFormat, 1);
    EXPECT_EQ(o.bevelKind, FontBevelFlat);
    EXPECT_EQ(o.triangleKind, 7);
    EXPECT_EQ(o.depth, 0.2);
    EXPECT_EQ(o.alignX, FontAlignCentre);
    EXPECT_EQ(o.alignY, FontAlignCentre);
    EXPECT_EQ(o.alignZ, FontAlignCentre);
    // Five flags that are 0 or 1: if one of them started switched off, the sum would be 4.
    EXPECT_EQ(o.frontFaces + o.backFaces + o.frontBevel + o.backBevel + o.sides, 5);
    EXPECT_EQ(o.defaultChar, 'A');
    EXPECT_EQ(o.textLength, 0);
    EXPECT_EQ(o.smoothingAngle, 0.4);
    EXPECT_EQ(o.curveSteps, 5);
    EXPECT_EQ(o.charMapKind, FontCharMapMicrosoft);
    EXPECT_EQ(o.precision, 6);
}

// "Pr\x82" is a literal of its own because a hex escape runs on through every hex digit after it:
// the c of "cision" would be swallowed. "R\x82solution" needs no split, since s is not a hex
// digit.
TEST(FontOptionFile, EveryKeySetsItsField) {
    // The block the 3D text dialog writes, keys in code page 437.
    std::vector<std::string> lines = {
        "Sortie=TRUETYPE.$$$", "TypeChanfrein=PLAT", "Profondeur=1.0", "FormatSortie=RAW",
        "Pr\x82" "cision=4", "R\x82solution=7", "TypeTriangle=FACETTE", "Police=C:\\FONTS\\ARIAL.TTF",
        "Texte=Hi \x82", "C\x93t\x82s=0", "Devant=0", "FaceAvant=1", "FaceArri\x8Are=0", "ChanfreinAvant=0",
        "ChanfreinArri\x8Are=1", "TailleChanfrein1=0.0120", "TailleChanfrein2=0.5", "TailleChanfrein3=0.25",
        "TailleChanfrein4=2e-3", "FormatTT=MC", "PositionSurX=DROITE", "PositionSurY=HAUT", "PositionSurZ=DERRIERE",
        "spacing=3", "TauxLissage=90", "codelist=anything at all"};
    FontOptions o;
    ASSERT_EQ(Parse(lines, o), -1);
    EXPECT_EQ(o.outputFile, "TRUETYPE.$$$");
    EXPECT_EQ(o.bevelKind, FontBevelFlat);
    EXPECT_EQ(o.depth, 1.0);
    EXPECT_EQ(o.outputFormat, FontOutputRaw);
    EXPECT_EQ(o.precision, 4);
    EXPECT_EQ(o.curveSteps, 7);
    EXPECT_EQ(o.triangleKind, FontTriangleFacets);
    EXPECT_EQ(o.fontFile, "C:\\FONTS\\ARIAL.TTF");
    // The space before the last character counts, so the value is not trimmed. The code page byte
    // 0x82 stays 0x82 in the text and is not sign-extended to 0xFF82.
    ASSERT_EQ(o.textLength, 4);
    EXPECT_EQ(o.text, (std::vector<uint16_t>{'H', 'i', ' ', 0x82}));
    EXPECT_EQ(o.sides, 0);
    // "Devant=0" comes earlier in the list than "FaceAvant=1", and the front faces must still end
    // up on.
    EXPECT_EQ(o.frontFaces, 1);
    EXPECT_EQ(o.backFaces, 0);
    EXPECT_EQ(o.frontBevel, 0);
    EXPECT_EQ(o.backBevel, 1);
    // Sizes 1 and 2 are the depths, front then back, and 3 and 4 the insets. The four values
    // differ so that a swapped pair shows.
    EXPECT_EQ(o.frontBevelDepth, 0.012);
    EXPECT_EQ(o.backBevelDepth, 0.5);
    EXPECT_EQ(o.frontBevelInset, 0.25);
    EXPECT_EQ(o.backBevelInset, 0.002);
    EXPECT_EQ(o.charMapKind, FontCharMapMacintosh);
    EXPECT_EQ(o.alignX, FontAlignRight);
    EXPECT_EQ(o.alignY, FontAlignTop);
    EXPECT_EQ(o.alignZ, FontAlignBehind);
    EXPECT_EQ(o.spacing, 3);
    // The file gives degrees and the record holds radians: 90 becomes pi/2.
    EXPECT_NEAR(o.smoothingAngle, M_PI / 2, 1e-10);

    // A member pointer lets one loop check keys that set different fields. "Chanfrein=0" has two
    // rows because the one key must clear both the front and the back bevel.
    struct Alias {
        const char* line;
        uint16_t FontOptions::*field;
        uint16_t value;
    } aliases[] = {
        {"TypeChanfrein=ROUND", &FontOptions::bevelKind, FontBevelRound},
        {"PositionSurX=GAUCHE", &FontOptions::alignX, FontAlignLeft},
        {"PositionSurX=CENTRE", &FontOptions::alignX, FontAlignCentre},
        {"PositionSurY=BAS", &FontOptions::alignY, FontAlignBottom},
        {"PositionSurY=ALIGNE", &FontOptions::alignY, FontAlignBaseline},
        {"PositionSurY=CENTRE", &FontOptions::alignY, FontAlignCentre},
        {"PositionSurZ=DEVANT", &FontOptions::alignZ, FontAlignInFront},
        {"PositionSurZ=CENTRE", &FontOptions::alignZ, FontAlignCentre},
        {"Chanfrein=0", &FontOptions::frontBevel, 0},
        {"Chanfrein=0", &FontOptions::backBevel, 0},
        {"Devant=0", &FontOptions::backFaces, 0},
        {"FormatTT=MS", &FontOptions::charMapKind, FontCharMapMicrosoft},
        {"Pr\x82" "cision= 12xyz", &FontOptions::precision, 12},
    };
    for (const Alias& a : aliases) {
        FontOptions p;
        // Some expected values, such as the centre alignments and the Microsoft map, are also the
        // defaults. Starting from 77 makes a row fail when its line is accepted but sets nothing.
        p.bevelKind = p.alignX = p.alignY = p.alignZ = p.charMapKind = 77;
        EXPECT_EQ(Parse({a.line}, p), -1) << a.line;
        EXPECT_EQ(p.*a.field, a.value) << a.line;
    }
}

TEST(FontOptionFile, ABadLineStopsTheParsingThere) {
    const char* bad[] = {
        "Profondeur",              // no '='
        "Profondeur=",             // empty value
        "Profondeur=deep",         // not a number
        "Profondeur=nan",          // not finite
        "FormatSortie=DXF",
        "TypeChanfrein=plat",      // values are case-sensitive
        "profondeur=1",            // so are keys
        "Precision=4",             // the keys are code page 437
        "FaceAvant=2",
        "FaceAvant=yes",
        "R\x82solution=-1",
        "R\x82solution=70000",
        "PositionSurZ=HAUT",
        "Unknown=1",
    };
    for (const char* line : bad) {
        // A fresh record each time: depth 3 can then only come from this round's first line (the
        // default is 0.2), and a text length of 0 shows that "Texte=after" was not reached.
        FontOptions o;
        int stop = 0;
        EXPECT_EQ(Parse({"Profondeur=3", line, "Texte=after"}, o, &stop), 1) << line;
        EXPECT_EQ(stop, FontOptionsBadLine) << line;
        EXPECT_EQ(o.depth, 3) << line;  // the line before stays applied
        EXPECT_EQ(o.textLength, 0) << line;  // the line after is ignored
    }
    // A bad "FormatSortie" leaves the default: no triangles will be written.
    FontOptions o;
    Parse({"FormatSortie=OBJ"}, o);
    EXPECT_EQ(o.outputFormat, 1);
    // Numbers take the longest leading decimal number.
    FontOptions n;
    // The leading space and plus sign are passed over, the exponent is read and "cm" is dropped:
    // 2.5e-1 is 0.25, which a double holds exactly, so plain equality will do.
    EXPECT_EQ(Parse({"Profondeur= +2.5e-1cm"}, n), -1);
    EXPECT_EQ(n.depth, 0.25);
}

TEST(FontOptionFile, ReaderTakesLinesWithoutTheirEnds) {
    TempFolder folder;
    std::vector<std::string> lines;
    // Starts at -1 so that the 0 expected after a missing file must have been set by the reader.
    int count = -1;
    EXPECT_EQ(ReadFontOptionLines((folder / "NONE.CMD").c_str(), count, lines), FontOptionsNoFile);
    EXPECT_EQ(count, 0);

    std::string longValue(1500, 'x');
    // Both line endings occur, and the empty line must stay as an entry of its own. "Police=" and
    // 1500 letters make 1507 characters; the 484 beyond the limit must vanish and not come back as
    // a further line, or "Last=1" would not be entry 4.
    folder.Write("TRUETYPE.CMD", "Texte=Hello\r\nProfondeur=1.0\n\nPolice=" + longValue + "\r\nLast=1\x1AHidden=1\n");
    ASSERT_EQ(ReadFontOptionLines((folder / "TRUETYPE.CMD").c_str(), count, lines), FontOptionsRead);
    ASSERT_EQ(count, 5);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Texte=Hello");
    EXPECT_EQ(lines[1], "Profondeur=1.0");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].size(), 1023u);  // a long line keeps its first 1023 characters
    EXPECT_EQ(lines[4], "Last=1");      // Ctrl-Z ends the file

    std::string many;
    for (int i = 0; i < 250; ++i) many += "Profondeur=" + std::to_string(i) + "\n";
    folder.Write("MANY.CMD", many);
    ASSERT_EQ(ReadFontOptionLines((folder / "MANY.CMD").c_str(), count, lines), FontOptionsRead);
    // The reader stops at 200 lines. Depths count up from 0, so 199 as the last value applied
    // shows that the first 200 lines were kept, and that the five lines of the earlier file are
    // gone from the vector.
    EXPECT_EQ(count, 200);
    FontOptions o;
    EXPECT_EQ(Parse(lines, o), -1);
    EXPECT_EQ(o.depth, 199);
}

}  // namespace
