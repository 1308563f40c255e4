#include "editing/edit_fixture.h"

#include "modeller/core/scene_file.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/views/viewport_data.h"
#include "support/scene_invariants.h"

void EditTest::SetUp() {
    UiTest::SetUp();
    FourViewports = 1;
    CurrentViewport = 0;
    Open("640");
    ComputeLayoutValues(0);
    InitViewportDefaults();
    ASSERT_EQ(AllocateScratchObject(), 1);
    EmptyScene();
    ResetSceneSettings();
    SelectionOnly(false);
    MouseDirection = 4;
    SetMouseCursorShape(1);   // the arrow: its active point is the driver position
    TestSetPollBudget(20000);
}

void EditTest::TearDown() {
    ExpectSceneInvariants();
    if (reloadCheck) ExpectSceneReloadsAsSaved();
    EmptyScene();
    SelectionOnly(false);
    TestSetPollBudget(0);
    UiTest::TearDown();
}

int32_t EditTest::Add(int type, float x, float y, float z, float s) {
    EXPECT_EQ(CreateSceneObject(type, 0), 1);
    SceneObject& o = *ObjectTable[ObjectCount];
    o.translate[0] = x, o.translate[1] = y, o.translate[2] = z;
    o.scale[0] = o.scale[1] = o.scale[2] = s;
    return ObjectCount;
}

void EditTest::Select(int32_t i) {
    if (!ObjectTable[i]->selected) ++SelectedCount;
    ObjectTable[i]->selected = 1;
}

void EditTest::SelectionOnly(bool on) {
    ToggleBoxes[0].state = on ? 1 : 0;
    UseSelection = on ? 1 : 0;
}

Pixel WorldPixel(int v, float h, float w) {
    const Viewport& view = Viewports[v];
    return Pixel{static_cast<int>(view.screenLeft + (h + view.panX) * view.zoom + view.centreX),
                 static_cast<int>(view.screenTop + (w + view.panY) * view.zoom + view.centreY)};
}

Pixel LeftEdge(int32_t i, int v) {
    const SceneObject& o = *ObjectTable[i];
    const int h = v == 1 ? 2 : 0, w = v == 2 ? 2 : 1;
    const float sh = v == 1 ? o.scale[2] : o.scale[0];
    return WorldPixel(v, o.translate[h] - sh, o.translate[w]);
}

Script& Script::Move(int x, int y) {
    text += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return *this;
}
Script& Script::Wait(int ms) {
    text += "wait " + std::to_string(ms) + "\n";
    return *this;
}
Script& Script::Click(const char* button) {
    text += std::string("click ") + button + "\n";
    return Wait();
}
Script& Script::Key(const char* name) {
    // Esc ends a command only once the drawing before it is over: a redraw
    // takes an Esc that comes while it runs as its own abort.
    if (std::string(name) == "Esc") text += "wait 300\n";
    text += std::string("key ") + name + "\n";
    return Wait();
}
Script& Script::Type(const char* t) {
    // One key at a time: an edit field drops keys that come while it draws.
    for (const char* c = t; *c; ++c) {
        if (*c == ' ')
            text += "key Space\n";
        else
            text += std::string("key ") + *c + "\n";
        Wait();
    }
    return *this;
}
Script& Script::Hold(const char* key) {
    text += std::string("hold ") + key + "\n";
    return *this;
}
Script& Script::Release(const char* key) {
    text += std::string("release ") + key + "\n";
    return *this;
}
Script& Script::Pick(int32_t i, int v, int hotSpot) {
    const Pixel p = LeftEdge(i, v);
    // A command may beep after a pick (about 60 ms): the next events wait.
    return Move(p.x - hotSpot, p.y - hotSpot).Wait().Click().Wait(120);
}
Script& Script::ClickIn(int v) {
    const Viewport& view = Viewports[v];
    return Move(view.screenLeft + view.width - 4 - ViewCursorHotSpot, view.screenTop + view.height - 4 - ViewCursorHotSpot)
        .Wait()
        .Click()
        .Wait(120);   // as after a pick: the click is over before the drag
}
Script& Script::Drag(int dx, int dy) { return Move(ScreenCentreX + dx, ScreenCentreY + dy).Wait(); }
void Script::Load() {
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(text, error)) << error;
}
