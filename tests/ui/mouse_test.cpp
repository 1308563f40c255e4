#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "support/png_image.h"
#include "ui/ui_fixture.h"

namespace {

class MouseTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Open();
        InitMouse(320, 240);
    }
};

TEST_F(MouseTest, InitMousePlacesTheCursorAndSetsTheDriver) {
    EXPECT_EQ(MouseCursorState, 1);
    EXPECT_EQ(CursorX, 320);
    EXPECT_EQ(CursorY, 240);
    int32_t x1, y1, x2, y2;
    MouseGetRange(x1, y1, x2, y2);
    EXPECT_EQ(x2, 639);
    EXPECT_EQ(y2, 479);
    int32_t h, v, t;
    MouseGetSensitivity(h, v, t);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(v, 65);
    EXPECT_EQ(t, 30000);
    EXPECT_TRUE(VideoOverlayShown());

    // With "MicrosoftMouse" 0 the modeller never moves the pointer.
    HideMouseCursor();
    Config.MicrosoftMouse = 0;
    TestMouseMove(10, 20);
    InitMouse(320, 240);
    EXPECT_EQ(CursorX, 10);
    SetMousePosition(300, 300);
    EXPECT_EQ(GetMouseRawX(), 10);
}

TEST_F(MouseTest, AHiddenCursorKeepsItsPositionWhileTheRawPositionFollows) {
    SetMouseCursorShape(1);   // arrow: active point at its tip
    HideMouseCursor();
    TestMouseMove(100, 90);
    EXPECT_EQ(GetMouseX(), 320);
    EXPECT_EQ(GetMouseY(), 240);
    EXPECT_EQ(GetMouseRawX(), 100);
    EXPECT_EQ(GetMouseRawY(), 90);
    EXPECT_EQ(MouseX, 100);   // the driver position was still read
    ShowMouseCursor();
    EXPECT_EQ(CursorX, 320);  // drawn where it was until the next read
    EXPECT_EQ(GetMouseX(), 100);
    EXPECT_EQ(GetMouseY(), 90);
}

TEST_F(MouseTest, HotSpotsOfTheShapes) {
    const int spots[6][2] = {{2, 2}, {0, 0}, {7, 7}, {7, 7}, {7, 7}, {0, 0}};
    TestMouseMove(200, 100);
    for (int shape : {1, 2, 3, 4, 5, 0}) {
        SetMouseCursorShape(static_cast<uint8_t>(shape));
        EXPECT_EQ(MouseCursorShape, shape);
        EXPECT_EQ(GetMouseX(), 200 + spots[shape][0]) << shape;
        EXPECT_EQ(GetMouseY(), 100 + spots[shape][1]) << shape;
    }
    SetMouseCursorShape(6);   // no such shape
    EXPECT_EQ(MouseCursorShape, 0);
}

TEST_F(MouseTest, TheCurrentShapeDrawsNothing) {
    SetMouseCursorShape(2);
    VideoClearDirty();
    SetMouseCursorShape(2);
    EXPECT_FALSE(VideoDirty());
    SetMouseCursorShape(3);
    EXPECT_TRUE(VideoDirty());
}

TEST_F(MouseTest, TabCyclesTheDirectionAndTheShape) {
    SetMouseCursorShape(4);
    ASSERT_EQ(MouseDirection, 4);
    TestPushKeyBytes("\t\t");
    std::vector<int> shapes;
    for (int i = 0; i < 4; ++i) {
        CycleMouseDirection();
        shapes.push_back(MouseCursorShape);
        EXPECT_EQ(MouseDirection, MouseCursorShape);
    }
    EXPECT_EQ(shapes, (std::vector<int>{2, 3, 4, 2}));
    EXPECT_FALSE(KeyWaiting());           // pending keys are discarded
    EXPECT_EQ(MouseCursorState, 1);       // shown again
    HideMouseCursor();
    CycleMouseDirection();
    EXPECT_EQ(MouseCursorState, 0);       // and hidden stays hidden
    // Outside the move shapes nothing changes.
    SetMouseCursorShape(1);
    CycleMouseDirection();
    EXPECT_EQ(MouseCursorShape, 1);
    EXPECT_EQ(MouseDirection, 3);
}

TEST_F(MouseTest, TheCursorIsShownOverTheScreenNeverDrawnIntoIt) {
    DrawBox(0, 0, ScreenMaxX, ScreenMaxY, 9, 1);
    SetMouseCursorShape(1);
    TestMouseMove(50, 60);
    GetMouseX();
    GetMouseY();
    EXPECT_EQ(GetPixelColour(50, 60), 9);   // pixel reads never see it
    std::string dir = TestOutputFolder();
    ASSERT_TRUE(VideoSaveScreenshot((dir + "/cursor.png").c_str()));
    PngImage shot;
    ASSERT_TRUE(ReadPngFile(dir + "/cursor.png", shot));
    const uint32_t text = 0xFFFF55, black = 0, back = 0x5555FF;   // default DAC: 14 yellow, 9 light blue
    EXPECT_EQ(shot.At(50, 60), text);        // the tip
    EXPECT_EQ(shot.At(50, 70), text);        // x = 0, y 0..10
    EXPECT_EQ(shot.At(57, 67), text);        // pixel (7, 7)
    EXPECT_EQ(shot.At(62, 68), black);       // the shadow's end (12, 8)
    EXPECT_EQ(shot.At(51, 60), back);        // beside the tip
    HideMouseCursor();
    ASSERT_TRUE(VideoSaveScreenshot((dir + "/hidden.png").c_str()));
    ASSERT_TRUE(ReadPngFile(dir + "/hidden.png", shot));
    EXPECT_EQ(shot.At(50, 60), back);
}

TEST_F(MouseTest, ButtonsAndNoMouse) {
    TestMouseClick(1);
    EXPECT_EQ(GetMouseButtons(), 1u);
    EXPECT_EQ(GetMouseButtons(), 1u);   // a short click stays down for a moment
    ClockDelay(50);
    EXPECT_EQ(GetMouseButtons(), 0u);
    TestMouseButton(4, true);             // the middle button is none of the modeller's
    TestMouseButton(2, true);
    EXPECT_EQ(GetMouseButtons(), 2u);
    MouseCursorState = 2;
    EXPECT_EQ(GetMouseButtons(), 0u);
}

}  // namespace
