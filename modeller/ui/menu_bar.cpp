// The pull-down menu bar: records, drawing, the bar loop and the menu loop.
//
//   records ........... AddMenuItem, ClearPullDownMenus
//   drawing ........... DrawMenuBar, the texture panel, the menu panel
//   loops ............. OpenPullDownMenu, RunMenuBar, IsMouseOnMenuBar
#include "modeller/ui/menu_bar.h"

#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"   // SetText
#include "modeller/render/gif_reader.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/interface_icons.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "platform/graph.h"
#include "platform/input.h"

PullDownMenu PullDownMenus[PullDownMenuCount];
int32_t MenuBarHeight = 0;

// ---- Records -------------------------------------------------------------------

void AddMenuItem(uint8_t menu, uint8_t item, const char* label, uint8_t kind, uint8_t state, uint8_t enabled,
                 const char* help) {
    if (menu >= PullDownMenuCount || item >= PullDownItemCapacity) return;
    PullDownMenu& m = PullDownMenus[menu];
    SetText(m.itemText[item], label);
    m.kindState[item][0] = kind;
    m.kindState[item][1] = state;
    SetText(m.helpText[item], help && *help ? help : label);
    m.enabled[item] = enabled ? 1 : 0;
    if (m.count < item + 1) m.count = item + 1;
}

void ClearPullDownMenus() {
    for (PullDownMenu& m : PullDownMenus) m = PullDownMenu{};
}

// ---- Drawing -------------------------------------------------------------------

namespace {

bool IsSeparator(const PullDownMenu& m, int item) { return std::strcmp(m.itemText[item], "#") == 0; }

// The current texture's thumbnail in the panel: the built-in icon without a
// name, the picture when the file exists and reads, else nothing. A file
// that failed once is not read again (its error box would come back each
// time the bar opens).
void DrawTextureThumbnail(int32_t x, int32_t y) {
    static std::string failed;
    const char* name = CurrentTexture.thumbnail.c_str();
    if (!name[0]) {
        DrawIcon(x, y, 0, EmptyTextureIcon());
        return;
    }
    if (!FileExists(name) || failed == name) return;
    int32_t w = 0, h = 0;
    std::vector<uint8_t> buffer(10006);
    if (!ReadGifFile(w, h, name, buffer.data(), 10000, true) || w <= 0 || h <= 0 || w > 100 || h > 100 ||
        !ReadGifFile(w, h, name, buffer.data(), 10000, false)) {
        failed = name;
        return;
    }
    DrawImageBuffer(x, y, w, h, buffer.data(), 1, true, 1);
}

}  // namespace

void DrawMenuBar() {
    const int32_t h = GetFontHeight();
    SetMouseCursorShape(1);
    Draw3DFrame(MenuBarLeft, 0, MenuBarRight, MenuBarHeight, 1, InterfaceColors.ColorInterface);
    DrawIcon(MenuBarRight - 100, 2, 0, MenuBarIcon());
    if (InterfaceColourCount == 256) {
        Draw3DFrame(MenuBarRight - 119, h + 8, MenuBarRight - 10, h + 117, 1, InterfaceColors.ColorInterface);
        DrawBevelRect(MenuBarRight - 115, h + 12, MenuBarRight - 14, h + 113, 1);
        DrawTextureThumbnail(MenuBarRight - 114, h + 13);
    }
    SetInterfaceFont(0, 2);
    BuildPullDownMenus();
    for (const PullDownMenu& m : PullDownMenus) DrawText(m.xLeft, 2, m.title, InterfaceColors.messageText);
    SetInterfaceFont(0, 0);
}

namespace {

// Bottom edge of a menu's panel.
int32_t PanelBottom(const PullDownMenu& m) { return MenuBarHeight + 10 + m.count * (MenuBarHeight - 5); }

void DrawMenuRows(const PullDownMenu& m) {
    const int32_t L = m.xLeft, H = MenuBarHeight, R = H - 5;
    const bool full = InterfaceColourCount == 256;
    for (int i = 0; i < m.count; ++i) {
        const int32_t y = H + 5 + i * R;
        if (IsSeparator(m, i)) {
            DrawLine(L + 1, y + 6, L + 148, y + 6, InterfaceColors.shadow);
            DrawLine(L + 2, y + 8, L + 148, y + 8, InterfaceColors.highlight);
            continue;
        }
        char label[sizeof m.itemText[0]];
        std::memcpy(label, m.itemText[i], sizeof label);
        ConvertToLatin1(label);
        if (m.enabled[i]) {
            DrawText(L + 5, y, label, InterfaceColors.messageText);
        } else {
            DrawText(L + 6, y, label, full ? 20 : InterfaceColors.text);
            DrawText(L + 5, y - 1, label, full ? 18 : InterfaceColors.shadow);
        }
        const uint8_t kind = m.kindState[i][0], state = m.kindState[i][1] ? 1 : 0;
        if (kind == MenuItemCheck) {
            DefineToggleBox(1, L + 130, y + 2, "", state, "");
            DrawToggleBox(1);
        } else if (kind == MenuItemRadio) {
            DefineOptionButton(1, L + 130, y + 2, "", state, "");
            DrawOptionButton(1);
        }
    }
}

// The highlight of one row: what it covers is kept to be put back.
class RowHighlight {
public:
    explicit RowHighlight(const PullDownMenu& m) : menu_(m) {}
    int Row() const { return row_; }
    // Moves the highlight to `row` (-1: none); disabled rows and separators
    // take it without showing it.
    void MoveTo(int row) {
        HideMouseCursor();
        if (shown_) GraphPutImage(menu_.xLeft + 1, Top(row_), image_.data(), GraphReplace);
        shown_ = false;
        row_ = row;
        if (Selectable(row)) {
            const int32_t x1 = menu_.xLeft + 1, y1 = Top(row), x2 = menu_.xLeft + 125, y2 = Top(row + 1) + 1;
            image_.resize(GraphImageSize(x1, y1, x2, y2));
            GraphGetImage(x1, y1, x2, y2, image_.data());
            DrawBevelRect(x1, y1, x2, y2, 0);
            ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, menu_.helpText[row], HelpKindMenuItem);
            shown_ = true;
        }
        ShowMouseCursor();
    }
    bool Selectable(int row) const {
        return row >= 0 && row < menu_.count && menu_.enabled[row] && !IsSeparator(menu_, row);
    }

private:
    int32_t Top(int row) const { return MenuBarHeight + 5 + row * (MenuBarHeight - 5); }
    const PullDownMenu& menu_;
    std::vector<uint8_t> image_;
    int row_ = -1;
    bool shown_ = false;
};

// The next selectable row from `row` in direction `step`, wrapping; `row`
// itself when there is none.
int NextSelectableRow(const RowHighlight& highlight, int count, int row, int step) {
    int r = row;
    for (int k = 0; k < count; ++k) {
        r = r < 0 ? (step > 0 ? 0 : count - 1) : (r + step + count) % count;
        if (highlight.Selectable(r)) return r;
    }
    return row;
}

// Keys of an open menu: Up and Down move the highlight, Enter chooses,
// Left and Right ask for the neighbouring menu, Esc closes it (-1). Every
// other key is dropped.
// 0 while the menu stays open.
int32_t HandleMenuKey(uint8_t menu, RowHighlight& highlight) {
    if (!KeyWaiting()) return 0;
    const PullDownMenu& m = PullDownMenus[menu];
    int key = KeyRead();
    if (key == 13) return highlight.Selectable(highlight.Row()) ? MenuCode(menu, highlight.Row()) : 0;
    if (key == 27) return -1;   // an Esc that came after the abort test
    if (key != 0) return 0;
    switch (KeyRead()) {
    case 0x48: highlight.MoveTo(NextSelectableRow(highlight, m.count, highlight.Row(), -1)); return 0;
    case 0x50: highlight.MoveTo(NextSelectableRow(highlight, m.count, highlight.Row(), 1)); return 0;
    case 0x4B: return -2;
    case 0x4D: return -3;
    default: return 0;
    }
}

}  // namespace

namespace {
bool BarShown = false;
int32_t MenuOpen = -1;
}  // namespace

bool MenuBarShown() { return BarShown; }
int32_t MenuShown() { return MenuOpen; }

int32_t OpenPullDownMenu(uint8_t menu) {
    if (menu >= PullDownMenuCount || PullDownMenus[menu].count <= 0) return 0;
    MenuOpen = menu;
    const PullDownMenu& m = PullDownMenus[menu];
    const int32_t L = m.xLeft, H = MenuBarHeight, R = H - 5, bottom = PanelBottom(m);
    HideMouseCursor();
    SaveRestoreScreenArea(L, H, L + 150, bottom, 2, 2);
    Draw3DFrame(L, H, L + 150, bottom, 1, InterfaceColors.ColorInterface);
    SetInterfaceFont(0, 2);
    DrawMenuRows(m);
    SetInterfaceFont(0, 0);
    ShowMouseCursor();
    WaitForNoMouseButton();

    RowHighlight highlight(m);
    int mouseRow = -1;
    int32_t result = 0;
    for (;;) {
        if (CheckUserAbort()) {
            result = -1;
            break;
        }
        if ((result = HandleMenuKey(menu, highlight)) != 0) break;
        const int32_t x = GetMouseX(), y = GetMouseY();
        const uint32_t buttons = GetMouseButtons();
        if (!(x > L && x < L + 150 && y > H && y < bottom)) {
            if (buttons & 1) {
                WaitForNoMouseButton();   // the click closes the menu and goes no further
                result = 0;
                break;
            }
            continue;
        }
        int row = (y - H - 5) / R;
        if (row < 0) row = 0;
        if (row > m.count - 1) row = m.count - 1;
        // The mouse takes the highlight when it moves to another row.
        if (row != mouseRow && buttons == 0) {
            mouseRow = row;
            if (row != highlight.Row()) highlight.MoveTo(row);
        }
        if (buttons == 1 && m.enabled[row]) {
            WaitForNoMouseButton();
            result = MenuCode(menu, row);
            break;
        }
    }
    MenuOpen = -1;
    HideMouseCursor();
    SaveRestoreScreenArea(L, H, L + 150, bottom, 1, 2);
    SaveRestoreScreenArea(0, 0, 0, 0, 0, 2);
    return result;
}

int32_t RunMenuBar() {
    HideMouseCursor();
    SetInterfaceFont(0, 2);
    BuildPullDownMenus();
    SetInterfaceFont(0, 0);
    const int32_t h = GetFontHeight();
    MenuBarHeight = h + 7;
    SaveRestoreScreenArea(MenuBarLeft, 0, MenuBarRight, h + 118, 2, 1);
    DrawMenuBar();
    BarShown = true;

    int32_t result = 0;
    while (result == 0) {
        ShowMouseCursor();
        const int32_t x = GetMouseX(), y = GetMouseY();
        if (!(x > MenuBarLeft && x < MenuBarRight && y < MenuBarHeight) || WindowCloseRequested()) break;
        if (GetMouseButtons() != 1) continue;
        for (int menu = 0; menu < PullDownMenuCount && result == 0; ++menu) {
            if (!(x > PullDownMenus[menu].xLeft && x < PullDownMenus[menu].xRight)) continue;
            result = OpenPullDownMenu(static_cast<uint8_t>(menu));
            // Left and Right go on to the neighbouring menus.
            while (result == -2 || result == -3) {
                menu = (menu + (result == -2 ? PullDownMenuCount - 1 : 1)) % PullDownMenuCount;
                result = OpenPullDownMenu(static_cast<uint8_t>(menu));
            }
        }
    }
    BarShown = false;
    HideMouseCursor();
    SaveRestoreScreenArea(MenuBarLeft, 0, MenuBarRight, h + 118, 1, 1);
    SaveRestoreScreenArea(0, 0, 0, 0, 0, 1);
    return result;
}

int32_t IsMouseOnMenuBar(uint8_t cursorShape, uint8_t openFlag) {
    // The row of the pointer itself: a shape whose active point lies below
    // its top (the move crosses) still touches the top edge.
    const int32_t x = GetMouseX(), y = GetMouseY() - HotSpotY;
    if (y != 0 || x <= MenuBarLeft || x >= MenuBarRight) return 0;
    SetMouseCursorShape(1);
    const int32_t result = openFlag ? RunMenuBar() : 1;
    if (MouseCursorShape != cursorShape) SetMouseCursorShape(cursorShape);
    return result;
}
