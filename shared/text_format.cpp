// The formatter: a walk over the format, each conversion made in place.
#include "shared/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/short_general.h"

namespace {

// Where numbers are noted for tests; null turns noting off. The vector is not owned, so it must
// outlive its registration. Conversions left to snprintf are not noted.
std::vector<FormattedNumber>* NumberRecorder = nullptr;

// The integer conversions also build this by listing the members in order, so a moved or added
// field has to be followed there.
struct Spec {
    bool left = false, plus = false, space = false, alternate = false, zero = false;
    // A width of 0 or less means no field. A precision of -1 means none was given, which differs
    // from 0.
    int width = -1, precision = -1;
    char length = 0;   // 'h' hh='H' 'l' ll='L' 'j' 'z' 't' long double='D'
    char conversion = 0;
};

// `body` (its sign, if any, first) placed in the field: padded to the width
// with blanks, or with zeros after the sign when `zeros`.
void Pad(TextBuffer& out, const Spec& s, const char* body, size_t n, bool zeros) {
    // A negative width must not reach the cast, where it would turn into a huge one.
    const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
    if (n >= width) {
        out.Append(body, n);
        return;
    }
    const size_t fill = width - n;
    // Tested before zeros, so left alignment wins. body must not point into out, whose storage an
    // append can replace.
    if (s.left) {
        out.Append(body, n);
        out.Append(' ', fill);
    } else if (zeros) {
        // The sign goes ahead of the zeros: "-5" in a field of 4 becomes "-005".
        const size_t sign = n > 0 && (body[0] == '-' || body[0] == '+' || body[0] == ' ') ? 1 : 0;
        out.Append(body, sign);
        out.Append('0', fill);
        out.Append(body + sign, n - sign);
    } else {
        out.Append(' ', fill);
        out.Append(body, n);
    }
}

void RecordInteger(long long value) {
    // Integers are all noted as 'd' with precision 0; beyond 2^53 the double may be a rounded
    // value.
    if (NumberRecorder) NumberRecorder->push_back({static_cast<double>(value), 'd', 0});
}

template <typename T>
void Integer(TextBuffer& out, const Spec& s, T value) {
    RecordInteger(static_cast<long long>(value));
    // Ample room: a 64-bit value takes at most 20 characters with its sign, so the result of
    // to_chars needs no error check.
    char digits[48];
    char* p = digits;
    // to_chars writes a minus itself; only the plus or blank has to be added here.
    if (value >= 0) {
        if (s.plus)
            *p++ = '+';
        else if (s.space)
            *p++ = ' ';
    }
    p = std::to_chars(p, digits + sizeof digits, value).ptr;
    Pad(out, s, digits, static_cast<size_t>(p - digits), s.zero && !s.left);
}

// True when a formatted real shows no digit other than 0 before its
// exponent (a signed zero, or a tiny value rounded to zero).
bool ShowsZero(const char* text, size_t n) {
    // The scan stops at the exponent, whose digits do not make a value non-zero: "-0.00e+05" shows
    // zero, "-0.01" does not. The f of "-inf" counts as a hexadecimal digit, so infinity is not
    // taken for zero.
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == 'e' || c == 'E' || c == 'p' || c == 'P') break;
        if (c >= '1' && c <= '9') return false;
        if (((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) && c != 'x' && c != 'X') return false;
    }
    return true;
}

// A negative value whose text shows zero: the text of +0 in its place.
bool AsUnsignedZero(bool unsignedZero, double value, const char* text, size_t n) {
    // signbit also catches -0, which a comparison with 0 would miss. The text is scanned only for
    // negative values.
    return unsignedZero && std::signbit(value) && !std::isnan(value) && ShowsZero(text, n);
}

// Made in place at the end of the buffer; moved into its field when the
// width asks for padding.
void Floating(TextBuffer& out, const Spec& s, double value, bool unsignedZero) {
    // One character beyond FormatNumber's own room, for a plus or blank ahead of it. Nothing
    // counts as written until Commit, so an abandoned attempt is simply overwritten.
    char* const start = out.Reserve(FormatNumberRoom(s.conversion, s.precision) + 1);
    char* p = start;
    if (!std::signbit(value)) {
        if (s.plus)
            *p++ = '+';
        else if (s.space)
            *p++ = ' ';
    }
    p += FormatNumber(p, value, s.conversion, s.precision);
    if (AsUnsignedZero(unsignedZero, value, start, static_cast<size_t>(p - start))) {
        // Starts over with +0 so that the flags apply to it: -0.04 under "%+.1f" becomes "+0.0".
        // Passing false ends the recursion after this one step.
        Floating(out, s, 0.0, false);
        return;
    }
    const size_t n = static_cast<size_t>(p - start);
    if (s.width <= 0 || n >= static_cast<size_t>(s.width)) {
        out.Commit(n);
        return;
    }
    // Copied out first, because start points into the uncommitted tail of out, which Pad's appends
    // overwrite, or leave behind when the buffer grows.
    const std::string text(start, n);
    // Infinity and NaN are padded with blanks even under the 0 flag, as printf does.
    Pad(out, s, text.data(), n, s.zero && !s.left && std::isfinite(value));
}

// A conversion's text again (the '*' values as numbers), for one left to
// snprintf.
void SpecText(const Spec& s, char (&format)[48]) {
    // At most 31 characters with the terminator: the percent sign, five flags, ten digits each for
    // width and precision, the point, two length letters and the conversion.
    char* p = format;
    *p++ = '%';
    if (s.left) *p++ = '-';
    if (s.plus) *p++ = '+';
    if (s.space) *p++ = ' ';
    if (s.alternate) *p++ = '#';
    if (s.zero) *p++ = '0';
    // A width of 0 is left out, since its digit would be read as the 0 flag.
    if (s.width > 0) p = std::to_chars(p, format + 30, s.width).ptr;
    // A precision of 0 is written, as ".0" and no precision give different text.
    if (s.precision >= 0) {
        *p++ = '.';
        p = std::to_chars(p, format + 42, s.precision).ptr;
    }
    switch (s.length) {
    case 'H': *p++ = 'h', *p++ = 'h'; break;
    case 'L': *p++ = 'l', *p++ = 'l'; break;
    case 'D': *p++ = 'L'; break;
    case 0: break;
    default: *p++ = s.length; break;
    }
    *p++ = s.conversion;
    *p = '\0';
}

// A conversion this file does not make itself: snprintf on the one spec.
template <typename T>
void ThroughPrintf(TextBuffer& out, const Spec& s, T value);

// A real through snprintf, with the rule on zero.
template <typename T>
void RealThroughPrintf(TextBuffer& out, const Spec& s, T value, bool unsignedZero) {
    // An offset rather than a pointer, since appending may move the buffer.
    const size_t at = out.Size();
    ThroughPrintf(out, s, value);
    // The cast to double keeps the sign even when a tiny long double becomes -0. Padding does not
    // disturb the test, as blanks and zeros are passed over.
    if (AsUnsignedZero(unsignedZero, static_cast<double>(value), out.Data() + at, out.Size() - at)) {
        out.Truncate(at);
        ThroughPrintf(out, s, static_cast<T>(0));
    }
}

// T must be the type that the rebuilt spec names, because snprintf reads its argument by the spec
// alone.
template <typename T>
void ThroughPrintf(TextBuffer& out, const Spec& s, T value) {
    char format[48];
    SpecText(s, format);
    char small[256];
    // The result is the full length even when the text was cut off, so it sizes the second attempt
    // exactly. A text of 256 characters already needs that attempt, as the terminator takes one
    // place.
    const int n = std::snprintf(small, sizeof small, format, value);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof small) {
        out.Append(small, static_cast<size_t>(n));
        return;
    }
    char* big = out.Reserve(static_cast<size_t>(n) + 1);
    std::snprintf(big, static_cast<size_t>(n) + 1, format, value);
    // The terminator was given room but is not part of the text.
    out.Commit(static_cast<size_t>(n));
}

// Reading j, z and t as long relies on long being as wide as intmax_t, size_t and ptrdiff_t, as on
// 64-bit Linux.
bool IsLong(char length) { return length == 'l' || length == 'j' || length == 'z' || length == 't'; }

// args is taken by reference so that the caller's next va_arg continues after this value. A
// precision sets a minimum number of digits, which Integer does not do, so those conversions go to
// snprintf.
void SignedConversion(TextBuffer& out, const Spec& s, va_list& args) {
    if (s.length == 'L') {
        const long long v = va_arg(args, long long);
        if (s.precision >= 0) ThroughPrintf(out, s, v); else Integer(out, s, v);
    } else if (IsLong(s.length)) {
        const long v = va_arg(args, long);
        if (s.precision >= 0) ThroughPrintf(out, s, v); else Integer(out, s, v);
    } else {
        int v = va_arg(args, int);
        // Short types arrive promoted to int and are cut back as printf does: 65537 under %hd
        // gives 1.
        if (s.length == 'h') v = static_cast<short>(v);
        if (s.length == 'H') v = static_cast<signed char>(v);
        // The length is cleared because v is now passed as a plain int, already narrowed.
        if (s.precision >= 0) ThroughPrintf(out, Spec{s.left, s.plus, s.space, s.alternate, s.zero, s.width, s.precision, 0, s.conversion}, v);
        else Integer(out, s, v);
    }
}

// u, x, X, o: decimal ones made here, the others through snprintf.
void UnsignedConversion(TextBuffer& out, const Spec& s, va_list& args) {
    // Integer writes plain decimal digits only, so other bases, a precision or the # flag go to
    // snprintf.
    const bool here = s.conversion == 'u' && s.precision < 0 && !s.alternate;
    if (s.length == 'L') {
        const unsigned long long v = va_arg(args, unsigned long long);
        if (here) Integer(out, s, v); else ThroughPrintf(out, s, v);
    } else if (IsLong(s.length)) {
        const unsigned long v = va_arg(args, unsigned long);
        if (here) Integer(out, s, v); else ThroughPrintf(out, s, v);
    } else {
        unsigned v = va_arg(args, unsigned);
        if (s.length == 'h') v = static_cast<unsigned short>(v);
        if (s.length == 'H') v = static_cast<unsigned char>(v);
        if (here) Integer(out, s, v);
        else ThroughPrintf(out, Spec{s.left, s.plus, s.space, s.alternate, s.zero, s.width, s.precision, 0, s.conversion}, v);
    }
}

void AppendFormatList(TextBuffer& out, const char* format, va_list& args, bool unsignedZero);

}  // namespace

void TextBuffer::Grow(size_t n) {
    // Doubling keeps the total copying in proportion to the text. With 200 of 256 bytes used and
    // 400 wanted, 512 leaves only 312, so the capacity becomes 1024. The capacity must start above
    // 0, or the loop would not end.
    size_t capacity = capacity_ * 2;
    while (capacity - size_ < n) capacity *= 2;
    std::unique_ptr<char[]> heap(new char[capacity]);
    // Copied before heap_ is replaced, as data_ may point into the block that this frees.
    std::memcpy(heap.get(), data_, size_);
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
}

void TextBuffer::Append(const char* text, size_t n) {
    // text must lie outside this buffer, since Reserve can free the storage it points into.
    char* to = Reserve(n);
    if (n <= 16) {
        for (size_t k = 0; k < n; ++k) to[k] = text[k];   // short pieces: no call
    } else {
        std::memcpy(to, text, n);
    }
    size_ += n;
}

void TextBuffer::Append(char c, size_t count) {
    std::memset(Reserve(count), c, count);
    size_ += count;
}

namespace {

// Each of these is exact in a double, and 1e15 lies below 2^53, so whole numbers under the limit
// are exact too.
constexpr double PowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// %g of a whole number below 10^precision (zeros too) is its digits, with
// the sign of -0 as printf keeps it: the most common numbers of the POV-Ray
// lines (grid positions, angles), ahead of FormatShortGeneral.
bool WholeUnderG(char* out, double value, int precision, size_t& n) {
    // Under %g a missing precision means 6 and a precision of 0 counts as 1.
    const int digits = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    // Written as a negated "less than" so that NaN is refused as well, before the cast to an
    // integer that could not hold it. With precision 3, 999 passes and 1000 does not, as %g shows
    // it as 1e+03.
    if (digits > 15 || !(std::fabs(value) < PowersOfTen[digits])) return false;
    const long long whole = static_cast<long long>(value);
    if (static_cast<double>(whole) != value) return false;
    char* p = out;
    // The integer 0 has lost the sign of -0, so it is put back here.
    if (whole == 0 && std::signbit(value)) *p++ = '-';
    p = std::to_chars(p, p + 20, whole).ptr;
    n = static_cast<size_t>(p - out);
    return true;
}

}  // namespace

size_t FormatNumber(char* out, double value, char conversion, int precision) {
    // Noted before any path is chosen and with the precision as asked, so the record does not
    // depend on which path makes the text.
    if (NumberRecorder) NumberRecorder->push_back({value, conversion, precision});
    if (conversion == 'g') {
        size_t whole = 0;
        // The quick ways come first. Each writes nothing when it declines, so the next one starts
        // with an untouched out.
        if (WholeUnderG(out, value, precision, whole)) return whole;
        if (const size_t n = FormatShortGeneral(out, value, precision)) return n;
    }
    // to_chars knows lower case only; the letters of an exponent, "inf" or "nan" are raised
    // afterwards.
    const bool upper = conversion == 'F' || conversion == 'E' || conversion == 'G';
    const char lower = upper ? static_cast<char>(conversion + ('a' - 'A')) : conversion;
    const std::chars_format format = lower == 'f'   ? std::chars_format::fixed
                                     : lower == 'e' ? std::chars_format::scientific
                                                    : std::chars_format::general;
    // Set only now: WholeUnderG reads a negative precision as 6 itself, and FormatShortGeneral
    // declines it.
    if (precision < 0) precision = 6;
    char* end = std::to_chars(out, out + FormatNumberRoom(lower, precision), value, format, precision).ptr;
    const size_t n = static_cast<size_t>(end - out);
    if (upper)
        for (size_t k = 0; k < n; ++k)
            if (out[k] >= 'a' && out[k] <= 'z') out[k] = static_cast<char>(out[k] - ('a' - 'A'));
    return n;
}

size_t FormatUnsignedZero(char* out, double value, char conversion, int precision) {
    const size_t n = FormatNumber(out, value, conversion, precision);
    // The second text overwrites the first. A recorder sees both calls, which NumberMemo repeats
    // for its stored texts.
    return AsUnsignedZero(true, value, out, n) ? FormatNumber(out, 0.0, conversion, precision) : n;
}

NumberMemo::NumberMemo(char conversion, int precision)
    : entries_(4096, Entry{}), conversion_(conversion), precision_(precision) {}

size_t NumberMemo::Format(char* out, double value) {
    // Keyed by the bits, not by comparison: 0 and -0 get separate entries, and a NaN finds its own
    // again.
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The top 12 bits of the product choose one of the 4096 entries, so the shift and the table's
    // size must change together. Values that share an entry replace one another.
    Entry& e = entries_[(bits * 0x9E3779B97F4A7C15ull) >> 52];
    // A size of 0 marks an unused entry, which could otherwise match 0.0, whose bits are all zero.
    if (e.size != 0 && e.bits == bits) {
        // A stored text notes the same numbers as making it anew: two when a negative value was
        // replaced by zero.
        if (NumberRecorder) {
            NumberRecorder->push_back({value, conversion_, precision_});
            if (e.records == 2) NumberRecorder->push_back({0.0, conversion_, precision_});
        }
        // Copies 16 bytes whatever the size, so out can change beyond the returned length.
        std::memcpy(out, e.text, 16);   // within FormatNumberRoom
        if (e.size > 16) std::memcpy(out + 16, e.text + 16, e.size - 16u);
        return e.size;
    }
    size_t n = FormatNumber(out, value, conversion_, precision_);
    uint8_t records = 1;
    if (AsUnsignedZero(true, value, out, n)) {
        n = FormatNumber(out, 0.0, conversion_, precision_);
        records = 2;
    }
    // A text too long for the entry is returned but not kept, and the entry's old content stays
    // valid.
    if (n <= sizeof e.text) {
        e.bits = bits;
        e.size = static_cast<uint8_t>(n);
        e.records = records;
        std::memcpy(e.text, out, n);
    }
    return n;
}

size_t FormatDecimal(char* out, long long value) {
    RecordInteger(value);
    // The lowest 64-bit value takes exactly 20 characters; no terminator is added.
    return static_cast<size_t>(std::to_chars(out, out + 20, value).ptr - out);
}

void AppendFormatV(TextBuffer& out, const char* format, va_list from, bool unsignedZero) {
    va_list args;   // a local copy, to be handed on by reference
    // Where va_list is an array type, as on x86-64 Linux, the parameter has become a pointer and
    // cannot bind to a va_list reference; the copy can.
    va_copy(args, from);
    AppendFormatList(out, format, args, unsignedZero);
    va_end(args);
}

namespace {

void AppendFormatList(TextBuffer& out, const char* format, va_list& args, bool unsignedZero) {
    const char* p = format;
    for (;;) {
        // The literal text up to the next conversion, copied as it is scanned.
        char* const start = out.Reserve(64);
        char* to = start;
        while (*p && *p != '%' && to < start + 64) *to++ = *p++;
        out.Commit(static_cast<size_t>(to - start));
        if (*p == '\0') return;
        // Still in literal text: the 64 reserved characters are full, so the next pass goes on
        // from here.
        if (*p != '%') continue;
        const char* percent = p;
        // The writers' usual conversions, without the general parse: %d,
        // %s, %.<digit>g, %.<digit>f and %0<digit>d.
        const char c1 = percent[1];
        if (c1 == 'd') {
            const int v = va_arg(args, int);
            RecordInteger(v);
            char* to = out.Reserve(16);
            out.Commit(static_cast<size_t>(std::to_chars(to, to + 16, v).ptr - to));
            p = percent + 2;
            continue;
        }
        if (c1 == 's') {
            const char* text = va_arg(args, const char*);
            if (!text) text = "(null)";
            out.Append(text, std::strlen(text));
            p = percent + 2;
            continue;
        }
        // Looking ahead stays inside the format, because the first test that meets the terminator
        // fails and ends the chain.
        if (c1 == '.' && percent[2] >= '0' && percent[2] <= '9' && (percent[3] == 'g' || percent[3] == 'f')) {
            const int precision = percent[2] - '0';
            const double v = va_arg(args, double);
            char* to = out.Reserve(FormatNumberRoom(percent[3], precision));
            out.Commit(unsignedZero ? FormatUnsignedZero(to, v, percent[3], precision)
                                    : FormatNumber(to, v, percent[3], precision));
            p = percent + 4;
            continue;
        }
        if (c1 == '0' && percent[2] >= '1' && percent[2] <= '9' && percent[3] == 'd') {
            const int v = va_arg(args, int);
            RecordInteger(v);
            char digits[16];
            const size_t n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
            const size_t width = static_cast<size_t>(percent[2] - '0');
            const size_t sign = v < 0 ? 1 : 0;
            // The sign comes before the zeros and counts in the width: -42 under %05d has n = 3,
            // so two zeros make "-0042".
            out.Append(digits, sign);
            if (n < width) out.Append('0', width - n);
            out.Append(digits + sign, n - sign);
            p = percent + 4;
            continue;
        }
        // Kept so that an unknown conversion can be copied out as written.
        const char* spec = percent;
        p = percent + 1;
        Spec s;
        for (;; ++p) {
            if (*p == '-') s.left = true;
            else if (*p == '+') s.plus = true;
            else if (*p == ' ') s.space = true;
            else if (*p == '#') s.alternate = true;
            else if (*p == '0') s.zero = true;
            else break;
        }
        if (*p == '*') {
            s.width = va_arg(args, int);
            // A negative '*' width means left alignment in a field of its absolute value: -8 acts
            // as "-8".
            if (s.width < 0) s.left = true, s.width = -s.width;
            ++p;
        } else {
            for (s.width = 0; *p >= '0' && *p <= '9'; ++p) s.width = s.width * 10 + (*p - '0');
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                s.precision = va_arg(args, int);
                // A negative '*' precision counts as none given.
                if (s.precision < 0) s.precision = -1;
                ++p;
            } else {
                // A point without digits means precision 0.
                for (s.precision = 0; *p >= '0' && *p <= '9'; ++p) s.precision = s.precision * 10 + (*p - '0');
            }
        }
        // A doubled letter advances p twice, once inside the choice and once after it, and is kept
        // as a single capital.
        if (*p == 'h') s.length = p[1] == 'h' ? (++p, 'H') : 'h', ++p;
        else if (*p == 'l') s.length = p[1] == 'l' ? (++p, 'L') : 'l', ++p;
        else if (*p == 'j' || *p == 'z' || *p == 't') s.length = *p++;
        else if (*p == 'L') s.length = 'D', ++p;
        s.conversion = *p;
        // The terminator is not stepped over; a format that ends inside a conversion returns at
        // the '\0' case.
        if (*p) ++p;
        switch (s.conversion) {
        case '%': out.Append('%'); break;
        case 'd':
        case 'i': SignedConversion(out, s, args); break;
        case 'u':
        case 'x':
        case 'X':
        case 'o': UnsignedConversion(out, s, args); break;
        case 's': {
            const char* text = va_arg(args, const char*);
            if (!text) text = "(null)";
            // With a precision at most that many bytes are examined, so the text then needs no
            // terminator.
            const size_t n = s.precision >= 0 ? strnlen(text, static_cast<size_t>(s.precision)) : std::strlen(text);
            Pad(out, s, text, n, false);
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            // Passed with its length, so a zero character is written too.
            Pad(out, s, &c, 1, false);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            // FormatNumber takes a double and has no # form, so long doubles and alternate forms
            // go to snprintf.
            if (s.length == 'D')
                RealThroughPrintf(out, s, va_arg(args, long double), unsignedZero);
            else if (s.alternate)
                RealThroughPrintf(out, s, va_arg(args, double), unsignedZero);
            else
                Floating(out, s, va_arg(args, double), unsignedZero);
            break;
        case 'a':
        case 'A':
            if (s.length == 'D')
                RealThroughPrintf(out, s, va_arg(args, long double), unsignedZero);
            else
                RealThroughPrintf(out, s, va_arg(args, double), unsignedZero);
            break;
        case 'p': ThroughPrintf(out, s, va_arg(args, void*)); break;
        // The pointer is taken, to keep later arguments in step, but nothing is stored through it.
        case 'n': (void)va_arg(args, int*); break;
        case '\0': return;
        // Copied as written, without taking an argument for it.
        default: out.Append(spec, static_cast<size_t>(p - spec)); break;
        }
    }
}

}  // namespace

void AppendFormat(TextBuffer& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(out, format, args);
    va_end(args);
}

void WriteTextCrLf(FILE* file, const char* text, size_t n) {
    if (!file || n == 0) return;
    const char* newline = static_cast<const char*>(std::memchr(text, '\n', n));
    if (!newline) {
        // The unlocked call takes no lock on the stream, so no other thread may use the file
        // meanwhile.
        fwrite_unlocked(text, 1, n, file);
        return;
    }
    // The pieces are gathered first, so the file gets one write. Each '\n' gains a '\r', even one
    // that already has a '\r' before it.
    TextBuffer converted;
    const char* start = text;
    const char* end = text + n;
    while (newline) {
        converted.Append(start, static_cast<size_t>(newline - start));
        converted.Append("\r\n", 2);
        start = newline + 1;
        // After a final newline the remaining length is 0 and memchr returns null, which ends the
        // loop.
        newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
    }
    converted.Append(start, static_cast<size_t>(end - start));
    fwrite_unlocked(converted.Data(), 1, converted.Size(), file);
}

void WriteBufferCrLf(FILE* file, TextBuffer& text, size_t n) {
    if (!file || n == 0) return;
    char* data = const_cast<char*>(text.Data());
    // The usual line: one line end, the last character; turned in place.
    if (data[n - 1] == '\n' && !std::memchr(data, '\n', n - 1)) {
        // Makes room for the one extra character. This may move the buffer, so data is fetched
        // again. n must not exceed the text's size.
        text.Reserve(1);
        data = const_cast<char*>(text.Data());
        // This changes the buffer itself, whose line now ends in '\r'; the caller should be
        // finished with that text.
        data[n - 1] = '\r';
        data[n] = '\n';
        fwrite_unlocked(data, 1, n + 1, file);
        return;
    }
    WriteTextCrLf(file, data, n);
}

// Null stops the noting, and must be passed before the vector is destroyed.
void TestRecordFormattedNumbers(std::vector<FormattedNumber>* into) { NumberRecorder = into; }
