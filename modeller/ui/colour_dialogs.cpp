// The palette picker, the RGB / HSL editor and the colour scheme dialog.
#include "modeller/ui/colour_dialogs.h"

#include <algorithm>

#include "modeller/core/dosutil.h"
#include "modeller/core/view_standins.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "platform/input.h"
#include "shared/interface_palette.h"

namespace {


}  // namespace

// ---- Conversions -----------------------------------------------------------------

void RgbToHsl(float r, float g, float b, float& h, float& s, float& l) {
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    l = (max + min) / 2;
    // Black ends here with l = 0, and h and s keep what the caller passed in.
    if (l <= 0) return;
    const float d = max - min;
    // For a grey d is 0, so s becomes 0 and only h keeps the caller's value. Leaving here also
    // keeps the divisions by d below away from zero, and white away from 2 - max - min = 0.
    s = d;
    if (d <= 0) return;
    s = l <= 0.5f ? d / (max + min) : d / (2 - max - min);
    // How far each component lies below the largest, as a share of the spread: 0 for the largest,
    // 1 for the smallest. Orange (1, 0.5, 0) has l = 0.5, s = 1 and r2 = 0, g2 = 0.5, b2 = 1.
    const float r2 = (max - r) / d, g2 = (max - g) / d, b2 = (max - b) / d;
    // The largest and smallest components pick the sixth of the colour circle, and the middle one
    // gives the place within it. Orange takes 1 - g2 = 0.5, which the division by 6 turns into h =
    // 0.083.
    if (r == max)
        h = g == min ? 5 + b2 : 1 - g2;
    else if (g == max)
        h = b == min ? 1 + r2 : 3 - b2;
    else
        h = r == min ? 3 + g2 : 5 - r2;
    h /= 6;
    // Pure red comes out as a full turn: the same hue as 0.
    if (h >= 1) h -= 1;
}

void HslToRgb(float h, float s, float l, float& r, float& g, float& b) {
    // v is the largest component of the result and m, below, the smallest. Black leaves early
    // because sv divides by v.
    const float v = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    if (v <= 0) {
        r = g = b = 0;
        return;
    }
    // v * sv is the spread v - m. For h = 1/12, s = 1, l = 0.5: v = 1, m = 0, h6 = 0.5, so sextant
    // 0 with f = 0.5 gives (1, 0.5, 0), the orange of RgbToHsl again.
    const float m = 2 * l - v, sv = (v - m) / v;
    const float h6 = 6 * h;
    int sextant = static_cast<int>(h6);
    const float f = h6 - static_cast<float>(sextant);
    // A hue of a full turn is red again.
    if (sextant >= 6) sextant = 0;
    // The middle component climbs from m (mid1) in the even sextants and falls from v (mid2) in
    // the odd ones, so that neighbouring sextants meet without a jump.
    const float t = v * sv * f, mid1 = m + t, mid2 = v - t;
    switch (sextant) {
    case 0: r = v, g = mid1, b = m; break;
    case 1: r = mid2, g = v, b = m; break;
    case 2: r = m, g = v, b = mid1; break;
    case 3: r = m, g = mid2, b = v; break;
    case 4: r = mid1, g = m, b = v; break;
    case 5: r = v, g = m, b = mid2; break;
    default: break;
    }
}

uint8_t RgbPreviewEntry() { return InterfaceColourCount == 16 ? 13 : 255; }

// ---- Palette picker -------------------------------------------------------------------

int PickPaletteColour() {
    HideMouseCursor();
    SetMouseCursorShape(0);
    OpenCloseWindow(175, 125, 346, 370, "Color palette", 1);
    for (int k = 0; k < 256; ++k) {
        // Sixteen swatches to a row, 10 pixels each way: colour 37 is column 5 of row 2, with its
        // corner at (230, 174).
        const int32_t x = 180 + 10 * (k % 16), y = 154 + 10 * (k / 16);
        DrawBox(x, y, x + 10, y + 10, static_cast<uint8_t>(k), 1);
        DrawBox(x, y, x + 10, y + 10, InterfaceColors.dark, 0);
    }
    DrawBox(180, 327, 340, 363, InterfaceColors.dark, 0);
    DrawBox(181, 328, 339, 362, InterfaceColors.ColorViewport, 1);
    ShowMouseCursor();

    int result = -1;
    int previewed = 16;
    for (;;) {
        const int32_t x = GetMouseX(), y = GetMouseY();
        const uint8_t c = GetPixelColour(x, y);
        // The preview is redrawn only when the colour under the mouse changes and the mouse is
        // inside the grid. Colour 0 is passed over: the swatch outlines have it by default, and
        // crossing one would make the preview flicker.
        if (c != previewed && c != 0 && 180 < x && x < 340 && 154 < y && y < 314) {
            HideMouseCursor();
            DrawBox(181, 328, 339, 362, c, 1);
            ShowMouseCursor();
            previewed = c;
            PrintStatusLine("Color n\xF8% 2d R=%.2f G=%.2f B=%.2f", c, InterfacePalette[c][0] / 255.0,
                            InterfacePalette[c][1] / 255.0, InterfacePalette[c][2] / 255.0);
        }
        if (CheckUserAbort()) break;
        DropStrayKey();   // only Esc means something here
        if (GetMouseButtons() == 1) {
            result = c;
            break;
        }
    }
    HideMouseCursor();
    OpenCloseWindow(175, 125, 346, 370, "", 0);
    SetMouseCursorShape(1);
    ShowMouseCursor();
    // The press that chose the colour may still be down. Waiting for its release keeps it from
    // reaching the buttons of the dialog underneath.
    WaitForNoMouseButton();
    return result;
}

// ---- RGB editor ---------------------------------------------------------------------------

void EditRgbColour(uint8_t& red, uint8_t& green, uint8_t& blue, const char* title) {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - 140, y1 = cy - 105, x2 = cx + 140, y2 = cy + 160;
    OpenCloseWindow(x1, y1, x2, y2, title, 1);
    SetMouseCursorShape(1);
    const uint8_t entry = RgbPreviewEntry();
    // Copied before the entry is overwritten, because the whole dialog draws its preview by
    // changing this one entry.
    const uint8_t saved[3] = {InterfacePalette[entry][0], InterfacePalette[entry][1], InterfacePalette[entry][2]};
    SetPaletteEntry(entry, red, green, blue);

    HideMouseCursor();
    DrawBevelRect(x1 + 9, y2 - 96, x2 - 9, y2 - 44, 0);
    DrawBox(x1 + 10, y2 - 95, x2 - 10, y2 - 45, entry, 1);

    float rgb[3] = {red / 255.0f, green / 255.0f, blue / 255.0f};
    // Starts at zero because RgbToHsl does not set the hue of a grey or black: such a colour opens
    // with its hue slider at 0.
    float hsl[3] = {0, 0, 0};
    RgbToHsl(rgb[0], rgb[1], rgb[2], hsl[0], hsl[1], hsl[2]);
    // Rounding can bring a component just above 1, outside the range of the sliders.
    for (float& v : hsl) v = std::min(v, 1.0f);
    const char* const labels[6] = {"Red (R)", "Green (G)", "Blue (B)", "Hue", "Saturation", "Luminosity"};
    const int32_t rows[6] = {40, 60, 80, 110, 130, 150};
    // Sliders 0 to 2 are red, green and blue, 3 to 5 hue, saturation and luminosity. The polling
    // loop below relies on this numbering.
    for (int i = 0; i < 6; ++i)
        DefineSlider(i, x1 + 65, y1 + rows[i], 120, 0.0f, 1.0f, i < 3 ? rgb[i] : hsl[i - 3], 0.01f, labels[i]);
    const char* const captions[6] = {"Red", "Grn", "Blu", "Hue", "Sat", "Lum"};
    for (int i = 0; i < 6; ++i) DrawText(x1 + 15, y1 + rows[i] - 7, captions[i], InterfaceColors.text);
    for (int i = 0; i < 6; ++i) DrawSlider(i);
    PollChoiceButtons(x1, x2, y2, 1, 1);
    ShowMouseCursor();

    int8_t choice;
    for (;;) {
        const int s = PollSliders(0, 5);
        // The group the user moved is the source, and the other three sliders are rewritten from
        // it.
        if (s >= 0 && s <= 2) {
            for (int i = 0; i < 3; ++i) rgb[i] = Sliders[i].value;
            // hsl is carried over from pass to pass, so when the colour passes through a grey the
            // hue slider stays where it was instead of jumping to 0.
            RgbToHsl(rgb[0], rgb[1], rgb[2], hsl[0], hsl[1], hsl[2]);
            for (int i = 0; i < 3; ++i) SetSliderValue(3 + i, std::min(hsl[i], 1.0f));
        } else if (s >= 3 && s <= 5) {
            for (int i = 0; i < 3; ++i) hsl[i] = Sliders[3 + i].value;
            HslToRgb(hsl[0], hsl[1], hsl[2], rgb[0], rgb[1], rgb[2]);
            for (int i = 0; i < 3; ++i) SetSliderValue(i, rgb[i]);
        }
        if (s >= 0) {
            // Slider values 0..1 become bytes with the fraction cut off: 1 gives 255 and 0.5 gives
            // 127.
            SetPaletteEntry(entry, static_cast<uint8_t>(Sliders[0].value * 255), static_cast<uint8_t>(Sliders[1].value * 255),
                            static_cast<uint8_t>(Sliders[2].value * 255));
            HideMouseCursor();
            DrawBox(x1 + 10, y2 - 95, x2 - 10, y2 - 45, entry, 1);
            ShowMouseCursor();
        }
        choice = PollChoiceButtons(x1, x2, y2, 0, 1);
        if (choice != -1) break;
        DropStrayKey();   // no control of this dialog takes keys
    }
    // The result is read back from the preview entry, so this must come before the entry gets its
    // own colour back.
    if (choice == 0) {
        red = InterfacePalette[entry][0];
        green = InterfacePalette[entry][1];
        blue = InterfacePalette[entry][2];
    }
    SetPaletteEntry(entry, saved[0], saved[1], saved[2]);
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    SetMouseCursorShape(1);
    ShowMouseCursor();
}

void EditImageBackground() {
    EditRgbColour(BackgroundColour.r, BackgroundColour.g, BackgroundColour.b, "Background color for image");
}

// ---- Colour scheme -------------------------------------------------------------------------

uint8_t ChooseInterfaceColours() {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    OpenCloseWindow(cx - 70, cy - 90, cx + 70, cy + 90, "COLORS CHOICE", 1);
    struct Choice {
        const char* label;
        const char* help;
        uint8_t* colour;
    };
    // Each choice points into InterfaceColors, so a pick changes the scheme at once and leaving
    // with Esc does not undo it. The order here fixes the button ids: choices[i] belongs to button
    // 50 + i.
    const Choice choices[5] = {
        {"Interface", "Modeller color scheme", &InterfaceColors.ColorInterface},
        {"Viewports", "Background color for viewports", &InterfaceColors.ColorViewport},
        {"Texte zone", "Background color for text zone", &InterfaceColors.ColorTextBackground},
        {"Axis", "Axes color", &InterfaceColors.ColorAxis},
        {"Grid", "Grid color", &InterfaceColors.ColorGrid},
    };
    for (int i = 0; i < 5; ++i) DefineButton(50 + i, cx - 45, cy - 55 + 20 * i, 90, 20, choices[i].label, 1, 0, choices[i].help);
    DefineButton(55, cx - 25, cy + 55, 50, 20, "Ok", 1, 0, "Another day...");
    for (int id = 50; id <= 55; ++id) DrawButton(id);
    ShowMouseCursor();

    bool chose = false;
    for (;;) {
        if (CheckUserAbort()) break;
        if (KeyWaiting()) {
            const int key = KeyRead();
            if (key == 13 || key == 27) break;
        }
        const int id = PollButtons(50, 55);
        if (id == 55) break;
        if (id >= 50 && id <= 54) {
            // The picker runs in a window of its own over this one. When that closes, the control
            // stack puts buttons 50 to 55 back for the next poll.
            const int c = PickPaletteColour();
            chose = c >= 0;
            if (chose) *choices[id - 50].colour = static_cast<uint8_t>(c);
        }
    }
    HideMouseCursor();
    OpenCloseWindow(cx - 70, cy - 90, cx + 70, cy + 90, "", 0);
    ShowMouseCursor();
    // The main screen is repainted only once the dialog's window is gone, as until then it still
    // shows the old colours.
    if (chose) {
        DrawInterface(0);
        RedrawViewports(5, 1);
        return 1;
    }
    SetMouseCursorShape(1);
    return 0;
}
