// A fresh interface in four-viewport mode at 640 x 480 for each editing
// test, an empty scene, helpers to add objects and to script the mouse, and
// the scene's invariants checked when the test ends.
#pragma once
#include <string>

#include "modeller/core/scene_object.h"
#include "ui/ui_fixture.h"

class EditTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // At the end the scene left is saved, reloaded and saved again (the two
    // files the same); off for a test that builds a state no tool makes.
    bool reloadCheck = true;

    // A new object of `type` at the stored position (x, y, z), scale s.
    static int32_t Add(int type, float x = 0, float y = 0, float z = 0, float s = 1);
    static SceneObject& Obj(int32_t i) { return *ObjectTable[i]; }
    static void Select(int32_t i);
    // Selection-only mode on (the check box and the flag).
    static void SelectionOnly(bool on);
};

// Screen pixel on the left edge of object i's unit box in viewport v (at
// the height of its centre): a click there picks it.
struct Pixel {
    int x, y;
};
Pixel LeftEdge(int32_t i, int v);
// Screen pixel of a world point (stored values on the view's two axes).
Pixel WorldPixel(int v, float h, float w);

// The active point of the direction cursor a viewport click waits with:
// 7 pixels right of and below the driver position.
constexpr int ViewCursorHotSpot = 7;

// Builds an input script and loads it into the headless display.
class Script {
public:
    Script& Move(int x, int y);
    Script& Move(Pixel p) { return Move(p.x, p.y); }
    Script& Wait(int ms = 30);
    Script& Click(const char* button = "left");
    Script& Key(const char* name);
    Script& Type(const char* text);
    Script& Hold(const char* key);
    Script& Release(const char* key);
    // Lines of the script format as they stand.
    Script& Text(const char* lines) {
        text += lines;
        return *this;
    }
    // A click on object i in viewport v. The mouse's active point is the
    // driver position plus the hot spot of the cursor shape shown: the
    // picker shows the direction shape (hot spot 7) over the viewports.
    Script& Pick(int32_t i, int v, int hotSpot = ViewCursorHotSpot);
    // A click in viewport v away from every object (its lower right corner).
    Script& ClickIn(int v);
    // One mouse move of (dx, dy) pixels measured from the screen centre, where
    // the drag tools put the mouse after each step.
    Script& Drag(int dx, int dy);
    // Loads the script (its times count from now); fails the test on a bad line.
    void Load();
    std::string text;
};
