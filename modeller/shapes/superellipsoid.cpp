// The superellipsoid library: reading it, the "OBJECTS SELECTOR" window with
// its preview, and the new object.
#include "modeller/shapes/superellipsoid.h"

#include <cstdio>
#include <new>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/render/gif_reader.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/interface_icons.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/dos.h"

// Lets the user pick a named pair of exponents from a library file and makes a new object with
// them. The command reads the whole library into a list of entries, and the window shows their
// labels and redraws the preview as the selection moves. Only the index of the current entry comes
// back from the window; its exponent text is parsed after Ok. The entries must stay unchanged
// while the window is open, because the list box is given pointers into their label strings.
const char* const SuperellipsoidLibraryName = "OBJECTS\\SUPERELL.PLB";

bool ReadSuperellipsoidLibrary(const char* dosPath, std::vector<SuperellipsoidEntry>& entries) {
    entries.clear();
    // Opened as binary, so line ends and the DOS end-of-file character arrive as they are and are
    // handled below.
    FILE* file = DosOpenFile(dosPath, "rb");
    if (!file) return false;
    std::string data;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) data.append(chunk, got);
    std::fclose(file);
    // Text from the first 0x1A on is cut off, as DOS treats that character as the end of a text
    // file.
    const size_t stop = data.find('\x1A');
    if (stop != std::string::npos) data.resize(stop);

    LineTokenTable tokens;
    // Only lines ended by a line end are read: a last line without one is not.
    for (size_t start = 0, end; entries.size() < SuperellipsoidLibraryCapacity &&
                                (end = data.find('\n', start)) != std::string::npos;
         start = end + 1) {
        std::string line = data.substr(start, end - start);
        // Stripped before the test for an empty line, so a line holding just CR and LF is passed
        // over.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ' ') continue;
        SplitLineIntoTokens(line.c_str(), ' ', tokens);
        entries.push_back({tokens.token[0], tokens.token[1], tokens.token[2]});
    }
    return true;
}

void ParseSuperellipsoidExponents(const std::string& text, float& e, float& n) {
    const size_t comma = text.find(',');
    // Without a comma this is the whole text: "0.5" gives e = 0.5 and n = 0, while "0.25,1" gives
    // 0.25 and 1.
    const std::string first = text.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : text.substr(comma + 1);
    if (!ParseFloat(first.c_str(), e)) e = 0;
    if (!ParseFloat(second.c_str(), n)) n = 0;
}

namespace {

// The preview of an entry in the panel at (x, y): its picture, or the empty
// picture when it has none that can be read.
void DrawPreview(const SuperellipsoidEntry& entry, int32_t x, int32_t y) {
    const std::string path = Text3dPath(entry.preview.c_str());
    int32_t w = 0, h = 0;
    // This first call passes no buffer and serves to get the width and height; the second call
    // below fills the buffer sized from them.
    if (!entry.preview.empty() && DosFileExists(path.c_str()) && !DosIsDirectory(path.c_str()) &&
        ReadGifFile(w, h, path.c_str(), nullptr, 0, true)) {
        const size_t pixels = static_cast<size_t>(w) * h;
        uint8_t* buffer = new (std::nothrow) uint8_t[pixels + kImageBlockHeader];
        // Without memory the panel is left as it is, not even the empty picture is drawn.
        if (!buffer) return;
        if (ReadGifFile(w, h, path.c_str(), buffer, pixels, false)) {
            HideMouseCursor();
            SetDrawArea(x, y, x + 99, y + 99);   // a larger picture stays inside the panel
            DrawImageBuffer(x, y, w, h, buffer, 1, true, 0);
            // The draw area is shared by all drawing, so it is opened to the whole screen again
            // before anything else is drawn.
            SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
            ShowMouseCursor();
            delete[] buffer;
            return;
        }
        delete[] buffer;
    }
    // Reached when the entry names no picture, the file is absent or a directory, or either read
    // fails.
    HideMouseCursor();
    DrawIcon(x, y, 0, EmptyTextureIcon());
    ShowMouseCursor();
}

// The chooser's window: 0 Ok (the current entry in `current`), 2 Esc or
// the right button.
int RunSelector(const std::vector<SuperellipsoidEntry>& entries, const char* loaded, int32_t& current) {
    const InterfaceColorTable& c = InterfaceColors;
    const int32_t left = ScreenCentreX - 155, top = ScreenCentreY - 125, right = ScreenCentreX + 155,
                  bottom = ScreenCentreY + 125;
    OpenCloseWindow(left, top, right, bottom, "OBJECTS SELECTOR", 1);
    Draw3DFrame(left + 10, bottom - 18, right - 10, bottom - 5, 0, c.ColorTextBackground);
    PollChoiceButtons(left, right, bottom - 20, 1, 0);
    std::vector<const char*> labels;
    for (const SuperellipsoidEntry& e : entries) labels.push_back(e.label.c_str());
    DefineListBox(0, left, top, 12, static_cast<int32_t>(labels.size()), labels.data(), 18);
    DrawListBox(0);
    DrawText(left + 12, bottom - 18, loaded, c.text);
    Draw3DFrame(right - 110, top + 35, right - 10, top + 135, 0, c.ColorInterface);
    // No entry has index -1, so the first pass already draws a preview.
    int32_t shown = -1;
    int choice;
    for (;;) {
        const ListBoxResult step = PollListBox(0);
        // The list takes Esc and the right button itself: they close the window.
        if (step.action == 27) {
            choice = 2;
            break;
        }
        // Set before the buttons are polled, so that Ok returns the entry selected at that moment.
        current = step.index;
        choice = PollChoiceButtons(left, right, bottom - 20, 0, 0);
        if (choice != -1) break;
        // The picture is read from disk only when the selection changes, not on each turn of the
        // loop, and only with a 256-colour interface. An empty library has nothing to show.
        if (Config.PaletteInterface == 256 && !entries.empty() && current != shown && current >= 0 &&
            current < static_cast<int32_t>(entries.size())) {
            PrintStatusLine("%s", entries[static_cast<size_t>(current)].exponents.c_str());
            DrawPreview(entries[static_cast<size_t>(current)], right - 110, top + 35);
            shown = current;
        }
        ClockDelay(5);
    }
    OpenCloseWindow(left, top, right, bottom, "", 0);
    return choice;
}

}  // namespace

void ChooseSuperellipsoid(int type) {
    PrintStatusLine("Reading objet description file");
    std::vector<SuperellipsoidEntry> entries;
    if (!ReadSuperellipsoidLibrary(HomePath(SuperellipsoidLibraryName).c_str(), entries)) {
        ShowErrorBox("Can't open the file %s", SuperellipsoidLibraryName);
        return;
    }
    char loaded[40];
    std::snprintf(loaded, sizeof loaded, "%d objects loaded", static_cast<int>(entries.size()));
    ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, loaded, HelpKindLibrary);
    int32_t current = 0;
    // An automatic answer skips the window and leaves current at 0, so an answer of 0 makes the
    // object from the first entry.
    const int choice = DialogAutoAnswer() >= 0 ? DialogAutoAnswer() : RunSelector(entries, loaded, current);
    if (choice != 0 || entries.empty() || type != ObjSuperellipsoid) return;
    // The index comes from the list box and may lie outside the entries; the first entry is then
    // used.
    if (current < 0 || current >= static_cast<int32_t>(entries.size())) current = 0;
    float e = 0, n = 0;
    ParseSuperellipsoidExponents(entries[static_cast<size_t>(current)].exponents, e, n);
    if (!CreateSceneObject(ObjSuperellipsoid, 1)) return;
    // A successful creation leaves the new object at ObjectCount; when it fails, the return above
    // keeps the exponents from being written into an older object.
    SceneObject& o = *ObjectTable[ObjectCount];
    o.shape[0] = e;
    o.shape[1] = n;
}
