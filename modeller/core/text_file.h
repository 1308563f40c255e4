// Reading the modeller's text files: whole lines, the blank-separated token
// table every reader uses, and numbers in the C locale.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// ---- Tokens ----------------------------------------------------------------

constexpr int LineTokenCapacity = 40;
constexpr int LineTokenSize = 128;     // a short text's buffer (keys, titles)

// Tokens are kept whole, however long (a path stored in a file keeps its
// length); each points into the table's own copy of the line.
struct LineTokenTable {
    char* token[LineTokenCapacity];    // "" for the unused slots
    int count = 0;

    LineTokenTable();
    LineTokenTable(const LineTokenTable& other);
    LineTokenTable& operator=(const LineTokenTable& other);

    std::string text;                  // the tokens, each ended by a NUL
    void Point();                      // token[] from text
};

// The shared table. A reader that may raise a message box while it reads
// (boxes split their text too) keeps its own LineTokenTable.
extern LineTokenTable LineTokens;

// Splits `line` at `separator` (runs count as one, leading ones ignored)
// into at most 40 tokens, each whole up to its first newline.
// A line without token, or whose first token begins with a newline, gives 0.
// The line is not changed. Returns the token count; unused slots are "".
int SplitLineIntoTokens(const char* line, char separator);
int SplitLineIntoTokens(const char* line, char separator, LineTokenTable& table);

// A line of an object group: the group key ("00001:") begins with the
// line's token 1 (which is not empty).
bool TokensBelongToGroup(const LineTokenTable& table, const char* groupKey);

// The same split without copying: each token as a place in the line and a
// length (whole up to its first newline), for readers of long blocks.
struct TokenView {
    const char* text;
    size_t length;
};
int SplitLineIntoViews(const char* line, size_t length, char separator, TokenView (&tokens)[LineTokenCapacity]);
bool ViewsBelongToGroup(const TokenView* tokens, int count, const char* groupKey);

// A text kept as one token of a line (file paths, texture identifiers):
// blanks, '%' and control characters are written as "%XX" (two upper-case
// hex digits), everything else as it is. DecodeToken gives the text back; a
// '%' without two hex digits after it stays a '%'.
std::string EncodeToken(const char* text);
std::string DecodeToken(const char* token);

// ---- Numbers ---------------------------------------------------------------

// Decimal integer as atoi reads it: optional sign and leading digits; text
// that is no number reads as 0; values beyond 32 bits are clamped.
int32_t ParseInt(const char* text);

// Real in the C locale, as strtod reads its leading part; text that is no
// number reads as 0. A non-finite value, or one outside the float range, is
// refused: false, and `value` is left as it was ("3.403e+38", the largest
// float in four digits, is that float).
bool ParseFloat(const char* text, float& value);
// The same on the first `length` characters of `text`.
bool ParseFloat(const char* text, size_t length, float& value);

// ---- Lines -----------------------------------------------------------------

// Whole lines of a text file: CR LF, LF or a CR alone ends a line (files
// with mixed line ends read line by line), Ctrl-Z ends the file, a last line without an end still counts. A line is
// never split: beyond MaxLineLength the rest of it is dropped (and
// `truncated` set for that line).
class TextLineReader {
public:
    static constexpr size_t MaxLineLength = 65536;

    explicit TextLineReader(FILE* file) : file_(file) {}

    // Next line into `line` (without its end); false at the end of the file.
    bool Read(std::string& line);
    // The last line read is given again by the next Read.
    void Unread() { pending_ = true; }

    long LineNumber() const { return lineNumber_; }   // of the last line read
    bool Truncated() const { return truncated_; }      // the last line was cut

private:
    bool Fill();

    FILE* file_;
    char buffer_[65536];
    size_t start_ = 0, end_ = 0;
    std::string last_;
    bool pending_ = false;
    bool ended_ = false;     // the file gave no more bytes
    bool stopped_ = false;   // no more lines (end of file or Ctrl-Z)
    bool truncated_ = false;
    bool afterCr_ = false;   // the last line ended with a CR
    long lineNumber_ = 0;
};

// ---- Writing ---------------------------------------------------------------

// fprintf of one formatted text (AppendFormatV, shared/text_format.h) with every "\n" written as CR LF.
void WriteDosText(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- Problems met while reading -----------------------------------------------

// Readers note what they could not use; the command that started the read
// shows the summary once at the end (one box, not one per line).
void BeginFileProblems();
void NoteFileProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
int FileProblemCount();
// The first `maxLines` problems joined with '|' (and "... and %d more").
std::string FileProblemSummary(int maxLines);
