// The DOS clock, delays and the PC speaker.
//
// Delays pump the display's host events and present the framebuffer; the
// headless display advances a virtual clock instead of sleeping.
#pragma once
#include <cstdint>

struct DosDateTime {
    int year, month, day;   // 4-digit year, 1..12, 1..31
    int weekday;            // 0 = Sunday .. 6 = Saturday
    int hour, minute, second, hundredths;
};

// Local date and time, or the fixed value set for tests.
DosDateTime ClockNow();
void ClockSetFixed(const DosDateTime& when);   // every later ClockNow returns it
void ClockClearFixed();

// Milliseconds since start (virtual in headless runs).
uint64_t ClockMilliseconds();
void ClockDelay(uint32_t milliseconds);

// Tone of a frequency for a time (blocks like the speaker loop did); silent
// when the host has no audio or in headless runs.
void SoundTone(uint32_t frequencyHz, uint32_t milliseconds);
