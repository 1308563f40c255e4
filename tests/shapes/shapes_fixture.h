// A modeller home on drive D: (SYSTEM with the interface font, OBJECTS with
// the sample shapes of data/OBJECTS) and the whole interface drawn at 640 x
// 480 in 256 colours, for the shape commands driven by scripted input. The
// scene starts empty; its invariants are checked when a test ends.
#pragma once
#include <cstdint>
#include <string>

#include "support/test_drive.h"
#include "support/viewport_pixels.h"
#include "ui/ui_fixture.h"

class ShapesTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // At the end the scene left is saved, reloaded and saved again (the two
    // files the same); off for a test that builds a state no tool makes.
    bool reloadCheck = true;

    // Message boxes and dialogs shown for real (the test hook off): the
    // script answers them.
    static void Interactive() { MessageBoxAutoAnswer = -1; }
    // Loads an input script that the commands then play.
    static void Play(const std::string& script);
    // Script pieces: a key by name, text typed, a click at a point, a
    // screenshot into the test output folder (docs material).
    static std::string Key(const char* name);
    static std::string Type(const std::string& text);
    static std::string ClickAt(int32_t x, int32_t y, const char* button = "left");
    static std::string Shot(const std::string& name);
    // The file selector's list: `downs` steps down from its first entry, then Enter.
    static std::string PickEntry(int downs);

    // Every message box text recorded since the test began, one a line.
    static std::string Messages();

    std::string Host(const std::string& relative) const { return drive.root + "/" + relative; }

    TestDrive drive{'D'};
};

// Bytes of uncompressed Targa pictures, rows top first: 8-bit grey (type 3)
// with a grey level per pixel, or 24-bit true colour (type 2) of one colour.
std::string GreyTarga(int32_t width, int32_t height, uint8_t (*grey)(int32_t x, int32_t y));
std::string ColourTarga(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue);
// Bytes of a GIF87a of one colour index (a global palette of 256 greys):
// width x height pixels, or only the header claiming that size when
// `headerOnly` is set.
std::string PlainGif(int32_t width, int32_t height, uint8_t index, bool headerOnly = false);
