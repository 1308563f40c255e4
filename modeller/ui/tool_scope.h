// The interface state a command leaves behind.
//
// A mouse tool, a creation by mouse or a pick changes what the main loop and
// the columns rely on: the cursor's shape (whose hot spot decides whether the
// mouse can touch the top row and drop the menu bar) and visibility, the
// drawing state (clip rectangle, plot action, line style) and the mouse
// buttons it leaves held. Every command runs inside a MouseToolScope: when
// the scope ends, however the command ended (a click, Esc, the right button,
// an early return), that state is as it was when the command started, and
// the button that ended it reads as up until it is released, so that it acts
// nowhere else.
#pragma once
#include <cstdint>

class MouseToolScope {
public:
    MouseToolScope();
    ~MouseToolScope();
    MouseToolScope(const MouseToolScope&) = delete;
    MouseToolScope& operator=(const MouseToolScope&) = delete;

private:
    uint8_t shape, state;
    int32_t screenX, screenY;   // the screen the clip belongs to
    int32_t clip[4];
    int plotAction;
    uint16_t lineStyle;
};

// Scopes open now: 0 while the main loop waits for a command (tests).
int MouseToolScopeDepth();

// The status line of a command that picks again and again: what a pick did
// (KeepToolResult, right after it is shown) stays there until the next pick
// instead of giving way at once to the prompt before that pick; a scope's
// end forgets it.
void KeepToolResult();
// The prompt before a pick, unless a kept result is still what the status
// line shows.
void ShowToolPrompt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs a command inside a MouseToolScope; its result.
template <class Command>
auto RunInToolScope(Command&& command) -> decltype(command()) {
    const MouseToolScope scope;
    return command();
}
