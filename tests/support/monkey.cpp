/*
 * Drives an open dialog with random input, one script chunk at a time. Once installed, Feed is
 * called back for more input: it takes RandomAction until the action count is reached, then Ending
 * until busy() turns false or the endings run out. The functions that build a chunk return script
 * text and append to the log as they go; Load ends that log line and hands the chunk over. All
 * random choices draw from random_ in turn, so adding, removing or reordering a draw changes what
 * a given seed produces.
 */
#include "support/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/options.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

// Keys a user presses in a dialog, Enter and Esc apart.
const char* const Keys[] = {"Tab",   "Shift-Tab", "Up",   "Down", "Left", "Right", "Backspace", "Del",   "Home",
                            "End",   "PgUp",      "PgDn", "Ins",  "F1",   "F2",    "F3",        "F5",    "F10",
                            "F12",   "Space",     "a",    "Z",    "0",    "9",     "-",         ".",     "e",
                            "+",     ",",         "*",    "?",    "\\",   "/",     "Ctrl-A",    "Ctrl-H", "Ctrl-Z",
                            "Alt-A", "Alt-H",     "Alt-Tab", "Ctrl-Enter", "Shift-Up", "Ctrl-Left"};

// What gets typed into a field.
std::vector<std::string> Values() {
    std::vector<std::string> v = {"",     "0",     "-0",     "1",         "-1",     "2.5",      "-123.456", "1e39",
                                  "-1e39", "1e-45", "3e38",  "nan",       "inf",    "-inf",     "12abc",    "1,5",
                                  "   ",  "0x10",  "1e",     "--1",       ".",      "1.2.3",    "5 5",      "99999999999",
                                  "-99999999999", "0.0000001", "name", "a b", "*", "?", "..\\..\\x", "C:\\",
                                  "%s%n%d", "é", "€", "ß"};
    // Three long texts: the sevens read as a number are about 7.8e299, too large for a float but
    // not for a double; the mixed one is 30 times 8 characters, 240 in all.
    v.push_back(std::string(300, '7'));
    v.push_back(std::string(300, 'w'));
    std::string mixed;
    for (int i = 0; i < 30; ++i) mixed += "ab.-9e+ ";
    v.push_back(mixed);
    return v;
}

// Bytes pushed as they are: Latin-1 letters, UTF-8 sequences read as two
// characters each, control bytes.
const char* const RawBytes[] = {"\xE9\xE8\xFC", "\xC3\xA9\xC3\xBC", "\xFF\xFE\xA0", "\x7F\x01\x1F", "\xE2\x82\xAC",
                                "\x80\x81\x9B"};

std::string Num(int32_t v) { return std::to_string(v); }

}  // namespace

// The multiplication spreads neighbouring seeds far apart, and the 1 keeps seed 0 from giving a
// zero state.
Monkey::Monkey(uint64_t seed, int actions, bool store) : random_{seed * 2654435761u + 1}, actions_(actions), store_(store) {
    busy = [] { return OpenWindowCount() > 0; };
    // The environment wins over the argument. Text that is not a number gives 0 here, and the run
    // goes straight to the endings.
    if (const char* a = std::getenv("MIRDAN_MONKEY_ACTIONS"); a && *a) actions_ = std::atoi(a);
}

// The feeder holds a pointer to this object, so it has to be gone before the object is.
Monkey::~Monkey() { TestSetInputFeeder(nullptr); }

void Monkey::Install() {
    TestSetInputFeeder([this] { Feed(); });
}

// Counts every chunk in fed_, endings and the `after` script included, so Fed() can exceed the
// number of actions. The closing move repeats the last known mouse position; code that moves the
// pointer must update mouseX_ and mouseY_, or this line drags it back.
void Monkey::Load(const std::string& script, const std::string& what) {
    log_ += what + "\n";
    ++fed_;
    // Every chunk ends with an event: a script with nothing to play would
    // call the feeder again at once.
    std::string error;
    if (!TestLoadInputScript(script + "wait 40\nmove " + Num(mouseX_) + " " + Num(mouseY_) + "\n", error))
        log_ += "bad script: " + error + "\n";
}

void Monkey::Feed() {
    if (done_) return;
    // Tested before the action count: if a random key or click closes the last window, the
    // remaining actions are dropped. done_ is set first, so `after` is loaded once and later calls
    // feed nothing.
    if (!busy()) {
        done_ = true;
        log_ += "-- done\n";
        if (after) Load(after(), "after");
        return;
    }
    if (fed_ < actions_) {
        Load(RandomAction(), "");
        return;
    }
    if (endings_ >= 40) {
        if (!stuck_) {
            log_ += "-- stuck: a window stays open\n";
            std::fprintf(stderr, "monkey: no way out of the window; what was fed:\n%s", log_.c_str());
        }
        stuck_ = true;
        done_ = true;   // the poll budget ends the run
        return;
    }
    // Counted before Ending() looks at it: the first ending is number 1, odd, so Esc comes first
    // and the right click second. The limit of 40 means twenty of each.
    ++endings_;
    const std::string s = Ending();
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    InnermostWindow(x1, y1, x2, y2);
    Load(s, "ending (" + Num(OpenWindowCount()) + " open, the last at " + Num(x1) + "," + Num(y1) + "-" + Num(x2) + "," +
                Num(y2) + ")");
}

std::string Monkey::Ending() {
    int32_t x1 = 0, y1 = 0, x2 = VideoWidth() - 1, y2 = VideoHeight() - 1;
    InnermostWindow(x1, y1, x2, y2);
    if (endings_ % 2 == 1) return "wait 200\nkey Esc\nwait 200\n";
    // The right button on the title bar, where no control answers it first.
    mouseX_ = (x1 + x2) / 2, mouseY_ = y1 + 8;
    return "move " + Num(mouseX_) + " " + Num(mouseY_) + "\nwait 20\ndown right\nwait 40\nup right\nwait 200\n";
}

// Tells whether a press or release at this point could store something. Only controls owned by the
// innermost window count, since the tables also hold those of other windows. `avoid` indexes
// Buttons directly, so it must be a valid id or negative.
bool Monkey::Forbidden(int32_t x, int32_t y) const {
    if (store_) return false;
    const uint32_t serial = CurrentWindowSerial();
    // A window without buttons is a picker: a left click anywhere is its
    // choice (the palette takes the colour under the mouse).
    bool buttons = false;
    for (const Button& b : Buttons) buttons = buttons || b.owner == serial;
    if (!buttons && OpenWindowCount() > 0) return true;
    for (int id : {int{ButtonOk}, avoid}) {
        if (id < 0) continue;
        const Button& b = Buttons[id];
        // Two pixels of margin on each side: a button at x 100, 50 wide, is refused from 98 to
        // 152.
        if (b.owner == serial && x >= b.x - 2 && x <= b.x + b.w + 2 && y >= b.y - 2 && y <= b.y + b.h + 2) return true;
    }
    // The refused area is a little larger than the rows themselves. With 10 rows and a font height
    // of 14 it runs from y + 30 to y + 200.
    for (const ListBox& l : ListBoxes)
        if (l.owner == serial && x >= l.x && x <= l.x + 40 + GetTextWidth("M") * l.width && y >= l.y + 30 &&
            y <= l.y + 40 + l.rows * (GetFontHeight() + 2))
            return true;
    return false;
}

// Returns the script that types one random value, and logs it without ending the line. An empty
// value gives an empty script, so callers append a wait of their own.
std::string Monkey::Typed() {
    static const std::vector<std::string> values = Values();
    const std::string& v = values[random_.Next() % values.size()];
    log_ += "type \"" + (v.size() > 20 ? v.substr(0, 20) + "..." : v) + "\" ";
    if (v.empty()) return "";
    if (v.find_first_not_of(' ') == std::string::npos) {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) s += "key Space\nwait 15\n";
        return s;
    }
    // Slow typing or a burst of one event.
    if (v.size() < 12 && Chance(50)) {
        std::string s;
        for (unsigned char c : v) {
            // Drops what was built so far and sends the whole value, because splitting it by bytes
            // would break the character.
            if (c >= 0x80) return "type " + v + "\n";   // a UTF-8 character is one event
            s += std::string("type ") + static_cast<char>(c) + "\nwait " + Num(Between(1, 40)) + "\n";
        }
        return s;
    }
    return "type " + v + "\n";
}

// Lists the controls of the innermost window as rectangles, picks one and builds a click on it.
// `found` comes back false when there is no control or when twenty draws all hit forbidden points;
// the script is then empty.
std::string Monkey::ClickOnControl(bool& found) {
    const uint32_t serial = CurrentWindowSerial();
    struct Spot {
        int32_t x, y, w, h;
        const char* kind;
        int id;
    };
    std::vector<Spot> spots;
    for (int id = 0; id < ButtonCount; ++id) {
        const Button& b = Buttons[id];
        if (b.owner == serial && b.w > 0 && b.h > 0) spots.push_back({b.x, b.y, b.w, b.h, "button", id});
    }
    const int32_t mw = GetTextWidth("M"), fh = GetFontHeight();
    for (int id = 0; id < EditFieldCount; ++id) {
        const EditField& f = EditFields[id];
        if (f.owner == serial && f.width > 0) spots.push_back({f.x + 1, f.y + 1, mw * f.width - 2, fh, "field", id});
    }
    for (int id = 1; id < ToggleBoxCount; ++id) {
        const ToggleBox& t = ToggleBoxes[id];
        if (t.owner == serial && t.state != 3) spots.push_back({t.x, t.y, 12, 12, "box", id});
    }
    for (int id = 0; id < OptionButtonCount; ++id) {
        const OptionButton& o = OptionButtons[id];
        if (o.owner == serial && o.state != 3) spots.push_back({o.x, o.y, 12, 12, "option", id});
    }
    for (int id = 0; id < SliderCount; ++id) {
        const Slider& s = Sliders[id];
        // The spot reaches 14 pixels past both ends of the track: x 50 with length 100 gives 36 to
        // 163.
        if (s.owner == serial && s.length > 0) spots.push_back({s.x - 14, s.y - 6, s.length + 28, 12, "slider", id});
    }
    // Without store_ Forbidden would refuse these points anyway, and they would only use up the
    // tries.
    if (store_)
        for (int id = 0; id < ListBoxCount; ++id) {
            const ListBox& l = ListBoxes[id];
            if (l.owner == serial && l.rows > 0)
                spots.push_back({l.x + 12, l.y + 35, mw * l.width, l.rows * (fh + 2), "list", id});
        }
    found = !spots.empty();
    if (!found) return "";
    // The Ok button is among the spots too; when nothing may be stored, Forbidden turns it down
    // here and another spot is drawn.
    for (int tries = 0; tries < 20; ++tries) {
        const Spot& s = spots[random_.Next() % spots.size()];
        const int32_t x = s.x + Between(0, s.w > 0 ? s.w - 1 : 0), y = s.y + Between(0, s.h > 0 ? s.h - 1 : 0);
        if (Forbidden(x, y)) continue;
        mouseX_ = x, mouseY_ = y;
        log_ += std::string("click ") + s.kind + " " + Num(s.id) + " at " + Num(x) + "," + Num(y) + " ";
        std::string script = "move " + Num(x) + " " + Num(y) + "\nwait " + Num(Between(5, 60)) + "\n";
        if (std::strcmp(s.kind, "slider") == 0 && Chance(60)) {
            // A drag along the track, sometimes past its ends.
            script += "down left\nwait 40\n";
            for (int k = 0; k < 4; ++k) {
                // Each step is measured from the starting point x, not from the previous step, so
                // the pointer stays within one spot width of it.
                mouseX_ = x + Between(-s.w, s.w);
                script += "move " + Num(mouseX_) + " " + Num(y + Between(-20, 20)) + "\nwait 30\n";
            }
            return script + "up left\nwait 100\n";
        }
        script += "down left\nwait " + Num(Between(10, 80)) + "\nup left\nwait 120\n";
        if (std::strcmp(s.kind, "field") == 0) {
            // Editing: a place in the text, some erasing, a value, and an end.
            const char* moves[] = {"Home", "End", "Left", "Right", "Del", "Backspace"};
            for (int k = Between(0, 4); k > 0; --k) script += std::string("key ") + moves[random_.Next() % 6] + "\nwait 20\n";
            if (Chance(60))
                for (int k = 0; k < 20; ++k) script += "key Backspace\nwait 5\n";
            script += Typed() + "wait 30\n";
            // Out of ten: three leave by Tab, one by Shift-Tab, one by Enter if storing is
            // allowed; otherwise the focus stays in the field with the edit unfinished.
            const int end = Between(0, 9);
            if (end < 3) script += "key Tab\nwait 60\n";
            else if (end == 3) script += "key Shift-Tab\nwait 60\n";
            else if (end == 4 && store_) script += "key Enter\nwait 100\n";
        }
        return script;
    }
    found = false;
    return "";
}

std::string Monkey::RandomAction() {
    int32_t x1 = 0, y1 = 0, x2 = VideoWidth() - 1, y2 = VideoHeight() - 1;
    InnermostWindow(x1, y1, x2, y2);
    const int kind = Between(0, 99);
    // Shares out of 100: 40 for a control, 15 a key, 10 a burst, 7 typing, 4 raw bytes and 24 a
    // free click. When no control can be clicked, the first case falls through to the key below.
    if (kind < 40) {
        bool found = false;
        std::string s = ClickOnControl(found);
        if (found) return s;
    }
    if (kind < 55) {   // a key
        const char* key = Keys[random_.Next() % std::size(Keys)];
        // Keys holds neither Enter nor Esc, so these two lines are the only way they come up here.
        // Esc is drawn last and replaces an Enter.
        if (store_ && Chance(8)) key = "Enter";
        if (Chance(2)) key = "Esc";
        log_ += std::string("key ") + key;
        return std::string("key ") + key + "\nwait " + Num(Between(5, 120)) + "\n";
    }
    if (kind < 65) {   // a burst of keys, all in one event
        std::string s = "key";
        log_ += "burst";
        for (int k = Between(2, 8); k > 0; --k) {
            const char* key = Keys[random_.Next() % std::size(Keys)];
            s += std::string(" ") + key;
            log_ += std::string(" ") + key;
        }
        return s + "\nwait 80\n";
    }
    if (kind < 72) {   // typing wherever the focus is
        std::string s = Typed();
        return s + "wait 40\n";
    }
    if (kind < 76) {   // raw bytes
        const char* bytes = RawBytes[random_.Next() % std::size(RawBytes)];
        log_ += "bytes";
        // The bytes are pushed at once, outside the script, and the returned chunk only waits.
        TestPushKeyBytes(bytes);
        return "wait 60\n";
    }
    // A click or a drag somewhere: in the window, around it, anywhere.
    int32_t x, y;
    // Up to 32 points are drawn: six in ten inside the window, two within 30 pixels around it, two
    // anywhere on the screen. The last may still be forbidden, as every point is in a picker when
    // nothing may be stored, so it is tested again after the loop.
    for (int tries = 0;; ++tries) {
        const int where = Between(0, 9);
        if (where < 6) x = Between(x1, x2), y = Between(y1, y2);
        else if (where < 8) x = Between(x1 - 30, x2 + 30), y = Between(y1 - 30, y2 + 30);
        else x = Between(0, VideoWidth() - 1), y = Between(0, VideoHeight() - 1);
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        if (!Forbidden(x, y) || tries > 30) break;
    }
    if (Forbidden(x, y)) return "wait 20\n";
    // Both chances are drawn each time, and right wins if both come true.
    const bool right = Chance(7), middle = Chance(3);
    const char* button = right ? "right" : middle ? "middle" : "left";
    mouseX_ = x, mouseY_ = y;
    log_ += std::string(button) + " at " + Num(x) + "," + Num(y);
    std::string s = "move " + Num(x) + " " + Num(y) + "\nwait " + Num(Between(5, 60)) + "\ndown " + button + "\n";
    if (!right && Chance(30)) {   // a drag; its end must not be an Ok either
        // Every leg starts from the pressed point: from 200,100 the drag stays within 120 to 280
        // and 40 to 160. Forbidden or negative points are skipped, so the button goes up at the
        // last accepted point, or where it went down.
        for (int k = Between(1, 5); k > 0; --k) {
            const int32_t nx = x + Between(-80, 80), ny = y + Between(-60, 60);
            if (Forbidden(nx, ny) || nx < 0 || ny < 0) continue;
            mouseX_ = nx, mouseY_ = ny;
            s += "wait 30\nmove " + Num(nx) + " " + Num(ny) + "\n";
        }
        log_ += " dragged to " + Num(mouseX_) + "," + Num(mouseY_);
    }
    return s + "wait " + Num(Between(10, 90)) + "\nup " + button + "\nwait 120\n";
}

// Leaves both values alone when the variable is unset or empty. "17 500" gives first 17 and count
// 500; "17" alone changes only first, because the missing count reads as 0.
void MonkeySeeds(uint64_t& first, int& count) {
    if (const char* s = std::getenv("MIRDAN_MONKEY_SEEDS"); s && *s) {
        char* end = nullptr;
        first = std::strtoull(s, &end, 10);
        const long n = std::strtol(end, nullptr, 10);
        if (n > 0) count = static_cast<int>(n);
    }
}
