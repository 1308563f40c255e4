// The texture selector: the library list beside the thumbnail of the
// highlighted texture. Sections: thumbnails, the selector.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_commands.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/dos.h"

// ---- Thumbnails ------------------------------------------------------------------

namespace {

constexpr int32_t PanelSize = 100;

// Greys of the interface palette from black to white.
constexpr uint8_t Greys[] = {0, 15, 16, 17, 9, 18, 8, 7, 19, 20, 14};

// The picture of a texture without thumbnail: a shaded grey ball over a
// chequered floor, and the words "No thumbnail".
void DrawMissingThumbnail(int32_t x, int32_t y) {
    DrawBox(x, y, x + PanelSize - 1, y + PanelSize - 1, 17, 1);
    for (int32_t row = 70; row < PanelSize; ++row)
        for (int32_t col = 0; col < PanelSize; ++col) {
            // Squares that shrink towards the horizon.
            const int32_t depth = row - 62;
            // depth runs from 8 at row 70 to 37 at row 99, so the division is never by 0. Dividing
            // by it makes the squares grow towards the bottom: v falls quickly at first, from 32,
            // and slowly near its end at 6.
            const int32_t u = (col - 50) * 16 / depth + 64, v = 256 / depth;
            DrawPixel(x + col, y + row, ((u / 8 + v) & 1) ? 9 : 18);
        }
    // The ball spans rows 12 to 72, so it covers part of the floor's top rows and must be drawn
    // after them.
    const double cx = 50, cy = 42, r = 30;
    const double light[3] = {-0.45, -0.55, 0.70};
    for (int32_t row = 0; row < PanelSize; ++row)
        for (int32_t col = 0; col < PanelSize; ++col) {
            // dx and dy are measured in radii, so d2 > 1 lies outside the ball. For the rest, dx,
            // dy and dz form the unit normal of the sphere, with dz towards the viewer.
            const double dx = (col - cx) / r, dy = (row - cy) / r, d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            const double dz = std::sqrt(1 - d2);
            // The dot product of the normal and the light, which comes from the upper left because
            // y grows downwards.
            double shade = dx * light[0] + dy * light[1] + dz * light[2];
            shade = std::clamp(0.15 + 0.85 * shade, 0.0, 1.0);
            // sizeof gives the number of greys because each is one byte, so levels run from 0 to
            // 10. At the ball's centre the light gives 0.70, shade is 0.15 + 0.595 = 0.745, and
            // 7.45 rounds to level 7.
            const int level = static_cast<int>(std::lround(shade * (sizeof Greys - 1)));
            DrawPixel(x + col, y + row, Greys[level]);
        }
    const char* words = "No thumbnail";
    const int32_t w = GetTextWidth(words);
    if (w < PanelSize) DrawText(x + (PanelSize - w) / 2, y + PanelSize - GetFontHeight() - 3, words, 14);
}

}  // namespace

// Returns true when the GIF itself was drawn and false when the substitute picture took its place,
// so the panel is filled in either case.
bool DrawTextureThumbnail(int32_t x, int32_t y, const char* thumbnail) {
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    int32_t w = 0, h = 0;
    bool drawn = false;
    // Raised around both GIF reads; no return may come between this and the matching decrement.
    ++GifErrorsQuiet;
    // The first read passes no buffer and yields the width and height; the second, below, fills a
    // buffer made for that size.
    if (thumbnail != nullptr && std::strchr(thumbnail, '.') != nullptr && DosFileExists(thumbnail) &&
        ReadGifFile(w, h, thumbnail, nullptr, 0, true) && w > 0 && h > 0) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h + kImageBlockHeader);
        if (ReadGifFile(w, h, thumbnail, pixels.data(), pixels.size(), false)) {
            // Cut to the panel, top left first.
            const int32_t cw = std::min(w, PanelSize), ch = std::min(h, PanelSize);
            // The rows are packed to the cut width: for a 160 by 120 GIF, cw and ch are 100, and
            // row 1 moves from offset 160 to 100. Pixels start at offset 0, with the header's
            // extra bytes left after them.
            std::vector<uint8_t> block(static_cast<size_t>(cw) * ch + kImageBlockHeader);
            for (int32_t row = 0; row < ch; ++row)
                std::memcpy(block.data() + static_cast<size_t>(row) * cw, pixels.data() + static_cast<size_t>(row) * w,
                            static_cast<size_t>(cw));
            // A smaller picture wouldn't cover the one drawn before it, so the whole panel is
            // cleared first.
            if (cw < PanelSize || ch < PanelSize)
                DrawBox(x, y, x + PanelSize - 1, y + PanelSize - 1, InterfaceColors.ColorTextBackground, 1);
            DrawImageBuffer(x, y, cw, ch, block.data(), 1, true, 1);
            drawn = true;
        }
    }
    --GifErrorsQuiet;
    if (!drawn) DrawMissingThumbnail(x, y);
    if (shown) ShowMouseCursor();
    return drawn;
}

// ---- The selector ------------------------------------------------------------------

namespace {

// Where the list stood when the selector last closed.
struct SelectorPlace {
    int32_t top = 0;
    int32_t cursorRow = 1;
    int32_t current = 0;
};
SelectorPlace LastPlace;

std::string HashesAsBlanks(std::string text) {
    std::replace(text.begin(), text.end(), '#', ' ');
    return text;
}

// The entry whose picture and description stand for entry i: entries
// without a thumbnail file name show as entry 0.
size_t ShownEntry(const std::vector<TextureLibraryEntry>& entries, size_t i) {
    return entries[i].thumbnail.find('.') == std::string::npos ? 0 : i;
}

void ShowEntry(const TextureLibraryEntry& entry, const std::string& description, int32_t panelX, int32_t panelY) {
    const bool exists = entry.thumbnail.find('.') != std::string::npos && DosFileExists(entry.thumbnail.c_str());
    PrintStatusLine("%s", description.c_str());
    // Without 256 colours no picture is drawn; the thumbnail's name is reported if its file
    // exists.
    if (InterfaceColourCount != 256) {
        if (exists) PrintStatusLine("Thumbnail: %s", entry.thumbnail.c_str());
        return;
    }
    if (DrawTextureThumbnail(panelX, panelY, entry.thumbnail.c_str()))
        PrintStatusLine("Thumbnail: %s", entry.thumbnail.c_str());
}

// The selector's window; the chosen entry, or -1 for Cancel.
int32_t RunSelector(const std::vector<TextureLibraryEntry>& entries) {
    // entries must hold at least entry 0, or count would be 0 and the clamps to count - 1 below
    // would have no valid range.
    const int32_t count = static_cast<int32_t>(std::min<size_t>(entries.size(), ListBoxCapacity));
    std::vector<std::string> names(static_cast<size_t>(count)), descriptions(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const TextureLibraryEntry& e = entries[static_cast<size_t>(i)];
        // Entry 0 is listed as NoTextureIdentifier though its own identifier is "Default". An
        // identifier with a leading '#' is shown with blanks; the entry itself keeps the '#'.
        names[static_cast<size_t>(i)] = i == 0 ? NoTextureIdentifier
                                       : e.identifier[0] == '#' ? HashesAsBlanks(e.identifier)
                                                                : e.identifier;
        descriptions[static_cast<size_t>(i)] = HashesAsBlanks(e.description);
    }
    // A list shorter than last time may no longer hold the old place, which is then ignored.
    const bool placeKept = LastPlace.current < count;
    if (DialogAutoAnswer() >= 0) return DialogAutoAnswer() == 0 ? (placeKept ? LastPlace.current : 0) : -1;

    const int32_t x1 = ScreenCentreX - 155, y1 = ScreenCentreY - 125, x2 = ScreenCentreX + 155, y2 = ScreenCentreY + 125;
    const int32_t panelX = x2 - 110, panelY = y1 + 35;
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "TEXTURES SELECTOR", 1);
    Draw3DFrame(panelX - 1, panelY - 1, panelX + PanelSize, panelY + PanelSize, 0, InterfaceColors.ColorTextBackground);
    std::vector<const char*> shown;
    for (const std::string& n : names) shown.push_back(n.c_str());
    DefineListBox(0, x1 - 2, y1 + 5, 12, count, shown.data(), 18);
    if (placeKept) {
        ListBoxes[0].top = LastPlace.top;
        ListBoxes[0].cursorRow = LastPlace.cursorRow;
        ListBoxes[0].current = LastPlace.current;
    }
    DrawListBox(0);
    PollChoiceButtons(x1, x2, y2, 1, 1);
    ShowMouseCursor();
    if (static_cast<int32_t>(entries.size()) > count)
        PrintStatusLine("The first %d textures of %d are listed", count, static_cast<int>(entries.size()));

    int choice = -1;
    // entries.size() is no valid index, so the first pass shows an entry whichever one is current.
    size_t showing = entries.size();   // none yet
    while (choice < 0) {
        choice = PollListBoxChoice(0, x1, x2, y2);
        const int32_t current = std::clamp<int32_t>(ListBoxes[0].current, 0, count - 1);
        // Two neighbours without a thumbnail both map to entry 0, so moving between them redraws
        // nothing.
        const size_t entry = ShownEntry(entries, static_cast<size_t>(current));
        if (entry != showing) {
            showing = entry;
            ShowEntry(entries[entry], descriptions[entry], panelX, panelY);
        }
        ClockDelay(1);
    }
    // The place is kept after Cancel too.
    LastPlace = {ListBoxes[0].top, ListBoxes[0].cursorRow, ListBoxes[0].current};
    const int32_t chosen = std::clamp<int32_t>(ListBoxes[0].current, 0, count - 1);
    CloseDialogWindow(x1, y1, x2, y2);
    return choice == 0 ? chosen : -1;
}

}  // namespace

uint8_t ChooseTexture() {
    if (!DosFileExists(TextureListPath().c_str())) {
        ShowMessageBoxF(0, 0, 1, 0,
                        "Invalid path|Texture description file is missing|Please check your config file|in the SYSTEM "
                        "path.");
        return 0;
    }
    PrintStatusLine("Reading texture description file");
    std::string includePath;
    if (!ReadTextureIncludePath(includePath)) return 0;
    // Identifiers as the list writes them: '#' shows as a blank, but an
    // image texture keeps its '#' in the objects.
    std::vector<TextureLibraryEntry> entries;
    if (!ReadTextureLibrary(entries, false)) return 0;
    char loaded[48];
    std::snprintf(loaded, sizeof loaded, "%d textures loaded", static_cast<int>(entries.size()));
    ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, loaded, HelpKindLibrary);

    const int32_t chosen = RunSelector(entries);
    if (chosen < 0) return 0;
    const TextureLibraryEntry& e = entries[static_cast<size_t>(chosen)];
    // One byte is needed for the terminating zero. A name that doesn't fit is refused, because a
    // cut one would no longer equal the library's identifier in CheckTexturesInLibrary.
    if (chosen > 0 && e.identifier.size() >= sizeof CurrentTexture.identifier) {
        ShowErrorBox("The texture name %s|is longer than %d characters.", e.identifier.c_str(),
                     static_cast<int>(sizeof CurrentTexture.identifier) - 1);
        return 0;
    }
    // The identifier was read without convertHash, so a leading '#' is kept, which
    // CheckTexturesInLibrary takes as the mark of an image texture.
    SetText(CurrentTexture.identifier, chosen == 0 ? "Default" : e.identifier.c_str());
    CurrentTexture.thumbnail = chosen == 0 ? "" : e.thumbnail;
    AssignTextureToObjects();
    DrawStatusCounters();
    return 1;
}
