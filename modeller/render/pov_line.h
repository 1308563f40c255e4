// The one line writer of every POV-Ray text the modeller produces, with the
// output settings it depends on: the soft-tab width, the display-card
// letters and the POV-Ray dialect of the output.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "shared/pov_paths.h"

// Which POV-Ray reads the output. The 3.0 text is the historical format; the
// 3.7 form (the default) changes only what POV-Ray 3.7 refuses or misreads
// in it and writes host paths for every file POV-Ray opens.
enum PovDialect : uint8_t {
    PovDialect30 = 0,
    PovDialect37 = 1,
};
extern uint8_t PovOutputDialect;
inline bool PovIs37() { return PovOutputDialect == PovDialect37; }

// Indentation step of the POV-Ray scene file: 1..5 blanks per level,
// initial 2 (the "Format output" setting; not saved).
extern uint8_t SoftTabWidth;
// The blanks that indent a line of the level (taken in 8 bits).
inline unsigned PovIndent(uint8_t level) { return static_cast<uint8_t>(level * SoftTabWidth); }

// The POV-Ray display type letters, indexed by the display-card button.
extern const char DisplayCardLetters[];          // "0123456789ABCDEFGHI"
// Index of a letter in DisplayCardLetters, -1 when it is none of them.
int DisplayCardIndex(char letter);

// Writes level x SoftTabWidth blanks (taken in 8 bits), then the formatted
// text. The accented code page 437 letters of the format are converted to
// Latin-1; the arguments are written as they are, a real that comes out as
// zero without a sign ("0", not "-0"). Every "\n" goes to the file as CR LF.
// Adds no line end of its own.
void WritePovLine(FILE* file, uint8_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Writes a text unchanged (no formatting, no indentation), "\n" as CR LF.
void WritePovText(FILE* file, const char* text);

// A value safe to print: POV-Ray refuses "nan" and "inf" in any form, so a
// non-finite value becomes the fallback.
double PovFinite(double value, double fallback = 0.0);
// A value within what POV-Ray takes for an item: below `low` it is `low`,
// above `high` it is `high` (the nearest valid value); a non-finite value
// becomes the fallback.
double PovWithin(double value, double low, double high, double fallback);
// An item POV-Ray takes only above zero: zero or less becomes 1e-6.
double PovPositive(double value, double fallback);

// Quotient that never divides by zero: a denominator whose magnitude is
// below 1e-6 is taken as +/-1e-6.
double PovSafeDivide(double numerator, double denominator);

// The path POV-Ray is given for a DOS path: the DOS path itself in the 3.0
// text; in the 3.7 form the host path in its real on-disk case (the DOS
// path unchanged when it cannot be translated), relative to the POV-Ray
// folder when POV-Ray could not take it as it stands (shared/pov_paths.h).
// A path POV-Ray cannot read in a string is noted (see below).
std::string PovFilePath(const std::string& dosPath);

// The same for an option's value, made relative when longer than maxLength;
// nothing is noted.
std::string PovOptionPath(const std::string& dosPath, size_t maxLength);

// Host form of the folder POV-Ray runs in ("RaytracerPath"); "" when none.
std::string PovRunFolder();

// POV-Ray reads a string of at most 255 characters, and takes an input file
// name (+i) of at most 203 (3.7 overruns a buffer beyond); neither a string
// nor an option's value can hold a double quote or a control character.
// The writers note the first path they hand on beyond its limit, and the
// first holding such a character; a render or an export that noted one
// writes nothing and says so.
constexpr size_t PovStringMax = PovPathMax;
constexpr size_t PovInputNameMax = PovInputPathMax;
void BeginPovPathCheck();
// The paths noted since BeginPovPathCheck, "" when every one fitted.
const std::string& PovPathTooLong();
const std::string& PovPathUnreadable();
// Notes `path` when it is longer than `limit`; true when it fits.
bool CheckPovPathLength(const std::string& path, size_t limit = PovStringMax);
// Notes `path` when it holds a character POV-Ray cannot read; true when not.
bool CheckPovPathCharacters(const std::string& path);
// The box text of a noted unreadable path (its characters shown as
// "\"" and "^X"), for the writers' boxes.
std::string PovUnreadablePathText();
