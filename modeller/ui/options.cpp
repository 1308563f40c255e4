// Option buttons and check boxes.
#include "modeller/ui/options.h"

#include "modeller/core/dosutil.h"
#include "modeller/views/view_draw.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/graph.h"

// Keeps option buttons and check boxes in two fixed tables indexed by id, draws them and lets the
// mouse change them. A control is first defined, which only fills its record, then drawn whole;
// later state changes repaint just the mark. The poll functions make one pass over a range of ids
// for each call, returning the id clicked or -1, and show help for the control under the mouse.
// State 0 is clear, 1 set, 2 set but closed to clicks, and 3 hidden. Option buttons exclude one
// another only within the range polled, so that range has to be exactly one group.
OptionButton OptionButtons[OptionButtonCount];
ToggleBox ToggleBoxes[ToggleBoxCount];

namespace {

// Face of an option button: 0 and 4 transparent, 1 dark, 2 highlight, 3 shadow.
constexpr uint8_t OptionFace[13][13] = {
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 0, 0, 0, 0}, {0, 0, 3, 1, 1, 1, 1, 1, 1, 3, 0, 0, 0},
    {0, 3, 1, 3, 4, 4, 4, 4, 4, 3, 3, 2, 0}, {0, 1, 3, 4, 4, 4, 4, 4, 4, 4, 3, 0, 0},
    {3, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2}, {3, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2},
    {3, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2}, {3, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2},
    {0, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2}, {0, 3, 3, 4, 4, 4, 4, 4, 4, 4, 3, 2, 0},
    {0, 0, 3, 3, 4, 4, 4, 4, 4, 3, 0, 2, 0}, {0, 0, 2, 0, 3, 3, 3, 3, 3, 2, 2, 0, 0},
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 0, 0, 0, 0},
};

// Marks in palette indexes; 7 is transparent.
constexpr uint8_t OptionMark[10][10] = {
    {7, 7, 8, 80, 53, 52, 86, 143, 7, 7},      {7, 79, 67, 68, 52, 51, 84, 230, 233, 7},
    {8, 67, 67, 232, 52, 51, 84, 36, 213, 143}, {80, 68, 11, 14, 52, 84, 84, 36, 35, 97},
    {81, 51, 52, 52, 50, 84, 36, 36, 35, 34},  {216, 51, 52, 84, 84, 36, 36, 213, 35, 34},
    {87, 84, 84, 84, 36, 36, 213, 35, 0, 17},  {8, 37, 36, 36, 36, 213, 35, 0, 35, 8},
    {7, 143, 37, 35, 35, 35, 0, 15, 88, 7},    {7, 7, 8, 9, 16, 16, 9, 8, 7, 7},
};

constexpr uint8_t CheckMark[10][10] = {
    {7, 7, 8, 245, 130, 130, 129, 143, 7, 7},      {7, 136, 223, 215, 215, 1, 1, 1, 18, 7},
    {8, 223, 223, 198, 223, 1, 1, 1, 116, 143},    {135, 215, 198, 14, 223, 1, 1, 116, 116, 17},
    {245, 215, 1, 223, 1, 1, 1, 116, 116, 101},    {245, 1, 1, 1, 1, 1, 116, 116, 116, 101},
    {135, 1, 1, 1, 1, 116, 116, 116, 116, 17},     {8, 222, 1, 116, 116, 116, 116, 116, 116, 8},
    {7, 143, 222, 116, 116, 116, 116, 116, 136, 7}, {7, 7, 8, 9, 16, 16, 9, 8, 7, 7},
};

constexpr uint8_t LabelColour = 15;

bool ValidOption(int id) { return id >= 0 && id < OptionButtonCount; }
bool ValidToggle(int id) { return id >= 0 && id < ToggleBoxCount; }

// Transparent pixels leave the screen as it was, so the rounded corners of a mark show the face or
// frame drawn before it.
void DrawMarkBitmap(int32_t x, int32_t y, const uint8_t (&mark)[10][10]) {
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            if (mark[row][col] != 7) DrawPixel(x + col, y + row, mark[row][col]);
}

void DrawOptionFace(int32_t x, int32_t y) {
    // Indexed by face code; entry 0 only fills the place, because codes 0 and 4 are skipped below.
    const uint8_t colours[4] = {0, InterfaceColors.dark, InterfaceColors.highlight, InterfaceColors.shadow};
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 13; ++col) {
            const uint8_t code = OptionFace[row][col];
            if (code >= 1 && code <= 3) DrawPixel(x + col, y + row, colours[code]);
        }
}

// A filled ellipse inscribed in the box (the outline call draws only edges).
void DrawFilledEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
    // The ellipse call takes no colour, so it has to be selected first.
    SetDrawColour(colour);
    GraphEllipse(GraphFill, x1, y1, x2, y2);
}

void DrawOptionMark(const OptionButton& b) {
    const int32_t x = b.x, y = b.y;
    const bool set = b.state == 1 || b.state == 2;
    // With 16 interface colours the marks are made of plain boxes, lines and ellipses; otherwise
    // they come from the palette bitmaps, where states 1 and 2 look alike.
    if (InterfaceColourCount == 16) {
        if (!set) {
            DrawFilledEllipse(x + 3, y + 3, x + 9, y + 9, InterfaceColors.ColorInterface);
            return;
        }
        const uint8_t c = b.state == 1 ? InterfaceColors.optionMark : InterfaceColors.ColorInterface;
        // Two crossing boxes, 3 wide by 5 high and 5 wide by 3 high, make a round spot: a 5 x 5
        // square without its corners.
        DrawBox(x + 5, y + 4, x + 7, y + 8, c, 1);
        DrawBox(x + 4, y + 5, x + 8, y + 7, c, 1);
        return;
    }
    if (!set) {
        // Clearing blanks the whole 13 x 13 square, face included, so the face has to be drawn
        // again afterwards.
        DrawBox(x, y, x + 12, y + 12, InterfaceColors.ColorInterface, -1);
        DrawOptionFace(x, y);
        return;
    }
    DrawMarkBitmap(x + 2, y + 2, OptionMark);
}

// The id is needed besides the record because DrawToggleFrame looks its box up by id.
void DrawToggleMark(const ToggleBox& b, int id) {
    const int32_t x = b.x, y = b.y, s = ToggleBoxSize;
    const bool set = b.state == 1 || b.state == 2;
    if (InterfaceColourCount == 16) {
        if (!set) {
            DrawBox(x + 3, y + 3, x + s - 3, y + s - 3, InterfaceColors.ColorInterface, -1);
            return;
        }
        const uint8_t c = b.state == 1 ? InterfaceColors.gauge : InterfaceColors.ColorInterface;
        // Three lines side by side for each diagonal give a thick X that stays 3 pixels inside the
        // box edges.
        DrawLine(x + 3, y + 3, x + s - 3, y + s - 3, c);
        DrawLine(x + 4, y + 3, x + s - 3, y + s - 4, c);
        DrawLine(x + 3, y + 4, x + s - 4, y + s - 3, c);
        DrawLine(x + 3, y + s - 3, x + s - 3, y + 3, c);
        DrawLine(x + 3, y + s - 4, x + s - 4, y + 3, c);
        DrawLine(x + 4, y + s - 3, x + s - 3, y + 4, c);
        return;
    }
    if (!set) {
        // The blanking covers the border as well as the mark, so the frame follows it.
        DrawBox(x, y, x + s, y + s, InterfaceColors.ColorInterface, -1);
        DrawToggleFrame(id);
        return;
    }
    DrawMarkBitmap(x + 2, y + 2, CheckMark);
}

// Runs a drawing with the cursor hidden, showing it again when it was shown.
template <typename Draw>
void WithCursorHidden(Draw draw) {
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    // Lets a control be drawn anywhere on the screen, whatever area was set before. The former
    // area is not put back, so the full screen stays selected after the drawing.
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    draw();
    if (shown) ShowMouseCursor();
}


}  // namespace

// ---- Option buttons --------------------------------------------------------------

void DefineOptionButton(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help) {
    // An id outside the table is ignored. Nothing is drawn here, and a button defined with state 3
    // stays off the screen.
    if (!ValidOption(id)) return;
    OptionButton& b = OptionButtons[id];
    b.x = x;
    b.y = y;
    CopyLabel(b.label, sizeof b.label, label);
    b.state = state;
    // The fallback reads the label from the record, so the label must be copied first; the help is
    // then the label as stored.
    CopyText(b.help, sizeof b.help, help && *help ? help : b.label);
}

void DrawOptionButton(int id) {
    if (!ValidOption(id) || OptionButtons[id].state == 3) return;
    const OptionButton& b = OptionButtons[id];
    WithCursorHidden([&] {
        // The face goes first because the mark's transparent pixels let it show through.
        DrawOptionFace(b.x, b.y);
        DrawOptionMark(b);
        DrawTextInWindow(b.x + 16, b.y, b.label, LabelColour);
    });
}

void SetOptionButtonState(int id, uint8_t state) {
    // State 3 is refused because nothing here erases a button. Giving a hidden button another
    // state would end its hiding and paint it without its label, so callers must skip hidden ones,
    // as PollOptionButtons does.
    if (!ValidOption(id) || state == 3) return;
    OptionButton& b = OptionButtons[id];
    b.state = state;
    WithCursorHidden([&] { DrawOptionMark(b); });
}

bool InsideOptionButton(int id, int32_t x, int32_t y) {
    if (!ValidOption(id)) return false;
    const OptionButton& b = OptionButtons[id];
    const int32_t s = OptionButtonSize;
    // The label counts as part of the button, and the edges themselves do not. With x at 100 and a
    // label 40 wide, hits run from column 101 to 143 plus the button size.
    return b.x < x && x < b.x + GetTextWidth(b.label) + s + 4 && b.y < y && y < b.y + s;
}

int PollOptionButtons(int first, int last) {
    // The range is cut to the table, since the loops below index it directly; an empty range finds
    // nothing and gives -1.
    if (first < 0) first = 0;
    if (last >= OptionButtonCount) last = OptionButtonCount - 1;
    // Shown first, so that the position read is the mouse's own.
    ShowMouseCursor();
    const int32_t mx = GetMouseX(), my = GetMouseY();
    int found = -1;
    // The search stops at the first hit, so the lowest id wins where two buttons overlap.
    for (int id = first; id <= last && found < 0; ++id)
        if (OptionButtons[id].state != 3 && InsideOptionButton(id, mx, my)) found = id;
    if (GetMouseButtons() == 1) {
        // A button in state 2 does not answer clicks. One already in state 1 does: it stays set
        // and its id is returned again.
        if (found < 0 || OptionButtons[found].state > 1) return -1;
        // Hidden buttons of the range stay hidden.
        for (int id = first; id <= last; ++id)
            if (id != found && OptionButtons[id].state != 3) SetOptionButtonState(id, 0);
        SetOptionButtonState(found, 1);
        DropHeldEditKeys();
        // Waiting for the release makes one press count once, however often the caller polls.
        WaitForNoMouseButton();
        return found;
    }
    if (found >= 0) {
        SetMouseCursorShape(1);
        // Reached only without a click, so help appears while the mouse merely rests on a button.
        // The arrow shape set above is not changed back here when the mouse leaves.
        ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, OptionButtons[found].help, HelpKindOption);
    }
    return -1;
}

int FindSelectedOption(int first, int last) {
    if (first < 0) first = 0;
    if (last >= OptionButtonCount) last = OptionButtonCount - 1;
    // Gives the lowest id in state 1 or 2; clear and hidden buttons are passed over, and -1 means
    // none is set.
    for (int id = first; id <= last; ++id)
        if (OptionButtons[id].state == 1 || OptionButtons[id].state == 2) return id;
    return -1;
}

// ---- Check boxes -----------------------------------------------------------------

void DefineToggleBox(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help) {
    if (!ValidToggle(id)) return;
    ToggleBox& b = ToggleBoxes[id];
    b.x = x;
    b.y = y;
    CopyLabel(b.label, sizeof b.label, label);
    b.state = state;
    // As for option buttons, a null or empty help falls back to the label stored just before.
    CopyText(b.help, sizeof b.help, help && *help ? help : b.label);
}

// Does not hide the cursor itself; DrawToggleBox and SetToggleState call it inside
// WithCursorHidden.
void DrawToggleFrame(int id) {
    if (!ValidToggle(id)) return;
    const ToggleBox& b = ToggleBoxes[id];
    const int32_t x = b.x, y = b.y, s = ToggleBoxSize;
    // Filling the square first also removes any mark, so a set box needs its mark drawn after the
    // frame.
    DrawBox(x, y, x + s, y + s, InterfaceColors.ColorInterface, -1);
    DrawLine(x, y, x + s, y, InterfaceColors.shadow);
    DrawLine(x, y, x, y + s, InterfaceColors.shadow);
    // Shadow above and to the left with highlight below and to the right makes the box look
    // sunken. The highlight starts one pixel in, which leaves the two shared corners in shadow
    // colour.
    DrawLine(x + s, y + 1, x + s, y + s, InterfaceColors.highlight);
    DrawLine(x + 1, y + s, x + s, y + s, InterfaceColors.highlight);
    DrawLine(x + 1, y + 1, x + 1, y + s - 1, InterfaceColors.dark);
    DrawLine(x + 1, y + 1, x + s - 1, y + 1, InterfaceColors.dark);
}

void DrawToggleBox(int id) {
    if (!ValidToggle(id) || ToggleBoxes[id].state == 3) return;
    const ToggleBox& b = ToggleBoxes[id];
    WithCursorHidden([&] {
        DrawToggleFrame(id);
        DrawToggleMark(b, id);
        DrawTextInWindow(b.x + 16, b.y, b.label, LabelColour);
    });
}

void SetToggleState(int id, uint8_t state) {
    if (!ValidToggle(id) || state == 3) return;
    ToggleBox& b = ToggleBoxes[id];
    // The state is stored before drawing because DrawToggleMark chooses the mark from the record.
    b.state = state;
    WithCursorHidden([&] { DrawToggleMark(b, id); });
}

bool InsideToggleBox(int id, int32_t x, int32_t y) {
    if (!ValidToggle(id)) return false;
    const ToggleBox& b = ToggleBoxes[id];
    const int32_t s = ToggleBoxSize;
    return b.x < x && x < b.x + GetTextWidth(b.label) + s + 4 && b.y < y && y < b.y + s;
}

int PollToggleBoxes(int first, int last) {
    if (first < 0) first = 0;
    if (last >= ToggleBoxCount) last = ToggleBoxCount - 1;
    // Shown first, so that the position read is the mouse's own.
    ShowMouseCursor();
    const int32_t mx = GetMouseX(), my = GetMouseY();
    int found = -1;
    for (int id = first; id <= last && found < 0; ++id)
        if (ToggleBoxes[id].state != 3 && InsideToggleBox(id, mx, my)) found = id;
    if (GetMouseButtons() == 1) {
        // Runs on a click before the hit test, so even a click that misses the boxes reaches it.
        // It depends on the start of the range, not on the box hit: a range from 8 to 12 calls it,
        // one from 10 does not.
        if (first < 10) SelectViewportUnderMouse(0);
        if (found < 0 || ToggleBoxes[found].state > 1) return -1;
        // Only states 0 and 1 get this far, so this is a plain flip, and the other boxes of the
        // range keep their states.
        SetToggleState(found, ToggleBoxes[found].state == 1 ? 0 : 1);
        DropHeldEditKeys();
        // Without the wait, a button held down would flip the box again at the next poll.
        WaitForNoMouseButton();
        return found;
    }
    if (found >= 0) {
        SetMouseCursorShape(1);
        ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, ToggleBoxes[found].help, HelpKindCheckBox);
    }
    return -1;
}
