// A seeded random user for the headless program: while a dialog or a
// command runs it looks at the innermost window's controls and feeds, one
// at a time, clicks and drags on them and around them, keys and typed
// values (empty, huge, negative, not numbers, long texts, Latin-1 and UTF-8
// bytes); then it ends: Esc and the right button until no window is open.
// The same seed gives the same run; the log says what was fed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "support/test_random.h"

class Monkey {
public:
    // actions: random actions before the ending (MIRDAN_MONKEY_ACTIONS, when
    // set, to find the shortest run that shows a fault). store: Ok, Enter and the
    // choice of a list entry may come (else every window is left another way).
    Monkey(uint64_t seed, int actions, bool store);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Feeds the headless display from now on.
    void Install();
    // Whether the run is still in what it drives: by default while a window
    // is open. Once it is not, the monkey stops and loads `after` (if any).
    std::function<bool()> busy;
    std::function<std::string()> after;
    // A button id that, like Ok, stores (when nothing may be stored).
    int avoid = -1;

    // The ending fed this many Esc and right clicks and a window stayed open.
    bool Stuck() const { return stuck_; }
    // Every action fed, one a line.
    const std::string& Log() const { return log_; }
    int Fed() const { return fed_; }

private:
    void Feed();
    void Load(const std::string& script, const std::string& what);
    std::string RandomAction();
    std::string Ending();
    std::string ClickOnControl(bool& found);
    std::string Typed();
    bool Forbidden(int32_t x, int32_t y) const;   // an Ok or a list entry when nothing may be stored
    int32_t Between(int32_t low, int32_t high) { return low + static_cast<int32_t>(random_.Next() % uint32_t(high - low + 1)); }
    bool Chance(int percent) { return random_.Next() % 100 < static_cast<uint32_t>(percent); }

    TestRandom random_;
    int actions_;
    bool store_;
    int fed_ = 0, endings_ = 0;
    bool stuck_ = false, done_ = false;
    int32_t mouseX_ = 0, mouseY_ = 0;
    std::string log_;
};

// Seeds of a random run: MIRDAN_MONKEY_SEEDS="first count" (a longer run
// than the one of the test suite), else `first` and `count`.
void MonkeySeeds(uint64_t& first, int& count);
