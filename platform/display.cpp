// Choosing the display back end; polling and presenting; the clock and tones.
#include "platform/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/video.h"

namespace {

Display* Active = nullptr;
uint64_t LastPresent = 0;
bool PresentedOnce = false;
std::vector<uint32_t> Frame;

constexpr uint64_t FrameInterval = 16;   // milliseconds: about 60 frames a second

// An empty variable counts as unset. A set one picks SDL unless it is exactly "headless", so a
// misspelt value also ends up here as SDL, after the warning below.
Display* Choose() {
    const char* wanted = std::getenv("MIRDAN_VIDEO");
    bool sdl;
    if (wanted && *wanted)
        sdl = std::strcmp(wanted, "headless") != 0;
    else
        sdl = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
              (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
    if (wanted && *wanted && std::strcmp(wanted, "sdl") != 0 && std::strcmp(wanted, "headless") != 0)
        std::fprintf(stderr, "MIRDAN_VIDEO=%s is neither sdl nor headless: using sdl\n", wanted);
    if (sdl) {
        if (Display* d = CreateSdlDisplay()) return d;
        std::fprintf(stderr, "No window could be opened: running headless\n");
    }
    return CreateHeadlessDisplay();
}

}  // namespace

#ifndef MIRDAN_HAVE_SDL
// Null makes Choose fall through to the headless display.
Display* CreateSdlDisplay() { return nullptr; }
#endif

Display& ActiveDisplay() {
    if (!Active) Active = Choose();
    return *Active;
}

bool DisplayIsHeadless() { return ActiveDisplay().Headless(); }

void PlatformPresentIfDirty(bool force) {
    Display& d = ActiveDisplay();
    if (d.Headless()) return;
    if (!VideoDirty() && !force) return;
    uint64_t now = d.Milliseconds();
    // A frame that comes too early leaves the dirty flag set, so a later poll shows it: with the
    // last frame at 100, a change at 110 waits until 116 or after. The very first frame is not
    // held back.
    if (!force && PresentedOnce && now - LastPresent < FrameInterval) return;
    int w = VideoFrameWidth(), h = VideoFrameHeight();
    if (w <= 0 || h <= 0) return;
    Frame.resize(static_cast<size_t>(w) * h);
    VideoConvertToRgb(Frame.data());
    VideoClearDirty();
    d.Present(Frame.data(), w, h);
    LastPresent = now;
    PresentedOnce = true;
}

void PlatformPoll(bool idle) {
    Display& d = ActiveDisplay();
    d.Pump(idle);
    // A request to end is the window's close (see ProcWatchTermination).
    static int requestsTaken = 0;
    // Comparing counts turns new requests into a close request just once; several that arrive
    // between two polls give a single one.
    if (const int requests = ProcTerminationCount(); requests != requestsTaken) {
        requestsTaken = requests;
        InputHostCloseRequest();
    }
    PlatformPresentIfDirty();
}

// ---- Clock and tones (platform/clock.h) --------------------------------------

uint64_t ClockMilliseconds() { return ActiveDisplay().Milliseconds(); }

void ClockDelay(uint32_t milliseconds) {
    Display& d = ActiveDisplay();
    if (d.Headless()) {
        // One Sleep moves the virtual clock the whole way, so no loop is needed; the poll then
        // costs one more poll of the budget.
        d.Sleep(milliseconds);
        PlatformPoll(true);
        return;
    }
    uint64_t end = d.Milliseconds() + milliseconds;
    for (;;) {
        // Polling before the time check means that even a delay of 0 pumps events once.
        PlatformPoll(true);
        uint64_t now = d.Milliseconds();
        if (now >= end) break;
        // Naps of at most 5 ms keep the window responsive; the last is shortened, so 12 ms left is
        // slept as 5, 5 and 2 if each nap is exact.
        d.Sleep(static_cast<uint32_t>(end - now < 5 ? end - now : 5));
    }
}

void SoundTone(uint32_t frequencyHz, uint32_t milliseconds) {
    ActiveDisplay().Tone(frequencyHz, milliseconds);
    PlatformPoll(true);
}
