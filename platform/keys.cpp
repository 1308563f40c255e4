// Host keys to DOS console bytes, once for every back end, and code page 437.
#include <cctype>
#include <string>
#include <vector>
#include <cstring>
#include <strings.h>

#include "platform/display.h"
#include "platform/input.h"

namespace {

// Set 1 scan codes of the unshifted US layout, by character.
uint8_t ScanCodeOf(int c) {
    // A code is the row's start plus the position in the row, so each row has to be an unbroken
    // run of scan codes. 'e' stands at index 2 of the second row and gives 16 + 2 = 18.
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const uint8_t starts[] = {2, 16, 30, 43};
    for (int r = 0; r < 4; ++r) {
        const char* p = std::strchr(rows[r], c);
        // strchr also finds the end of a string, so without the test of c a zero would come back
        // as a code just past the first row.
        if (p && c) return static_cast<uint8_t>(starts[r] + (p - rows[r]));
    }
    // The 0 below means that no key of the layout carries this character; TranslateHostKey then
    // sends nothing.
    if (c == ' ') return 57;
    return 0;
}

// Letters are raised by arithmetic, the rest through two strings paired by index, which must keep
// the same length and order. A character found in neither way, such as 'A' or '!', comes back
// unchanged.
int Shifted(int c) {
    static const char plain[] = "1234567890-=[];'`\\,./";
    static const char shifted[] = "!@#$%^&*()_+{}:\"~|<>?";
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    const char* p = std::strchr(plain, c);
    return p && c ? shifted[p - plain] : c;
}

// Writes the two-byte form and returns its length, so TranslateHostKey can pass the result
// straight on as its own byte count.
int Extended(uint8_t scan, uint8_t out[2]) {
    out[0] = 0;
    out[1] = scan;
    return 2;
}

struct Special {
    int key;
    uint8_t plain, shift, ctrl, alt;   // scan codes of the extended forms (0: see below)
};

// Navigation and function keys: extended codes for each shift state.
constexpr Special Specials[] = {
    {KeyHome, 71, 71, 119, 151},     {KeyUp, 72, 72, 141, 152},       {KeyPageUp, 73, 73, 132, 153},
    {KeyLeft, 75, 75, 115, 155},     {KeyRight, 77, 77, 116, 157},    {KeyEnd, 79, 79, 117, 159},
    {KeyDown, 80, 80, 145, 160},     {KeyPageDown, 81, 81, 118, 161}, {KeyInsert, 82, 82, 146, 162},
    {KeyDelete, 83, 83, 147, 163},   {KeyF1, 59, 84, 94, 104},        {KeyF2, 60, 85, 95, 105},
    {KeyF3, 61, 86, 96, 106},        {KeyF4, 62, 87, 97, 107},        {KeyF5, 63, 88, 98, 108},
    {KeyF6, 64, 89, 99, 109},        {KeyF7, 65, 90, 100, 110},       {KeyF8, 66, 91, 101, 111},
    {KeyF9, 67, 92, 102, 112},       {KeyF10, 68, 93, 103, 113},      {KeyF11, 133, 135, 137, 139},
    {KeyF12, 134, 136, 138, 140},
};

// Code page 437 bytes 128..255 as Unicode.
constexpr uint16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

struct KeyName {
    const char* name;
    int key;
};

// Names ParseKeyName accepts after the prefixes, in either letter case. It takes single characters
// as keys before it looks here, so an entry needs at least two characters to be found.
constexpr KeyName Names[] = {
    {"esc", KeyEscape},     {"escape", KeyEscape}, {"enter", KeyEnter},   {"return", KeyEnter},
    {"tab", KeyTab},        {"backspace", KeyBackspace}, {"bs", KeyBackspace}, {"ins", KeyInsert},
    {"insert", KeyInsert},  {"del", KeyDelete},    {"delete", KeyDelete}, {"home", KeyHome},
    {"end", KeyEnd},        {"pgup", KeyPageUp},   {"pageup", KeyPageUp}, {"pgdn", KeyPageDown},
    {"pagedown", KeyPageDown}, {"up", KeyUp},      {"down", KeyDown},     {"left", KeyLeft},
    {"right", KeyRight},    {"break", KeyBreak},   {"space", ' '},        {"f1", KeyF1},
    {"f2", KeyF2},          {"f3", KeyF3},         {"f4", KeyF4},         {"f5", KeyF5},
    {"f6", KeyF6},          {"f7", KeyF7},         {"f8", KeyF8},         {"f9", KeyF9},
    {"f10", KeyF10},        {"f11", KeyF11},       {"f12", KeyF12},
};

}  // namespace

// Returns how many bytes it wrote to out, 0 to 2; at 0 the key is dropped and out is untouched.
// The order of the tests matters: keys with forms of their own, then the table, then plain
// characters with Alt ahead of Ctrl.
int TranslateHostKey(int key, uint8_t shiftFlags, uint8_t out[2]) {
    const bool ctrl = shiftFlags & ShiftCtrl;
    const bool alt = shiftFlags & ShiftAlt;
    const bool shift = shiftFlags & (ShiftLeft | ShiftRight);

    switch (key) {
    case KeyBreak:
        return 0;                                   // Ctrl+Break never reaches the program
    case KeyEscape:
        out[0] = 27;
        return 1;
    case KeyEnter:
        if (alt) return Extended(28, out);
        out[0] = ctrl ? 10 : 13;
        return 1;
    case KeyTab:
        // Ctrl is tested before Alt here, the reverse of the table lookup below: Ctrl+Alt+Tab
        // gives 0, 148.
        if (ctrl) return Extended(148, out);
        if (alt) return Extended(165, out);
        if (shift) return Extended(15, out);
        out[0] = 9;
        return 1;
    case KeyBackspace:
        if (alt) return Extended(14, out);
        out[0] = ctrl ? 127 : 8;
        return 1;
    default:
        break;
    }
    // One form is chosen when several modifiers are held: Alt wins over Ctrl and Ctrl over Shift,
    // so Ctrl+Shift+F1 gives 0, 94.
    for (const Special& s : Specials)
        if (s.key == key) return Extended(alt ? s.alt : ctrl ? s.ctrl : shift ? s.shift : s.plain, out);

    // Only byte values go on from here, which std::tolower needs as well, since it is undefined
    // for other values apart from EOF.
    if (key < 0 || key > 255) return 0;
    int c = key;
    if (alt) {
        int lower = std::tolower(c);
        // The digit row with Alt has codes of its own, not the ones ScanCodeOf would give: '1' to
        // '9' become 120 to 128, so Alt+3 is 0, 122.
        if (lower >= '1' && lower <= '9') return Extended(static_cast<uint8_t>(120 + lower - '1'), out);
        if (lower == '0') return Extended(129, out);
        if (lower == '-') return Extended(130, out);
        if (lower == '=') return Extended(131, out);
        // The rows hold lower-case letters only, hence the lowered character: Alt+A gives 0, 30
        // with or without Shift.
        uint8_t scan = ScanCodeOf(lower);
        return scan ? Extended(scan, out) : 0;
    }
    if (ctrl) {
        int lower = std::tolower(c);
        if (lower >= 'a' && lower <= 'z') {
            if (lower == 'c') return 0;             // Ctrl+C never reaches the program
            out[0] = static_cast<uint8_t>(lower - 'a' + 1);   // Ctrl-A is byte 1, a character of its own
            return 1;
        }
        // The remaining Ctrl forms are matched by the unshifted character of the key. Those not
        // listed, such as Ctrl+1, send nothing.
        if (c == '2') return Extended(3, out);      // Ctrl+@: NUL as DOS gives it
        if (c == '[') { out[0] = 27; return 1; }
        if (c == '\\') { out[0] = 28; return 1; }
        if (c == ']') { out[0] = 29; return 1; }
        if (c == '6') { out[0] = 30; return 1; }
        if (c == '-') { out[0] = 31; return 1; }
        return 0;
    }
    // Byte 3 is Ctrl+C as a character, so it is dropped even when the Ctrl flag is not set.
    if (c == 3) return 0;
    // A character that already has Shift applied survives: 'A' stays 'A' while 'a' becomes 'A'.
    // Values from 128 up pass through as code page bytes.
    out[0] = static_cast<uint8_t>(shift ? Shifted(c) : c);
    return 1;
}

// Gives the key and flags in the form TranslateHostKey takes: "ctrl-alt-f5" is KeyF5 with 0x0C.
// When it returns false, key is unchanged but shiftFlags has already been overwritten.
bool ParseKeyName(const char* name, int& key, uint8_t& shiftFlags) {
    shiftFlags = 0;
    const char* p = name;
    for (;;) {
        // A prefix counts only when something follows it, so "alt-" alone is an unknown name while
        // "ctrl--" is Ctrl with the minus key. Prefixes may come in any order.
        if (strncasecmp(p, "alt-", 4) == 0 && p[4]) {
            shiftFlags |= ShiftAlt;
            p += 4;
        } else if (strncasecmp(p, "ctrl-", 5) == 0 && p[5]) {
            shiftFlags |= ShiftCtrl;
            p += 5;
        } else if (strncasecmp(p, "shift-", 6) == 0 && p[6]) {
            shiftFlags |= ShiftLeft;
            p += 6;
        } else {
            break;
        }
    }
    if (p[0] && !p[1]) {
        // The cast keeps a byte above 127 positive, where a signed char would turn it into a
        // negative key.
        key = static_cast<uint8_t>(p[0]);
        // With Alt or Ctrl the letter case carries no meaning, so "ctrl-A" and "ctrl-a" give the
        // same key; a bare "A" keeps its case.
        if (shiftFlags & (ShiftAlt | ShiftCtrl)) key = std::tolower(key);
        return true;
    }
    for (const KeyName& k : Names)
        if (strcasecmp(p, k.name) == 0) {
            key = k.key;
            return true;
        }
    return false;
}

// The index in the table gives the byte: U+00E9 is entry 2, so 130. A result of 0 means no such
// character, except for code point 0 itself, which the caller has to tell apart.
uint8_t UnicodeToCp437(uint32_t codePoint) {
    if (codePoint < 128) return static_cast<uint8_t>(codePoint);
    for (int i = 0; i < 128; ++i)
        if (Cp437High[i] == codePoint) return static_cast<uint8_t>(128 + i);
    return 0;
}

uint32_t Cp437ToUnicode(uint8_t byte) { return byte < 128 ? byte : Cp437High[byte - 128]; }

std::string Cp437ToUtf8(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        uint32_t cp = Cp437ToUnicode(static_cast<uint8_t>(*p));
        // The table holds 16-bit values, so three bytes are enough. Byte 130 is U+00E9 and becomes
        // C3 A9; byte 219 is U+2588 and becomes E2 96 88.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Characters the code page lacks are left out, so the result can hold fewer characters than the
// text. No terminating zero is added.
std::vector<uint8_t> Utf8ToCp437(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i++]);
        // The leading bits of the first byte tell how many more bytes belong to the character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) continue;   // a stray continuation byte
        // The mask strips the length bits: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
        // C3 A9 starts with 3, and the loop makes it 3 * 64 + 0x29 = 0xE9.
        uint32_t cp = extra ? c & (0x3Fu >> extra) : c;
        for (int k = 0; k < extra && i < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
        uint8_t b = UnicodeToCp437(cp);
        // A zero is kept only when the text really held U+0000; otherwise it means there was no
        // match.
        if (b || cp == 0) out.push_back(b);
    }
    return out;
}
