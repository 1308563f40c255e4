// The main screen: layout values, viewport rectangles, frames, counters,
// main buttons, toolbar, the "Selection" box, the logo and the about box.
//
//   layout values ........ ComputeLayoutValues, ComputeScreenLayout
//   message and counters . DrawStatusFrames, DrawStatusCounters
//   buttons .............. DrawMainMenuButtons, MarkCurrentMenuButton, DrawToolbar
//   whole screen ......... DrawInterface, ShowAboutBox
#include "modeller/ui/screen_layout.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/startup.h"
#include "modeller/views/view_draw.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/interface_icons.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/graph.h"
#include "platform/clock.h"

// These starting values are what ComputeLayoutValues gives for a 640 x 480 screen with the command
// column on the left, for example 479 - 70 = 409 for the message row.
int32_t CommandColumnX = 4;
int32_t ViewAreaLeft = 79;
int32_t MessageRowY = 409;
int32_t ScreenCentreX = 359;
int32_t ScreenCentreY = 204;
int32_t MenuBarLeft = 85;
int32_t MenuBarRight = 639;
int32_t HelpAreaWidth = 240;

namespace {

const InterfaceColorTable& C() { return InterfaceColors; }

// The centre is relative to the viewport's own corner, not to the screen.
void SetViewport(int v, int32_t left, int32_t top, int32_t w, int32_t h) {
    Viewport& view = Viewports[v];
    view.screenLeft = left;
    view.screenTop = top;
    view.width = w;
    view.height = h;
    view.centreX = w / 2;
    view.centreY = h / 2;
}

// Left edge of the viewports: beside the column, or at the screen's left.
int32_t ViewsLeft() { return Config.RightButtons == 1 ? 6 : ViewAreaLeft + 6; }

// Reads CommandColumnX and the first viewport's left edge, so ComputeLayoutValues calls it after
// setting both.
void ComputeMenuBar() {
    MenuBarLeft = Config.RightButtons == 1 ? 0 : Viewports[0].screenLeft;
    MenuBarRight = Config.RightButtons == 1 ? CommandColumnX : ScreenMaxX;
}

// The id is the index into Buttons and also the code by which MarkCurrentMenuButton finds the
// button. The y is a fixed distance from the top of the screen.
struct MainButton {
    int id;
    int32_t y;
    const char* label;
    const char* help;
};
constexpr MainButton kMainButtons[] = {
    {2, 10, "Camera", "Manage cameras"},
    {3, 30, "Light", "Manage lights"},
    {10, 50, "Material", "Choose and assign"},
    {9, 70, "Selection", "Object selection"},
    {11, 90, "Render", "Render image with POV"},
    {13, 110, "Modify", "Working on objects"},
    {15, 130, "Display", "Display and hide objects"},
    {18, 150, "CSG", "Boolean operations (CSG) between objects"},
};

// The offset runs from the right screen edge to the button's left edge, so the toolbar stays at
// the right in every mode: at 640 wide, offset 32 puts the button at 639 - 32 = 607.
struct ToolbarButton {
    int id;
    int32_t offset;
    const char* help;
};
// In drawing order.
constexpr ToolbarButton kToolbar[] = {
    {4, 32, "Zoom - in viewport (ALTx3)"},
    {5, 57, "Zoom + out viewport (ALTx3)"},
    {6, 82, "Center scene in viewport"},
    {7, 107, "Select an area and zoom in"},
    {12, 132, "Pan scene in viewport"},
    {14, 157, "Full screen viewport"},
    {16, 218, "Save current scene"},
    {17, 243, "Render image with POV"},
    {1, 182, "Redraw viewport (ALTx3)"},
    {20, 303, "Set or add the rotate vector"},
    {19, 328, "Set or add the scale vector"},
    {21, 278, "Set or add the translate vector"},
    {8, 353, "Enter object's coordinates"},
};

// Draws the symbol only, on a button already drawn with its corner at x, y. Offset 12, 12 is about
// the middle of the 24 x 25 face. An id without a case leaves the face empty.
void DrawToolbarFace(int id, int32_t x, int32_t y) {
    const uint8_t face = 15;
    switch (id) {
    case 4:
        DrawBox(x + 7, y + 11, x + 17, y + 13, C().dark, 0);
        DrawLine(x + 8, y + 12, x + 16, y + 12, C().text);
        break;
    case 5:
        DrawBox(x + 7, y + 11, x + 17, y + 13, C().dark, 0);
        DrawBox(x + 11, y + 7, x + 13, y + 17, C().dark, 0);
        DrawLine(x + 8, y + 12, x + 16, y + 12, C().text);
        DrawLine(x + 12, y + 8, x + 12, y + 16, C().text);
        break;
    case 6:
        DrawLine(x + 12, y + 4, x + 12, y + 20, face);
        DrawLine(x + 4, y + 12, x + 20, y + 12, face);
        DrawLine(x + 17, y + 7, x + 7, y + 17, face);
        break;
    case 7:
        SetLineStyle(2);
        DrawBox(x + 4, y + 4, x + 20, y + 20, face, 0);
        // Back to style 0, or the faces and frames drawn next would take over the style of this
        // box.
        SetLineStyle(0);
        break;
    case 12: {
        // A pen path: a start offset in the button, then steps relative to the point reached last.
        // Only the first count steps are drawn; shorter paths leave the last one unused.
        struct Arrow {
            int32_t fromX, fromY;
            int32_t steps[4][2];
            int count;
        };
        // The first path runs from 12, 12 to 19, 5 as the shaft, then over 19, 7 and 17, 5 to 18,
        // 5 as the head.
        static constexpr Arrow kArrows[] = {
            {12, 12, {{7, -7}, {0, 2}, {-2, -2}, {1, 0}}, 4},
            {12, 12, {{-7, -7}, {2, 0}, {-2, 2}, {0, -1}}, 4},
            {12, 12, {{7, 7}, {-2, 0}, {2, -2}, {0, 1}}, 4},
            {12, 12, {{-7, 7}, {0, -2}, {2, 2}, {-1, 0}}, 4},
            {12, 15, {{0, 5}, {-1, -1}, {2, 0}}, 3},
            {12, 9, {{0, -5}, {-1, 1}, {2, 0}}, 3},
            {9, 12, {{-5, 0}, {1, -1}, {0, 2}}, 3},
            {15, 12, {{5, 0}, {-1, -1}, {0, 2}}, 3},
        };
        for (const Arrow& arrow : kArrows) {
            MovePen(x + arrow.fromX, y + arrow.fromY);
            for (int i = 0; i < arrow.count; ++i) DrawLineRelative(arrow.steps[i][0], arrow.steps[i][1], face);
        }
        // Drawn last, to cover the middle where the diagonal shafts meet.
        DrawBox(x + 11, y + 11, x + 13, y + 13, face, 1);
        break;
    }
    case 14:
        SetLineStyle(2);
        DrawBox(x + 7, y + 7, x + 17, y + 17, face, 0);
        SetLineStyle(0);
        DrawBox(x + 4, y + 4, x + 20, y + 20, face, 0);
        break;
    case 1: DrawIcon(x + 5, y + 4, 1, ToolbarIcon(IconRedraw)); break;
    case 16: DrawIcon(x + 3, y + 3, 1, ToolbarIcon(IconSave)); break;
    case 17: DrawIcon(x + 2, y + 2, 1, ToolbarIcon(IconRender)); break;
    case 21: DrawIcon(x + 4, y + 4, 1, ToolbarIcon(IconTranslate)); break;
    case 20: DrawIcon(x + 3, y + 3, 1, ToolbarIcon(IconRotate)); break;
    case 19: DrawIcon(x + 3, y + 3, 1, ToolbarIcon(IconScale)); break;
    case 8: DrawIcon(x + 3, y + 3, 1, ToolbarIcon(IconCoordinates)); break;
    default: break;
    }
}

}  // namespace

// ---- Layout values -------------------------------------------------------------

void ComputeLayoutValues(uint8_t framesOnly) {
    // With four viewports this keeps their rectangles and the other layout values as they are and
    // refreshes only the menu bar limits. With a single viewport framesOnly makes no difference
    // and everything is computed again.
    if (framesOnly == 1 && FourViewports == 1) {
        ComputeMenuBar();
        return;
    }
    CommandColumnX = Config.RightButtons == 1 ? ScreenMaxX - 80 : 4;
    // This is the right edge of the command column on either side of the screen. With the column
    // at the right it is 634 on a 640 screen and no viewport starts there, which is why ViewsLeft
    // makes its own choice.
    ViewAreaLeft = CommandColumnX + 75;
    MessageRowY = ScreenMaxY - 70;
    // The middle of the area beside the column, not of the screen: at 640 wide, (639 - 79) / 2 +
    // 79 = 359 with the column at the left, and 559 / 2 = 279 with it at the right. Dialogs such
    // as the about box are placed around it.
    ScreenCentreX = Config.RightButtons == 1 ? CommandColumnX / 2 : (ScreenMaxX - ViewAreaLeft) / 2 + ViewAreaLeft;
    ScreenCentreY = MessageRowY / 2;
    HelpAreaWidth = 240;
    const int32_t left = ViewsLeft();
    if (FourViewports == 1) {
        // At 640 x 480 each view is 271 x 196. With the column at the left they span 85 to 356 and
        // 362 to 633 across, and 6 to 202 and 208 to 404 down, which leaves gaps of 6 and ends
        // above the message row at 409.
        const int32_t w = (ScreenMaxX - 96) / 2, h = (ScreenMaxY - 86) / 2;
        SetViewport(0, left, 6, w, h);
        SetViewport(1, left + w + 6, 6, w, h);
        SetViewport(2, left, h + 12, w, h);
        SetViewport(3, left + w + 6, h + 12, w, h);
    } else {
        // All viewports get the same rectangle, so whichever is current fills the whole area. Its
        // outer edges are about those of the four-view layout: at 640 wide, 85 + 548 = 633.
        for (int v = 0; v < ViewportCount; ++v) SetViewport(v, left, 6, ScreenMaxX - 91, ScreenMaxY - 81);
    }
    ComputeMenuBar();
}

// Sets the layout values and then draws the viewport frames from them. The draw area is widened
// first, as it may still be limited to something smaller.
void ComputeScreenLayout(uint8_t framesOnly) {
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    // Repeats the test for the early return in ComputeLayoutValues; the two must stay the same.
    // The gaps are repainted only when the rectangles have just been computed, since the strips
    // below assume four equal views.
    const bool computed = !(framesOnly == 1 && FourViewports == 1);
    ComputeLayoutValues(framesOnly);
    if (computed && FourViewports == 1) {
        const Viewport& v0 = Viewports[0];
        const int32_t l = v0.screenLeft, w = v0.width, h = v0.height;
        // The two strips form a cross over the gaps between the views. At 640 x 480 with the
        // column at the left, the first covers rows 202 to 208 and the second columns 356 to 362.
        DrawBox(l - 1, h + 6, l + 2 * w + 6, h + 12, C().ColorInterface, -1);
        DrawBox(l + w, 5, l + w + 6, 2 * h + 12, C().ColorInterface, -1);
    }
    // In single-view mode the rectangles coincide, so one frame is enough.
    const int frames = FourViewports == 1 ? ViewportCount : 1;
    for (int v = 0; v < frames; ++v) {
        const Viewport& view = Viewports[v];
        Draw3DFrame(view.screenLeft, view.screenTop, view.screenLeft + view.width, view.screenTop + view.height, 0,
                    C().ColorViewport);
    }
    if (FourViewports == 1) {
        for (int v = 0; v < ViewportCount; ++v) {
            const Viewport& view = Viewports[v];
            LogMessage(0, "Windows %d %d %d %d %d %d %d", v, view.screenLeft, view.screenTop,
                       view.screenLeft + view.width, view.screenTop + view.height, view.width, view.height);
        }
        SelectViewportUnderMouse(1);
    }
}

// ---- Message row and counters ----------------------------------------------------

void DrawStatusFrames() {
    // Three sunken panels: messages at the left, help at the right, and the counters along the
    // bottom. Drawing them wipes their contents, so DrawInterface calls this before it fills in
    // the counters and the help text.
    Draw3DFrame(10, MessageRowY + 4, ScreenMaxX - HelpAreaWidth - 5, MessageRowY + 17, 0, C().ColorTextBackground);
    Draw3DFrame(ScreenMaxX - HelpAreaWidth, MessageRowY + 4, ScreenMaxX - 9, MessageRowY + 17, 0,
                C().ColorTextBackground);
    Draw3DFrame(10, ScreenMaxY - 22, ScreenMaxX - 9, ScreenMaxY - 9, 0, C().ColorTextBackground);
    // The panels are empty again: the next help text is drawn even when it
    // is the one shown before.
    HelpTextShown[0] = 0;
    HelpKindShown = 255;   // no control kind
    // Two pixels inside the message panel, whose left edge is at 10.
    StatusTextEnd = 12;
}

// An identifier beginning with # is treated as a path, and only one part of it is shown, without
// the #. A label longer than size is cut by snprintf and loses its closing bracket; an empty
// identifier gives [].
void FormatTextureLabel(char* destination, int size, const char* identifier) {
    std::string name = identifier;
    if (identifier[0] == '#') GetPathPart(name, identifier + 1, 5);
    std::snprintf(destination, static_cast<size_t>(size), "[%s]", name.c_str());
}

uint32_t FreeMemoryCounterKb() {
    // The panel holds five digits: a host with more memory counts down from
    // the most it can show, so every tracked allocation still shows.
    const uint32_t shown = 99999u * 1024u;
    // With the start value capped at 99999 kb, 10240 kb in use show as 89759. If more is in use
    // than the start value, the result is 0, as the unsigned subtraction would otherwise wrap
    // round to a huge number.
    const uint32_t atStart = FreeMemoryAtStart < shown ? FreeMemoryAtStart : shown;
    const uint32_t used = TrackedAllocationTotal;
    return (atStart > used ? atStart - used : 0) / 1024;
}

// Redraws the whole bottom row from the current globals. The columns are fixed pixel positions
// that fit a 640 screen; only the texture panel at the end moves with the screen width. The full
// draw area is set first, so a caller that was drawing inside a viewport has to set its own again.
void DrawStatusCounters() {
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    const int32_t y = ScreenMaxY - 21;
    const uint8_t t = C().text, box = C().ColorTextBackground;
    DrawTextPanelF(12, y, t, box, 1, 6, "%05d", ObjectCount);
    DrawTextPanelF(50, y, t, box, 1, 6, "%05d", SelectedCount);
    DrawTextPanelF(95, y, t, box, 1, 2, "O%02d", OmniLightCount);
    DrawTextPanelF(120, y, t, box, 1, 2, "S%02d", SpotLightCount);
    DrawTextPanelF(145, y, t, box, 1, 2, "A%02d", AreaLightCount);
    DrawTextPanelF(170, y, t, box, 1, 2, "CL%02d", CylindricalLightCount);
    DrawTextPanelF(200, y, t, box, 1, 2, "C%02d", CameraCount);
    // The cast makes the argument match %lu wherever uint32_t is not an unsigned long.
    DrawTextPanelF(230, y, t, box, 1, 5, "%05lukb", static_cast<unsigned long>(FreeMemoryCounterKb()));
    DrawTextPanelF(285, y, t, box, 1, 9, "%dx%d", ScreenMaxX + 1, ScreenMaxY + 1);
    // A scene read from a long host file name stops at its panel's edge.
    GraphPushState();
    // The clip must be undone by the matching pop, or the counters after it would be cut off at
    // this panel's edge.
    GraphSetClip(345, y - 1, 345 + 12 * GetTextWidth("M"), y + GetFontHeight() - 2);
    DrawTextPanelF(345, y, t, box, 1, 12, "%s", SceneFileName.c_str());
    GraphPopState();
    DrawTextPanelF(455, y, t, box, 1, 3, "%02d", LastTriangleStore + 1);

    char label[160];
    FormatTextureLabel(label, sizeof label, CurrentTexture.identifier);
    ConvertToLatin1(label);
    // At 640 pixels the texture panel would cover the last counter: it
    // starts after it.
    const int32_t counterEnd = 455 + 3 * GetTextWidth("M") + 2;
    // With an M of 8 pixels the last counter ends at 455 + 24 + 2 = 481. At 640 wide, 639 - 192 =
    // 447 would overlap it, so the panel starts at 481; at 800 wide it starts at 607.
    const int32_t textureLeft = ScreenMaxX - 192 > counterEnd ? ScreenMaxX - 192 : counterEnd;
    DrawBox(textureLeft, ScreenMaxY - 22, ScreenMaxX - 10, ScreenMaxY - 10, box, -1);
    // Right-aligned in its panel; a name longer than the panel shows its
    // beginning and stops at the panel's edge, clear of the counters.
    GraphPushState();
    GraphSetClip(textureLeft + 1, ScreenMaxY - 22, ScreenMaxX - 11, ScreenMaxY - 10);
    // At 800 wide a label of 100 pixels starts at 799 - 100 - 15 = 684. One of 300 would start at
    // 484, left of the panel, so it is moved to 610 and the clip cuts its end.
    DrawText(std::max(textureLeft + 3, ScreenMaxX - GetTextWidth(label) - 15), ScreenMaxY - 23, label, t);
    GraphPopState();
}

// ---- Buttons -------------------------------------------------------------------------

void DrawMainMenuButtons() {
    for (const MainButton& b : kMainButtons) {
        DefineButton(b.id, CommandColumnX + 5, b.y, 66, 20, b.label, 2, 0, b.help);
        DrawButton(b.id);
    }
    // No main button has id 0, so this draws all the marks clear. It has to follow the loop,
    // because the marks lie on top of the buttons and take their positions from the records
    // defined there.
    MarkCurrentMenuButton(0);
}

// Draws a small option button on each main button, set on the one whose id is code. Option button
// 0 is defined afresh for each of them, so afterwards its record describes only the last button in
// the table and cannot tell which one is marked.
void MarkCurrentMenuButton(uint8_t code) {
    for (const MainButton& b : kMainButtons) {
        const Button& button = Buttons[b.id];
        DefineOptionButton(0, button.x + 4, button.y + 4, "", b.id == code ? 1 : 0, "");
        DrawOptionButton(0);
    }
}

void DrawToolbar() {
    for (const ToolbarButton& b : kToolbar) {
        // MessageRowY must already be computed for the screen in force, so the layout comes before
        // the toolbar.
        const int32_t x = ScreenMaxX - b.offset, y = MessageRowY + 20;
        const uint8_t alignment = b.id >= 19 && b.id <= 21 ? 1 : 2;
        DefineButton(b.id, x, y, 24, 25, "", alignment, 0, b.help);
        DrawButton(b.id);
        // The button has an empty label; its symbol goes on after DrawButton, which would
        // otherwise cover it.
        DrawToolbarFace(b.id, x, y);
    }
}

// Paints over the button's rectangle only. Its record in Buttons stays as it was, so the button
// can be drawn again by id. Ids outside the table are ignored.
void EraseButton(int id) {
    if (id < 0 || id >= ButtonCount) return;
    const Button& b = Buttons[id];
    DrawBox(b.x, b.y, b.x + b.w, b.y + b.h, C().ColorInterface, 1);
}

// ---- The whole screen -------------------------------------------------------------

void DrawInterface(uint8_t fadeIn) {
    // The palette is made black before anything is drawn, so the screen is not seen being built
    // up. One of the two calls at the end must bring it back.
    BlackOutPalette();
    BlankScreen(1);
    Draw3DFrame(0, 0, ScreenMaxX, ScreenMaxY, 1, C().ColorInterface);
    // Has to come before the parts below, which take their positions from the values computed
    // here.
    ComputeScreenLayout(0);
    DrawBevelBox(CommandColumnX, 5, ViewAreaLeft, MessageRowY - 5, 0, 1);
    DrawBevelBox(5, MessageRowY - 2, ScreenMaxX - 5, MessageRowY + 65, 0, 1);
    DrawStatusFrames();
    DrawStatusCounters();
    DrawMainMenuButtons();
    DrawToolbar();
    SetInterfaceFont(0, 0);
    // The box is defined clear, so each full redraw of the interface removes its tick.
    DefineToggleBox(0, CommandColumnX + 5, MessageRowY - 22, "Selection", 0, "Use selection on/off");
    DrawToggleBox(0);
    SetBorderColour(C().dark);
    // The logo is drawn only in 256 colours. The button gives it a raised border: its corner lies
    // two pixels outside the icon's.
    if (InterfaceColourCount == 256) {
        DefineButton(40, 9, MessageRowY + 19, 123, 27, "", 0, 0, "");
        DrawButton(40);
        DrawIcon(11, MessageRowY + 21, 0, LogoIcon());
    }
    // Must follow DrawStatusFrames, which empties the help panel and forgets the text shown last.
    ShowHelpText(MessageRowY + 7, C().helpText, "Welcome to MIRDAN !", 0);
    BlankScreen(0);
    InitMouse(ScreenCentreX, ScreenCentreY);
    SetMouseCursorShape(1);
    // Without a fade the palette comes back at once: a redraw after a colour
    // or pattern change has no later fade to end its black-out.
    if (fadeIn) FadePalette(0);
    else RestorePalette();
}

// Draws the box, waits for a button or a time limit, then closes it with the same rectangle it was
// opened with. In 256 colours the box is 450 wide with a picture at the left; otherwise it is 245
// wide and holds only the text.
void ShowAboutBox() {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const bool full = InterfaceColourCount == 256;
    char lines[13][96];
    std::snprintf(lines[0], sizeof lines[0], "%s version %s build %s.", ProgramName, ProgramVersion, ProgramBuild);
    std::snprintf(lines[1], sizeof lines[1], "Compiled %s.", __DATE__);
    // An empty entry still takes up its 15 pixels, which separates the groups of lines.
    lines[2][0] = 0;
    std::snprintf(lines[3], sizeof lines[3], "%s %s %s.", "3D modeller for", "POV-RAY", "3.0");
    std::snprintf(lines[4], sizeof lines[4], "Rendering through POV-Ray 3.7.");
    lines[5][0] = 0;
    std::snprintf(lines[6], sizeof lines[6], "Modeller: the MIRDAN team.");
    std::snprintf(lines[7], sizeof lines[7], "POV-Ray: the POV-Team,");
    std::snprintf(lines[8], sizeof lines[8], "www.povray.org.");
    lines[9][0] = 0;
    std::snprintf(lines[10], sizeof lines[10], "Lens flares: after the");
    std::snprintf(lines[11], sizeof lines[11], "lens flare include for POV-Ray.");
    std::snprintf(lines[12], sizeof lines[12], "Free software for Linux.");

    SetMouseCursorShape(1);
    const int32_t left = full ? cx - 225 : cx - 120, top = cy - 127;
    const int32_t right = full ? cx + 225 : cx + 125, bottom = cy + 125;
    OpenCloseWindow(left, top, right, bottom, "About Mirdan", 1);
    if (full) {
        // The bevel lies one pixel outside the picture's corner at left + 10, top + 29, so the two
        // must be moved together.
        DrawBevelRect(left + 9, top + 28, left + 10 + 200, top + 29 + 177, 1);
        DrawIcon(left + 10, top + 29, 0, AboutPicture());
    }
    const int32_t textX = full ? left + 220 : left + 10;
    for (int i = 0; i < 10; ++i) {
        ConvertToLatin1(lines[i]);
        DrawText(textX, cy - 97 + 15 * i, lines[i], C().dark);
    }
    // The ten lines above end with a start at cy - 97 + 135 = cy + 38. The last three follow at cy
    // + 43, keeping the 15 pixel step among themselves.
    const int32_t tailY[3] = {cy + 43, cy + 58, cy + 73};
    for (int i = 0; i < 3; ++i) {
        ConvertToLatin1(lines[10 + i]);
        DrawText(textX, tailY[i], lines[10 + i], C().dark);
    }
    PollChoiceButtons(left, right, bottom, 1, 0);
    // The box also closes by itself: 2500 polls with a delay of 3 ms each make at least 7.5
    // seconds. A result other than -1 ends the wait sooner.
    for (int polls = 0; polls < 2500; ++polls) {
        ClockDelay(3);
        if (PollChoiceButtons(left, right, bottom, 0, 0) != -1) break;
    }
    OpenCloseWindow(left, top, right, bottom, "", 0);
}
