// The saved control states of the windows open, innermost last.
#include "modeller/ui/control_stack.h"

#include <cstring>
#include <memory>
#include <vector>

#include "modeller/ui/mouse.h"

namespace {

// Arrays cannot be assigned whole. Both sizes must be the same N, so tables of different length do
// not compile.
template <typename T, size_t N>
void CopyTable(T (&to)[N], const T (&from)[N]) {
    for (size_t i = 0; i < N; ++i) to[i] = from[i];
}

std::vector<std::unique_ptr<DialogControlState>> Saved;
// The last windows closed, the latest first.
constexpr int ClosedKept = 8;
// A slot stays null until a window has closed into it or Slot() was asked for it.
std::unique_ptr<DialogControlState> Closed[ClosedKept];

DialogControlState& Slot(int back) {
    if (!Closed[back]) Closed[back] = std::make_unique<DialogControlState>();
    return *Closed[back];
}

// Copies everything but the window rectangle, which the callers fill in.
void Take(DialogControlState& state) {
    CopyTable(state.buttons, Buttons);
    CopyTable(state.options, OptionButtons);
    CopyTable(state.toggles, ToggleBoxes);
    CopyTable(state.fields, EditFields);
    CopyTable(state.sliders, Sliders);
    CopyTable(state.lists, ListBoxes);
    state.focusFirst = EditFocusFirst;
    state.focusLast = EditFocusLast;
    state.focus = EditFocus;
    std::memcpy(state.heldKeys, EditHeldKeys, sizeof state.heldKeys);
    state.sliderDragged = SliderDragged;
    state.cursorShape = MouseCursorShape;
}

}  // namespace

void PushDialogControls(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto state = std::make_unique<DialogControlState>();
    Take(*state);
    state->windowLeft = x1;
    state->windowTop = y1;
    state->windowRight = x2;
    state->windowBottom = y2;
    Saved.push_back(std::move(state));
    // The outer focus, held keys and drag are already in the saved state. The control tables are
    // not cleared: they keep the outer dialog's entries until the new one defines its own.
    EditFocusFirst = EditFocusLast = EditFocus = -1;
    EditHeldKeys[0] = '\0';
    SliderDragged = -1;
}

void PopDialogControls() {
    if (Saved.empty()) return;
    const std::unique_ptr<DialogControlState> state = std::move(Saved.back());
    Saved.pop_back();
    // The oldest record's memory is reused for the newest, while the others move one place back.
    std::unique_ptr<DialogControlState> oldest = std::move(Closed[ClosedKept - 1]);
    for (int k = ClosedKept - 1; k > 0; --k) Closed[k] = std::move(Closed[k - 1]);
    Closed[0] = oldest ? std::move(oldest) : std::make_unique<DialogControlState>();
    // Must run before the tables are restored below, or the record would show the outer dialog
    // instead of the one closing.
    Take(*Closed[0]);
    Closed[0]->windowLeft = state->windowLeft;
    Closed[0]->windowTop = state->windowTop;
    Closed[0]->windowRight = state->windowRight;
    Closed[0]->windowBottom = state->windowBottom;
    // Set aside because the copy of the toggles overwrites box 0 too.
    const ToggleBox selection = ToggleBoxes[0];
    CopyTable(Buttons, state->buttons);
    CopyTable(OptionButtons, state->options);
    CopyTable(ToggleBoxes, state->toggles);
    ToggleBoxes[0] = selection;
    CopyTable(EditFields, state->fields);
    CopyTable(Sliders, state->sliders);
    CopyTable(ListBoxes, state->lists);
    EditFocusFirst = state->focusFirst;
    EditFocusLast = state->focusLast;
    EditFocus = state->focus;
    std::memcpy(EditHeldKeys, state->heldKeys, sizeof EditHeldKeys);
    SliderDragged = state->sliderDragged;
    SetMouseCursorShape(state->cursorShape);
}

int DialogControlDepth() { return static_cast<int>(Saved.size()); }

// Leaves the controls in force and the records of closed windows as they are.
void ResetDialogControls() { Saved.clear(); }

// Out of range values are clamped: 12 gives the record 7 back, -1 the latest.
const DialogControlState& LastClosedDialogControls(int back) {
    if (back < 0) back = 0;
    if (back >= ClosedKept) back = ClosedKept - 1;
    return Slot(back);
}
