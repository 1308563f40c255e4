// The one interface between the platform layer and a display back end
// (inside platform/ only). Two back ends: an SDL2 window and headless.
//
// The layer calls PlatformPoll at every keyboard, mouse and clock call; it
// lets the back end feed host events into the input queues (InputHost*
// below) and presents the framebuffer when it changed, at most about 60
// times a second.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Display {
public:
    virtual ~Display() = default;
    virtual const char* Name() const = 0;
    // True for the headless back end: the clock is virtual.
    virtual bool Headless() const = 0;
    // The framebuffer changed size (mode set): fit the window to it.
    virtual void ModeChanged(int frameWidth, int frameHeight) = 0;
    // Feeds pending host events into the input queues. idle: the caller
    // found nothing to read (a window back end may yield the processor).
    virtual void Pump(bool idle) = 0;
    // Shows one frame of frameWidth x frameHeight 0x00RRGGBB values.
    virtual void Present(const uint32_t* rgb, int frameWidth, int frameHeight) = 0;
    // Moves the host pointer to a framebuffer position.
    virtual void WarpPointer(int32_t x, int32_t y) = 0;
    virtual uint64_t Milliseconds() = 0;
    // Lets the time pass (sleeps, or advances the virtual clock).
    virtual void Sleep(uint32_t milliseconds) = 0;
    // A square wave tone, blocking for its length.
    virtual void Tone(uint32_t frequencyHz, uint32_t milliseconds) = 0;
    // Text written in text mode (code page 437 bytes).
    virtual void TextOutput(const char* text) = 0;
};

// The back end chosen by MIRDAN_VIDEO ("sdl" or "headless"; the default is
// sdl when DISPLAY or WAYLAND_DISPLAY is set), made at the first use.
Display& ActiveDisplay();
bool DisplayIsHeadless();

// Made by the back ends' own files. CreateSdlDisplay gives null when SDL is
// not built in or cannot start.
Display* CreateSdlDisplay();
Display* CreateHeadlessDisplay();

// One poll: pumps host events and presents when due. idle: the caller found
// nothing to read (counts toward the headless poll budget).
void PlatformPoll(bool idle);
// Presents now when the framebuffer changed since the last frame.
void PlatformPresentIfDirty(bool force = false);

// ---- What the back ends feed into the input pieces --------------------------
void InputHostKeyBytes(const uint8_t* bytes, int count);   // DOS console bytes
void InputHostCloseRequest();                              // the window's close button
void InputHostShiftFlags(uint8_t flags);
void InputHostMouseMove(int32_t x, int32_t y);             // framebuffer position
void InputHostMouseButton(uint32_t button, bool down);     // 1 left, 2 right, 4 middle
uint8_t InputShiftFlagsNow();
bool InputKeysPending();                                   // bytes waiting in the queue
void InputResetAll();

// Key translation, once for both back ends. A key is a character ('a'..'z',
// '0'..'9', punctuation, as typed without Shift) or one of HostKey; with the
// shift flags it becomes one or two console bytes (0 + scan code for an
// extended key). Returns the number of bytes (0: the key gives nothing, as
// Ctrl+C and Ctrl+Break).
enum HostKey : int {
    KeyEscape = 0x100, KeyEnter, KeyTab, KeyBackspace, KeyInsert, KeyDelete, KeyHome, KeyEnd,
    KeyPageUp, KeyPageDown, KeyUp, KeyDown, KeyLeft, KeyRight, KeyBreak,
    KeyF1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12,
};
int TranslateHostKey(int key, uint8_t shiftFlags, uint8_t out[2]);
// A key name of the input script ("Esc", "F1", "Alt-X", "Ctrl-A", "a", ...)
// as key and shift flags; false when unknown.
bool ParseKeyName(const char* name, int& key, uint8_t& shiftFlags);
// One Unicode code point as code page 437 (0 when it has none).
uint8_t UnicodeToCp437(uint32_t codePoint);
uint32_t Cp437ToUnicode(uint8_t byte);
// Code page 437 text as UTF-8 (for the terminal).
std::string Cp437ToUtf8(const char* text);
// UTF-8 text as code page 437 bytes (characters it lacks are dropped).
std::vector<uint8_t> Utf8ToCp437(const std::string& text);
