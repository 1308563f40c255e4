/*
 * Reads text files line by line, cuts lines into words, turns words into numbers and writes
 * formatted text. TextLineReader hands out a line, which is either copied word by word into a
 * LineTokenTable or cut into views that point into the line and last only as long as it does;
 * ParseInt and ParseFloat then read the words. EncodeToken and DecodeToken let text with blanks
 * travel as a single word. The default token table and the list of noted problems are shared by
 * the whole program, so each new split or BeginFileProblems replaces what was there.
 */
#include "modeller/core/text_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/text_format.h"

// Used by the split that takes no table. Its words last only until the next such split; a caller
// that needs them longer must pass its own table.
LineTokenTable LineTokens;

// ---- Tokens ----------------------------------------------------------------

LineTokenTable::LineTokenTable() { Point(); }

// The token pointers cannot be copied, as they lead into the other table's text; they are set
// again on this table's own copy.
LineTokenTable::LineTokenTable(const LineTokenTable& other) : count(other.count), text(other.text) { Point(); }

LineTokenTable& LineTokenTable::operator=(const LineTokenTable& other) {
    if (this != &other) {
        count = other.count;
        text = other.text;
        Point();
    }
    return *this;
}

// Sets the token pointers from text, where the words lie end to end, each with its terminator,
// plus one extra zero. For "a" and "bc" the text has 6 bytes: tokens 0 and 1 start at 0 and 2, and
// the unused slots point to the last byte. So no slot is ever null. Must run whenever text has
// been replaced.
void LineTokenTable::Point() {
    if (text.empty()) text.push_back('\0');   // the unused slots' ""
    char* p = text.data();
    char* end = text.data() + text.size() - 1;
    for (int k = 0; k < LineTokenCapacity; ++k) {
        token[k] = k < count && p < end ? p : end;
        if (k < count && p < end) p += std::strlen(p) + 1;
    }
}

// Finds the words as views first, then sizes the text once and copies them. The text must not grow
// after that, or the pointers already stored would be left behind. The line must not lie inside
// the same table's text, which is overwritten here. A null line counts as empty.
int SplitLineIntoTokens(const char* line, char separator, LineTokenTable& table) {
    const char* const p = line ? line : "";
    TokenView views[LineTokenCapacity];
    const int count = SplitLineIntoViews(p, std::strlen(p), separator, views);
    size_t size = 1;   // the unused slots' ""
    for (int k = 0; k < count; ++k) size += views[k].length + 1;
    std::string& text = table.text;
    text.resize(size);
    char* const base = text.data();
    char* out = base;
    for (int k = 0; k < count; ++k) {
        table.token[k] = out;
        std::memcpy(out, views[k].text, views[k].length);
        out += views[k].length;
        *out++ = '\0';
    }
    *out = '\0';
    for (int k = count; k < LineTokenCapacity; ++k) table.token[k] = out;
    table.count = count;
    return count;
}

int SplitLineIntoTokens(const char* line, char separator) { return SplitLineIntoTokens(line, separator, LineTokens); }

// Only as many characters as the token has are compared, so the key may go on after it: token
// "00012:" fits a key "00012: x". An empty token would fit any key and is refused first.
bool TokensBelongToGroup(const LineTokenTable& table, const char* groupKey) {
    if (table.count < 2 || table.token[1][0] == '\0' || !groupKey) return false;
    return std::strncmp(groupKey, table.token[1], std::strlen(table.token[1])) == 0;
}

// Runs of separators count as one, and words beyond LineTokenCapacity are ignored. A newline cuts
// its word short, so "ab cd\n" gives "ab" and "cd". A later word that starts with a newline is
// kept with length 0, while a line starting with one has no words.
int SplitLineIntoViews(const char* line, size_t length, char separator, TokenView (&tokens)[LineTokenCapacity]) {
    if (!line) return 0;
    const char* p = line;
    const char* const end = line + length;
    // Tokens before the line's first newline need no search of their own.
    const char* const firstNewline = static_cast<const char*>(std::memchr(line, '\n', length));
    int count = 0;
    while (count < LineTokenCapacity) {
        while (p < end && *p == separator) ++p;
        if (p == end || *p == '\0') break;
        const char* start = p;
        while (p < end && *p && *p != separator) ++p;
        size_t n = static_cast<size_t>(p - start);
        const void* newline = firstNewline && p > firstNewline ? std::memchr(start, '\n', n) : nullptr;
        if (newline) n = static_cast<size_t>(static_cast<const char*>(newline) - start);
        if (count == 0 && newline && n == 0) break;   // first token begins with a newline
        tokens[count++] = TokenView{start, n};
    }
    return count;
}

// The same test as for a table, but views have no terminator, so the stored length sets the limit.
bool ViewsBelongToGroup(const TokenView* tokens, int count, const char* groupKey) {
    if (count < 2 || tokens[1].length == 0 || !groupKey) return false;
    return std::strncmp(groupKey, tokens[1].text, tokens[1].length) == 0;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

// Blanks, control characters, "%" and 0x7F become "%" and two hex digits: "a b%" gives "a%20b%25".
// Encoding "%" itself is what makes the way back unambiguous. Null gives an empty string.
std::string EncodeToken(const char* text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string token;
    for (const char* p = text ? text : ""; *p; ++p) {
        // Without the cast, bytes from 0x80 up could be negative, count as below a blank and be
        // encoded too.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= ' ' || c == '%' || c == 0x7F) {
            token += '%';
            token += digits[c >> 4];
            token += digits[c & 15];
        } else {
            token += static_cast<char>(c);
        }
    }
    return token;
}

std::string DecodeToken(const char* token) {
    std::string text;
    for (const char* p = token ? token : ""; *p; ++p) {
        int high, low;
        // Digits are tested left to right, and the end of the text is no hex digit, so "100%" is
        // kept as it is and nothing past the end is read. "%00" is not decoded, as it would put a
        // zero inside the text.
        if (*p == '%' && (high = HexDigit(p[1])) >= 0 && (low = HexDigit(p[2])) >= 0 && (high | low) != 0) {
            text += static_cast<char>(high * 16 + low);
            p += 2;
        } else {
            text += *p;
        }
    }
    return text;
}

// ---- Numbers ---------------------------------------------------------------

int32_t ParseInt(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int64_t value = 0;
    while (*text >= '0' && *text <= '9') {
        // Stops growing once past the 32-bit range, so any number of digits fits in 64 bits; the
        // clamps below then give the limit. "99999999999" stops at 9999999999 and returns
        // 2147483647.
        if (value < 3000000000LL) value = value * 10 + (*text - '0');
        ++text;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A null text reads as 0 and counts as success, like text that holds no number.
bool ParseFloat(const char* text, float& value) {
    if (!text) {
        value = 0;
        return true;
    }
    return ParseFloat(text, std::strlen(text), value);
}

namespace {

// Digits [. digits] [e [sign] digits] filling start..end exactly, with at
// most 2^24 as the digits' value and a power of ten within 10^±10: both
// are exact floats, so one float multiplication or division gives the
// correctly rounded value, the one from_chars gives. False for any other
// text (from_chars reads it).
bool ParseShortDecimal(const char* p, const char* end, float& value) {
    static constexpr float Powers[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    uint32_t digits = 0;
    int scale = 0, seen = 0;
    for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p, ++seen) {
        digits = digits * 10 + static_cast<uint32_t>(*p - '0');
        // Checked at each digit, which also keeps the next step, at most ten times 2^24 plus 9,
        // inside 32 bits.
        if (digits > (1u << 24)) return false;
    }
    if (p < end && *p == '.') {
        // Each decimal lowers the scale by one: "12.5" gives 125 and -1, so 125 / 10. In "1.5e3"
        // the exponent is added to that, giving 15 and 2, so 15 * 100.
        for (++p; p < end && static_cast<unsigned>(*p - '0') < 10; ++p, ++seen, --scale) {
            digits = digits * 10 + static_cast<uint32_t>(*p - '0');
            if (digits > (1u << 24)) return false;
        }
    }
    if (seen == 0) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        int exponent = 0, exponentDigits = 0;
        for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p, ++exponentDigits)
            if ((exponent = exponent * 10 + (*p - '0')) > 99) return false;
        if (exponentDigits == 0) return false;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (p != end || scale < -10 || scale > 10) return false;
    const float m = static_cast<float>(digits);
    value = scale < 0 ? m / Powers[-scale] : m * Powers[scale];
    return true;
}

}  // namespace

// False is returned only for infinity, nan and values too large; text without a number gives 0 and
// true. The sign is taken off here because from_chars does not accept a "+".
bool ParseFloat(const char* text, size_t length, float& value) {
    const char* const end = text + length;
    while (text < end && (*text == ' ' || *text == '\t')) ++text;
    const char* start = text;
    bool negative = false;
    if (start < end && (*start == '+' || *start == '-')) negative = *start++ == '-';
    if (float quick; ParseShortDecimal(start, end, quick)) {
        value = negative ? -quick : quick;
        return true;
    }
    // Refuse what would give no finite number: inf, infinity, nan.
    char word[4] = {0, 0, 0, 0};
    // Setting bit 0x20 turns capitals into small letters, so "INF" and "NaN" are caught as well.
    for (int k = 0; k < 3 && start + k < end && start[k]; ++k) word[k] = static_cast<char>(start[k] | 0x20);
    if ((word[0] == 'i' && word[1] == 'n' && word[2] == 'f') || (word[0] == 'n' && word[1] == 'a' && word[2] == 'n'))
        return false;
    // from_chars accepts a "-" of its own, so without this test "--1" would be read as 1.
    if (start < end && (*start == '+' || *start == '-')) {   // "+-1": no number
        value = 0;
        return true;
    }
    float parsed = 0;
    // Stops at the first character that does not fit, so "12abc", which the short way refuses,
    // gives 12.
    auto result = std::from_chars(start, end, parsed, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        value = 0;
        return true;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow to zero is harmless; the largest float as four digits
        // print it ("3.403e+38") is that float; beyond, overflow is refused.
        double wide = 0;
        // The same error stands for too small and too large, so the text is read again as a double
        // to tell them apart.
        auto again = std::from_chars(start, end, wide, std::chars_format::general);
        if (again.ec == std::errc() && std::fabs(wide) < 1.0) {
            value = negative ? -0.0f : 0.0f;
            return true;
        }
        if (again.ec == std::errc() && wide <= 3.4035e38) {
            value = negative ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
            return true;
        }
        return false;
    }
    if (!std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

// ---- Lines -----------------------------------------------------------------

namespace {

// The place of the first LF, CR or Ctrl-Z in p[0..n), or n.
size_t LineEndIn(const char* p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), eof = _mm_set1_epi8(0x1A);
    // Takes 16 bytes at a time while that many are left; the lowest set bit of the mask is the
    // first hit. The plain loop below does the rest, or all of it where SSE2 is missing.
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, eof));
        if (const int mask = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (i < n && p[i] != '\n' && p[i] != '\r' && p[i] != 0x1A) ++i;
    return i;
}

}  // namespace

// Called only when the buffer is used up, as it overwrites it from the start. After a read that
// gives nothing, it does not try the file again.
bool TextLineReader::Fill() {
    if (ended_ || !file_) return false;
    size_t got = std::fread(buffer_, 1, sizeof buffer_, file_);
    start_ = 0;
    end_ = got;
    if (got == 0) ended_ = true;
    return got > 0;
}

bool TextLineReader::Read(std::string& line) {
    // Hands out the last line once more without reading or raising the line number.
    if (pending_) {
        pending_ = false;
        line = last_;
        return true;
    }
    if (stopped_) return false;
    last_.clear();
    truncated_ = false;
    bool any = false;
    for (;;) {
        if (start_ == end_ && !Fill()) {
            stopped_ = true;
            // A last line without a line end still counts if it has characters; after a final line
            // end no extra empty line is given.
            if (!any) return false;
            break;
        }
        // The LF of a CR LF whose CR ended the last line.
        if (afterCr_) {
            // The LF is looked for only now, because the CR may have been the last byte in the
            // buffer. "a\r\nb" thus gives two lines, and "a\r\rb" has an empty one between.
            afterCr_ = false;
            if (buffer_[start_] == '\n') {
                ++start_;
                continue;
            }
        }
        const char* from = buffer_ + start_;
        const size_t available = end_ - start_;
        const size_t take = LineEndIn(from, available);
        if (take > 0) any = true;
        // What goes beyond MaxLineLength is read past but not kept, so the next line still starts
        // in the right place.
        size_t room = last_.size() < MaxLineLength ? MaxLineLength - last_.size() : 0;
        if (take > room) truncated_ = true;
        last_.append(from, take < room ? take : room);
        start_ += take;
        // No line end in what was left: the buffer is now empty, and the next round fills it and
        // goes on with the same line.
        if (take == available) continue;
        const char end = from[take];
        // Ctrl-Z ends the text: characters before it still form a line, and nothing after it is
        // read.
        if (end == 0x1A) {
            stopped_ = true;
            if (!any) return false;
            break;
        }
        ++start_;
        afterCr_ = end == '\r';
        break;
    }
    ++lineNumber_;
    line = last_;
    return true;
}

// ---- Writing ---------------------------------------------------------------

void WriteDosText(FILE* file, const char* format, ...) {
    // The whole text is built first and handed over in one go. No result is returned.
    TextBuffer text;
    va_list args;
    va_start(args, format);
    AppendFormatV(text, format, args);
    va_end(args);
    WriteBufferCrLf(file, text, text.Size());
}

// ---- Problems met while reading -----------------------------------------------

namespace {
constexpr int KeptProblems = 16;
std::string problems[KeptProblems];
int problemCount = 0;
}  // namespace

void BeginFileProblems() { problemCount = 0; }

void NoteFileProblem(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Only the first 16 texts are kept, but all problems are counted, so the summary can tell how
    // many it leaves out.
    if (problemCount < KeptProblems) problems[problemCount] = text;
    ++problemCount;
}

int FileProblemCount() { return problemCount; }

std::string FileProblemSummary(int maxLines) {
    std::string summary;
    int shown = problemCount < maxLines ? problemCount : maxLines;
    // With 20 problems and maxLines 30, 16 texts are shown and "... and 4 more" follows.
    if (shown > KeptProblems) shown = KeptProblems;
    for (int k = 0; k < shown; ++k) {
        if (k) summary += '|';
        summary += problems[k];
    }
    if (problemCount > shown) {
        char more[48];
        std::snprintf(more, sizeof more, "|... and %d more", problemCount - shown);
        summary += more;
    }
    return summary;
}
