// Windows, 3D frames and panels, message boxes, the error box, the message
// row (status text and help text) and the progress gauge: the calls every
// modeller subsystem uses to talk to the user.
//
// Texts passed in are never changed: titles, lines and formats are converted
// (upper case, Latin-1) in copies. User text is never used as a format.
#pragma once
#include <cstdint>

// The layout values the boxes and the message row use (MessageRowY,
// ScreenCentreX, ScreenCentreY, HelpAreaWidth) come from the screen layout.
#include "modeller/ui/screen_layout.h"

// ---- Window and message-row state ------------------------------------------------
extern int32_t WindowDepth;        // image slot of the next window: 4 + open windows
extern int32_t StatusTextEnd;      // right end of the status text last drawn
extern char HelpTextShown[128];    // help text last shown (Latin-1)
extern uint8_t HelpKindShown;      // its control kind
extern char StatusTextShown[128];  // status text last shown (Latin-1)
extern int32_t GaugePositions[10]; // pixels already filled in each gauge
// "In line help" of the menu bar: 1 at start; 0 keeps the help area as it is.
extern uint8_t InLineHelp;

// Control kinds passed with help texts.
enum : uint8_t {
    HelpKindButton = 0,
    HelpKindCheckBox = 1,
    HelpKindEditField = 2,
    HelpKindSlider = 3,
    HelpKindMenuItem = 4,
    HelpKindOption = 5,
    HelpKindLibrary = 14,
};

// Lines of ShowMessageBox, filled by the caller: title and lines 1..12.
struct MessageLineTable {
    char title[256];
    char lines[13][256];   // [0] unused
};
extern MessageLineTable MessageLines;

// ---- Frames and panels (no state; each draws at once) ----------------------------
// Styles: 0 sunken outside the rectangle, 1 or 3 raised, 2 sunken inside.
// Restores whole-screen clipping first.
void Draw3DFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style, uint8_t fill);
// One-pixel edges, corners in any order. sunken 0: light top and left.
void DrawBevelRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t sunken);
// Two outlines one pixel apart: groove 1 an etched groove, 0 a ridge.
void DrawBevelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t ignored, uint8_t groove);
void DrawFramedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t fill, uint8_t frame);
// A box `width` characters ("M") wide and one line high with the text at
// (x + 2, y); pattern nonzero fills it in pattern mode. The text is drawn as
// it is.
void DrawTextPanel(int32_t x, int32_t y, uint8_t textColour, uint8_t boxColour, uint8_t pattern, const char* text,
                   int32_t width);
// The same with a formatted text (at most 127 characters, Latin-1), the box
// one pixel higher.
void DrawTextPanelF(int32_t x, int32_t y, uint8_t textColour, uint8_t boxColour, uint8_t pattern, int32_t width,
                    const char* format, ...) __attribute__((format(printf, 7, 8)));

// ---- Windows and boxes -------------------------------------------------------------
// action 1 opens a window over the rectangle (background and shadow saved in
// image slot WindowDepth), action 0 closes the most recently opened one and
// puts back what was under it (the rectangle must be the one it was opened
// with). Closing when none is open does nothing; other actions draw nothing.
// Beyond the last image slot a window still opens but cannot give back its
// background.
// Opening a window also keeps every control of the dialog beneath it, which
// come back whole when it closes (modeller/ui/control_stack.h), and the
// texts of the message row, which are shown again when it closes if the
// dialog inside (or a file selector in it) wrote others there.
void OpenCloseWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* title, uint8_t action);
int OpenWindowCount();
// A number of the window opened last, never given to another window of the
// run; 0 when none is open (the main screen). Controls carry the one they
// were defined in.
uint32_t CurrentWindowSerial();
// The rectangle of the window opened last; false when none is open.
bool InnermostWindow(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

// Buttons of a message box: 0 Ok, 1 Ok + Cancel, 2 Ok + Cancel + Abort.
// Result: 0 Ok or Enter, 1 Cancel, 2 Abort, Esc or the right mouse button.
// MessageLines title and lines 1..count (at most 12) in a box 290 wide;
// alignment 0 left, 1 centred, 2 right.
uint8_t ShowMessageBox(int32_t cx, int32_t cy, uint8_t count, uint8_t alignment, uint8_t buttons);
// The text (at most 1999 characters) split at '|': title, then up to 39
// lines. A centre coordinate of 0 means the screen centre.
uint8_t ShowMessageBoxF(int32_t cx, int32_t cy, uint8_t alignment, uint8_t buttons, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Error beep, then "ERROR <program>|text" centred with Ok only.
void ShowErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Message row -------------------------------------------------------------------
// At most 127 characters at the left of the message row, replacing the last.
void PrintStatusLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// How many status lines PrintStatusLine has drawn so far.
uint64_t StatusLinesPrinted();
// How long a status line that changes at every item of a long loop stays at
// least before the next one is drawn: a frame of the screen (the screen
// shows no more), on the program's clock.
constexpr uint64_t StatusLineFrameMs = 16;
// The last text PrintStatusLine showed (Latin-1), even after a window that
// closed gave the row back its text from before (tests).
const char* LastStatusText();
// The help text of a control in the help area (when InLineHelp is on); the
// same kind with a text beginning with the one shown draws nothing. A
// leading '#' is not drawn. Callers pass y = MessageRowY + 7 and helpText.
void ShowHelpText(int32_t y, uint8_t colour, const char* text, uint8_t kind);

// ---- Progress ----------------------------------------------------------------------
// Progress window with gauge `id` (0-9): action 1 opens it with the title and
// an empty gauge, 14 fills the gauge to value / total, 0 closes it; other
// actions do nothing. Callers open, update any number of times, then close.
void ShowProgressWindow(uint8_t id, uint8_t action, int32_t value, int32_t total, const char* title);
// mode 0 empties the gauge, 1 fills it up to value / total (at most all of it;
// a total of 0 with a positive value fills it).
void DrawGauge(uint8_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t value, int32_t total,
               uint8_t mode);

// ---- Test hooks ------------------------------------------------------------
// Every box records its text ('|' separated, after formatting) here. When
// MessageBoxAutoAnswer is 0, 1 or 2 a box returns it at once without drawing
// or waiting (headless tests of code that asks questions); -1 (the default)
// shows the box for real. In text mode (no graphics yet) a box prints its
// text and answers 0 at once.
struct RecordedMessage {
    char text[2000];
    uint8_t buttons;
    bool error;
};
extern int MessageBoxAutoAnswer;
int RecordedMessageCount();
const RecordedMessage& RecordedMessageAt(int index);
void ClearRecordedMessages();
void RecordMessage(const char* text, uint8_t buttons, bool error);

// Back to the start state: no window open, depth 4, empty message row
// memory, in-line help on (tests).
void ResetWindowState();
