// Stand-in message boxes until the window toolkit draws real ones: each box
// is recorded, printed on standard error and answered at once.
#include <cstdarg>
#include <cstdio>

#include "modeller/core/program.h"
#include "modeller/ui/window.h"

// Formats printf-style text into fixed local buffers, so longer text is cut rather than overrun,
// and prints it on standard error. Both kinds of box pass through RecordMessage before printing;
// status lines are only printed, and progress calls do nothing.
void RecordMessage(const char* text, uint8_t buttons, bool error);

namespace {
// A negative setting gives 0, which callers cannot tell from a set answer of 0.
uint8_t Answer() { return MessageBoxAutoAnswer >= 0 ? static_cast<uint8_t>(MessageBoxAutoAnswer) : 0; }
}  // namespace

uint8_t ShowMessageBoxF(int32_t, int32_t, uint8_t, uint8_t buttons, const char* format, ...) {
    char text[2000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    RecordMessage(text, buttons, false);
    std::fprintf(stderr, "[box] %s\n", text);
    return Answer();
}

void ShowErrorBox(const char* format, ...) {
    char body[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(body, sizeof body, format, args);
    va_end(args);
    char text[600];
    // Beside a full 511-character body and the seven fixed characters, 81 remain for ProgramName;
    // a longer name cuts the body's end.
    std::snprintf(text, sizeof text, "ERROR %s|%s", ProgramName, body);
    RecordMessage(text, 0, true);
    std::fprintf(stderr, "[error] %s\n", text);
}

void PrintStatusLine(const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "[status] %s\n", text);
}

void ShowProgressWindow(uint8_t, uint8_t, int32_t, int32_t, const char*) {}
