// Message boxes, the error box and the status line: the calls every modeller
// subsystem uses to talk to the user.
#pragma once
#include <cstdint>

// Buttons of a message box: 0 Ok, 1 Ok + Cancel, 2 Ok + Cancel + Abort.
// Result: 0 Ok or Enter, 1 Cancel, 2 Abort, Esc or the right mouse button.
uint8_t ShowMessageBoxF(int32_t cx, int32_t cy, uint8_t alignment, uint8_t buttons, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void ShowErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintStatusLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Progress window with gauge `id` (0-9): action 1 opens it with the title and
// an empty gauge, 14 fills the gauge to value / total, 0 closes it; other
// actions do nothing. Callers open, update any number of times, then close.
void ShowProgressWindow(uint8_t id, uint8_t action, int32_t value, int32_t total, const char* title);

// ---- Test hooks ------------------------------------------------------------
// Every box records its text ('|' separated, after formatting) here. When
// MessageBoxAutoAnswer is 0, 1 or 2 a box returns it at once without drawing
// or waiting (headless tests of code that asks questions); -1 (the default)
// shows the box for real.
struct RecordedMessage {
    char text[2000];
    uint8_t buttons;
    bool error;
};
extern int MessageBoxAutoAnswer;
int RecordedMessageCount();
const RecordedMessage& RecordedMessageAt(int index);
void ClearRecordedMessages();
