#include "modeller/render/image_window.h"

#include <cstdio>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/render/dialog_fields.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/image_viewer.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

// DOS date and time of a file as one number (0 when it is missing).
uint32_t FileStamp(const std::string& path) {
    DosFindData found;
    uint32_t stamp = 0;
    if (DosFindFirst(path.c_str(), 0, found) == 0) stamp = static_cast<uint32_t>(found.date) << 16 | found.time;
    DosFindClose(found);
    return stamp;
}

// POV-Ray's report of the render that was to make `image`: its all-streams
// file, beside the picture for POV-Ray 3.7, beside the .POV for 3.0.
std::string RenderReportPath(const std::string& image) {
    std::string directory, name;
    GetPathPart(directory, image.c_str(), 4);
    GetPathPart(name, image.c_str(), 2);
    if (PovIs37()) return directory + name + ".LOG";
    return Config.PathToPovScene + "\\" + name + ".LOG";
}

// When the last render made no picture (none, or one older than the .POV
// POV-Ray was given) and POV-Ray left its report, shows the report's last
// lines and returns true.
bool ReportFailedRender(const std::string& image) {
    std::string name;
    GetPathPart(name, image.c_str(), 2);
    const uint32_t picture = FileStamp(image);
    const uint32_t scene = FileStamp(Config.PathToPovScene + "\\" + name + ".POV");
    if (picture != 0 && picture >= scene) return false;
    const std::string report = RenderReportPath(image);
    FILE* file = DosOpenFile(report.c_str(), "rb");
    if (file == nullptr) return false;
    // From POV-Ray's last "File:" line (where it says what stopped it), or
    // the last lines; cut to the width of the box.
    std::vector<std::string> lines;
    std::string line;
    size_t place = std::string::npos;
    while (ReadTextLine(file, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty()) continue;
        for (char& c : line)
            if (c == '|') c = '!';
        if (line.rfind("File:", 0) == 0) place = lines.size();
        for (size_t at = 0; at < line.size(); at += 44) lines.push_back(line.substr(at, 44));
    }
    std::fclose(file);
    size_t first = lines.size() > 12 ? lines.size() - 12 : 0;
    if (place != std::string::npos && place < first) first = place;
    const size_t last = first + 16 < lines.size() ? first + 16 : lines.size();
    std::string text;
    for (size_t i = first; i < last; ++i) text += "|" + lines[i];
    ShowMessageBoxF(0, 0, 0, 0, "Render failed|POV-Ray made no picture. Its report|%s ends with:%s", report.c_str(),
                    text.c_str());
    return true;
}

// A small window of option buttons 10.. over `labels`, the one of `current`
// on; Ok gives the chosen id - 10, anything else -1.
int ChooseOption(const char* title, int32_t width, int32_t height, const char* const* labels, const char* const* helps,
                 int count, int current) {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - width / 2, y1 = cy - height / 2, x2 = x1 + width, y2 = y1 + height;
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, title, 1);
    PollChoiceButtons(x1, x2, y2, 1, 1);
    for (int i = 0; i < count; ++i) {
        DefineOptionButton(10 + i, x1 + 14, y1 + 30 + 17 * i, labels[i], i == current ? 1 : 0, helps ? helps[i] : "");
        DrawOptionButton(10 + i);
    }
    ShowMouseCursor();
    int8_t choice = -1;
    while (choice == -1) {
        PollOptionButtons(10, 10 + count - 1);
        choice = PollChoiceButtons(x1, x2, y2, 0, 1);
        if (choice == -1) DropStrayKey();
    }
    const int chosen = FindSelectedOption(10, 10 + count - 1);
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    ShowMouseCursor();
    return choice == 0 && chosen >= 10 ? chosen - 10 : -1;
}

}  // namespace

void ViewImageFile(uint8_t chooser) {
    if (InterfaceColourCount != 256) {
        ShowErrorBox("Needed 256 color modes");
        return;
    }
    std::string path;
    if (chooser) {
        static const char* const masks[] = {"2", "*.GIF", "*.TGA"};
        path = SelectFile(100, 100, "VIEW GIF-TGA FILE", masks);
        if (path.empty() || path[0] == 27) return;
    } else {
        path = Config.LastImage;
        if (!path.empty() && ReportFailedRender(path)) return;
        if (path.empty() || !FileExists(path.c_str())) {
            ShowErrorBox("No previous render !");
            return;
        }
    }
    ViewImage image;
    if (!LoadViewImage(path.c_str(), image)) return;

    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    // The picture 10 pixels in; a small one is centred in a window wide
    // enough for its Ok button.
    const int32_t w = image.width + 20 < 120 ? 120 : image.width + 20, h = image.height + 70;
    const int32_t x1 = cx - w / 2, y1 = cy - h / 2, x2 = x1 + w, y2 = y1 + h;
    const int32_t px = x1 + (w - image.width) / 2, py = y1 + 30;
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, path.c_str(), 1);
    DrawBox(px - 1, py - 1, px + image.width, py + image.height, InterfaceColors.ColorInterface, 0);
    DrawImageBuffer(px, py, image.width, image.height, image.block.data(), 0, true, 1);
    PollChoiceButtons(x1, x2, y2, 1, 0);
    ShowMouseCursor();
    PrintStatusLine("%s (%dx%d)", path.c_str(), image.width, image.height);
    while (PollChoiceButtons(x1, x2, y2, 0, 0) == -1) {
        DropStrayKey();
    }
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    ShowMouseCursor();
}

void ChooseDitherMode() {
    static const char* const labels[3] = {"None", "Ordered", "Random noise"};
    static const char* const helps[3] = {"Fast but bad", "Good for preview", "Very good but long"};
    const int chosen = ChooseOption("Dithering control", 200, 108, labels, helps, 3, Config.DitherControl);
    if (chosen >= 0) Config.DitherControl = static_cast<uint8_t>(chosen);
}

void ChooseRenderPalette() {
    static const char* const labels[4] = {"64 niveaux de gris", "8 bits 3-3-2 dithering", "16 bits 64K", "24 bits 16M"};
    PrintStatusLine("Choose palette for rendering");
    const int chosen = ChooseOption("PALETTES S-VGA", 150, 140, labels, nullptr, 4, Config.PaletteTrace - 1);
    if (chosen >= 0) Config.PaletteTrace = static_cast<uint8_t>(chosen + 1);
}
