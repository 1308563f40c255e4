// The keyboard queue and the mouse driver state, fed by the display back end.
#include "platform/input.h"

#include <algorithm>
#include <deque>

#include "platform/display.h"

namespace {

struct InputState {
    std::deque<uint8_t> keys;
    int pushBack = -1;
    uint8_t shift = 0;

    int32_t x = 0, y = 0;
    int32_t minX = 0, minY = 0, maxX = 639, maxY = 479;
    uint32_t held = 0;       // buttons down now
    uint32_t latched = 0;    // pressed since the last button read
    int32_t horizontal = 8, vertical = 16, threshold = 64;
    int64_t motionX = 0, motionY = 0;
};

InputState I;

constexpr size_t KeyQueueCapacity = 4096;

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
    if (down) {
        I.held |= button;
        I.latched |= button;
    } else {
        I.held &= ~button;
    }
}

void InputResetAll() { I = InputState{}; }

// ---- Keyboard --------------------------------------------------------------

bool KeyWaiting() {
    PlatformPoll(!InputKeysPending());
    return InputKeysPending();
}

int KeyRead() {
    for (;;) {
        if (I.pushBack >= 0) {
            int byte = I.pushBack;
            I.pushBack = -1;
            return byte;
        }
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
    PlatformPoll(I.latched == 0);
    x = I.x;
    y = I.y;
    buttons = I.held | I.latched;
    I.latched = 0;
}

void MouseReadPosition(int32_t& x, int32_t& y) {
    PlatformPoll(true);
    x = I.x;
    y = I.y;
}

uint32_t MousePeekButtons() {
    PlatformPoll(I.latched == 0);
    return I.held | I.latched;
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
