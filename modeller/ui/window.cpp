// Windows, frames and panels, message boxes, the message row and the
// progress gauge.
//
// Sections: state | frames and panels | windows | message boxes | message
// row | progress.
#include "modeller/ui/window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/text_file.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/ui_text.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/video.h"

// ---- State ------------------------------------------------------------------------

int32_t WindowDepth = 4;
int32_t StatusTextEnd = 12;
char HelpTextShown[128];
uint8_t HelpKindShown = 255;
char StatusTextShown[128];
int32_t GaugePositions[10];
uint8_t InLineHelp = 1;
MessageLineTable MessageLines;

namespace {

constexpr int FirstWindowSlot = 4;
constexpr int LastImageSlot = ImageSlotCount - 1;   // 254

// The open windows, innermost last. A window past the last image slot, or
// whose background could not be saved, is drawn but gives nothing back.
struct OpenWindow {
    int32_t x1, y1, x2, y2;
    bool saved;
    uint32_t serial;
    // The message row as the window found it: it comes back when the window
    // closes, whatever the dialog inside wrote there.
    char status[128];
    char help[128];
    uint8_t helpKind;
};
constexpr int MaxOpenWindows = 512;
OpenWindow OpenWindows[MaxOpenWindows];
int OpenCount = 0;
int UntrackedOpens = 0;   // opens beyond MaxOpenWindows, closed first
uint32_t NextSerial = 1;  // 0 is the main screen

// The last text the status row was given, even when a window closing gave
// the row back its text from before (tests).
char LastStatus[128];

// Progress windows open, innermost last: a run can nest them (the 3D text
// generator's string, hole and output gauges), each over the one before.
int ProgressDepth = 0;

void WholeScreen() { SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY); }

// The status text (Latin-1, at most 127 characters) at the left of the row.
void DrawStatusText(const char* text) {
    CopyText(StatusTextShown, sizeof StatusTextShown, text);
    const int32_t y = MessageRowY + 7;
    const int32_t limit = ScreenMaxX - HelpAreaWidth - 6;
    WholeScreen();
    DrawBox(12, y - 3, std::min(StatusTextEnd, limit), y + 9, InterfaceColors.ColorTextBackground, -1);
    SetDrawArea(12, y - 3, limit, y + 9);
    DrawText(12, y - 4, text, InterfaceColors.text);
    // What the next text erases never reaches the help area.
    StatusTextEnd = std::min(12 + GetTextWidth(text), limit);
    WholeScreen();
}

// The help area with the text (Latin-1) of the kind, drawn even when it is
// the one shown.
void DrawHelpText(int32_t y, uint8_t colour, const char* text, uint8_t kind) {
    HelpKindShown = kind;
    CopyText(HelpTextShown, sizeof HelpTextShown, text);
    const int32_t x = ScreenMaxX - HelpAreaWidth + 3;
    const int32_t width = (HelpAreaWidth - 13) % 256;
    WholeScreen();
    DrawBox(x, y - 3, x + width, y + 9, InterfaceColors.ColorTextBackground, -1);
    SetDrawArea(x, y - 3, x + width, y + 9);
    DrawText(x, y - 4, text[0] == '#' ? text + 1 : text, colour);
    WholeScreen();
}

// The message row back as a closing window found it when it opened.
void RestoreMessageRow(const OpenWindow& w) {
    if (VideoIsTextMode()) return;
    if (std::strcmp(StatusTextShown, w.status) != 0) DrawStatusText(w.status);
    if (HelpKindShown != w.helpKind || std::strcmp(HelpTextShown, w.help) != 0)
        DrawHelpText(MessageRowY + 7, InterfaceColors.helpText, w.help, w.helpKind);
}


}  // namespace

void ResetWindowState() {
    WindowDepth = FirstWindowSlot;
    StatusTextEnd = 12;
    HelpTextShown[0] = '\0';
    HelpKindShown = 255;
    StatusTextShown[0] = '\0';
    std::fill(std::begin(GaugePositions), std::end(GaugePositions), 0);
    InLineHelp = 1;
    std::memset(&MessageLines, 0, sizeof MessageLines);
    OpenCount = 0;
    UntrackedOpens = 0;
    LastStatus[0] = '\0';
    ProgressDepth = 0;
    ResetDialogControls();
}

// ---- Frames and panels -----------------------------------------------------------

void Draw3DFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style, uint8_t fill) {
    WholeScreen();
    const uint8_t light = InterfaceColors.highlight, dark = InterfaceColors.shadow;
    switch (style) {
    case 0:
        DrawBox(x1, y1, x2 - 1, y2 - 1, fill, -1);
        DrawLine(x1, y2, x2, y2, light);
        DrawLine(x2, y1 - 1, x2, y2, light);
        DrawLine(x1, y1 - 1, x2, y1 - 1, dark);
        DrawLine(x1 - 1, y1 - 1, x1 - 1, y2, dark);
        break;
    case 2:
        DrawBox(x1, y1, x2 - 1, y2 - 1, fill, -1);
        DrawLine(x1, y1, x2, y1, dark);
        DrawLine(x1, y1, x1, y2, dark);
        DrawLine(x1 + 1, y2, x2, y2, light);
        DrawLine(x2, y1 + 1, x2, y2, light);
        break;
    default:   // 1 and 3: raised
        DrawBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill, -1);
        DrawLine(x1, y1, x2, y1, light);
        DrawLine(x1, y1, x1, y2, light);
        DrawLine(x1, y2, x2, y2, dark);
        DrawLine(x2, y1, x2, y2, dark);
        break;
    }
}

void DrawBevelRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t sunken) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const uint8_t first = sunken ? InterfaceColors.shadow : InterfaceColors.highlight;
    const uint8_t second = sunken ? InterfaceColors.highlight : InterfaceColors.shadow;
    DrawLine(x1, y1, x2, y1, first);
    DrawLine(x1, y1, x1, y2, first);
    DrawLine(x1, y2, x2, y2, second);
    DrawLine(x2, y1, x2, y2, second);
}

void DrawBevelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t, uint8_t groove) {
    const uint8_t p = groove ? InterfaceColors.shadow : InterfaceColors.highlight;
    const uint8_t q = groove ? InterfaceColors.highlight : InterfaceColors.shadow;
    DrawBox(x1, y1, x2 - 1, y2 - 1, p, 0);
    DrawBox(x1 + 1, y1 + 1, x2, y2, q, 0);
    DrawPixel(x2 - 1, y1 + 1, q);
    DrawPixel(x1 + 1, y2 - 1, q);
}

void DrawFramedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t fill, uint8_t frame) {
    DrawBox(x1, y1, x2, y2, frame, 0);
    DrawBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill, 1);
}

void DrawTextPanel(int32_t x, int32_t y, uint8_t textColour, uint8_t boxColour, uint8_t pattern, const char* text,
                   int32_t width) {
    const int32_t w = GetTextWidth("M"), h = GetFontHeight();
    DrawBox(x, y, x + width * w, y + h + 1, boxColour, pattern ? -1 : 1);
    // A text wider than its panel (a long file name in a list) stops at the
    // panel's edge instead of running over what lies beside it.
    GraphPushState();
    GraphSetClip(x, y, x + width * w, y + h + 1);
    DrawText(x + 2, y, text ? text : "", textColour);
    GraphPopState();
}

void DrawTextPanelF(int32_t x, int32_t y, uint8_t textColour, uint8_t boxColour, uint8_t pattern, int32_t width,
                    const char* format, ...) {
    char converted[512];
    CopyLatin1(converted, sizeof converted, format);
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, converted, args);
    va_end(args);
    const int32_t w = GetTextWidth("M"), h = GetFontHeight();
    DrawBox(x, y - 1, x + width * w, y + h - 2, boxColour, pattern ? -1 : 1);
    DrawText(x, y - 1, text, textColour);
}

// ---- Windows -------------------------------------------------------------------------

int OpenWindowCount() { return OpenCount + UntrackedOpens; }

bool InnermostWindow(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    if (OpenCount == 0 || UntrackedOpens > 0) return false;
    const OpenWindow& w = OpenWindows[OpenCount - 1];
    x1 = w.x1, y1 = w.y1, x2 = w.x2, y2 = w.y2;
    return true;
}

void OpenCloseWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* title, uint8_t action) {
    if (action != 0 && action != 1) return;
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    WholeScreen();
    if (action == 1) {
        bool saved = false;
        if (WindowDepth >= FirstWindowSlot && WindowDepth <= LastImageSlot) {
            SaveRestoreScreenArea(x1, y1, x2 + 5, y2 + 5, 2, WindowDepth);
            saved = ImageSlots[WindowDepth].buffer != nullptr;
        }
        if (!saved) LogMessage(0, "Window [%d] cannot save the screen under it", WindowDepth);
        if (OpenCount < MaxOpenWindows) {
            OpenWindow& w = OpenWindows[OpenCount++];
            w = OpenWindow{x1, y1, x2, y2, saved, NextSerial++, {}, {}, HelpKindShown};
            CopyText(w.status, sizeof w.status, StatusTextShown);
            CopyText(w.help, sizeof w.help, HelpTextShown);
            PushDialogControls(x1, y1, x2, y2, w.serial);
        } else {
            ++UntrackedOpens;
        }
        Draw3DFrame(x1, y1, x2, y2, 1, InterfaceColors.ColorInterface);
        char text[256];
        CopyTitle(text, sizeof text, title);
        const uint8_t bar = InterfaceColourCount == 16 ? InterfaceColors.dark : 222;
        Draw3DFrame(x1 + 5, y1 + 4, x2 - 5, y1 + 18, 0, bar);
        DrawBox(x2 + 1, y1 + 7, x2 + 5, y2, InterfaceColors.dark, 1);
        DrawBox(x1 + 6, y2 + 1, x2 + 5, y2 + 5, InterfaceColors.dark, 1);
        // The title stays inside its bar.
        SetDrawArea(x1 + 5, y1 + 4, x2 - 6, y1 + 17);
        DrawText(x1 + 9, y1 + 4, text, InterfaceColors.text);
        WholeScreen();
        LogMessage(0, "Open window [%d]:%s", WindowDepth, text);
        ++WindowDepth;
    } else {
        if (OpenWindowCount() == 0) {
            if (shown) ShowMouseCursor();
            return;
        }
        WaitForNoMouseButton();
        --WindowDepth;
        if (UntrackedOpens > 0) {
            --UntrackedOpens;
        } else {
            const OpenWindow w = OpenWindows[--OpenCount];
            if (w.saved) {
                SaveRestoreScreenArea(w.x1, w.y1, 0, 0, 1, WindowDepth);
                SaveRestoreScreenArea(0, 0, 0, 0, 0, WindowDepth);
            }
            // The dialog beneath gets its own controls back, and the
            // message row its texts.
            PopDialogControls();
            RestoreMessageRow(w);
        }
        LogMessage(0, "Close window [%d]", WindowDepth);
    }
    if (shown) ShowMouseCursor();
}

// ---- Message boxes ---------------------------------------------------------------------

namespace {

int32_t ClampPosition(int32_t low, int32_t size, int32_t screenMax) {
    // Keeps a box of `size` pixels starting at `low` on the screen when it fits.
    if (low + size > screenMax) low = screenMax - size;
    if (low < 0) low = 0;
    return low;
}

// A box that cannot be answered on the screen: auto-answered for tests, or
// printed in text mode.
bool AnswerWithoutDrawing(const char* text, uint8_t& answer) {
    if (MessageBoxAutoAnswer >= 0 && MessageBoxAutoAnswer <= 2) {
        std::fprintf(stderr, "[box] %s\n", text);
        answer = static_cast<uint8_t>(MessageBoxAutoAnswer);
        return true;
    }
    if (VideoIsTextMode()) {
        std::fprintf(stderr, "[box] %s\n", text);
        answer = 0;
        return true;
    }
    return false;
}

// Polls the choice row until it answers; a stray key is dropped so that it
// never keeps Enter or Esc from being read.
uint8_t RunChoiceRow(int32_t left, int32_t right, int32_t bottom, uint8_t buttons) {
    PollChoiceButtons(left, right, bottom, 1, buttons);
    for (;;) {
        int8_t r = PollChoiceButtons(left, right, bottom, 0, buttons);
        if (r != -1) return static_cast<uint8_t>(r);
        DropStrayKey();
    }
}

struct BoxLines {
    const char* title;
    const char* lines[40];
    int count;
};

// Shows a box of prepared (Latin-1) lines in the window (left, top)-(right,
// bottom), each line placed by `place`.
template <typename Place>
uint8_t RunBox(int32_t left, int32_t top, int32_t right, int32_t bottom, const BoxLines& box, uint8_t buttons,
               Place place) {
    // A message that comes while the screen is dark (a scene read at
    // start-up, before the interface is shown) must be seen to be answered.
    if (PaletteDark) RestorePalette();
    OpenCloseWindow(left, top, right, bottom, box.title, 1);
    for (int i = 0; i < box.count; ++i) {
        const int32_t w = GetTextWidth(box.lines[i]);
        DrawText(place(w), top + 27 + 12 * i, box.lines[i], InterfaceColors.messageText);
    }
    const uint8_t choice = RunChoiceRow(left, right, bottom, buttons > 2 ? 0 : buttons);
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(left, top, right, bottom, "", 0);
    return choice;
}

// Cuts `line` into pieces at most `width` pixels wide, each ending after a
// backslash or slash where one falls in it.
void WrapBoxLine(const std::string& line, int32_t width, std::vector<std::string>& pieces) {
    size_t start = 0;
    do {
        size_t end = start, lastBreak = std::string::npos;
        int32_t used = 0;
        while (end < line.size()) {
            const char c[2] = {line[end], '\0'};
            const int32_t w = GetTextWidth(c);
            if (used + w > width && end > start) break;
            used += w;
            if (line[end] == '\\' || line[end] == '/') lastBreak = end + 1;
            ++end;
        }
        if (end < line.size() && lastBreak != std::string::npos && lastBreak > start) end = lastBreak;
        pieces.push_back(line.substr(start, end - start));
        start = end;
    } while (start < line.size());
}

uint8_t ShowTextBox(int32_t cx, int32_t cy, uint8_t alignment, uint8_t buttons, const char* text, bool error) {
    RecordMessage(text, buttons, error);
    uint8_t answer;
    if (AnswerWithoutDrawing(text, answer)) return answer;

    std::string converted = text;
    ConvertToLatin1(converted.data());
    // A table of its own: a box raised while a file is read keeps the
    // reader's tokens.
    LineTokenTable table;
    const int n = SplitLineIntoTokens(converted.c_str(), '|', table);

    BoxLines box{};
    char title[LineTokenSize];
    CopyTitle(title, sizeof title, n > 0 ? table.token[0] : "");
    box.title = n > 0 ? table.token[0] : "";
    // A line wider than the screen (a long path) goes on over the next lines.
    std::vector<std::string> pieces;
    for (int i = 1; i < n; ++i) WrapBoxLine(table.token[i], ScreenMaxX - 60, pieces);
    box.count = static_cast<int>(std::min<size_t>(pieces.size(), std::size(box.lines)));
    for (int i = 0; i < box.count; ++i) box.lines[i] = pieces[static_cast<size_t>(i)].c_str();

    int32_t widest = GetTextWidth(title);
    for (int i = 0; i < box.count; ++i) widest = std::max(widest, GetTextWidth(box.lines[i]));
    int32_t m = widest / 2;
    // Wide enough for its choice row, which must stay inside the window.
    const int32_t rowWidth = buttons == 0 ? 70 : buttons == 1 ? 135 : 200;
    m = std::max(m, (rowWidth + 1) / 2 - 20);

    if (cx == 0) cx = ScreenCentreX;
    if (cy == 0) cy = ScreenCentreY;
    const int32_t h = (12 * box.count + 65) / 2;
    const int32_t left = ClampPosition(cx - m - 20, 2 * (m + 20) + 5, ScreenMaxX);
    const int32_t top = ClampPosition(cy - h, 2 * h + 5, ScreenMaxY);
    cx = left + m + 20;
    const int32_t right = left + 2 * (m + 20), bottom = top + 2 * h;

    const bool shown = MouseCursorState == 1;
    WholeScreen();
    FlushKeyboard();
    const uint8_t choice = RunBox(left, top, right, bottom, box, buttons, [&](int32_t w) {
        if (alignment == 0) return cx - m;
        if (alignment == 2) return cx + m - w;
        return left + (right - left) / 2 - w / 2;
    });
    if (shown) ShowMouseCursor();
    return choice;
}

}  // namespace

uint8_t ShowMessageBox(int32_t cx, int32_t cy, uint8_t count, uint8_t alignment, uint8_t buttons) {
    if (count > 12) count = 12;
    char record[2000];
    int used = std::snprintf(record, sizeof record, "%s", MessageLines.title);
    for (int i = 1; i <= count && used >= 0 && used < static_cast<int>(sizeof record); ++i)
        used += std::snprintf(record + used, sizeof record - used, "|%s", MessageLines.lines[i]);
    RecordMessage(record, buttons, false);
    uint8_t answer;
    if (AnswerWithoutDrawing(record, answer)) return answer;

    BoxLines box{};
    char lines[12][256];
    box.title = MessageLines.title;
    box.count = count;
    int32_t widest = 0;
    for (int i = 0; i < count; ++i) {
        CopyLatin1(lines[i], sizeof lines[i], MessageLines.lines[i + 1]);
        box.lines[i] = lines[i];
        widest = std::max(widest, GetTextWidth(lines[i]));
    }
    // 290 pixels wide, or wider for a line that would not fit (a long host
    // path): no text is drawn outside the window, where its closing would
    // leave it behind.
    const int32_t half = std::max<int32_t>(145, (widest + 1) / 2 + 14);
    const int32_t h = (12 * count + 65) / 2;
    const int32_t left = half == 145 ? cx - 145 : ClampPosition(cx - half, 2 * half + 5, ScreenMaxX);
    const int32_t top = cy - h, right = left + 2 * half, bottom = cy + h + 10;
    const bool shown = MouseCursorState == 1;
    const uint8_t shape = MouseCursorShape;
    WholeScreen();
    SetMouseCursorShape(1);
    FlushKeyboard();

    const uint8_t choice = RunBox(left, top, right, bottom, box, buttons, [&](int32_t w) {
        if (alignment == 0) return left + 14;
        if (alignment == 2) return left + half - w - 14;
        return left + half - w / 2;
    });
    SetMouseCursorShape(shape);   // the box's arrow goes with it
    if (shown) ShowMouseCursor();
    return choice;
}

namespace {
// The caller's format into the buffer; no format gives an empty text.
void FormatInto(char* buffer, size_t size, const char* format, va_list args) {
    if (format)
        std::vsnprintf(buffer, size, format, args);
    else if (size > 0)
        buffer[0] = '\0';
}

// The caller's format whole (a box may name a long path).
std::string FormatWhole(const char* format, va_list args) {
    if (!format) return "";
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}
}  // namespace

uint8_t ShowMessageBoxF(int32_t cx, int32_t cy, uint8_t alignment, uint8_t buttons, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatWhole(format, args);
    va_end(args);
    return ShowTextBox(cx, cy, alignment, buttons, text.c_str(), false);
}

void ShowErrorBox(const char* format, ...) {
    PlayErrorBeep();
    va_list args;
    va_start(args, format);
    const std::string body = FormatWhole(format, args);
    va_end(args);
    const std::string text = std::string("ERROR ") + ProgramName + "|" + body;
    ShowTextBox(0, 0, 1, 0, text.c_str(), true);
}

// ---- Message row ---------------------------------------------------------------------------

namespace {
uint64_t StatusLineCount = 0;
}

uint64_t StatusLinesPrinted() { return StatusLineCount; }

void PrintStatusLine(const char* format, ...) {
    ++StatusLineCount;
    char text[128];
    va_list args;
    va_start(args, format);
    FormatInto(text, sizeof text, format, args);
    va_end(args);
    ConvertToLatin1(text);
    CopyText(LastStatus, sizeof LastStatus, text);
    DrawStatusText(text);
}

const char* LastStatusText() { return LastStatus; }

uint32_t CurrentWindowSerial() { return OpenCount > 0 ? OpenWindows[OpenCount - 1].serial : 0; }

void ShowHelpText(int32_t y, uint8_t colour, const char* text, uint8_t kind) {
    if (!InLineHelp) return;
    char converted[128];
    CopyLatin1(converted, sizeof converted, text);
    if (kind == HelpKindShown && std::strncmp(converted, HelpTextShown, std::strlen(HelpTextShown)) == 0) return;
    DrawHelpText(y, colour, converted, kind);
}

// ---- Progress ---------------------------------------------------------------------------------

void DrawGauge(uint8_t id, int32_t x, int32_t y, int32_t width, int32_t height, int32_t value, int32_t total,
               uint8_t mode) {
    if (id >= 10) return;
    HideMouseCursor();
    if (mode == 0) {
        DrawBox(x + 1, y, x + width - 1, y + height - 2, InterfaceColors.ColorInterface, -1);
        GaugePositions[id] = 0;
        return;
    }
    if (mode != 1) return;
    float r;
    if (total > 0)
        r = static_cast<float>(value) / static_cast<float>(total);
    else
        r = value > 0 ? 1.0f : 0.0f;   // 0 of 0 stays empty, anything of 0 is done
    if (r > 1.0f) r = 1.0f;
    if (r < 0.0f) r = 0.0f;
    const float f = static_cast<float>(width - 1) * r;
    const int32_t end = static_cast<int32_t>(static_cast<float>(x) + f);
    if (x + GaugePositions[id] <= end) DrawBox(x + GaugePositions[id], y, end, y + height - 2, InterfaceColors.gauge, 1);
    GaugePositions[id] = std::max(GaugePositions[id], static_cast<int32_t>(f) + 1);
}

void ShowProgressWindow(uint8_t id, uint8_t action, int32_t value, int32_t total, const char* title) {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    switch (action) {
    case 1:
        OpenCloseWindow(cx - 120, cy - 30, cx + 120, cy + 31, title, 1);
        ++ProgressDepth;
        DrawGauge(id, cx - 105, cy + 5, 213, 10, 0, 0, 0);
        DrawBevelRect(cx - 106, cy + 4, cx + 108, cy + 14, 1);
        break;
    case 14:
        if (ProgressDepth > 0) DrawGauge(id, cx - 105, cy + 5, 212, 10, value, total, 1);
        break;
    case 0:
        if (ProgressDepth == 0) return;
        OpenCloseWindow(cx - 120, cy - 30, cx + 120, cy + 31, "", 0);
        --ProgressDepth;
        break;
    default:
        break;
    }
}
