// The pattern selector.
#include "modeller/ui/pattern_chooser.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/startup.h"
#include "modeller/views/view_draw.h"
#include "modeller/render/gif_reader.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

// An id of 10 or more keeps PollToggleBoxes from changing the current viewport while the dialog is
// polled.
constexpr int NoPatternBox = 11;
constexpr int OkButton = 40;

std::string PatternPath(const char* name) { return StartDrive + StartDirectory + "\\PATTERN\\" + name; }

// Owns the file names found on disk. The destructor works out each block's size again from strlen,
// so a name must not be altered in place. Pass the struct by reference: a copy would free the same
// blocks a second time.
struct Names {
    std::vector<char*> list;   // tracked copies
    void Add(const std::string& name) {
        auto* copy = static_cast<char*>(AllocTracked(name.size() + 1));
        // A name that gets no memory is left out, so the list never holds a null pointer.
        if (!copy) return;
        std::memcpy(copy, name.c_str(), name.size() + 1);
        list.push_back(copy);
    }
    ~Names() {
        for (char* n : list) FreeTracked(n, std::strlen(n) + 1);
    }
};

// Reads the picture twice: first without a buffer, to learn its size, then into a block of that
// size. The cursor is hidden throughout, so each way out has to show it again.
void ShowPreview(const char* name, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const std::string path = PatternPath(name);
    int32_t width = 0, height = 0;
    HideMouseCursor();
    if (!ReadGifFile(width, height, path.c_str(), nullptr, 0, true) || width <= 0 || height <= 0) {
        DrawTextPanelF(left + 12, bottom - 18, 0, InterfaceColors.ColorTextBackground, 1, 12, "Format ?");
        ShowMouseCursor();
        return;
    }
    DrawTextPanelF(left + 12, bottom - 18, 0, InterfaceColors.ColorTextBackground, 1, 12, "Format X=%d Y=%d", width,
                   height);
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) + 6;
    if (auto* block = static_cast<uint8_t*>(AllocTracked(size))) {
        // The second read gets copies, so its result can be compared with the size the block was
        // made for.
        int32_t w = width, h = height;
        if (ReadGifFile(w, h, path.c_str(), block, size, false) && w == width && h == height) {
            // The draw area is the 150 x 150 inside of the preview frame (right - 160 to right -
            // 11), so a larger picture is cut off there. It must go back to the full screen, or
            // later drawing would be cut off too.
            SetDrawArea(right - 160, top + 35, right - 11, top + 184);
            DrawImageBuffer(right - 160, top + 35, width, height, block, 1, true, 1);
            SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        }
        FreeTracked(block, size);
    }
    ShowMouseCursor();
}

}  // namespace

uint8_t ChoosePattern() {
    if (InterfaceColourCount == 16) {
        ShowErrorBox("16 colors interface, unavailable function.|Switch to 256 colors interface.");
        return 0;
    }
    const std::string search = PatternPath("*.GIF");
    Names names;
    DosFindData found;
    // Collecting stops at PatternListCapacity names; further matches are not listed.
    for (int rc = DosFindFirst(search.c_str(), DosAttrDirectory, found);
         rc == 0 && names.list.size() < PatternListCapacity; rc = DosFindNext(found))
        names.Add(found.name);
    DosFindClose(found);
    // Leaving here on an empty list also protects the modulo by the list size further down from a
    // division by zero.
    if (names.list.empty()) {
        PlayErrorBeep();
        CopyText(MessageLines.title, sizeof MessageLines.title, "Invalid path");
        CopyText(MessageLines.lines[1], sizeof MessageLines.lines[1], "Pattern files missing");
        CopyText(MessageLines.lines[2], sizeof MessageLines.lines[2], "in the directory");
        std::snprintf(MessageLines.lines[3], sizeof MessageLines.lines[3], "%s.", search.c_str());
        ShowMessageBox(ScreenCentreX, ScreenCentreY, 3, 1, 0);
        return 0;
    }
    PrintStatusLine("%d patterns loaded", static_cast<int>(names.list.size()));

    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t left = cx - 146, right = cx + 146, top = cy - 125, bottom = cy + 120;
    OpenCloseWindow(left, top, right, bottom, "PATTERN SELECTOR", 1);
    HideMouseCursor();
    Draw3DFrame(left + 10, bottom - 19, left + 150, bottom - 5, 0, InterfaceColors.ColorTextBackground);
    Draw3DFrame(right - 160, top + 35, right - 10, top + 185, 0, InterfaceColors.ColorInterface);
    DefineToggleBox(NoPatternBox, left + 200, bottom - 19, "No pattern", Config.DisplayPattern == 0 ? 1 : 0, "");
    DefineButton(OkButton, right - 70, bottom - 50, 60, 20, "Ok", 1, 0, "Quit");
    // Neither vector changes while the dialog runs, so the pointers given to the list box stay
    // valid through every poll.
    std::vector<const char*> entries(names.list.begin(), names.list.end());
    DefineListBox(0, left, top, 12, static_cast<int32_t>(entries.size()), entries.data(), 10);
    DrawToggleBox(NoPatternBox);
    DrawButton(OkButton);
    DrawListBox(0);
    ShowMouseCursor();

    // Inside this function 0 means accepted and 1 means nothing to report; the return statement
    // turns this round.
    int result;
    // No entry has index -1, so the entry current at the start gets its preview on the first pass.
    int32_t previewed = -1;
    for (;;) {
        const ListBoxResult r = PollListBox(0);
        if (r.action == 13) {
            result = 0;
            break;
        }
        if (r.action == 27) {
            result = 1;
            break;
        }
        // The returned id is not needed: the poll flips the state in the record, which is read
        // after the loop.
        PollToggleBoxes(NoPatternBox, NoPatternBox);
        if (PollButtons(OkButton, OkButton) == OkButton) {
            result = 0;
            break;
        }
        // A preview reads the file again, so it is drawn only when the current entry has changed.
        const int32_t current = ListBoxes[0].current;
        if (current != previewed && current >= 0 && current < static_cast<int32_t>(names.list.size())) {
            ShowPreview(names.list[static_cast<size_t>(current)], left, top, right, bottom);
            previewed = current;
        }
    }
    const bool ticked = ToggleBoxes[NoPatternBox].state == 1;
    const int32_t current = ListBoxes[0].current;
    HideMouseCursor();
    OpenCloseWindow(left, top, right, bottom, "", 0);
    ShowMouseCursor();

    // The tick counts however the dialog was ended, Escape included. The tile is freed before the
    // interface is restarted, so nothing is redrawn with it.
    if (ticked && Config.DisplayPattern == 1) {
        LoadInterfacePattern(0);
        Config.DisplayPattern = 0;
        Config.PatternPath.clear();
        ChangeGraphicMode(Config.GraphicMode.c_str(), 1);
        RedrawViewports(5, 1);
        result = 1;
    } else if (!ticked && Config.DisplayPattern == 0) {
        result = 0;   // the user removed the tick
    }
    if (result == 0 && !ticked) {
        // With no current entry the first name is taken, and the modulo keeps the index inside the
        // list.
        const std::string path =
            PatternPath(names.list[static_cast<size_t>(current < 0 ? 0 : current) % names.list.size()]);
        // The comparison ignores case, as DOS file names do. The tile already in use is not loaded
        // again, and the function then returns 0.
        if (strncasecmp(Config.PatternPath.c_str(), path.c_str(), path.size()) == 0) {
            result = 1;
        } else {
            // The order matters: LoadInterfacePattern(2) reads PatternPath and does nothing while
            // DisplayPattern is 0, so both are set first. The restart comes last and draws with
            // the new tile, or without one if the load has switched DisplayPattern off.
            LoadInterfacePattern(0);
            Config.PatternPath = path;
            Config.DisplayPattern = 1;
            LoadInterfacePattern(2);
            ChangeGraphicMode(Config.GraphicMode.c_str(), 1);
            RedrawViewports(5, 1);
        }
    }
    return result == 0;
}
