// The one formatter of the text files the programs write: printf's
// conversions in the C locale, with the numbers made by std::to_chars (the
// same text as printf gives, several times faster). Every writer of scene,
// POV-Ray and mesh text formats through here, so a rule on how a number is
// written belongs in FormatNumber and nowhere else.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// A growing text buffer; the first kilobyte needs no allocation.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    const char* Data() const { return data_; }
    size_t Size() const { return size_; }
    void Clear() { size_ = 0; }
    void Truncate(size_t size) { if (size < size_) size_ = size; }
    // Room for n more bytes: the place to write them, then Commit.
    char* Reserve(size_t n) {
        if (capacity_ - size_ < n) Grow(n);
        return data_ + size_;
    }
    void Commit(size_t n) { size_ += n; }
    void Append(const char* text, size_t n);
    void Append(char c, size_t count = 1);

private:
    void Grow(size_t n);
    char inline_[1024];
    std::unique_ptr<char[]> heap_;
    char* data_ = inline_;
    size_t size_ = 0, capacity_ = sizeof inline_;
};

// One number as printf writes it with the conversion 'f', 'e' or 'g' (or
// their capitals) and the precision (negative: printf's default of 6),
// without flags or width. `out` must hold FormatNumberRoom characters;
// returns the count written.
size_t FormatNumber(char* out, double value, char conversion, int precision);
inline size_t FormatNumberRoom(char conversion, int precision) {
    return static_cast<size_t>(precision < 0 ? 6 : precision) + (conversion == 'f' || conversion == 'F' ? 320 : 16);
}
// FormatNumber under the POV-Ray files' rule: a real that comes out as zero
// is written without its sign ("0", never "-0").
size_t FormatUnsignedZero(char* out, double value, char conversion, int precision);

// FormatUnsignedZero for one conversion and precision through a table of
// the values it made last, for a writer that writes the same values again
// and again (a mesh vertex stands in about six triangles): the same text,
// recorded the same. One per writer; not shared between threads.
class NumberMemo {
public:
    NumberMemo(char conversion, int precision);
    // `out` must hold FormatNumberRoom(conversion, precision) characters.
    size_t Format(char* out, double value);

private:
    struct Entry {
        uint64_t bits;
        uint8_t size;      // 0 while empty
        uint8_t records;   // numbers recorded for it (the signed zero: two)
        char text[22];
    };
    std::vector<Entry> entries_;
    char conversion_;
    int precision_;
};

// A decimal integer as %d writes it (recorded like the formatter's own);
// `out` must hold 20 characters. Returns the count written.
size_t FormatDecimal(char* out, long long value);

// vsnprintf's text, appended to `out`: flags, width, precision ('*' too),
// length modifiers and every conversion of printf; the integer, text and
// floating conversions are made here, any other through vsnprintf. With
// `unsignedZero` a real that comes out as zero is written without its sign
// ("0" and "0.00", never "-0"), as the POV-Ray files want it.
void AppendFormatV(TextBuffer& out, const char* format, va_list args, bool unsignedZero = false);
void AppendFormat(TextBuffer& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The text to the file with every "\n" as CR LF, in one write.
void WriteTextCrLf(FILE* file, const char* text, size_t n);
// The same for the first n characters of a buffer, which it may change.
void WriteBufferCrLf(FILE* file, TextBuffer& text, size_t n);

// ---- Tests and benchmarks --------------------------------------------------
// Every number made from now on is appended to `into` (nullptr stops), so
// that a benchmark can make the same numbers again: FormatNumber's with
// their conversion, the decimal integers of the formatter as 'd'.
struct FormattedNumber {
    double value;
    char conversion;
    int precision;
};
void TestRecordFormattedNumbers(std::vector<FormattedNumber>* into);
