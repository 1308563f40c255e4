// The room of control captions among the controls of their dialog.
#include "modeller/ui/caption_room.h"

#include <algorithm>

#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"

namespace {

// Works out which pixel columns a caption may use without running into its neighbours, and draws
// it clipped to them. The room starts as the inside of the window or command column and is
// narrowed by the controls of the same dialog whose rows meet the caption's. CutCaptionsBefore
// goes the other way: before a control is drawn, it finds the captions its face would touch, wipes
// them and draws them again in the smaller room. For this it relies on the owner serial and the
// drawn columns stored in each control's record.
struct Rect {
    int32_t x1, y1, x2, y2;
};

bool Same(ControlId a, ControlId b) { return a.kind == b.kind && a.id == b.id; }

// Both ends count: a caption whose last row is 20 meets a face whose first row is 20.
bool RowsMeet(int32_t top, int32_t bottom, const Rect& r) { return r.y1 <= bottom && top <= r.y2; }

// The area a caption stays in: the window opened last, or on the main
// screen the command column for what lies in it.
Rect Container(int32_t x) {
    int32_t x1, y1, x2, y2;
    // The inset keeps captions off the window's own edges. The x passed in matters only while no
    // window is open.
    if (InnermostWindow(x1, y1, x2, y2)) return {x1 + 3, y1 + 1, x2 - 3, y2 - 1};
    if (OpenWindowCount() == 0 && x >= CommandColumnX && x <= ViewAreaLeft)
        return {CommandColumnX + 2, 0, ViewAreaLeft - 3, ScreenMaxY};
    return {0, 0, ScreenMaxX, ScreenMaxY};
}

// A field is as wide as its character count in letters "M", plus 3: at x 100 with width 10 and an
// "M" of 8 pixels it ends at 183.
int32_t FieldRight(const EditField& f) { return f.x + GetTextWidth("M") * f.width + 3; }

// The face of a control of the dialog on the screen now; false for one of
// another dialog or one not shown.
bool Face(ControlId c, Rect& r) {
    const uint32_t owner = CurrentWindowSerial();
    switch (c.kind) {
    case ControlKind::Button: {
        const Button& b = Buttons[c.id];
        // The button table starts out zeroed, so ids that were never defined fail the size test.
        if (b.owner != owner || b.w <= 0 || b.h <= 0) return false;
        r = {b.x, b.y, b.x + b.w, b.y + b.h - 1};
        return true;
    }
    case ControlKind::Option: {
        const OptionButton& b = OptionButtons[c.id];
        if (b.owner != owner || b.state == 3) return false;
        r = {b.x, b.y, b.x + OptionButtonSize - 1, b.y + OptionButtonSize - 1};
        return true;
    }
    case ControlKind::Toggle: {
        const ToggleBox& b = ToggleBoxes[c.id];
        if (b.owner != owner || b.state == 3) return false;
        r = {b.x, b.y, b.x + ToggleBoxSize, b.y + ToggleBoxSize};
        return true;
    }
    case ControlKind::Field: {
        const EditField& f = EditFields[c.id];
        if (f.owner != owner || f.width == 0) return false;
        r = {f.x - 2, f.y - 2, FieldRight(f), f.y + GetFontHeight() + 2};
        return true;
    }
    case ControlKind::Slider: {
        const Slider& s = Sliders[c.id];
        if (s.owner != owner || s.length <= 0) return false;
        // Wider than the slider's length alone: x 100 and length 120 take columns 79 to 300.
        r = {s.x - 21, s.y - 8, s.x + s.length + 80, s.y + 8};
        return true;
    }
    case ControlKind::List: {
        if (ListBoxes[c.id].owner != owner || ListBoxes[c.id].width == 0) return false;
        ListBoxArea(static_cast<uint8_t>(c.id), r.x1, r.y1, r.x2, r.y2);
        return r.x2 >= r.x1;
    }
    }
    return false;
}

// Every control of the tables, once.
template <typename Visit>
void ForEachControl(Visit visit) {
    for (int id = 0; id < ButtonCount; ++id) visit(ControlId{ControlKind::Button, id});
    for (int id = 0; id < OptionButtonCount; ++id) visit(ControlId{ControlKind::Option, id});
    for (int id = 0; id < ToggleBoxCount; ++id) visit(ControlId{ControlKind::Toggle, id});
    for (int id = 0; id < EditFieldCount; ++id) visit(ControlId{ControlKind::Field, id});
    for (int id = 0; id < SliderCount; ++id) visit(ControlId{ControlKind::Slider, id});
    for (int id = 0; id < ListBoxCount; ++id) visit(ControlId{ControlKind::List, id});
}

// A caption beside a box (check box, option button): its record's fields.
struct BoxCaption {
    int32_t x, y;
    const char* label;
    // These pointers lead into the control's own record, so CutCaptionsBefore can store new
    // columns without knowing the control's type.
    uint8_t* drawn;
    int32_t* left;
    int32_t* right;
};

// Buttons, sliders and lists give false and leave the caption unset; their captions are therefore
// never cut by CutCaptionsBefore.
bool CaptionOf(ControlId c, BoxCaption& caption) {
    if (c.kind == ControlKind::Option) {
        OptionButton& b = OptionButtons[c.id];
        caption = {b.x, b.y, b.label, &b.captionDrawn, &b.captionLeft, &b.captionRight};
        return true;
    }
    if (c.kind == ControlKind::Toggle) {
        ToggleBox& b = ToggleBoxes[c.id];
        caption = {b.x, b.y, b.label, &b.captionDrawn, &b.captionLeft, &b.captionRight};
        return true;
    }
    if (c.kind == ControlKind::Field) {
        EditField& f = EditFields[c.id];
        caption = {f.x, f.y, f.label, &f.captionDrawn, &f.captionLeft, &f.captionRight};
        return true;
    }
    return false;
}

// Where an edit field's caption stands when it has the room.
int32_t FieldCaptionX(const EditField& f) { return f.x - GetTextWidth(f.label) % 256 - 5; }

}  // namespace

Columns RightCaptionRoom(ControlId self, int32_t x, int32_t top, int32_t bottom) {
    const Rect box = Container(x);
    // If x lies beyond the container's right edge, the room is empty from the start.
    Columns room{std::max(x, box.x1), box.x2};
    ForEachControl([&](ControlId c) {
        Rect r;
        // Skips the caption's own control, controls without a face in this dialog, those on other
        // rows and those that end left of the caption's start.
        if (Same(c, self) || !Face(c, r) || !RowsMeet(top, bottom, r) || r.x2 < x) return;
        if (r.x1 >= x - 3) room.right = std::min(room.right, r.x1 - CaptionGap);
        else if (r.x2 >= x) room.right = x - 1;   // a face over the caption's start leaves no room
        // An edit field to the right: its caption grows towards this one;
        // when both want the space between, each takes half.
        if (c.kind == ControlKind::Field && EditFields[c.id].label[0] && r.x1 >= x) {
            const EditField& f = EditFields[c.id];
            // With x 100 and a field at 306, half is 200. A field caption 40 pixels wide starts at
            // 261, so the room ends just before that; one 150 wide would start at 151, and the
            // room ends just before 200 instead.
            const int32_t half = (x + f.x - 6) / 2;
            room.right = std::min(room.right, std::max(FieldCaptionX(f), half) - CaptionGap);
        }
    });
    return room;
}

// Mirror of RightCaptionRoom for a caption that ends at x and grows to the left: here the right
// side is fixed and the neighbours push the left side.
Columns LeftCaptionRoom(ControlId self, int32_t x, int32_t top, int32_t bottom) {
    const Rect box = Container(x);
    Columns room{box.x1, std::min(x, box.x2)};
    ForEachControl([&](ControlId c) {
        Rect r;
        if (Same(c, self) || !Face(c, r) || !RowsMeet(top, bottom, r) || r.x1 > x) return;
        if (r.x2 <= x + 3) room.left = std::max(room.left, r.x2 + CaptionGap);
        else room.left = x + 1;   // a face over the caption's end leaves no room
        // A check box or option button to the left: its caption grows
        // towards this one.
        BoxCaption other;
        // Fields are left out because their captions stand to their left and don't grow towards
        // this one.
        if (c.kind != ControlKind::Field && CaptionOf(c, other) && other.label[0] && r.x2 < x) {
            // A box at 50 has its caption at 66; with x 266, half is 166. A caption 60 wide ends
            // at 125 and this room starts after it; one 150 wide would reach 215, so the room
            // starts after 166.
            const int32_t start = other.x + 16, half = (start + x) / 2;
            room.left = std::max(room.left, std::min(start + GetTextWidth(other.label) - 1, half) + CaptionGap);
        }
    });
    return room;
}

Columns DrawCaption(int32_t x, int32_t y, const char* text, uint8_t colour, Columns room, int32_t top, int32_t bottom) {
    const int32_t width = text ? GetTextWidth(text) : 0;
    // A right end below the left marks a caption that was not drawn. CutCaptionsBefore passes over
    // such a caption, so it comes back only when its control is drawn again.
    if (width <= 0 || room.Empty()) return {0, -1};
    const Rect box = Container(room.left);
    // The wanted place is kept only if the whole text fits there. In a room of 10 to 50, a text 30
    // wide wanted at 30 would end at 59, so it moves to 10; a text wider than the room also starts
    // at 10 and loses its end.
    const int32_t at = x >= room.left && x + width - 1 <= room.right ? x : room.left;
    SetDrawArea(room.left, std::max(top, box.y1), room.right, std::min(bottom, box.y2));
    DrawText(at, y, text, colour);
    // The draw area is shared by all drawing, so the narrow clip has to be lifted again.
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    return {at, std::min(at + width - 1, room.right)};
}

void CutCaptionsBefore(ControlId self, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const uint32_t owner = CurrentWindowSerial();
    const int32_t h = GetFontHeight();
    // Widened by the gap on both sides, so a caption that only comes too close to the new face is
    // redone as well.
    const Rect face{x1 - CaptionGap, y1, x2 + CaptionGap, y2};
    ForEachControl([&](ControlId c) {
        BoxCaption caption;
        if (Same(c, self) || !CaptionOf(c, caption) || !*caption.drawn) return;
        const bool field = c.kind == ControlKind::Field;
        const uint32_t itsOwner = field ? EditFields[c.id].owner
                                        : c.kind == ControlKind::Option ? OptionButtons[c.id].owner
                                                                        : ToggleBoxes[c.id].owner;
        // Captions of other windows are left alone, as are those that found no room when they were
        // last drawn.
        if (itsOwner != owner || *caption.right < *caption.left) return;
        const Rect drawn{*caption.left, caption.y, *caption.right, caption.y + h - 1};
        if (drawn.x1 > face.x2 || drawn.x2 < face.x1 || !RowsMeet(drawn.y1, drawn.y2, face)) return;
        // The room as it is now that this face is defined.
        const Columns room = field ? LeftCaptionRoom(c, caption.x - 6, drawn.y1, drawn.y2)
                                   : RightCaptionRoom(c, caption.x + 16, drawn.y1, drawn.y2);
        // A caption that still fits is not touched.
        if (drawn.x1 >= room.left && drawn.x2 <= room.right) return;
        SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        // The old text is wiped over its full width first; otherwise the end of the longer caption
        // would remain beside the shorter one.
        DrawBox(drawn.x1, drawn.y1, drawn.x2, drawn.y2, InterfaceColors.ColorInterface, -1);
        // Starts from the wanted place again, not from where the caption last stood, which may
        // already have been moved by an earlier cut.
        const int32_t x = field ? FieldCaptionX(EditFields[c.id]) : caption.x + 16;
        const Columns now = DrawCaption(x, caption.y, caption.label, CaptionColour, room, drawn.y1, drawn.y2);
        *caption.left = now.left;
        *caption.right = now.right;
    });
}
