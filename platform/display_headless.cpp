// The headless display: a virtual clock, the input script of MIRDAN_INPUT
// (its position shared with the other programs of one MIRDAN run through
// the file MIRDAN_INPUT_STATE names), the poll budget, and the in-process
// test hooks of platform/testing.h.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/display.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

constexpr uint64_t DefaultPollBudget = 1000000;
constexpr int PollBudgetExitStatus = 124;

// One step of the input script. Which fields count depends on kind: x and y for Move, value for
// the button and shift kinds, bytes for Keys, path for Shot. The line number serves the message
// about a failed screenshot.
struct ScriptEvent {
    enum Kind { Move, Down, Up, Click, Keys, Shot, Hold, Release, Close } kind;
    uint64_t due = 0;         // virtual milliseconds
    int32_t x = 0, y = 0;
    uint32_t value = 0;       // button or shift flags
    std::vector<uint8_t> bytes;
    std::string path;
    int line = 0;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ParseButton(const std::string& word, uint32_t& button) {
    std::string w = Lower(word);
    if (w == "left" || w == "1") button = 1;
    else if (w == "right" || w == "2") button = 2;
    else if (w == "middle" || w == "4") button = 4;
    else return false;
    return true;
}

bool ParseShiftName(const std::string& word, uint32_t& flags) {
    std::string w = Lower(word);
    if (w == "ctrl") flags = ShiftCtrl;
    else if (w == "alt") flags = ShiftAlt;
    else if (w == "shift") flags = ShiftLeft;
    else if (w == "rshift") flags = ShiftRight;
    else return false;
    return true;
}

// Turns the script text into events with absolute due times. Only "wait" moves the time on, so
// lines without one between them fall due together: from start 0, "wait 100", "key a", "wait 50",
// "click" gives a key at 100 and a click at 150. Due times therefore never decrease along the
// list, which Deliver and Sleep rely on. At the first bad line it gives false, with the events
// before it already in the list.
bool ParseScript(const std::string& text, uint64_t start, std::vector<ScriptEvent>& events, std::string& error) {
    std::istringstream in(text);
    std::string line;
    uint64_t at = start;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line.substr(first));
        std::string command;
        words >> command;
        command = Lower(command);
        ScriptEvent e{};
        e.line = number;
        // Gives false itself, so a branch can set the message and leave in one return.
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        if (command == "wait") {
            long long ms = -1;
            if (!(words >> ms) || ms < 0) return fail("wait needs milliseconds");
            at += static_cast<uint64_t>(ms);
            continue;
        }
        if (command == "move") {
            e.kind = ScriptEvent::Move;
            if (!(words >> e.x >> e.y)) return fail("move needs x and y");
        } else if (command == "down" || command == "up" || command == "click") {
            e.kind = command == "down" ? ScriptEvent::Down : command == "up" ? ScriptEvent::Up : ScriptEvent::Click;
            std::string b = "left";
            // With no word left the read fails and b keeps "left", so a bare "click" uses the left
            // button.
            words >> b;
            if (!ParseButton(b, e.value)) return fail("unknown button");
        } else if (command == "key") {
            e.kind = ScriptEvent::Keys;
            std::string name;
            // All names on one line go into a single event and reach the queue together. A key
            // that translates to no bytes adds nothing and is not an error.
            while (words >> name) {
                int key;
                uint8_t flags;
                if (!ParseKeyName(name.c_str(), key, flags)) return fail("unknown key");
                uint8_t bytes[2];
                int n = TranslateHostKey(key, flags, bytes);
                e.bytes.insert(e.bytes.end(), bytes, bytes + n);
            }
        } else if (command == "type") {
            e.kind = ScriptEvent::Keys;
            std::string rest;
            std::getline(words, rest);
            // Only the one blank after the command is dropped; further blanks are typed, so two
            // blanks before the text give a leading space.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            e.bytes = Utf8ToCp437(rest);
        } else if (command == "hold" || command == "release") {
            e.kind = command == "hold" ? ScriptEvent::Hold : ScriptEvent::Release;
            std::string name;
            if (!(words >> name) || !ParseShiftName(name, e.value)) return fail("hold and release take ctrl, alt, shift or rshift");
        } else if (command == "close") {
            e.kind = ScriptEvent::Close;
        } else if (command == "shot") {
            e.kind = ScriptEvent::Shot;
            // The rest of the line is the name, so it may contain spaces.
            std::getline(words, e.path);
            size_t p = e.path.find_first_not_of(" \t");
            if (p == std::string::npos) return fail("shot needs a file name");
            e.path = e.path.substr(p);
        } else {
            return fail("unknown command");
        }
        e.due = at;
        events.push_back(std::move(e));
    }
    return true;
}

class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay() {
        if (const char* b = std::getenv("MIRDAN_POLL_BUDGET")) {
            unsigned long long v = std::strtoull(b, nullptr, 10);
            // strtoull gives 0 for text that is no number, so such a value, like 0 itself, leaves
            // the default budget in force.
            if (v > 0) envBudget_ = v;
        }
        if (const char* path = std::getenv("MIRDAN_INPUT"); path && *path) {
            std::ifstream file(path, std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "MIRDAN_INPUT: cannot read %s\n", path);
                std::exit(2);
            }
            std::stringstream text;
            text << file.rdbuf();
            std::string error;
            if (!ParseScript(text.str(), 0, events_, error)) {
                std::fprintf(stderr, "MIRDAN_INPUT %s: %s\n", path, error.c_str());
                std::exit(2);
            }
            // Must follow the parsing: LoadPosition checks the saved position against the hash and
            // the number of events. Without an input script the state file is not used at all.
            if (const char* state = std::getenv("MIRDAN_INPUT_STATE"); state && *state) {
                statePath_ = state;
                scriptKey_ = std::hash<std::string>{}(text.str());
                LoadPosition();
            }
        }
        echo_ = true;
    }

    // Where the script stands for the next program of the run: the next event
    // and the virtual time. A script changed in between starts again.
    void SavePosition() const {
        if (statePath_.empty()) return;
        if (FILE* file = std::fopen(statePath_.c_str(), "w")) {
            // The same three numbers, in the same order, are read back by LoadPosition.
            std::fprintf(file, "%zu %zu %llu\n", scriptKey_, next_, static_cast<unsigned long long>(now_));
            std::fclose(file);
        }
    }

    const char* Name() const override { return "headless"; }
    bool Headless() const override { return true; }
    void ModeChanged(int, int) override {}
    void Present(const uint32_t*, int, int) override {}

    void Pump(bool) override {
        // Each poll costs one virtual millisecond, so a program that polls while it watches the
        // clock sees time pass and reaches the next script event. The step comes before Deliver so
        // that an event due at the new time goes out in this same poll.
        if (!realClock_) ++now_;
        Deliver();
        // Comes after Deliver, because a delivered event sets the poll count back to 0.
        CountPoll();
    }

    // Only records the position for TestLastWarp; no mouse movement is fed back to the program.
    void WarpPointer(int32_t x, int32_t y) override {
        warped_ = true;
        warpX_ = x;
        warpY_ = y;
    }

    uint64_t Milliseconds() override {
        if (!realClock_) return now_;
        const auto elapsed = std::chrono::steady_clock::now() - realStart_;
        return now_ + static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    void SetRealClock(bool real) {
        if (real == realClock_) return;
        // The time is read under the old mode before the flag changes, so the clock neither jumps
        // nor runs back. Switched to real at 500, it reads 540 after 40 ms of host time; switched
        // back then, it goes on from 540 virtually.
        now_ = Milliseconds();
        realClock_ = real;
        realStart_ = std::chrono::steady_clock::now();
    }

    // Moves the clock from event to event, so each is delivered at its own time and not at the end
    // of the sleep. Starting at 100 with 50 to sleep and events due at 120 and 200, the clock
    // stops at 120, delivers, and ends at 150; the second event stays for later.
    void Sleep(uint32_t milliseconds) override {
        uint64_t end = now_ + milliseconds;
        while (next_ < events_.size() && events_[next_].due <= end) {
            // An event that is already overdue, such as a screenshot held back earlier, must not
            // set the clock back.
            if (events_[next_].due > now_) now_ = events_[next_].due;
            size_t before = next_;
            Deliver();
            // No key is read during the sleep, so trying the same screenshot again would loop for
            // ever.
            if (next_ == before) break;   // a screenshot waits for the program
        }
        now_ = end;
        Deliver();
    }

    void Tone(uint32_t frequencyHz, uint32_t milliseconds) override {
        // The tone is only noted for the tests; its length still passes on the virtual clock.
        tones_.push_back(TestTone{frequencyHz, milliseconds});
        Sleep(milliseconds);
    }

    void TextOutput(const char* text) override {
        std::string utf8 = Cp437ToUtf8(text);
        // Kept even when the echo is off, so TestTextOutput sees the text in both cases.
        textOutput_ += utf8;
        if (echo_) {
            std::fputs(utf8.c_str(), stdout);
            std::fflush(stdout);
        }
    }

    // ---- Test hooks ----
    void Reset() {
        // The echo setting, the budget from the environment and the state file path survive a
        // reset.
        events_.clear();
        next_ = 0;
        now_ = 0;
        realClock_ = false;
        polls_ = 0;
        testBudget_ = 0;
        feeder_ = nullptr;
        warped_ = false;
        tones_.clear();
        textOutput_.clear();
    }
    void InputArrived() { polls_ = 0; }
    bool LoadScript(const std::string& text, std::string& error) {
        // Parsed into a list of its own, so a faulty script leaves the current one running. Due
        // times count from the present clock: a "wait 10" loaded at 300 falls due at 310.
        std::vector<ScriptEvent> parsed;
        if (!ParseScript(text, now_, parsed, error)) return false;
        events_ = std::move(parsed);
        next_ = 0;
        polls_ = 0;
        return true;
    }
    bool ScriptDone() const { return next_ >= events_.size(); }
    uint64_t Polls() const { return polls_; }
    void SetBudget(uint64_t b) { testBudget_ = b; }
    void SetFeeder(std::function<void()> f) { feeder_ = std::move(f); }
    bool LastWarp(int32_t& x, int32_t& y) const {
        // Both are written whatever the result; they mean something only when it is true.
        x = warpX_;
        y = warpY_;
        return warped_;
    }
    std::vector<TestTone> tones_;
    std::string textOutput_;
    bool echo_ = true;

private:
    // Hands out, in script order, the events that are due. A screenshot that has to wait leaves
    // next_ where it is and so holds back all events behind it, even those already due.
    void Deliver() {
        while (next_ < events_.size() && events_[next_].due <= now_) {
            ScriptEvent& e = events_[next_];
            switch (e.kind) {
            case ScriptEvent::Move:
                InputHostMouseMove(e.x, e.y);
                break;
            case ScriptEvent::Down:
                InputHostMouseButton(e.value, true);
                break;
            case ScriptEvent::Up:
                InputHostMouseButton(e.value, false);
                break;
            case ScriptEvent::Click:
                InputHostMouseButton(e.value, true);
                InputHostMouseButton(e.value, false);
                break;
            case ScriptEvent::Keys:
                InputHostKeyBytes(e.bytes.data(), static_cast<int>(e.bytes.size()));
                break;
            case ScriptEvent::Hold:
                // Added to the flags in force, so holding ctrl and then alt gives both; a release
                // clears only the key it names.
                InputHostShiftFlags(static_cast<uint8_t>(InputShiftFlagsNow() | e.value));
                break;
            case ScriptEvent::Release:
                InputHostShiftFlags(static_cast<uint8_t>(InputShiftFlagsNow() & ~e.value));
                break;
            case ScriptEvent::Close:
                InputHostCloseRequest();
                break;
            case ScriptEvent::Shot:
                // Taken once the program has read every key typed before it.
                if (InputKeysPending()) return;
                // A screenshot that cannot be written is reported and passed over; the script goes
                // on.
                if (!VideoSaveScreenshot(e.path.c_str()))
                    std::fprintf(stderr, "MIRDAN_INPUT line %d: cannot write the screenshot %s\n", e.line, e.path.c_str());
                break;
            }
            ++next_;
            // Input has arrived, so the count of polls without input starts again.
            polls_ = 0;
            // Saved after each event, so the file is current even if the program ends without
            // running its exit handlers.
            SavePosition();
        }
    }

    // Takes up the script where the previous program left it. A missing or unreadable file,
    // another script's hash or a position past the end leaves the start values, so the script
    // begins at its first event. A position equal to the number of events is accepted: the script
    // is then finished.
    void LoadPosition() {
        FILE* file = std::fopen(statePath_.c_str(), "r");
        if (file == nullptr) return;
        size_t key = 0, next = 0;
        unsigned long long now = 0;
        if (std::fscanf(file, "%zu %zu %llu", &key, &next, &now) == 3 && key == scriptKey_ && next <= events_.size()) {
            next_ = next;
            now_ = now;
        }
        std::fclose(file);
    }

    // Ends a program that keeps polling for input when none is left. Polls count only once the
    // script has run out; before that a long wait in the script costs nothing.
    void CountPoll() {
        if (next_ < events_.size()) return;   // the script still has events to come
        // The feeder may itself poll and so come back here; the flag keeps it from being called
        // inside itself.
        if (feeder_ && !feeding_) {
            feeding_ = true;
            feeder_();
            feeding_ = false;
            // The feeder has loaded a new script, so there is input to come and this poll does not
            // count.
            if (next_ < events_.size()) return;
        }
        // With a budget of 3, three polls pass and the fourth ends the program; the message then
        // takes one off and reports 3.
        if (++polls_ <= Budget()) return;
        std::fprintf(stderr,
                     "MIRDAN headless: %llu polls without input: the program waits for input that will not come "
                     "(the input script ran dry; MIRDAN_POLL_BUDGET sets the limit)\n",
                     static_cast<unsigned long long>(polls_ - 1));
        std::fflush(stderr);
        // exit runs the handler set in CreateHeadlessDisplay, so the script position is still
        // saved.
        std::exit(PollBudgetExitStatus);
    }

    // A test budget of 0 means none is set, and the environment's or the default applies.
    uint64_t Budget() const { return testBudget_ ? testBudget_ : envBudget_; }

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    // The virtual time; while the real clock runs, the base to which the host time since
    // realStart_ is added.
    uint64_t now_ = 0;
    bool realClock_ = false;   // the clock follows the host's (TestSetHeadlessRealClock)
    std::chrono::steady_clock::time_point realStart_;
    std::string statePath_;    // MIRDAN_INPUT_STATE, "" when the script is this program's alone
    size_t scriptKey_ = 0;     // the script text's hash
    uint64_t polls_ = 0;
    uint64_t envBudget_ = DefaultPollBudget;
    uint64_t testBudget_ = 0;
    std::function<void()> feeder_;
    bool feeding_ = false;
    bool warped_ = false;
    int32_t warpX_ = 0, warpY_ = 0;
};

HeadlessDisplay* TheHeadless = nullptr;

// The headless display, or null when a window is in use.
HeadlessDisplay* Headless() {
    // Called for its effect: it makes the display on first use, and only that sets TheHeadless.
    ActiveDisplay();
    return TheHeadless;
}

// Test input goes straight into the queues, past Deliver, so the poll count has to be reset here.
void Arrived() {
    if (HeadlessDisplay* h = Headless()) h->InputArrived();
}

}  // namespace

Display* CreateHeadlessDisplay() {
    // Not deleted here, so the pointer is still good when the exit handler below uses it.
    TheHeadless = new HeadlessDisplay();
    // The time at the end goes on in the next program of the run.
    std::atexit([] {
        // Deliver saves only at events; this adds the time that has passed since the last one.
        if (TheHeadless != nullptr) TheHeadless->SavePosition();
    });
    return TheHeadless;
}

// ---- platform/testing.h --------------------------------------------------------

void TestResetPlatform() {
    VideoSetMode(3);
    VideoHideOverlay();
    VideoSetBorderColour(0);
    InputResetAll();
    // With a window in use only the video and input state above is reset.
    if (HeadlessDisplay* h = Headless()) h->Reset();
}

void TestPushKeyBytes(const char* bytes) {
    // The length comes from strlen, so a 0 byte ends the text. Extended keys, which start with 0,
    // need TestPushKeyByte or TestPushKeyName.
    InputHostKeyBytes(reinterpret_cast<const uint8_t*>(bytes), static_cast<int>(std::strlen(bytes)));
    Arrived();
}

void TestPushKeyByte(uint8_t byte) {
    InputHostKeyBytes(&byte, 1);
    Arrived();
}

bool TestPushKeyName(const char* name) {
    int key;
    uint8_t flags;
    if (!ParseKeyName(name, key, flags)) return false;
    uint8_t bytes[2];
    int n = TranslateHostKey(key, flags, bytes);
    InputHostKeyBytes(bytes, n);
    Arrived();
    // True means the name was known; a key that gives no bytes also ends here.
    return true;
}

void TestSetShiftFlags(uint8_t flags) {
    InputHostShiftFlags(flags);
    Arrived();
}

void TestMouseMove(int32_t x, int32_t y) {
    InputHostMouseMove(x, y);
    Arrived();
}

void TestMouseButton(uint32_t button, bool down) {
    InputHostMouseButton(button, down);
    Arrived();
}

void TestMouseClick(uint32_t button) {
    InputHostMouseButton(button, true);
    InputHostMouseButton(button, false);
    Arrived();
}

bool TestLastWarp(int32_t& x, int32_t& y) {
    HeadlessDisplay* h = Headless();
    return h && h->LastWarp(x, y);
}

void TestSetPollBudget(uint64_t polls) {
    // Passing 0 goes back to the budget from the environment or the default.
    if (HeadlessDisplay* h = Headless()) h->SetBudget(polls);
}

void TestSetHeadlessRealClock(bool real) {
    if (HeadlessDisplay* h = Headless()) h->SetRealClock(real);
}

uint64_t TestPollsSinceInput() {
    HeadlessDisplay* h = Headless();
    return h ? h->Polls() : 0;
}

bool TestLoadInputScript(const std::string& text, std::string& error) {
    HeadlessDisplay* h = Headless();
    if (!h) {
        error = "no headless display";
        return false;
    }
    // Replaces any script still running.
    return h->LoadScript(text, error);
}

void TestSetInputFeeder(std::function<void()> feeder) {
    if (HeadlessDisplay* h = Headless()) h->SetFeeder(std::move(feeder));
}

bool TestInputScriptDone() {
    HeadlessDisplay* h = Headless();
    // Without a headless display there is no script, which counts as done, so a loop waiting for
    // the end does not hang.
    return !h || h->ScriptDone();
}

int TestToneCount() {
    HeadlessDisplay* h = Headless();
    return h ? static_cast<int>(h->tones_.size()) : 0;
}

TestTone TestToneAt(int index) {
    HeadlessDisplay* h = Headless();
    // An index out of range gives a tone of 0 Hz and 0 ms instead of failing.
    if (!h || index < 0 || index >= static_cast<int>(h->tones_.size())) return TestTone{0, 0};
    return h->tones_[static_cast<size_t>(index)];
}

void TestClearTones() {
    if (HeadlessDisplay* h = Headless()) h->tones_.clear();
}

std::string TestTextOutput() {
    HeadlessDisplay* h = Headless();
    return h ? h->textOutput_ : std::string();
}

void TestSetTextEcho(bool echo) {
    if (HeadlessDisplay* h = Headless()) h->echo_ = echo;
}
