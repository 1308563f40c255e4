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

// Runs a command inside a MouseToolScope; its result.
template <class Command>
auto RunInToolScope(Command&& command) -> decltype(command()) {
    const MouseToolScope scope;
    return command();
}
