// The window-toolkit calls the main screen, its command columns and its
// dialogs use, declared here until the toolkit's own headers land.
// toolkit_standins.cpp answers them with plain drawing and polling so the
// modeller runs end to end meanwhile; when the toolkit lands, includes of
// this header switch to its headers and both files go.
#pragma once
#include <cstdint>

// ---- Frames, panels, windows, message row ------------------------------------
void Draw3DFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style, uint8_t fill);
void DrawBevelRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t sunken);
void DrawBevelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ignored, uint8_t groove);
void DrawTextPanelF(int32_t x, int32_t y, uint8_t textColour, uint8_t boxColour, uint8_t pattern, int32_t width,
                    const char* format, ...) __attribute__((format(printf, 7, 8)));
// action 1 opens a window over the rectangle, 0 closes the latest one.
void OpenCloseWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* title, uint8_t action);
void ShowHelpText(int32_t y, uint8_t colour, const char* text, uint8_t kind);

// ---- Push buttons (ids 0..59) ------------------------------------------------
struct Button {
    int32_t x, y, w, h;
    char label[20];
    uint8_t alignment;   // 0 left, 1 centred, 2 right
    uint8_t noWait;
    char help[50];
};
constexpr int ButtonCount = 60;
extern Button Buttons[ButtonCount];

void DefineButton(int id, int32_t x, int32_t y, int32_t w, int32_t h, const char* label, uint8_t alignment,
                  uint8_t noWait, const char* help);
void DrawButton(int id);
// The id clicked in first..last, or -1 (hovering shows the help text).
int PollButtons(int first, int last);
// firstCall 1 draws Ok (+ Cancel (+ Abort)) for set 0, 1, 2 and gives -1;
// then each call is one step: 0 Ok or Enter, 1 Cancel, 2 Abort or Esc or the
// right button, -1 nothing yet.
int8_t PollChoiceButtons(int32_t left, int32_t right, int32_t bottom, uint8_t firstCall, uint8_t set);

// ---- Option buttons and check boxes ----------------------------------------------
struct OptionButton {
    int32_t x, y;
    char label[30];
    uint8_t state;       // 0 clear, 1 set, 2 disabled and set, 3 hidden
    char help[53];
};
struct ToggleBox {
    int32_t x, y;
    char label[50];
    uint8_t state;       // 0 clear, 1 set, 2 set and not clickable, 3 hidden
    char help[53];
};
constexpr int OptionButtonCount = 40;
constexpr int ToggleBoxCount = 30;
extern OptionButton OptionButtons[OptionButtonCount];
extern ToggleBox ToggleBoxes[ToggleBoxCount];

void DefineOptionButton(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help);
void DrawOptionButton(int id);
void DefineToggleBox(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help);
void DrawToggleBox(int id);
void SetToggleState(int id, uint8_t state);
int PollToggleBoxes(int first, int last);

// ---- Edit fields (ids 0..19) ------------------------------------------------------
struct EditField {
    int32_t x, y;
    char label[20];
    char value[64];
    uint8_t width;       // visible characters
    char help[51];
};
constexpr int EditFieldCount = 20;
extern EditField EditFields[EditFieldCount];

void DefineEditField(int id, int32_t x, int32_t y, const char* label, const char* value, uint8_t width,
                     const char* help);
void DrawEditField(int id);
// The id whose editing ended with Enter, or -1.
int PollEditFields(int first, int last);
