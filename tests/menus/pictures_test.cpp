// Every picture the interface draws (the toolbar's icons, the logo, the
// menu bar's mark, the current texture's panel with its thumbnail or the
// built-in picture) in 256 and in 16 colours, read back from screenshots: in
// 256 colours each pixel shows its own palette entry; in 16 colours it shows
// the colour of the 16 nearest to its own (never another entry's colour that
// its index happens to share in its low bits), and the texture panel is not
// drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menus_fixture.h"
#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/ui/buttons.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/interface_icons.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/screen_layout.h"
#include "support/png_image.h"

namespace {

uint32_t Shown(int entry) {
    auto w = [](uint8_t v) { return uint32_t(((v >> 2) << 2) | ((v >> 2) >> 4)); };
    return (w(InterfacePalette[entry][0]) << 16) | (w(InterfacePalette[entry][1]) << 8) | w(InterfacePalette[entry][2]);
}

long Distance(uint32_t a, uint32_t b) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
        const long delta = long((a >> shift) & 0xFF) - long((b >> shift) & 0xFF);
        d += delta * delta;
    }
    return d;
}

// A screen as it shows, read from a screenshot or from the framebuffer.
struct Screen {
    int width = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

Screen Now() {
    Screen s;
    s.width = VideoFrameWidth();
    s.rgb.resize(static_cast<size_t>(VideoFrameWidth()) * VideoFrameHeight());
    VideoConvertToRgb(s.rgb.data(), false);
    return s;
}

Screen FromShot(const std::string& path) {
    PngImage shot;
    EXPECT_TRUE(ReadPngFile(path, shot)) << path;
    return Screen{shot.width, shot.rgb};
}

// The pixels of a picture of palette indexes that do not show as they
// should at (x, y); `transparent` skips index 7.
int WrongPixels(const Screen& screen, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels, bool transparent) {
    const bool sixteen = InterfaceColourCount == 16;
    int wrong = 0;
    for (int32_t row = 0; row < h; ++row)
        for (int32_t col = 0; col < w; ++col) {
            const uint8_t c = pixels[row * w + col];
            if (c == 7 && (transparent || sixteen)) continue;
            const uint32_t want = Shown(c), got = screen.At(x + col, y + row);
            if (!sixteen) {
                wrong += got != want;
                continue;
            }
            long best = -1;
            for (int k = 0; k < 16; ++k)
                if (best < 0 || Distance(Shown(k), want) < best) best = Distance(Shown(k), want);
            wrong += Distance(got, want) > best;
        }
    return wrong;
}

int WrongIcon(const Screen& screen, int32_t x, int32_t y, const uint8_t* icon, bool transparent) {
    return WrongPixels(screen, x, y, icon[0] | (icon[1] << 8), icon[2] | (icon[3] << 8), icon + 4, transparent);
}

class Pictures : public MenusTest, public ::testing::WithParamInterface<int> {};

TEST_P(Pictures, EveryPictureShowsItsColoursAtEachDepth) {
    const int colours = GetParam();
    Open("640", colours);
    SetInterfaceFont(1, 0);
    DrawInterface(0);
    const Screen main = Now();
    // The toolbar's icons: their button's corner plus their offset.
    struct Icon {
        int id;
        ToolbarIconId icon;
        int32_t dx, dy;
    };
    const Icon icons[] = {{1, IconRedraw, 5, 4},    {16, IconSave, 3, 3},   {17, IconRender, 2, 2},
                          {21, IconTranslate, 4, 4}, {20, IconRotate, 3, 3}, {19, IconScale, 3, 3},
                          {8, IconCoordinates, 3, 3}};
    for (const Icon& i : icons)
        EXPECT_EQ(WrongIcon(main, Buttons[i.id].x + i.dx, Buttons[i.id].y + i.dy, ToolbarIcon(i.icon), true), 0)
            << "toolbar icon of button " << i.id;
    if (colours == 256) {
        EXPECT_EQ(WrongIcon(main, 11, MessageRowY + 21, LogoIcon(), false), 0) << "the logo";
    }

    // The dropped bar, without a thumbnail (the built-in picture) and with one.
    const std::string thumbnail = HomePath("TEXTURE\\TEX0000.GIF");
    for (const std::string& name : {std::string(), thumbnail}) {
        SCOPED_TRACE(name.empty() ? "no thumbnail" : "a thumbnail");
        CurrentTexture.thumbnail = name;
        const std::string shot = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/pictures-" + std::to_string(colours) +
                                 (name.empty() ? "-empty" : "-thumbnail") + ".png";
        int x, y;
        Positions(0, -1, x, y);
        Move(x, 0);
        Wait(100);
        Shot(shot.substr(std::string(MIRDAN_TEST_OUTPUT_DIR).size() + 1));
        EXPECT_EQ(Dispatch(), 0);
        const Screen bar = FromShot(shot);
        EXPECT_EQ(WrongIcon(bar, MenuBarRight - 100, 2, MenuBarIcon(), false), 0) << "the menu bar's mark";
        const int32_t h = GetFontHeight();
        const int32_t px = MenuBarRight - 114, py = h + 13;
        if (colours == 16) {
            // No panel: the views show where it would be.
            int differ = 0;
            for (int32_t row = MenuBarHeight + 1; row <= h + 117; ++row)
                for (int32_t col = MenuBarRight - 119; col <= MenuBarRight - 10; ++col) differ += bar.At(col, row) != main.At(col, row);
            EXPECT_EQ(differ, 0) << "a texture panel in 16 colours";
        } else if (name.empty()) {
            EXPECT_EQ(WrongIcon(bar, px, py, EmptyTextureIcon(), false), 0) << "the empty texture's picture";
        } else {
            int32_t w = 0, gh = 0;
            std::vector<uint8_t> pixels(10006);
            ASSERT_TRUE(ReadGifFile(w, gh, name.c_str(), pixels.data(), 10000, false));
            EXPECT_EQ(WrongPixels(bar, px, py, w, gh, pixels.data(), false), 0) << "the thumbnail";
        }
    }
    CurrentTexture.thumbnail.clear();
}

INSTANTIATE_TEST_SUITE_P(BothDepths, Pictures, ::testing::Values(256, 16),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "_colours"; });

}  // namespace
