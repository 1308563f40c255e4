// Driving the platform layer in process, without a person: for tests and
// tools. These calls act on the headless display (MIRDAN_VIDEO=headless);
// with a window they feed the same queues.
//
// The framebuffer, the DAC and screenshots are read through platform/video.h
// (VideoPixels, VideoGetDacRegister, VideoSaveScreenshot).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Back to the state of a fresh process: text mode, default DAC, empty key
// queue, mouse at (0, 0) with no button, virtual clock at 0, no input script,
// the default poll budget, the graph state reset.
void TestResetPlatform();

// Keys as the host would give them: console bytes as they stand, or a key
// name of the input script ("Esc", "F1", "Alt-X", "a") through the same
// translation as the window's keys.
void TestPushKeyBytes(const char* bytes);
void TestPushKeyByte(uint8_t byte);
bool TestPushKeyName(const char* name);
void TestSetShiftFlags(uint8_t flags);

// The host pointer and buttons (1 left, 2 right, 4 middle).
void TestMouseMove(int32_t x, int32_t y);
void TestMouseButton(uint32_t button, bool down);
void TestMouseClick(uint32_t button);       // press and release before the next read
// Where the program last warped the host pointer (MouseSetPosition).
bool TestLastWarp(int32_t& x, int32_t& y);

// The headless poll budget: polls allowed after the last input event once the
// script (if any) has nothing left; past it the program prints why on
// standard error and exits with status 124. 0 = the default (MIRDAN_POLL_BUDGET
// or 1000000).
void TestSetPollBudget(uint64_t polls);
uint64_t TestPollsSinceInput();

// With true the headless clock follows the host's steady clock (a poll no
// longer counts a millisecond), as a screen's does: a benchmark then times a
// loop whose drawing is paced by the clock as a person at the screen waits
// for it. False (and TestResetPlatform) brings the virtual clock back, going
// on from where the real one stood.
void TestSetHeadlessRealClock(bool real);

// Loads an input script (the MIRDAN_INPUT format, see the README) from text;
// its times count from now. False with a message in error on a bad line.
bool TestLoadInputScript(const std::string& text, std::string& error);
bool TestInputScriptDone();                 // every event of the script played
// Called at a poll that finds the input script played through, before the
// poll counts toward the budget: a test that makes its input as the program
// goes (looking at what is on the screen) loads the next events there with
// TestLoadInputScript or pushes them. Never called from within itself; an
// empty function removes it, as TestResetPlatform does.
void TestSetInputFeeder(std::function<void()> feeder);

// Tones played so far (headless: recorded, not heard).
struct TestTone {
    uint32_t frequencyHz, milliseconds;
};
int TestToneCount();
TestTone TestToneAt(int index);
void TestClearTones();

// Text written in text mode, as the headless display printed it.
std::string TestTextOutput();
// Keeps text-mode output off standard output (on by default in tests that
// want a quiet log).
void TestSetTextEcho(bool echo);

// Every line GraphLine, GraphLineTo and GraphSegments draw from now on is
// appended to `into` (its colour masked, with the clip in force); nullptr
// stops recording. Outlines, ellipses and text are not recorded.
struct TestDrawnSegment {
    int32_t x1, y1, x2, y2;
    uint8_t colour;
    int32_t clipX1, clipY1, clipX2, clipY2;
};
void TestRecordSegments(std::vector<TestDrawnSegment>* into);
// True while a recorder is set (drawing then stays on one thread).
bool TestRecordingSegments();
