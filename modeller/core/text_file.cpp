#include "modeller/core/text_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>

LineTokenTable LineTokens;

// ---- Tokens ----------------------------------------------------------------

LineTokenTable::LineTokenTable() { Point(); }

LineTokenTable::LineTokenTable(const LineTokenTable& other) : count(other.count), text(other.text) { Point(); }

LineTokenTable& LineTokenTable::operator=(const LineTokenTable& other) {
    if (this != &other) {
        count = other.count;
        text = other.text;
        Point();
    }
    return *this;
}

void LineTokenTable::Point() {
    if (text.empty()) text.push_back('\0');   // the unused slots' ""
    char* p = text.data();
    char* end = text.data() + text.size() - 1;
    for (int k = 0; k < LineTokenCapacity; ++k) {
        token[k] = k < count && p < end ? p : end;
        if (k < count && p < end) p += std::strlen(p) + 1;
    }
}

int SplitLineIntoTokens(const char* line, char separator, LineTokenTable& table) {
    table.text.clear();
    table.count = 0;
    const char* p = line ? line : "";
    int count = 0;
    while (count < LineTokenCapacity) {
        while (*p == separator) ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && *p != separator) ++p;
        size_t length = static_cast<size_t>(p - start);
        const void* newline = std::memchr(start, '\n', length);
        if (newline) length = static_cast<size_t>(static_cast<const char*>(newline) - start);
        if (count == 0 && newline && length == 0) break;   // first token begins with a newline
        table.text.append(start, length);
        table.text.push_back('\0');
        ++count;
    }
    table.text.push_back('\0');   // the unused slots' ""
    table.count = count;
    table.Point();
    return count;
}

int SplitLineIntoTokens(const char* line, char separator) { return SplitLineIntoTokens(line, separator, LineTokens); }

bool TokensBelongToGroup(const LineTokenTable& table, const char* groupKey) {
    if (table.count < 2 || table.token[1][0] == '\0' || !groupKey) return false;
    return std::strncmp(groupKey, table.token[1], std::strlen(table.token[1])) == 0;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string EncodeToken(const char* text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string token;
    for (const char* p = text ? text : ""; *p; ++p) {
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
        if (value < 3000000000LL) value = value * 10 + (*text - '0');
        ++text;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool ParseFloat(const char* text, float& value) {
    if (!text) {
        value = 0;
        return true;
    }
    while (*text == ' ' || *text == '\t') ++text;
    const char* start = text;
    bool negative = false;
    if (*start == '+' || *start == '-') negative = *start++ == '-';
    // Refuse what would give no finite number: inf, infinity, nan.
    char word[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3 && start[k]; ++k) word[k] = static_cast<char>(start[k] | 0x20);
    if (std::strcmp(word, "inf") == 0 || std::strcmp(word, "nan") == 0) return false;
    if (*start == '+' || *start == '-') {   // "+-1": no number
        value = 0;
        return true;
    }
    const char* end = start + std::strlen(start);
    float parsed = 0;
    auto result = std::from_chars(start, end, parsed, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        value = 0;
        return true;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow to zero is harmless; the largest float as four digits
        // print it ("3.403e+38") is that float; beyond, overflow is refused.
        double wide = 0;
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

bool TextLineReader::Fill() {
    if (ended_ || !file_) return false;
    size_t got = std::fread(buffer_, 1, sizeof buffer_, file_);
    start_ = 0;
    end_ = got;
    if (got == 0) ended_ = true;
    return got > 0;
}

bool TextLineReader::Read(std::string& line) {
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
            if (!any) return false;
            break;
        }
        // The LF of a CR LF whose CR ended the last line.
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[start_] == '\n') {
                ++start_;
                continue;
            }
        }
        const char* from = buffer_ + start_;
        size_t take = 0;
        const size_t available = end_ - start_;
        while (take < available && from[take] != '\n' && from[take] != '\r' && from[take] != 0x1A) ++take;
        if (take > 0) any = true;
        size_t room = last_.size() < MaxLineLength ? MaxLineLength - last_.size() : 0;
        if (take > room) truncated_ = true;
        last_.append(from, take < room ? take : room);
        start_ += take;
        if (take == available) continue;
        const char end = from[take];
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

namespace {

// One conversion of a format, as snprintf writes it.
template <class T>
void AppendConversion(std::string& out, const char* spec, int width, int precision, bool starWidth, bool starPrecision,
                      T value) {
    char buffer[512];
    int length;
    if (starWidth && starPrecision)
        length = std::snprintf(buffer, sizeof buffer, spec, width, precision, value);
    else if (starWidth)
        length = std::snprintf(buffer, sizeof buffer, spec, width, value);
    else if (starPrecision)
        length = std::snprintf(buffer, sizeof buffer, spec, precision, value);
    else
        length = std::snprintf(buffer, sizeof buffer, spec, value);
    if (length < 0) return;
    if (static_cast<size_t>(length) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(length));
        return;
    }
    std::string big(static_cast<size_t>(length) + 1, '\0');
    if (starWidth && starPrecision)
        std::snprintf(big.data(), big.size(), spec, width, precision, value);
    else if (starWidth)
        std::snprintf(big.data(), big.size(), spec, width, value);
    else if (starPrecision)
        std::snprintf(big.data(), big.size(), spec, precision, value);
    else
        std::snprintf(big.data(), big.size(), spec, value);
    out.append(big.data(), static_cast<size_t>(length));
}

// True when a formatted real shows no digit other than 0 before its exponent.
bool ShowsZero(const std::string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'e' || c == 'E' || c == 'p' || c == 'P') break;
        if (c >= '1' && c <= '9') return false;
        if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
            if (c != 'x' && c != 'X') return false;
        }
    }
    return true;
}

}  // namespace

void FormatFileText(std::string& out, bool unsignedZero, const char* format, va_list args) {
    va_list ap;
    va_copy(ap, args);
    const char* p = format;
    while (*p) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<size_t>(percent - p));
        const char* q = percent + 1;
        if (*q == '%') {
            out += '%';
            p = q + 1;
            continue;
        }
        while (*q && std::strchr("-+ #0", *q)) ++q;
        bool starWidth = false, starPrecision = false;
        int width = 0, precision = 0;
        if (*q == '*') {
            starWidth = true;
            width = va_arg(ap, int);
            ++q;
        } else {
            while (*q >= '0' && *q <= '9') ++q;
        }
        if (*q == '.') {
            ++q;
            if (*q == '*') {
                starPrecision = true;
                precision = va_arg(ap, int);
                ++q;
            } else {
                while (*q >= '0' && *q <= '9') ++q;
            }
        }
        const char* lengthStart = q;
        while (*q && std::strchr("hlLqjzt", *q)) ++q;
        const std::string lengthModifier(lengthStart, q);
        const char conversion = *q;
        if (!conversion) break;
        const std::string spec(percent, q + 1);
        p = q + 1;
        switch (conversion) {
            case 'd':
            case 'i':
                if (lengthModifier == "l")
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, va_arg(ap, long));
                else if (lengthModifier == "ll")
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, va_arg(ap, long long));
                else if (lengthModifier == "z" || lengthModifier == "t" || lengthModifier == "j")
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, va_arg(ap, long long));
                else
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, va_arg(ap, int));
                break;
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                if (lengthModifier == "l")
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision,
                                     va_arg(ap, unsigned long));
                else if (!lengthModifier.empty() && lengthModifier != "h" && lengthModifier != "hh")
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision,
                                     va_arg(ap, unsigned long long));
                else
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision,
                                     va_arg(ap, unsigned int));
                break;
            case 'c':
                AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, va_arg(ap, int));
                break;
            case 's':
                AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, va_arg(ap, const char*));
                break;
            case 'p':
                AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, va_arg(ap, void*));
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A': {
                if (lengthModifier == "L") {
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision,
                                     va_arg(ap, long double));
                    break;
                }
                double value = va_arg(ap, double);
                const size_t at = out.size();
                AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, value);
                // "-0" and "-0.00" are written as the zero they stand for.
                if (unsignedZero && std::signbit(value) && out.find('-', at) != std::string::npos && ShowsZero(out, at)) {
                    out.resize(at);
                    AppendConversion(out, spec.c_str(), width, precision, starWidth, starPrecision, 0.0);
                }
                break;
            }
            default:
                out.append(spec);   // not a conversion this formatter knows: written as it stands
                break;
        }
    }
    va_end(ap);
}

void WriteDosText(FILE* file, const char* format, ...) {
    std::string text;
    va_list args;
    va_start(args, format);
    FormatFileText(text, false, format, args);
    va_end(args);
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        const char* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!newline) {
            std::fwrite(p, 1, static_cast<size_t>(end - p), file);
            break;
        }
        std::fwrite(p, 1, static_cast<size_t>(newline - p), file);
        std::fwrite("\r\n", 1, 2, file);
        p = newline + 1;
    }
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
    if (problemCount < KeptProblems) problems[problemCount] = text;
    ++problemCount;
}

int FileProblemCount() { return problemCount; }

std::string FileProblemSummary(int maxLines) {
    std::string summary;
    int shown = problemCount < maxLines ? problemCount : maxLines;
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
