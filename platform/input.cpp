// The keyboard queue and the mouse driver state, fed by the display back end.
#include "platform/input.h"

#include <algorithm>
#include <deque>

#include "platform/display.h"

namespace {

// One mouse button as the program sees it. A host release that comes too
// soon after the program first saw the press is held back; a host press in
// that time is queued and shown after one read has seen the button up.
struct MouseButtonState {
    bool down = false;       // down for the program
    bool seen = false;       // a button read has seen this press
    uint64_t seenAt = 0;     // when
    bool hostUp = false;     // the host released it; the release waits
    bool queued = false;     // a host press waiting for the release
    bool queuedUp = false;   // ... and already released by the host
    bool ignored = false;    // this press reads as up (MouseIgnoreHeldButtons)
};

struct InputState {
    std::deque<uint8_t> keys;
    int pushBack = -1;
    uint8_t shift = 0;
    bool closeRequested = false;   // the window's close, until the program takes it

    int32_t x = 0, y = 0;
    int32_t minX = 0, minY = 0, maxX = 639, maxY = 479;
    MouseButtonState buttons[3];   // left, right, middle
    int32_t horizontal = 8, vertical = 16, threshold = 64;
    int64_t motionX = 0, motionY = 0;
};

InputState I;

constexpr size_t KeyQueueCapacity = 4096;

// A press stays down for the program at least this long after a button read
// first saw it, however short the host's click (a touchpad tap or a scripted
// click is a press and a release at once). The modeller's loops read the
// buttons at several places in a pass; a click that only one read could see
// was taken by whichever control read first, not by the one under the mouse.
constexpr uint64_t ShortClickMilliseconds = 25;

constexpr uint32_t ButtonMasks[3] = {1, 2, 4};

int ButtonSlot(uint32_t button) { return button == 1 ? 0 : button == 2 ? 1 : 2; }

bool ButtonsInMotion() {
    for (const MouseButtonState& b : I.buttons)
        if ((b.down && (!b.seen || b.hostUp)) || b.queued) return true;
    return false;
}

// The state a button read gives: first sightings noted, due releases and
// queued presses done.
uint32_t ButtonsNow() {
    // The clock is read only for a button that needs it (a read is a system call on some hosts).
    uint64_t now = 0;
    bool read = false;
    auto clock = [&] {
        if (!read) now = ActiveDisplay().Milliseconds(), read = true;
        return now;
    };
    uint32_t mask = 0;
    for (int i = 0; i < 3; ++i) {
        MouseButtonState& b = I.buttons[i];
        if (b.down && !b.seen) {
            b.seen = true;
            b.seenAt = clock();
        } else if (b.down && b.hostUp && clock() - b.seenAt >= ShortClickMilliseconds) {
            b.down = b.hostUp = b.ignored = false;   // this read sees it up, a queued press comes next
        } else if (!b.down && b.queued) {
            b.down = b.seen = true;
            b.seenAt = clock();
            b.hostUp = b.queuedUp;
            b.queued = b.queuedUp = false;
        }
        if (b.down && !b.ignored) mask |= ButtonMasks[i];
    }
    return mask;
}

void Clamp() {
    I.x = std::clamp(I.x, I.minX, std::max(I.minX, I.maxX));
    I.y = std::clamp(I.y, I.minY, std::max(I.minY, I.maxY));
}

}  // namespace

// ---- Fed by the back ends --------------------------------------------------

void InputHostKeyBytes(const uint8_t* bytes, int count) {
    if (I.keys.size() + static_cast<size_t>(count) > KeyQueueCapacity) return;   // typed ahead too far
    for (int i = 0; i < count; ++i) I.keys.push_back(bytes[i]);
}

void InputHostShiftFlags(uint8_t flags) { I.shift = flags; }
uint8_t InputShiftFlagsNow() { return I.shift; }
bool InputKeysPending() { return I.pushBack >= 0 || !I.keys.empty(); }

void InputHostMouseMove(int32_t x, int32_t y) {
    int32_t oldX = I.x, oldY = I.y;
    I.x = x;
    I.y = y;
    Clamp();
    I.motionX += static_cast<int64_t>(x) - oldX;
    I.motionY += static_cast<int64_t>(y) - oldY;
}

void InputHostMouseButton(uint32_t button, bool down) {
    if (button != 1 && button != 2 && button != 4) return;
    MouseButtonState& b = I.buttons[ButtonSlot(button)];
    if (down) {
        if (b.queued) return;   // one press waits at most
        if (b.down && b.hostUp && ActiveDisplay().Milliseconds() - b.seenAt >= ShortClickMilliseconds)
            b.down = b.hostUp = false;   // the last click is over, though no read saw it end
        if (!b.down) {
            b.down = true;
            b.seen = b.hostUp = b.ignored = false;
        } else if (b.hostUp) {
            b.queued = true;
            b.queuedUp = false;
        }
        return;
    }
    if (b.queued) {
        b.queuedUp = true;
    } else if (b.down && !b.hostUp) {
        if ((!b.seen || ActiveDisplay().Milliseconds() - b.seenAt < ShortClickMilliseconds) && !b.ignored)
            b.hostUp = true;
        else
            b.down = b.ignored = false;
    }
}

void InputResetAll() { I = InputState{}; }

void InputHostCloseRequest() {
    // Keys typed before the close are not the answers to what follows it.
    I.keys.clear();
    I.pushBack = -1;
    I.closeRequested = true;
}

bool WindowCloseRequested() {
    PlatformPoll(false);
    return I.closeRequested;
}

bool WindowTakeCloseRequest() {
    if (!WindowCloseRequested()) return false;
    I.closeRequested = false;
    return true;
}

// ---- Keyboard --------------------------------------------------------------

bool KeyWaiting() {
    PlatformPoll(!InputKeysPending());
    return I.closeRequested || InputKeysPending();
}

int KeyRead() {
    for (;;) {
        if (I.pushBack >= 0) {
            int byte = I.pushBack;
            I.pushBack = -1;
            return byte;
        }
        if (I.closeRequested) return 27;
        if (!I.keys.empty()) {
            int byte = I.keys.front();
            I.keys.pop_front();
            return byte;
        }
        PlatformPoll(true);
    }
}

void KeyPushBack(int byte) { I.pushBack = byte & 0xFF; }

void KeyFlush() {
    PlatformPoll(false);
    I.keys.clear();
    I.pushBack = -1;
}

uint8_t KeyShiftFlags() {
    PlatformPoll(false);
    return I.shift;
}

// ---- Mouse -------------------------------------------------------------------

bool MousePresent() { return true; }

void MouseRead(int32_t& x, int32_t& y, uint32_t& buttons) {
    PlatformPoll(!ButtonsInMotion());
    x = I.x;
    y = I.y;
    buttons = ButtonsNow();
}

void MouseReadPosition(int32_t& x, int32_t& y) {
    PlatformPoll(true);
    x = I.x;
    y = I.y;
}

uint32_t MousePeekButtons() {
    PlatformPoll(!ButtonsInMotion());
    return ButtonsNow();
}

void MouseIgnoreHeldButtons() {
    for (MouseButtonState& b : I.buttons)
        if (b.down && b.seen) b.ignored = true;
}

void MouseSetPosition(int32_t x, int32_t y) {
    I.x = x;
    I.y = y;
    Clamp();
    ActiveDisplay().WarpPointer(I.x, I.y);
}

void MouseSetRange(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    I.minX = std::min(minX, maxX);
    I.maxX = std::max(minX, maxX);
    I.minY = std::min(minY, maxY);
    I.maxY = std::max(minY, maxY);
    Clamp();
}

void MouseGetRange(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY) {
    minX = I.minX;
    minY = I.minY;
    maxX = I.maxX;
    maxY = I.maxY;
}

void MouseSetSensitivity(int32_t horizontal, int32_t vertical, int32_t threshold) {
    I.horizontal = horizontal;
    I.vertical = vertical;
    I.threshold = threshold;
}

void MouseGetSensitivity(int32_t& horizontal, int32_t& vertical, int32_t& threshold) {
    horizontal = I.horizontal;
    vertical = I.vertical;
    threshold = I.threshold;
}

void MouseReadMotion(int32_t& dx, int32_t& dy) {
    PlatformPoll(true);
    dx = static_cast<int32_t>(std::clamp<int64_t>(I.motionX, INT32_MIN, INT32_MAX));
    dy = static_cast<int32_t>(std::clamp<int64_t>(I.motionY, INT32_MIN, INT32_MAX));
    I.motionX = I.motionY = 0;
}
