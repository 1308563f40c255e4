// The one line writer of every POV-Ray text the modeller produces, with the
// output settings it depends on: the soft-tab width, the display-card
// letters and the POV-Ray dialect of the output.
#pragma once
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shared/pov_paths.h"
#include "shared/text_format.h"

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

// ---- The object section's scratch text --------------------------------------
// A FILE whose text is kept in memory, in chunks of 1 MB (past the memory
// limit they go on into a temporary file): the line writers put their text
// straight into it, and stdio's writes to the FILE (unbuffered) arrive in
// the same order. One is open at a time.
class PovScratch {
public:
    PovScratch();
    ~PovScratch();
    PovScratch(const PovScratch&) = delete;
    PovScratch& operator=(const PovScratch&) = delete;

    FILE* File() const { return file_; }   // null when it could not be opened
    bool Failed() const { return failed_; }   // a write into it failed
    // Everything written so far, in order, to `out`; false when the
    // temporary file could not be read back.
    bool CopyTo(FILE* out);

    // For the line writers: room for n characters, then the end of what
    // was put there.
    char* Room(size_t n) {
        if (static_cast<size_t>(end_ - at_) < n || at_ == nullptr) NextChunk(n);
        return at_;
    }
    void Commit(const char* end) { at_ = const_cast<char*>(end); }
    void Append(const char* data, size_t n);

private:
    struct Chunk {
        std::unique_ptr<char[]> data;
        size_t capacity = 0, used = 0;
    };
    void NextChunk(size_t n);
    void Spill();

    FILE* file_ = nullptr;
    FILE* spill_ = nullptr;
    std::vector<Chunk> chunks_;   // chunks_[current_] is filled from at_ to end_, those after it are spare
    size_t current_ = 0;
    char* at_ = nullptr;
    char* end_ = nullptr;
    size_t held_ = 0;             // bytes in the chunks before the current one
    size_t limit_;
    bool failed_ = false;
    PovScratch* outer_;
};

// How much text a PovScratch keeps in memory (tests; the default is 16 MB).
void SetPovScratchMemoryLimit(size_t bytes);

// ---- Lines of a fixed format -------------------------------------------------
// PovLine<"scale <%.4g,%.4g>\n">(file, level, x, y) writes what WritePovLine
// writes for the same format and arguments, with the format read when the
// program is compiled: %d, %c, %s, %.Nf, %.Ng, %Nf, %0Nd and %% (N a digit),
// ASCII only. As there, every "\n", of the format or of a text, goes out as
// CR LF. A format outside these, or arguments that do not fit it, do
// not compile.

// Room for n characters of a line bound for `file`; PovCommitLine with the
// end of what was put there writes it. Nothing may be written to the file
// in between.
extern PovScratch* OpenPovScratch;
char* PovLineBuffer(size_t n);
void PovWriteLineBuffer(FILE* file, const char* end);
inline char* PovLineRoom(FILE* file, size_t n) {
    if (OpenPovScratch != nullptr && file == OpenPovScratch->File()) return OpenPovScratch->Room(n);
    return PovLineBuffer(n);
}
inline void PovCommitLine(FILE* file, const char* end) {
    if (OpenPovScratch != nullptr && file == OpenPovScratch->File())
        OpenPovScratch->Commit(end);
    else
        PovWriteLineBuffer(file, end);
}
// A line made elsewhere, its line end already CR LF, to the file.
inline void PovWriteMadeLine(FILE* file, const char* text, size_t n) {
    if (OpenPovScratch != nullptr && file == OpenPovScratch->File())
        OpenPovScratch->Append(text, n);
    else
        fwrite_unlocked(text, 1, n, file);
}

namespace pov_format {

template <size_t N>
struct Text {
    char chars[N]{};
    consteval Text(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
};

struct Conversion {
    char kind = 0;        // 'd', 'c', 's', 'f' or 'g'
    int precision = -1;   // -1: printf's default
    int width = 0;
    bool zeros = false;
};

// A format error stops the compilation here.
inline void Refused(const char*) {}

template <size_t N>
struct Parsed {
    static constexpr size_t MaxPieces = N;
    std::array<Conversion, N> conversions{};
    std::array<uint16_t, N + 1> start{}, length{};   // literal piece i, "\n" already CR LF
    std::array<char, 2 * N + 1> literal{};
    size_t count = 0, literalLength = 0;
};

template <size_t N>
consteval Parsed<N> Parse(const Text<N>& format) {
    Parsed<N> p;
    size_t piece = 0;
    auto put = [&](char c) {
        p.literal[p.literalLength++] = c;
        ++p.length[piece];
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char* f = format.chars;
    for (size_t i = 0; i + 1 < N;) {
        const char c = f[i];
        if (static_cast<unsigned char>(c) >= 0x80) Refused("accented letters go through WritePovLine");
        if (c == '\n') {
            put('\r'), put('\n'), ++i;
            continue;
        }
        if (c != '%') {
            put(c), ++i;
            continue;
        }
        Conversion v;
        const char a = f[i + 1];
        size_t used = 2;
        if (a == '%') {
            put('%'), i += 2;
            continue;
        }
        if (a == 'd' || a == 'c' || a == 's') {
            v.kind = a;
        } else if (a == '.' && digit(f[i + 2]) && (f[i + 3] == 'f' || f[i + 3] == 'g')) {
            v = {f[i + 3], f[i + 2] - '0', 0, false}, used = 4;
        } else if (a == '0' && digit(f[i + 2]) && f[i + 3] == 'd') {
            v = {'d', -1, f[i + 2] - '0', true}, used = 4;
        } else if (digit(a) && a != '0' && f[i + 2] == 'f') {
            v = {'f', -1, a - '0', false}, used = 3;
        } else {
            Refused("a conversion PovLine does not make");
        }
        p.conversions[p.count++] = v;
        p.start[++piece] = static_cast<uint16_t>(p.literalLength);
        i += used;
    }
    return p;
}

template <Text F>
inline constexpr Parsed<sizeof F.chars> Layout = Parse(F);

// Room for a conversion; a text's length is kept for Put.
template <Conversion C, typename T>
size_t Room(const T& value, size_t& length) {
    if constexpr (C.kind == 's') {
        static_assert(std::convertible_to<T, const char*>, "%s takes a C string");
        const char* text = value;
        length = text != nullptr ? std::strlen(text) : 6;
        return 2 * length;   // each "\n" may become CR LF
    } else if constexpr (C.kind == 'f' || C.kind == 'g') {
        static_assert(std::floating_point<T>, "%f and %g take a real");
        return FormatNumberRoom(C.kind, C.precision) + static_cast<size_t>(C.width);
    } else {
        static_assert(std::integral<T> && sizeof(T) <= sizeof(int), "%d and %c take an int");
        return 20 + static_cast<size_t>(C.width);
    }
}

template <Conversion C, typename T>
char* Put(char* out, const T& value, size_t length) {
    if constexpr (C.kind == 's') {
        const char* text = value;
        if (text == nullptr) text = "(null)";
        const size_t n = length;
        if (std::memchr(text, '\n', n) == nullptr) {
            std::memcpy(out, text, n);
            return out + n;
        }
        for (size_t k = 0; k < n; ++k) {
            if (text[k] == '\n') *out++ = '\r';
            *out++ = text[k];
        }
        return out;
    } else if constexpr (C.kind == 'c') {
        const char c = static_cast<char>(static_cast<unsigned char>(static_cast<int>(value)));
        if (c == '\n') *out++ = '\r';
        *out = c;
        return out + 1;
    } else if constexpr (C.kind == 'd') {
        const int v = static_cast<int>(value);
        if constexpr (C.width == 0) {
            return out + FormatDecimal(out, v);
        } else {
            char digits[20];
            const size_t n = FormatDecimal(digits, v);
            const size_t sign = v < 0 ? 1 : 0;
            char* p = out;
            if (sign) *p++ = '-';
            for (size_t k = n; k < static_cast<size_t>(C.width); ++k) *p++ = '0';
            std::memcpy(p, digits + sign, n - sign);
            return p + (n - sign);
        }
    } else {
        const size_t n = FormatUnsignedZero(out, static_cast<double>(value), C.kind, C.precision);
        if (n >= static_cast<size_t>(C.width)) return out + n;
        const size_t fill = static_cast<size_t>(C.width) - n;
        std::memmove(out + fill, out, n);
        std::memset(out, ' ', fill);
        return out + C.width;
    }
}

template <Text F, size_t... I, typename... Args>
void WriteLine(FILE* file, uint8_t level, std::index_sequence<I...>, const Args&... args) {
    constexpr const auto& L = Layout<F>;
    const size_t indent = PovIndent(level);
    size_t room = indent + L.literalLength;
    [[maybe_unused]] size_t lengths[sizeof...(I) + 1] = {};
    ((room += Room<L.conversions[I]>(args, lengths[I])), ...);
    char* p = PovLineRoom(file, room);
    std::memset(p, ' ', indent);
    p += indent;
    std::memcpy(p, L.literal.data(), L.length[0]);
    p += L.length[0];
    ((p = Put<L.conversions[I]>(p, args, lengths[I]), std::memcpy(p, L.literal.data() + L.start[I + 1], L.length[I + 1]),
      p += L.length[I + 1]),
     ...);
    PovCommitLine(file, p);
}

}  // namespace pov_format

template <pov_format::Text F, typename... Args>
void PovLine(FILE* file, uint8_t level, const Args&... args) {
    static_assert(sizeof...(Args) == pov_format::Layout<F>.count, "PovLine: as many arguments as conversions");
    if (file == nullptr) return;
    pov_format::WriteLine<F>(file, level, std::index_sequence_for<Args...>{}, args...);
}

// Lines of fixed text at one level.
template <pov_format::Text... F>
void PovLines(FILE* file, uint8_t level) {
    (PovLine<F>(file, level), ...);
}


// A value safe to print: POV-Ray refuses "nan" and "inf" in any form, so a
// non-finite value becomes the fallback.
inline double PovFinite(double value, double fallback = 0.0) { return std::isfinite(value) ? value : fallback; }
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
